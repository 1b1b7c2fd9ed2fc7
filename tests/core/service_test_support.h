#pragma once
// Helpers shared by the tests of the core services: reading a file back and a log recorder. The scratch
// directory they write in is tests/support/temp_dir.h.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace testing_support {

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Records every log line while it exists.
class LogCapture {
public:
    struct Line {
        engine::LogLevel level;
        std::string tag;
        std::string message;
    };

    LogCapture()
        : id_(engine::addLogSink([this](engine::LogLevel level, std::string_view tag, std::string_view message) {
              lines_.push_back({level, std::string(tag), std::string(message)});
          })) {}
    ~LogCapture() { engine::removeLogSink(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    std::size_t countWithTag(const std::string& tag) const {
        std::size_t n = 0;
        for (const Line& l : lines_) n += l.tag == tag;
        return n;
    }
    bool anyContains(const std::string& tag, const std::string& text) const {
        for (const Line& l : lines_) {
            if (l.tag == tag && l.message.find(text) != std::string::npos) return true;
        }
        return false;
    }
    void clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    int id_;
};

}  // namespace testing_support
