// Drives libpavrelo_jni.so from several threads as a device does, with a JNI environment of its own instead
// of a JVM (Java classes are not found, so host calls and sound are skipped with their log lines; no GL
// context is current, so frames run the game without drawing):
//   - the renderer thread initialises the renderer, runs the frames and now and then re-creates its surface
//     at another size;
//   - the UI thread sends touches, back keys, pauses and resumes, host values and settings;
//   - a checking thread keeps asking which scene runs and how it is scaled;
//   - a stray thread calls nativeFrame too, which must be refused;
// and in the end the UI thread shuts the game down while the renderer thread is still calling frames.
// Exit status 0 when the run got through and the checking thread saw the scenes change; the sanitizers of
// the build (address or thread) report what went wrong on the way.
//
//   pavrelo_jni_threads [--frames N] [--seed S] ASSET_DIR DATA_DIR

#include <jni.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/jni/fake_jni.h"

using fake_jni::Arg;
using fake_jni::env;

int main(int argc, char** argv) {
    int frames = 3000;
    std::uint64_t seed = 1;
    std::vector<std::string> dirs;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
        else if (a == "--seed" && i + 1 < argc) seed = std::strtoull(argv[++i], nullptr, 10);
        else dirs.push_back(a);
    }
    if (dirs.size() != 2) {
        std::fprintf(stderr, "usage: pavrelo_jni_threads [--frames N] [--seed S] ASSET_DIR DATA_DIR\n");
        return 2;
    }

    JNI_OnLoad(fake_jni::vm(), nullptr);
    std::atomic<bool> running{true}, shutDown{false};
    std::atomic<int> framesRun{0};

    std::thread renderer([&] {
        {
            Arg assets(dirs[0]), data(dirs[1]);
            Java_com_quennet_pavrelo_PavreloNative_nativeAddAssetPath(env(), nullptr, assets.s);
            Java_com_quennet_pavrelo_PavreloNative_nativeSetDataDir(env(), nullptr, data.s);
        }
        Java_com_quennet_pavrelo_PavreloNative_nativeSetSeed(env(), nullptr, static_cast<jlong>(seed));
        Java_com_quennet_pavrelo_PavreloNative_nativeInit(env(), nullptr, 768, 1024);
        std::mt19937 rng(static_cast<unsigned>(seed));
        for (int f = 0; f < frames; ++f) {
            if (rng() % 500 == 0) {
                const int sizes[][2] = {{384, 512}, {768, 1024}, {1080, 1920}, {0, 0}};
                const auto& s = sizes[rng() % 4];
                Java_com_quennet_pavrelo_PavreloNative_nativeInit(env(), nullptr, s[0], s[1]);
            }
            Java_com_quennet_pavrelo_PavreloNative_nativeFrame(env(), nullptr, 1.0 / 60.0);
            ++framesRun;
            // Frames a little apart, so that the other threads' calls fall between and inside them.
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        // Frames go on while the UI thread shuts the game down.
        while (!shutDown) Java_com_quennet_pavrelo_PavreloNative_nativeFrame(env(), nullptr, 1.0 / 60.0);
        for (int f = 0; f < 10; ++f) Java_com_quennet_pavrelo_PavreloNative_nativeFrame(env(), nullptr, 1.0 / 60.0);
        running = false;
    });

    std::thread ui([&] {
        std::mt19937 rng(static_cast<unsigned>(seed * 31 + 7));
        const char* scales[] = {"90", "1", "100", "0", "-5", "abc", "99999999999"};
        std::set<int> down;
        // The play buttons of the splash and home, so that the run gets past the menus now and then.
        const float buttons[][2] = {{398, 788}, {378, 509}, {200, 500}, {560, 500}};
        while (framesRun < frames) {
            float x = static_cast<float>(rng() % 900) - 60.0f, y = static_cast<float>(rng() % 1150) - 60.0f;
            if (rng() % 3 == 0) {
                const auto& b = buttons[rng() % 4];
                x = b[0];
                y = b[1];
            }
            const int id = static_cast<int>(rng() % 3);
            switch (rng() % 20) {
                case 0: Java_com_quennet_pavrelo_PavreloNative_nativeBackKey(env(), nullptr); break;
                case 1:
                    Java_com_quennet_pavrelo_PavreloNative_nativePause(env(), nullptr);
                    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 2000));
                    Java_com_quennet_pavrelo_PavreloNative_nativeResume(env(), nullptr);
                    break;
                case 2: {
                    Arg value(scales[rng() % 7]);
                    Java_com_quennet_pavrelo_ShareBridge_ScaleMyView(env(), nullptr, value.s);
                    break;
                }
                case 3: {
                    Arg key("Ad_Gravity_Bottom"), value(rng() % 2 ? "true" : "false");
                    Java_com_quennet_pavrelo_PavreloNative_nativeStoreValue(env(), nullptr, key.s, value.s);
                    break;
                }
                case 4: Java_com_quennet_pavrelo_ShareBridge_saveShareCallback(env(), nullptr); break;
                default:
                    if (!down.count(id)) {
                        Java_com_quennet_pavrelo_PavreloNative_nativeTouchDown(env(), nullptr, id, x, y);
                        down.insert(id);
                    } else if (rng() % 3 == 0) {
                        Java_com_quennet_pavrelo_PavreloNative_nativeTouchUp(env(), nullptr, id, x, y);
                        down.erase(id);
                    } else {
                        Java_com_quennet_pavrelo_PavreloNative_nativeTouchMove(env(), nullptr, id, x, y);
                    }
            }
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % 300));
        }
        Java_com_quennet_pavrelo_PavreloNative_nativeShutdown(env(), nullptr);
        shutDown = true;
    });

    std::set<std::string> seen;
    std::thread checker([&] {
        while (running) {
            jstring name = Java_com_quennet_pavrelo_PavreloNative_nativeRunningScene(env(), nullptr);
            seen.insert(fake_jni::text(name));
            fake_jni::release(name);
            const float sy = Java_com_quennet_pavrelo_PavreloNative_nativeSceneScaleY(env(), nullptr);
            if (!(sy >= 0.0f && sy <= 1.0f + 1e-5f)) std::fprintf(stderr, "jni-threads: scene scale %f\n", sy);
        }
    });

    std::thread stray([&] {
        for (int i = 0; i < 200 && running; ++i) {
            Java_com_quennet_pavrelo_PavreloNative_nativeFrame(env(), nullptr, 1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    });

    renderer.join();
    ui.join();
    checker.join();
    stray.join();
    std::string names;
    for (const auto& n : seen) names += (names.empty() ? "" : ", ") + (n.empty() ? std::string("(none)") : n);
    std::printf("jni-threads: %d frames; scenes seen from the checking thread: %s\n", framesRun.load(), names.c_str());
    return seen.size() >= 3 ? 0 : 1;
}
