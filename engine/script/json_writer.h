#pragma once
// Builds one line of JSON. Commas are placed by the writer; strings are escaped (quotes, backslashes,
// control characters) and bytes that are not valid UTF-8 become U+FFFD, so every line parses whatever a
// log message holds. Numbers are written in their shortest exact form; NaN and infinities, which JSON
// cannot hold, are written as null.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonWriter {
public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // The key of the next value inside an object.
    JsonWriter& key(std::string_view name);

    void string(std::string_view text);
    void number(double value);
    void number(float value);  // shortest form of the float itself: 0.9f is 0.9
    void number(std::int64_t value);
    void number(std::uint64_t value);
    void number(int value) { number(static_cast<std::int64_t>(value)); }
    void boolean(bool value);
    void null();
    // A value that is already JSON text.
    void raw(std::string_view json);

    const std::string& text() const { return out_; }
    void clear();

    // `text` as a quoted JSON string.
    static void appendQuoted(std::string& out, std::string_view text);

private:
    void separate();
    std::string out_;
    std::vector<bool> first_;  // per open object or array: nothing written in it yet
    bool afterKey_ = false;
};

}  // namespace engine
