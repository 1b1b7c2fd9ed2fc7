#pragma once
// Pictures uploaded ahead: a renderer hands a hint's pictures to its prefetcher and, once a worker has
// decoded one, uploads it on the drawing thread at the end of a frame, a time budget a frame, the way its
// first draw would have (so entry finds it uploaded and the pixels are the same); a renderer may send a
// large picture a band of rows a frame. Still only a hint: a
// picture not decoded yet waits, one that is missing or broken is never uploaded ahead (the store finds and
// reports it when it is drawn, as before), and nothing outlives the scene it was meant for:
//   - a hint for soon (room selection's, given as it is built) is for the scene after it: it holds through
//     its own scene's first frame and ends when another scene has taken its place; a hint for now (the
//     scene being built) ends when that scene has been drawn once;
//   - when a hint ends (the renderer's pass after a scene's first frame), uploading stops, and what was
//     uploaded ahead and not drawn yet is kept through the scene's opening frames, then let go of with
//     everything the prefetcher still holds.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/media/picture_prefetcher.h"

namespace engine::media {

class UploadsAhead {
public:
    // The frames a scene that takes another's place draws before what was uploaded for it and not drawn is
    // let go of: the opening frames the rooms' prefetch lists are made from, and one more.
    static constexpr std::uint64_t kOpeningFrames = 3;
    // Upload time a frame: a picture begun is finished, so a frame spends at most this and one picture.
    static constexpr std::chrono::microseconds kBudget{1500};

    // Of a hint's `images`, those to decode and upload (name, the file the prefetcher decodes for it): the
    // ones not `held(name)` that have a file. A hint for now that finds most of them held is a room entered
    // again, and what it does not hold it did not draw the last time: of those only the ones the prefetcher
    // is still at are kept, so that nothing is decoded for pictures the room is not about to draw.
    template <class Held>
    static std::vector<std::pair<std::string, std::filesystem::path>> wanted(
        const Files& files, bool twins, const std::vector<std::string>& images, PrefetchUse use,
        const PicturePrefetcher& prefetcher, Held&& held) {
        std::vector<std::pair<std::string, std::filesystem::path>> pictures;
        std::size_t heldCount = 0;
        for (const std::string& image : images) {
            if (held(image)) {
                ++heldCount;
                continue;
            }
            if (auto file = PicturePrefetcher::fileOf(files, image, twins)) pictures.emplace_back(image, std::move(*file));
        }
        if (use == PrefetchUse::Now && !images.empty() && 2 * heldCount >= images.size())
            std::erase_if(pictures, [&](const auto& picture) { return !prefetcher.named(picture.second); });
        return pictures;
    }

    // A renderer's hint of `images`: the wanted ones (above) queued on `prefetcher` to decode, and then to
    // be uploaded ahead.
    template <class Held>
    void hint(const Files& files, bool twins, const std::vector<std::string>& images, PrefetchUse use,
              PicturePrefetcher& prefetcher, Held&& held) {
        auto pictures = wanted(files, twins, images, use, prefetcher, std::forward<Held>(held));
        std::vector<std::filesystem::path> decode;
        decode.reserve(pictures.size());
        for (const auto& picture : pictures) decode.push_back(picture.second);
        prefetcher.prefetchFiles(decode, use);
        hint(std::move(pictures), use);
    }

    // A hint: `pictures` (name, the file the prefetcher decodes for it) are to be uploaded ahead once
    // decoded, in their order. Replaces an earlier hint.
    void hint(std::vector<std::pair<std::string, std::filesystem::path>> pictures, PrefetchUse use) {
        pictures_ = std::move(pictures);
        begun_.clear();
        passesLeft_ = use == PrefetchUse::Soon ? 2 : 1;
        endsAfter_ = 0;
    }

    // The renderer's pass after a scene's first frame (in `frame`). True when a hint ended with it: the
    // caller then keeps what was uploaded ahead and not drawn yet instead of letting go of it.
    bool scenePass(std::uint64_t frame) {
        if (passesLeft_ == 0 || --passesLeft_ > 0) return false;
        pictures_.clear();
        begun_.clear();
        endsAfter_ = frame + kOpeningFrames;
        return true;
    }

    // At the end of `frame`: uploads with `upload(name)` the listed pictures `prefetcher` has decoded,
    // until the budget is spent; forgets those `held(name)` already and those the prefetcher no longer
    // holds (drawn meanwhile, or not found). `upload` returns false when it sent a part of a large picture
    // only: the frame's uploads end there, and the next frame's go on with it. Once an ended hint's opening
    // frames are over, `dropUndrawn()` lets go of what was uploaded ahead and not drawn, and the prefetcher
    // of the rest.
    template <class Held, class Upload, class DropUndrawn>
    void endFrame(std::uint64_t frame, PicturePrefetcher& prefetcher, Held&& held, Upload&& upload,
                  DropUndrawn&& dropUndrawn) {
        if (endsAfter_ != 0 && frame >= endsAfter_) {
            endsAfter_ = 0;
            begun_.clear();
            dropUndrawn();
            prefetcher.cancel();
        }
        if (pictures_.empty()) return;
        const auto start = std::chrono::steady_clock::now();
        bool stopped = false;
        std::size_t kept = 0;
        for (std::size_t k = 0; k < pictures_.size(); ++k) {
            auto& [name, file] = pictures_[k];
            const bool begun = name == begun_;
            stopped = stopped || std::chrono::steady_clock::now() - start >= kBudget;
            bool keep = stopped;
            if (!stopped && !held(name) && (begun || prefetcher.decoded(file))) {
                keep = !upload(name);
                begun_ = keep ? name : std::string();
                stopped = keep;
            } else if (!stopped) {
                keep = !held(name) && (begun || prefetcher.named(file));
            }
            if (keep) {
                if (kept != k) pictures_[kept] = std::move(pictures_[k]);
                ++kept;
            }
        }
        pictures_.resize(kept);
    }

    // Uploads with `upload(name)` the first listed picture not `held(name)` that `prefetcher` has decoded;
    // false when there is none. For the drawing thread while it waits for a picture being decoded.
    template <class Held, class Upload>
    bool uploadOne(PicturePrefetcher& prefetcher, Held&& held, Upload&& upload) {
        for (const auto& [name, file] : pictures_)
            if (!held(name) && prefetcher.decoded(file)) {
                const std::string image = name;  // the upload may change the list
                upload(image);
                return true;
            }
        return false;
    }

    // Whether pictures of the hint wait to be decoded or uploaded.
    bool pending() const { return !pictures_.empty(); }

private:
    std::vector<std::pair<std::string, std::filesystem::path>> pictures_;
    std::string begun_;            // the picture uploaded in parts, begun in an earlier frame; "" for none
    int passesLeft_ = 0;           // scene passes until the hint ends; 0: no hint
    std::uint64_t endsAfter_ = 0;  // the frame whose end lets go of an ended hint's pictures; 0: none
};

}  // namespace engine::media
