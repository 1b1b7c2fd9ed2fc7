#pragma once
// Helpers shared by the tests of the core services: a scratch directory and a log recorder.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace testing_support {

// A fresh directory under the system's temp dir, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pavrelo-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Writes `contents` to a file below the directory, creating subdirectories.
    std::filesystem::path write(const std::string& name, const std::string& contents) const {
        const auto p = path_ / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << contents;
        return p;
    }

private:
    std::filesystem::path path_;
};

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
