// Pictures decoded ahead: the store draws the very pixels it would have decoded itself (picture or twin), a
// prefetch of a missing or broken file says nothing (the store still reports it when it loads it), a
// picture not reached is left to the store, without workers a large picture is decoded a slice at a time,
// and workers stop with work still queued.

#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/media/picture_prefetcher.h"
#include "engine/sdl/texture_store.h"
#include "sdl_test_support.h"

namespace {

using engine::media::PicturePrefetcher;

bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (a == nullptr || b == nullptr || a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch,
                        static_cast<const char*>(b->pixels) + y * b->pitch, static_cast<std::size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

class PicturePrefetch : public ::testing::Test {
protected:
    void SetUp() override {
        save("A.png", 4, 3, {200, 10, 10, 255});
        save("B.png", 5, 5, {10, 200, 10, 128});
        std::filesystem::create_directories(dir.path() / "2x");
        save("2x/A.png", 8, 6, {10, 10, 200, 255});
        std::ofstream(dir.path() / "Broken.png") << "\x89PNG\r\n\x1a\n not a picture";
        engine.files().addSearchPath(dir.path());
        surface = sdltest::makeSurface(16, 16);
        renderer = SDL_CreateSoftwareRenderer(surface.get());
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        sink = engine::addLogSink([this](engine::LogLevel, std::string_view, std::string_view) { ++logLines; });
    }
    void TearDown() override {
        engine::removeLogSink(sink);
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    }
    void save(const char* name, int w, int h, engine::Color4B c) {
        auto s = sdltest::makeSurface(w, h);
        sdltest::fill(s.get(), 0, 0, w, h, c);
        sdltest::fill(s.get(), 0, 0, 1, 1, {1, 2, 3, 4});  // not one flat colour
        ASSERT_EQ(IMG_SavePNG(s.get(), (dir.path() / name).c_str()), 0);
    }
    static void waitReady(const PicturePrefetcher& p, std::size_t n) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (p.ready() < n && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    sdltest::TempDir dir;
    engine::Engine engine;
    sdltest::Surface surface;
    SDL_Renderer* renderer = nullptr;
    int sink = 0;
    int logLines = 0;
};

TEST_F(PicturePrefetch, TheStoreTakesThePixelsItWouldHaveDecodedPictureOrTwin) {
    for (const bool twins : {false, true}) {
        SCOPED_TRACE(twins ? "twins" : "pictures");
        PicturePrefetcher prefetcher(1);
        prefetcher.prefetch(engine.files(), {"A.png", "B.png"}, twins);
        waitReady(prefetcher, 2);
        ASSERT_EQ(prefetcher.ready(), 2u);

        engine::sdl::TextureStore prefetched(renderer, engine), plain(renderer, engine);
        prefetched.setPrefetched(&prefetcher);
        prefetched.setTwins(twins);
        plain.setTwins(twins);
        for (const char* image : {"A.png", "B.png"}) {
            SCOPED_TRACE(image);
            EXPECT_TRUE(samePixels(prefetched.pixels(image), plain.pixels(image)));
            EXPECT_EQ(prefetched.get(image, 1).coverage, plain.get(image, 1).coverage) << "measured by the worker";
        }
        EXPECT_EQ(prefetched.pixels("A.png")->w, twins ? 8 : 4);
        EXPECT_EQ(prefetcher.ready(), 0u) << "each decoded picture is taken, not decoded again";
        EXPECT_EQ(prefetcher.counts(), (PicturePrefetcher::Counts{.named = 2, .decoded = 2, .taken = 2, .missed = 0}));
    }
    EXPECT_EQ(logLines, 0);
}

TEST_F(PicturePrefetch, AMissingOrBrokenFileIsPassedOverSilentlyAndReportedOnlyWhenLoaded) {
    // On a worker, so the sanitizers see what a failed decode leaves on a thread of ours.
    PicturePrefetcher prefetcher(1);
    prefetcher.prefetch(engine.files(), {"Missing.png", "Broken.png"}, true);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!prefetcher.idle() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(prefetcher.idle());
    EXPECT_EQ(prefetcher.ready(), 0u);
    EXPECT_EQ(logLines, 0);
    EXPECT_FALSE(engine.anyAssetMissing());
    EXPECT_FALSE(engine.anyAssetBad());

    engine::sdl::TextureStore store(renderer, engine);
    store.setPrefetched(&prefetcher);
    EXPECT_TRUE(store.get("Broken.png", 1).placeholder);
    EXPECT_TRUE(store.get("Missing.png", 1).placeholder);
    EXPECT_TRUE(engine.anyAssetBad());
    EXPECT_TRUE(engine.anyAssetMissing());
}

TEST_F(PicturePrefetch, APictureNotReachedIsLeftToTheStore) {
    PicturePrefetcher prefetcher(0);
    prefetcher.prefetch(engine.files(), {"A.png"}, false);
    EXPECT_EQ(prefetcher.take(dir.path() / "A.png"), nullptr);
    EXPECT_FALSE(prefetcher.decodeSome(SIZE_MAX)) << "taken from the queue: no longer decoded ahead";
    EXPECT_EQ(prefetcher.take(dir.path() / "B.png"), nullptr) << "never asked for";
    EXPECT_EQ(prefetcher.counts(), (PicturePrefetcher::Counts{.named = 1, .decoded = 0, .taken = 0, .missed = 1}));
}

TEST_F(PicturePrefetch, ALaterPrefetchReplacesPicturesNotTaken) {
    PicturePrefetcher prefetcher(0);
    prefetcher.prefetch(engine.files(), {"A.png"}, false);
    ASSERT_TRUE(prefetcher.decodeSome(SIZE_MAX));
    prefetcher.prefetch(engine.files(), {"B.png"}, false);
    EXPECT_EQ(prefetcher.ready(), 0u);
    ASSERT_TRUE(prefetcher.decodeSome(SIZE_MAX));
    EXPECT_EQ(prefetcher.take(dir.path() / "A.png"), nullptr);
    SDL_Surface* b = prefetcher.take(dir.path() / "B.png");
    EXPECT_NE(b, nullptr);
    SDL_FreeSurface(b);
}

// A hint given again as the room is built names what room selection's hint named: what was decoded for it
// is kept, not decoded again; what it does not name is let go of.
TEST_F(PicturePrefetch, ALaterPrefetchKeepsWhatItNamesAgain) {
    for (const auto use : {engine::PrefetchUse::Soon, engine::PrefetchUse::Now}) {
        PicturePrefetcher prefetcher(0);
        prefetcher.prefetch(engine.files(), {"A.png", "B.png"}, false);
        ASSERT_TRUE(prefetcher.decodeSome(SIZE_MAX));
        ASSERT_EQ(prefetcher.ready(), 2u);
        prefetcher.prefetch(engine.files(), {"B.png", "Missing.png"}, false, use);
        EXPECT_TRUE(prefetcher.decoded(dir.path() / "B.png"));
        EXPECT_FALSE(prefetcher.named(dir.path() / "A.png"));
        EXPECT_FALSE(prefetcher.decodeSome(SIZE_MAX)) << "nothing left to decode";
        EXPECT_EQ(prefetcher.counts(), (PicturePrefetcher::Counts{.named = 2, .decoded = 2, .taken = 0, .missed = 0}));
    }
}

// Cancelling lets go of what is decoded and queued at once, and of a picture a worker is decoding when
// that worker is done (the leak check sees any left).
TEST_F(PicturePrefetch, CancellingLetsGoOfEverythingNotTakenEvenWhatAWorkerIsDecoding) {
    save("Big.png", 512, 512, {30, 60, 90, 255});
    for (int i = 0; i < 20; ++i) {
        PicturePrefetcher prefetcher(1, 3);
        prefetcher.prefetch(engine.files(), {"Big.png", "A.png", "B.png"}, false,
                            i % 2 ? engine::PrefetchUse::Now : engine::PrefetchUse::Soon);
        std::this_thread::sleep_for(std::chrono::microseconds(100 * i));
        prefetcher.cancel();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!prefetcher.idle() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(prefetcher.idle());
        EXPECT_EQ(prefetcher.ready(), 0u);
        EXPECT_FALSE(prefetcher.named(dir.path() / "Big.png"));
        EXPECT_EQ(prefetcher.take(dir.path() / "Big.png"), nullptr);
    }
}

// The drawing thread waiting for a picture a worker is still decoding does the work handed to it meanwhile
// (the renderer uploads pictures decoded already), then gets its picture, whole.
TEST_F(PicturePrefetch, TakingAPictureStillBeingDecodedDoesTheWorkMeanwhileFirst) {
    save("Big.png", 3000, 3000, {30, 60, 90, 255});
    int attempts = 0, waitedOnce = 0;
    for (; attempts < 3 && waitedOnce == 0; ++attempts) {
        PicturePrefetcher prefetcher(2);
        std::vector<SDL_Surface*> meanwhile;
        int calls = 0;
        prefetcher.setWhileWaiting([&] {
            ++calls;
            for (const char* small : {"A.png", "B.png"})
                if (prefetcher.decoded(dir.path() / small)) {
                    meanwhile.push_back(prefetcher.take(dir.path() / small));
                    return true;
                }
            return false;
        });
        prefetcher.prefetch(engine.files(), {"Big.png", "A.png", "B.png"}, false);
        waitReady(prefetcher, 2);
        if (prefetcher.decoded(dir.path() / "Big.png")) continue;  // this machine decoded it too soon
        SDL_Surface* big = prefetcher.take(dir.path() / "Big.png");
        ASSERT_NE(big, nullptr);
        EXPECT_EQ(big->w, 3000);
        SDL_FreeSurface(big);
        waitedOnce = calls;
        EXPECT_EQ(meanwhile.size(), 2u) << "both small pictures were taken while waiting";
        for (SDL_Surface* s : meanwhile) {
            EXPECT_NE(s, nullptr);
            SDL_FreeSurface(s);
        }
    }
    if (waitedOnce == 0) GTEST_SKIP() << "the large picture was decoded before it was asked for, " << attempts << " times";
    EXPECT_GE(waitedOnce, 3) << "called until it had nothing left to do";
}

// The picture waited for may be finished while the work meanwhile runs (its notice then comes while the
// taker is not waiting): the taker sees it done instead of waiting for a notice that has gone.
TEST_F(PicturePrefetch, APictureFinishedWhileTheWorkMeanwhileRunsIsTakenWithoutWaitingForever) {
    save("Big.png", 2000, 2000, {30, 60, 90, 255});
    PicturePrefetcher prefetcher(1);
    const auto big = dir.path() / "Big.png";
    prefetcher.setWhileWaiting([&] {
        // Nothing to do, but only once the picture is done, so its notice falls in this call.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!prefetcher.decoded(big) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return false;
    });
    prefetcher.prefetch(engine.files(), {"Big.png"}, false);
    // A worker takes it up at once and decodes it for far longer than this; asked for while still queued
    // it would be left to the taker.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    SDL_Surface* surface = prefetcher.take(big);
    if (surface == nullptr) GTEST_SKIP() << "asked for before a worker began it";
    EXPECT_EQ(surface->w, 2000);
    SDL_FreeSurface(surface);
}

// Without workers the pictures are decoded a slice of rows a call: a picture larger than the slice is begun
// in one call and taken up by the next, and when the store asks for it half way the rest is decoded at
// once, to the pixels the store would have decoded itself.
TEST_F(PicturePrefetch, WithoutWorkersALargePictureIsDecodedOverSeveralCallsAndFinishedWhenTaken) {
    save("Big.png", 64, 64, {30, 60, 90, 255});
    PicturePrefetcher prefetcher(0);
    prefetcher.prefetch(engine.files(), {"A.png", "Big.png"}, false);
    ASSERT_TRUE(prefetcher.decodeSome(1000));  // A's 12 pixels, then Big's first 16 rows
    EXPECT_EQ(prefetcher.ready(), 1u);
    EXPECT_FALSE(prefetcher.idle()) << "Big is begun, not done";
    ASSERT_TRUE(prefetcher.decodeSome(1000));
    EXPECT_EQ(prefetcher.ready(), 1u) << "Big is 4,096 pixels: two slices of 1,000 do not finish it";

    engine::sdl::TextureStore prefetched(renderer, engine), plain(renderer, engine);
    prefetched.setPrefetched(&prefetcher);
    for (const char* image : {"Big.png", "A.png"}) {
        SCOPED_TRACE(image);
        EXPECT_TRUE(samePixels(prefetched.pixels(image), plain.pixels(image)));
    }
    EXPECT_TRUE(prefetcher.idle());
    EXPECT_FALSE(prefetcher.decodeSome(1000)) << "nothing left to decode";
    EXPECT_EQ(prefetcher.counts(), (PicturePrefetcher::Counts{.named = 2, .decoded = 2, .taken = 2, .missed = 0}));

    // A picture begun and then replaced by another prefetch is let go of (the leak check sees it).
    prefetcher.prefetch(engine.files(), {"Big.png"}, false);
    ASSERT_TRUE(prefetcher.decodeSome(100));
    prefetcher.prefetch(engine.files(), {"B.png"}, false);
    EXPECT_EQ(prefetcher.take(dir.path() / "Big.png"), nullptr);
    ASSERT_TRUE(prefetcher.decodeSome(1000));
    SDL_Surface* b = prefetcher.take(dir.path() / "B.png");
    EXPECT_NE(b, nullptr);
    SDL_FreeSurface(b);
    EXPECT_EQ(logLines, 0);
}

TEST_F(PicturePrefetch, WorkersStopAndJoinWithWorkStillQueued) {
    std::vector<std::string> many;
    for (int i = 0; i < 200; ++i) many.push_back(i % 2 ? "A.png" : "B.png");
    for (int i = 0; i < 20; ++i) {
        PicturePrefetcher prefetcher(2);
        prefetcher.prefetch(engine.files(), many, i % 2 == 0);
    }  // each destructor stops and joins its workers, freeing what they decoded
    SUCCEED();
}

}  // namespace
