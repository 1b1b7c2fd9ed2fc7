#pragma once
// Pictures decoded ahead of their use: a scene about to open names its pictures, worker threads decode
// them, and the texture stores take each decoded picture instead of decoding it themselves. A prefetch is
// only a hint: it reports nothing (a missing or broken file is left for the store to find and report as
// before), and a picture not decoded yet when the store asks is decoded by the store as without it.
// Without spare threads (a browser build without pthreads) the caller decodes queued pictures with
// decodeSome(), a slice of rows a frame, so that a large picture holds up no frame for long.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/media/image_file.h"

struct SDL_Surface;

namespace engine {
class Files;
}

namespace engine::media {

class PicturePrefetcher {
public:
    // The workers a prefetcher starts by default: the spare cores, at most two; none without threads.
    static unsigned defaultThreads();

    // Starts `threads` workers at the first prefetch (none: decodeSome() does the decoding).
    explicit PicturePrefetcher(unsigned threads = defaultThreads()) : threads_(threads) {}
    ~PicturePrefetcher();  // stops the workers (each ends after the picture it is decoding) and joins them
    PicturePrefetcher(const PicturePrefetcher&) = delete;
    PicturePrefetcher& operator=(const PicturePrefetcher&) = delete;

    // Decodes `images` (names looked up in `files` on the calling thread) ahead: their 2x twins where
    // `twins` and a twin is beside the picture, else the pictures. Replaces the pictures of an earlier
    // call that were not taken. Names that find no file are passed over silently.
    void prefetch(const Files& files, const std::vector<std::string>& images, bool twins);

    // The decoded picture of `file` (the caller frees it), waiting for it if a worker is decoding it now
    // and decoding the rest of it if decodeSome() began it; null when it was not prefetched, not reached
    // yet (then it is no longer decoded ahead) or not decodable.
    SDL_Surface* take(const std::filesystem::path& file);

    // Decodes queued pictures on the calling thread, in whole rows, until at least `pixels` pixels were
    // decoded or none is left; a picture larger than that is taken up again by the next call. False when
    // there was nothing to decode. For a prefetcher without workers, once a frame.
    bool decodeSome(std::size_t pixels);

    unsigned threads() const { return threads_; }
    // Pictures decoded and not taken yet.
    std::size_t ready() const;
    // Nothing queued or being decoded.
    bool idle() const;

    // What the prefetches did since this prefetcher was made, for measurements and the browser's page.
    struct Counts {
        std::uint64_t named = 0;    // pictures queued (names that found a file)
        std::uint64_t decoded = 0;  // decoded ahead
        std::uint64_t taken = 0;    // decoded ahead and handed to a store
        std::uint64_t missed = 0;   // asked for while still queued: decoded by the store instead
        bool operator==(const Counts&) const = default;
    };
    Counts counts() const;

private:
    // Queued, being decoded whole by a worker, decoded in part by decodeSome(), or done.
    enum class State { Queued, Decoding, Sliced, Done };
    struct Entry {
        State state = State::Queued;
        SDL_Surface* surface = nullptr;  // when Done; null when it could not be decoded
        std::unique_ptr<ImageFileDecoding> slices;  // when Sliced
    };
    void work();
    // Takes the next queued file under `lock`, decodes it unlocked, stores the result; false when none.
    bool decodeNext(std::unique_lock<std::mutex>& lock);
    // A sliced entry decoded to its end is done.
    void finishSlices(Entry& entry);
    void dropAll();  // under the lock: frees what is done, forgets what is queued

    mutable std::mutex mutex_;
    std::condition_variable wake_;     // a file is queued, or stopping
    std::condition_variable decoded_;  // a file is done
    std::vector<std::filesystem::path> queue_;  // next file at the back
    std::map<std::filesystem::path, Entry> entries_;
    bool stopping_ = false;
    std::filesystem::path slicing_;  // the Sliced entry's file (at most one is); empty for none
    unsigned threads_;
    std::vector<std::thread> workers_;
    Counts counts_;
};

// The decoded picture of `file`: the prefetched one when `prefetched` has it, else decoded now
// (loadImageFile, with its errors).
SDL_Surface* loadPicture(const std::filesystem::path& file, PicturePrefetcher* prefetched);

}  // namespace engine::media
