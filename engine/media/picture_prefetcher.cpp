#include "engine/media/picture_prefetcher.h"

#include <algorithm>
#include <cstdint>

#include <SDL.h>

#include "engine/core/files.h"
#include "engine/media/image_file.h"

namespace engine::media {

unsigned PicturePrefetcher::defaultThreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 0;
#else
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 1 ? std::min(cores - 1, 2u) : 0u;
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

void PicturePrefetcher::prefetch(const Files& files, const std::vector<std::string>& images, bool twins) {
    std::vector<std::filesystem::path> found;
    for (const auto& image : images) {
        auto path = twins ? files.findTwin(image) : std::nullopt;
        if (!path) path = files.find(image);
        if (path) found.push_back(std::move(*path));
    }
    {
        std::lock_guard lock(mutex_);
        // Pictures being decoded for the earlier call finish on their own and are kept until the next call.
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (it->second.state == State::Decoding) {
                ++it;
                continue;
            }
            SDL_FreeSurface(it->second.surface);
            it = entries_.erase(it);
        }
        queue_.clear();
        slicing_.clear();
        for (auto it = found.rbegin(); it != found.rend(); ++it) {
            if (entries_.count(*it) != 0) continue;
            entries_[*it] = Entry{};
            queue_.push_back(*it);
            ++counts_.named;
        }
    }
    // A process that never prefetches starts no thread.
    if (workers_.empty() && !queue_.empty())
        for (unsigned i = 0; i < threads_; ++i) workers_.emplace_back([this] { work(); });
    wake_.notify_all();
}

bool PicturePrefetcher::decodeNext(std::unique_lock<std::mutex>& lock) {
    if (queue_.empty()) return false;
    const std::filesystem::path file = std::move(queue_.back());
    queue_.pop_back();
    entries_[file].state = State::Decoding;
    lock.unlock();
    SDL_Surface* surface = loadImageFile(file);
    lock.lock();
    // A decoding entry is left alone by everyone else, so it is still there.
    Entry& entry = entries_[file];
    entry.state = State::Done;
    entry.surface = surface;
    if (surface != nullptr) ++counts_.decoded;
    decoded_.notify_all();
    return true;
}

void PicturePrefetcher::work() {
    {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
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

SDL_Surface* PicturePrefetcher::take(const std::filesystem::path& file) {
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
    decoded_.wait(lock, [&] {
        it = entries_.find(file);
        return it == entries_.end() || it->second.state == State::Done;
    });
    if (it == entries_.end()) return nullptr;
    SDL_Surface* surface = it->second.surface;
    entries_.erase(it);
    if (surface != nullptr) ++counts_.taken;
    return surface;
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

SDL_Surface* loadPicture(const std::filesystem::path& file, PicturePrefetcher* prefetched) {
    if (prefetched != nullptr) {
        if (SDL_Surface* surface = prefetched->take(file)) return surface;
    }
    return loadImageFile(file);
}

}  // namespace engine::media
