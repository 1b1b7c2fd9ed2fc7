#pragma once
// A small persistent key-value store of float and bool values, kept in one file of the writable
// directory. flush() writes a temporary file of its own (a unique name, so two processes flushing into one
// directory never write into the same file) and renames it over the old one, so a crash never leaves a
// torn file; a corrupt, truncated or oversized file is reported in the log and the store starts empty.

#include <filesystem>
#include <functional>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class UserDefaults {
public:
    using Value = std::variant<float, bool>;
    using Values = std::map<std::string, Value, std::less<>>;
    // A store file larger than this is not read but set aside like a corrupt one: real stores hold a
    // handful of keys, far under a kilobyte.
    static constexpr std::uintmax_t kMaxFileBytes = 1 << 20;
    // Called on every set, with the key and the value written as text ("1.0", "true").
    using Listener = std::function<void(std::string_view key, std::string_view value)>;

    // Binds the store to a file and loads it (an absent file is an empty store, silently).
    void open(std::filesystem::path file);
    const std::filesystem::path& file() const { return file_; }

    float getFloat(std::string_view key, float fallback = 0.0f) const;
    bool getBool(std::string_view key, bool fallback = false) const;
    void setFloat(std::string_view key, float value);
    void setBool(std::string_view key, bool value);

    // A value given as text, as a host or a script writes one: "true" or "false" is a bool, a finite
    // decimal number a float ("0.9", "-2", "1e3"); nullopt for anything else.
    static std::optional<Value> parseValue(std::string_view text);
    // Sets `key` from such a text. Refused, with the reason returned and nothing changed, when the key is
    // empty, the text is no value, or the key holds the other kind of value (its readers expect that kind);
    // an empty string on success.
    std::string setFromText(std::string_view key, std::string_view text);
    // Writes the store to its file atomically; false (and a log line) on failure.
    bool flush();

    void setListener(Listener listener) { listener_ = std::move(listener); }

    // The file's contents as text and back; parse() says why it refuses a text in `reason`.
    static std::optional<Values> parse(std::string_view text, std::string& reason);
    static std::string serialise(const Values& values);

private:
    std::filesystem::path file_;
    Values values_;
    Listener listener_;
};

}  // namespace engine
