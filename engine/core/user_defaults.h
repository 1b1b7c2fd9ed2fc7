#pragma once
// A small persistent key-value store of float and bool values, kept in one file of the writable
// directory. flush() writes a temporary file of its own (a unique name, so two processes flushing into one
// directory never write into the same file, locked while it is written) and renames it over the old one,
// so a crash never leaves a torn file; open() removes the temporaries of writers that died. A corrupt,
// truncated or oversized file, or anything but a regular file in its place, is reported in the log, set
// aside and the store starts empty. The store never grows past what it will read back: a set that would
// make its file larger than kMaxFileBytes is refused.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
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

    UserDefaults() = default;
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;
    // Writes what a requestFlush() still waits for.
    ~UserDefaults();

    // Binds the store to a file and loads it (an absent file is an empty store, silently). Never waits on
    // what is in the file's place (a FIFO is set aside like a bad file).
    void open(std::filesystem::path file);
    const std::filesystem::path& file() const { return file_; }

    float getFloat(std::string_view key, float fallback = 0.0f) const;
    bool getBool(std::string_view key, bool fallback = false) const;
    // Refused, with a log line and nothing changed, when the file would outgrow kMaxFileBytes.
    void setFloat(std::string_view key, float value);
    void setBool(std::string_view key, bool value);

    // A value given as text, as a host or a script writes one: "true" or "false" is a bool, a finite
    // decimal number a float ("0.9", "-2", "1e3"); nullopt for anything else.
    static std::optional<Value> parseValue(std::string_view text);
    // Sets `key` from such a text. Refused, with the reason returned and nothing changed, when the key is
    // empty, the text is no value, the key holds the other kind of value (its readers expect that kind) or
    // the file would outgrow kMaxFileBytes; an empty string on success.
    std::string setFromText(std::string_view key, std::string_view text);
    // Writes the store to its file atomically, now; false (and a log line) on failure.
    bool flush();
    // Asks for a flush without making it: the frame loop makes one at the end of the frame however many
    // were asked for, so a burst of writes costs one file write. flushIfRequested() makes it now.
    void requestFlush() { flushRequested_ = true; }
    bool flushRequested() const { return flushRequested_; }
    // Flushes when a flush was asked for since the last one; true when nothing was asked for.
    bool flushIfRequested();

    void setListener(Listener listener) { listener_ = std::move(listener); }

    // The file's contents as text and back; parse() says why it refuses a text in `reason`.
    static std::optional<Values> parse(std::string_view text, std::string& reason);
    static std::string serialise(const Values& values);

private:
    // Sets `key` to `value` unless the file would then be too large; the reason when refused.
    std::string set(std::string_view key, Value value);
    // Bytes of the file that serialise() makes of the values now.
    std::size_t fileBytes() const;

    std::filesystem::path file_;
    Values values_;
    std::size_t recordBytes_ = 0;  // the records' share of fileBytes()
    Listener listener_;
    bool flushRequested_ = false;
};

}  // namespace engine
