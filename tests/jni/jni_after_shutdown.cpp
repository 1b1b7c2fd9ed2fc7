// A host that goes on calling libpavrelo_jni.so after nativeShutdown (its activity finishing while the UI
// thread still delivers touches): every native that would reach the game is refused, nothing piles up for
// frames that never come, and the log says so once.
//
//   pavrelo_jni_after_shutdown ASSET_DIR DATA_DIR
//
// Exit status 0 when the calls after the shutdown kept the process's resident memory within a few
// megabytes and the log held exactly one line about them.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/jni/fake_jni.h"

using fake_jni::Arg;
using fake_jni::env;

namespace {

constexpr int kTouchMoves = 2'000'000;      // each one kept 32 bytes or more while they were queued
constexpr long kMaxGrowthBytes = 8L << 20;  // well below what two million queued moves take
constexpr const char* kRefusedLine = "after nativeShutdown: refused";

long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Standard error into a file while the object lives, so that the library's log lines can be read back.
class CapturedStderr {
public:
    explicit CapturedStderr(std::string file) : file_(std::move(file)) {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int fd = open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, STDERR_FILENO);
        close(fd);
    }
    // Restores standard error and returns what was written meanwhile.
    std::string finish() {
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        std::ifstream in(file_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::string file_;
    int saved_ = -1;
};

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pavrelo_jni_after_shutdown ASSET_DIR DATA_DIR\n");
        return 2;
    }
    JNI_OnLoad(fake_jni::vm(), nullptr);
    {
        Arg assets(argv[1]), data(argv[2]);
        Java_com_quennet_pavrelo_PavreloNative_nativeAddAssetPath(env(), nullptr, assets.s);
        Java_com_quennet_pavrelo_PavreloNative_nativeSetDataDir(env(), nullptr, data.s);
    }
    Java_com_quennet_pavrelo_PavreloNative_nativeInit(env(), nullptr, 768, 1024);
    for (int f = 0; f < 10; ++f) Java_com_quennet_pavrelo_PavreloNative_nativeFrame(env(), nullptr, 1.0 / 60.0);
    Java_com_quennet_pavrelo_PavreloNative_nativeShutdown(env(), nullptr);

    const std::string logFile = std::string(argv[2]) + "/after-shutdown.log";
    CapturedStderr captured(logFile);
    // Every native that would reach the game, once each, then a long run of touch moves.
    {
        Arg assets(argv[1]), data(argv[2]), key("Ad_Gravity_Bottom"), value("true"), scale("90");
        Java_com_quennet_pavrelo_PavreloNative_nativeAddAssetPath(env(), nullptr, assets.s);
        Java_com_quennet_pavrelo_PavreloNative_nativeSetDataDir(env(), nullptr, data.s);
        Java_com_quennet_pavrelo_PavreloNative_nativeSetSeed(env(), nullptr, 7);
        Java_com_quennet_pavrelo_PavreloNative_nativeInit(env(), nullptr, 768, 1024);
        Java_com_quennet_pavrelo_PavreloNative_nativeFrame(env(), nullptr, 1.0 / 60.0);
        Java_com_quennet_pavrelo_PavreloNative_nativeTouchDown(env(), nullptr, 0, 100, 100);
        Java_com_quennet_pavrelo_PavreloNative_nativeTouchUp(env(), nullptr, 0, 100, 100);
        Java_com_quennet_pavrelo_PavreloNative_nativeBackKey(env(), nullptr);
        Java_com_quennet_pavrelo_PavreloNative_nativePause(env(), nullptr);
        Java_com_quennet_pavrelo_PavreloNative_nativeResume(env(), nullptr);
        Java_com_quennet_pavrelo_PavreloNative_nativeStoreValue(env(), nullptr, key.s, value.s);
        Java_com_quennet_pavrelo_ShareBridge_ScaleMyView(env(), nullptr, scale.s);
        Java_com_quennet_pavrelo_ShareBridge_saveShareCallback(env(), nullptr);
        Java_com_quennet_pavrelo_PavreloNative_nativeShutdown(env(), nullptr);
    }
    const long before = residentBytes();
    for (int i = 0; i < kTouchMoves; ++i)
        Java_com_quennet_pavrelo_PavreloNative_nativeTouchMove(env(), nullptr, 0, static_cast<float>(i % 700), 300);
    const long growth = residentBytes() - before;
    const std::string log = captured.finish();

    int status = 0;
    const int refusals = count(log, kRefusedLine);
    if (refusals != 1) {
        std::fprintf(stderr, "jni-after-shutdown: %d log lines with \"%s\", expected exactly 1; the log:\n%s", refusals,
                     kRefusedLine, log.c_str());
        status = 1;
    }
    if (growth > kMaxGrowthBytes) {
        std::fprintf(stderr, "jni-after-shutdown: %d touch moves after the shutdown grew the process by %ld KiB\n",
                     kTouchMoves, growth / 1024);
        status = 1;
    }
    jstring scene = Java_com_quennet_pavrelo_PavreloNative_nativeRunningScene(env(), nullptr);
    if (!fake_jni::text(scene).empty()) {
        std::fprintf(stderr, "jni-after-shutdown: a scene still runs after the shutdown: %s\n",
                     fake_jni::text(scene).c_str());
        status = 1;
    }
    fake_jni::release(scene);
    std::printf("jni-after-shutdown: %d touch moves after the shutdown, resident memory %+ld KiB, %d refusal line(s)\n",
                kTouchMoves, growth / 1024, refusals);
    return status;
}
