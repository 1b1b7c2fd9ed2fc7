#pragma once
// Pictures decoded ahead of their use: a scene about to open names its pictures, worker threads decode
// them (and measure their coverage), and the texture stores take each decoded picture instead of decoding
// it themselves. A prefetch is only a hint: it reports nothing (a missing or broken file is left for the
// store to find and report as before), and a picture not decoded yet when the store asks is decoded by the
// store as without it. A hint given a few seconds ahead (room selection's card) is decoded by at most two
// workers, so the frames drawn meanwhile keep their cores; one given as a scene is built, whose first frame
// would wait for the pictures anyway, has more workers join in.
// Without spare threads (a browser build without pthreads) the caller decodes queued pictures with
// decodeSome(), a slice of rows a frame, so that a large picture holds up no frame for long.

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/picture_coverage.h"
#include "engine/core/texture_cache.h"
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
    // The workers that decode a hint for now: the spare cores but one, at most six; none without threads.
    static unsigned defaultEntryThreads();

    // Starts `threads` workers at the first prefetch (none: decodeSome() does the decoding), and
    // `entryThreads` more (at least `threads` in all) at the first prefetch for now, which decode only
    // while such a hint has pictures queued.
    explicit PicturePrefetcher(unsigned threads = defaultThreads(), unsigned entryThreads = defaultEntryThreads())
        : threads_(threads), entryThreads_(std::max(entryThreads, threads)) {}
    ~PicturePrefetcher();  // stops the workers (each ends after the picture it is decoding) and joins them
    PicturePrefetcher(const PicturePrefetcher&) = delete;
    PicturePrefetcher& operator=(const PicturePrefetcher&) = delete;

    // Decodes `images` (names looked up in `files` on the calling thread) ahead, in their order: their 2x
    // twins where `twins` and a twin is beside the picture, else the pictures. Replaces the pictures of an
    // earlier call that were not taken; those this call names again keep what was done for them. Names
    // that find no file are passed over silently.
    void prefetch(const Files& files, const std::vector<std::string>& images, bool twins,
                  PrefetchUse use = PrefetchUse::Soon);
    // The same for files already looked up.
    void prefetchFiles(const std::vector<std::filesystem::path>& files, PrefetchUse use = PrefetchUse::Soon);
    // The file prefetch() decodes for `image`: its twin where `twins` and it has one, else the picture;
    // nullopt when neither is there.
    static std::optional<std::filesystem::path> fileOf(const Files& files, const std::string& image, bool twins);
    // Lets go of every picture not taken (one being decoded is freed when its worker is done with it).
    void cancel();

    // The decoded picture of `file` (the caller frees it), waiting for it if a worker is decoding it now
    // and decoding the rest of it if decodeSome() began it; null when it was not prefetched, not reached
    // yet (then it is no longer decoded ahead) or not decodable. `coverage`, when given, receives the
    // coverage a worker measured with the decoding and is set to nullopt when none did.
    SDL_Surface* take(const std::filesystem::path& file, std::optional<PictureCoverage>* coverage = nullptr);
    // Called by take() while the picture it waits for is being decoded, on the taking thread, to do other
    // work meanwhile (upload pictures decoded already); returns false when it had none. Not called from
    // within itself.
    void setWhileWaiting(std::function<bool()> work) { whileWaiting_ = std::move(work); }
    // Whether `file` is decoded and waiting to be taken (a take() would not wait).
    bool decoded(const std::filesystem::path& file) const;
    // Whether `file` was prefetched and is not taken yet (queued, being decoded or decoded).
    bool named(const std::filesystem::path& file) const;

    // Decodes queued pictures on the calling thread, in whole rows, until at least `pixels` pixels were
    // decoded or none is left; a picture larger than that is taken up again by the next call. False when
    // there was nothing to decode. For a prefetcher without workers, once a frame.
    bool decodeSome(std::size_t pixels);

    unsigned threads() const { return threads_; }
    unsigned entryThreads() const { return entryThreads_; }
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
        std::optional<PictureCoverage> coverage;     // measured by the worker that decoded it
        std::unique_ptr<ImageFileDecoding> slices;  // when Sliced
        bool dropped = false;  // Decoding, and no longer wanted: freed when done
    };
    // `forNow`: a worker of the entry's, which decodes only while a hint for now has pictures queued.
    void work(bool forNow);
    void startWorkers(unsigned count, bool forNow);
    // Takes the next queued file under `lock`, decodes it unlocked, stores the result; false when none.
    bool decodeNext(std::unique_lock<std::mutex>& lock);
    // A sliced entry decoded to its end is done.
    void finishSlices(Entry& entry);
    void dropAll();  // under the lock: frees what is done, forgets what is queued
    // Under the lock: lets go of the entries not in `kept` (one being decoded when its worker is done).
    void dropAllBut(const std::vector<std::filesystem::path>& kept);

    mutable std::mutex mutex_;
    std::condition_variable wake_;     // a file is queued, or stopping
    std::condition_variable decoded_;  // a file is done
    std::vector<std::filesystem::path> queue_;  // next file at the back
    std::map<std::filesystem::path, Entry> entries_;
    bool stopping_ = false;
    bool now_ = false;  // the queue holds a hint for now
    std::function<bool()> whileWaiting_;
    bool inWhileWaiting_ = false;
    std::filesystem::path slicing_;  // the Sliced entry's file (at most one is); empty for none
    unsigned threads_, entryThreads_;
    std::vector<std::thread> workers_;  // the base workers, then the entry's
    Counts counts_;
};

// The decoded picture of `file`: the prefetched one when `prefetched` has it, else decoded now
// (loadImageFile, with its errors). `coverage`, when given, receives the picture's coverage, measured
// with the decoding.
SDL_Surface* loadPicture(const std::filesystem::path& file, PicturePrefetcher* prefetched,
                         PictureCoverage* coverage = nullptr);

}  // namespace engine::media
