// The host writing settings through libpavrelo_jni.so as a device does: a burst of nativeStoreValue calls
// costs one write of the store, in the frame that carries them out, and keys arrive as the characters
// Java meant (its modified UTF-8 read into standard UTF-8).
//
//   pavrelo_jni_store ASSET_DIR DATA_DIR
//
// Exit status 0 when every check held; each failed one is printed.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/jni/fake_jni.h"
#include "tests/support/file_replacements.h"

using fake_jni::Arg;
using fake_jni::env;

namespace {

constexpr int kValues = 3000;

int failures = 0;
void check(bool ok, const std::string& what) {
    if (ok) return;
    ++failures;
    std::fprintf(stderr, "jni-store: FAIL: %s\n", what.c_str());
}

void frame() { Java_com_quennet_pavrelo_PavreloNative_nativeFrame(env(), nullptr, 1.0 / 60.0); }

void store(const std::string& key, const std::string& value) {
    Arg k(key), v(value);
    Java_com_quennet_pavrelo_PavreloNative_nativeStoreValue(env(), nullptr, k.s, v.s);
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pavrelo_jni_store ASSET_DIR DATA_DIR\n");
        return 2;
    }
    const std::filesystem::path data = argv[2];
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    const std::filesystem::path file = data / "UserDefaults.store";

    JNI_OnLoad(fake_jni::vm(), nullptr);
    {
        Arg assets(argv[1]), dir(data.string());
        Java_com_quennet_pavrelo_PavreloNative_nativeAddAssetPath(env(), nullptr, assets.s);
        Java_com_quennet_pavrelo_PavreloNative_nativeSetDataDir(env(), nullptr, dir.s);
    }
    Java_com_quennet_pavrelo_PavreloNative_nativeInit(env(), nullptr, 768, 1024);
    frame();
    frame();

    testing_support::FileReplacements writes(data);
    check(writes.watching(), "the data directory can be watched");
    for (int i = 0; i < kValues; ++i) store("Key_" + std::to_string(i), std::to_string(i));
    // Java's forms of U+1F600 (two surrogates of three bytes each) and of NUL (C0 80).
    store("Snow\xED\xA0\xBD\xED\xB8\x80man", "0.5");
    store("nul\xC0\x80key", "true");
    check(writes.take(file.filename()) == 0, "nothing is written before the frame that carries the calls out");
    frame();
    const std::size_t written = writes.take(file.filename());
    check(written == 1, std::to_string(kValues + 2) + " stored values in one frame are one write of the store, not " +
                            std::to_string(written));
    frame();
    check(writes.take(file.filename()) == 0, "a frame without stored values writes nothing");

    const std::string text = readFile(file);
    const std::string records[] = {"Key_0\tfloat\t0.0\n", "Key_2999\tfloat\t2999.0\n",
                                   "Snow\xF0\x9F\x98\x80man\tfloat\t0.5\n", std::string("nul\0key\tbool\ttrue\n", 18)};
    for (const std::string& record : records)
        check(text.find(record) != std::string::npos, "the store holds the record " + record.substr(0, record.find('\t')));

    Java_com_quennet_pavrelo_PavreloNative_nativeShutdown(env(), nullptr);
    std::printf("jni-store: %s\n", failures == 0 ? "all checks passed" : "checks failed");
    return failures == 0 ? 0 : 1;
}
