#include "engine/media/picture_prefetcher.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include <SDL.h>

#include "engine/core/files.h"
#include "engine/media/image_file.h"
#include "engine/media/rgba_surface.h"

namespace engine::media {

unsigned PicturePrefetcher::defaultThreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 0;
#else
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 1 ? std::min(cores - 1, 2u) : 0u;
#endif
}

unsigned PicturePrefetcher::defaultEntryThreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 0;
#else
    // The drawing thread decodes too while it waits: with it, one core is left to the rest of the machine.
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 2 ? std::min(cores - 2, 6u) : defaultThreads();
#endif
}

PicturePrefetcher::~PicturePrefetcher() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (auto& w : workers_) w.join();
    std::lock_guard lock(mutex_);
    dropAll();
}

void PicturePrefetcher::dropAll() {
    for (auto& [file, entry] : entries_) SDL_FreeSurface(entry.surface);
    entries_.clear();
    queue_.clear();
    slicing_.clear();
}

void PicturePrefetcher::dropAllBut(const std::vector<std::filesystem::path>& kept) {
    const std::set<std::filesystem::path> keep(kept.begin(), kept.end());
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (keep.count(it->first) != 0) {
            it->second.dropped = false;
            ++it;
        } else if (it->second.state == State::Decoding) {
            // Its worker holds no lock while it decodes: it frees the picture when it is done.
            it->second.dropped = true;
            ++it;
        } else {
            SDL_FreeSurface(it->second.surface);
            if (it->first == slicing_) slicing_.clear();
            it = entries_.erase(it);
        }
    }
    queue_.clear();
}

std::optional<std::filesystem::path> PicturePrefetcher::fileOf(const Files& files, const std::string& image, bool twins) {
    auto path = twins ? files.findTwin(image) : std::nullopt;
    if (!path) path = files.find(image);
    return path;
}

void PicturePrefetcher::prefetch(const Files& files, const std::vector<std::string>& images, bool twins, PrefetchUse use) {
    std::vector<std::filesystem::path> found;
    for (const auto& image : images)
        if (auto path = fileOf(files, image, twins)) found.push_back(std::move(*path));
    prefetchFiles(found, use);
}

void PicturePrefetcher::prefetchFiles(const std::vector<std::filesystem::path>& files, PrefetchUse use) {
    bool startBase = false, startEntry = false, queued = false;
    {
        std::lock_guard lock(mutex_);
        dropAllBut(files);
        for (auto it = files.rbegin(); it != files.rend(); ++it) {
            const auto [entry, added] = entries_.try_emplace(*it);
            if (added) ++counts_.named;
            // Queued again in this call's order; what is begun or done stays as it is.
            if (entry->second.state == State::Queued &&
                std::find(queue_.begin(), queue_.end(), *it) == queue_.end())
                queue_.push_back(*it);
        }
        now_ = use == PrefetchUse::Now;
        queued = !queue_.empty();
        if (queued) {
            // A process that never prefetches starts no thread.
            const std::size_t base = threads_, all = now_ ? entryThreads_ : threads_;
            startBase = workers_.empty() && base > 0;
            startEntry = workers_.size() <= base && all > base;
        }
    }
    if (startBase) startWorkers(threads_, false);
    if (startEntry) startWorkers(entryThreads_ - threads_, true);
    // Waking every worker costs the caller a system call each: only when there is work for them.
    if (queued) wake_.notify_all();
}

void PicturePrefetcher::startWorkers(unsigned count, bool forNow) {
    for (unsigned i = 0; i < count; ++i) workers_.emplace_back([this, forNow] { work(forNow); });
}

void PicturePrefetcher::cancel() {
    std::lock_guard lock(mutex_);
    dropAllBut({});
    now_ = false;
}

bool PicturePrefetcher::decodeNext(std::unique_lock<std::mutex>& lock) {
    if (queue_.empty()) return false;
    const std::filesystem::path file = std::move(queue_.back());
    queue_.pop_back();
    entries_[file].state = State::Decoding;
    lock.unlock();
    SDL_Surface* surface = loadImageFile(file);
    std::optional<PictureCoverage> coverage;
    if (surface != nullptr) coverage = measureSurfaceCoverage(surface);
    lock.lock();
    // A decoding entry is left alone by everyone else (at most marked dropped), so it is still there.
    auto it = entries_.find(file);
    if (it->second.dropped) {
        SDL_FreeSurface(surface);
        entries_.erase(it);
        return true;
    }
    Entry& entry = it->second;
    entry.state = State::Done;
    entry.surface = surface;
    entry.coverage = coverage;
    if (surface != nullptr) ++counts_.decoded;
    decoded_.notify_all();
    return true;
}

void PicturePrefetcher::work(bool forNow) {
    {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [this, forNow] { return stopping_ || (!queue_.empty() && (!forNow || now_)); });
            if (stopping_) break;
            decodeNext(lock);
        }
    }
    // SDL keeps an error buffer for each thread that sets an error; a thread SDL did not start frees its own.
    SDL_TLSCleanup();
}

void PicturePrefetcher::finishSlices(Entry& entry) {
    entry.surface = entry.slices->take();
    entry.slices.reset();
    entry.state = State::Done;
    if (entry.surface != nullptr) ++counts_.decoded;
    slicing_.clear();
    decoded_.notify_all();
}

bool PicturePrefetcher::decodeSome(std::size_t pixels) {
    std::lock_guard lock(mutex_);
    bool worked = false;
    for (std::size_t spent = 0; spent < pixels;) {
        // The picture begun by an earlier call, else the next queued one.
        if (slicing_.empty()) {
            if (queue_.empty()) break;
            slicing_ = std::move(queue_.back());
            queue_.pop_back();
            Entry& begun = entries_[slicing_];
            begun.state = State::Sliced;
            begun.slices = std::make_unique<ImageFileDecoding>(slicing_);
        }
        Entry& entry = entries_[slicing_];
        worked = true;
        spent += entry.slices->step(pixels - spent);
        if (entry.slices->done()) finishSlices(entry);
    }
    return worked;
}

SDL_Surface* PicturePrefetcher::take(const std::filesystem::path& file, std::optional<PictureCoverage>* coverage) {
    if (coverage != nullptr) coverage->reset();
    std::unique_lock lock(mutex_);
    auto it = entries_.find(file);
    if (it == entries_.end()) return nullptr;
    if (it->second.state == State::Sliced) {
        // Begun by decodeSome() on this thread: the rest of it is decoded now.
        while (!it->second.slices->done()) it->second.slices->step(SIZE_MAX);
        finishSlices(it->second);
    }
    if (it->second.state == State::Queued) {
        // Not reached: the caller decodes it now, so no worker should too.
        queue_.erase(std::remove(queue_.begin(), queue_.end(), file), queue_.end());
        entries_.erase(it);
        ++counts_.missed;
        return nullptr;
    }
    // Wanted after all, if a later prefetch had let go of it.
    it->second.dropped = false;
    bool nothingToDo = false;  // the work meanwhile had none since the last picture was done
    while (true) {
        // Looked at under the lock before each wait: a picture done while the lock was let go is seen here.
        it = entries_.find(file);
        if (it == entries_.end() || it->second.state == State::Done) break;
        if (whileWaiting_ && !inWhileWaiting_ && !nothingToDo) {
            inWhileWaiting_ = true;
            lock.unlock();
            nothingToDo = !whileWaiting_();
            lock.lock();
            inWhileWaiting_ = false;
            continue;
        }
        // Woken as each picture is done: the one waited for, or one the work meanwhile can take.
        decoded_.wait(lock);
        nothingToDo = false;
    }
    if (it == entries_.end()) return nullptr;
    SDL_Surface* surface = it->second.surface;
    if (coverage != nullptr) *coverage = it->second.coverage;
    entries_.erase(it);
    if (surface != nullptr) ++counts_.taken;
    return surface;
}

bool PicturePrefetcher::decoded(const std::filesystem::path& file) const {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(file);
    return it != entries_.end() && it->second.state == State::Done && it->second.surface != nullptr;
}

bool PicturePrefetcher::named(const std::filesystem::path& file) const {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(file);
    return it != entries_.end() && !it->second.dropped;
}

std::size_t PicturePrefetcher::ready() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) {
        return e.second.state == State::Done && e.second.surface != nullptr;
    }));
}

bool PicturePrefetcher::idle() const {
    std::lock_guard lock(mutex_);
    return std::none_of(entries_.begin(), entries_.end(), [](const auto& e) { return e.second.state != State::Done; });
}

PicturePrefetcher::Counts PicturePrefetcher::counts() const {
    std::lock_guard lock(mutex_);
    return counts_;
}

SDL_Surface* loadPicture(const std::filesystem::path& file, PicturePrefetcher* prefetched, PictureCoverage* coverage) {
    std::optional<PictureCoverage> measured;
    SDL_Surface* surface = prefetched != nullptr ? prefetched->take(file, &measured) : nullptr;
    if (surface == nullptr) surface = loadImageFile(file);
    if (coverage != nullptr && surface != nullptr) *coverage = measured ? *measured : measureSurfaceCoverage(surface);
    return surface;
}

}  // namespace engine::media
