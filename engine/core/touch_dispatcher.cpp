#include "engine/core/touch_dispatcher.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

namespace {

// Keeps entries sorted by priority, equal priorities in order of registration. Entries appended during a
// dispatch are moved into place afterwards; the list is nearly sorted, so this is cheap and allocates nothing.
template <class Entry>
void sortByPriority(std::vector<Entry>& entries) {
    for (std::size_t i = 1; i < entries.size(); ++i) {
        for (std::size_t j = i; j > 0 && entries[j - 1].priority > entries[j].priority; --j) {
            std::swap(entries[j - 1], entries[j]);
        }
    }
}

template <class Entry, class Handler>
bool contains(const std::vector<Entry>& entries, const Handler* handler) {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Entry& e) { return e.handler == handler && !e.removed; });
}

}  // namespace

void TouchDispatcher::addStandardHandler(StandardTouchHandler* handler, int priority) {
    if (handler == nullptr || contains(standard_, handler)) return;
    standard_.push_back({handler, priority});
    if (dispatching_ == 0) sortByPriority(standard_);
}

void TouchDispatcher::addTargetedHandler(TargetedTouchHandler* handler, int priority, bool swallows) {
    if (handler == nullptr || contains(targeted_, handler)) return;
    targeted_.push_back({handler, priority, swallows, {}});
    if (dispatching_ == 0) sortByPriority(targeted_);
}

void TouchDispatcher::removeHandler(StandardTouchHandler* handler) {
    for (Standard& s : standard_) {
        if (s.handler == handler) s.removed = true;
    }
    if (dispatching_ == 0) compact();
}

void TouchDispatcher::removeHandler(TargetedTouchHandler* handler) {
    for (Targeted& t : targeted_) {
        if (t.handler == handler) {
            t.removed = true;
            t.claimed.clear();
        }
    }
    if (dispatching_ == 0) compact();
}

bool TouchDispatcher::hasHandler(const StandardTouchHandler* handler) const { return contains(standard_, handler); }

bool TouchDispatcher::hasHandler(const TargetedTouchHandler* handler) const { return contains(targeted_, handler); }

void TouchDispatcher::touchesBegan(std::span<const TouchInput> touches) { dispatch(Phase::Began, touches); }
void TouchDispatcher::touchesMoved(std::span<const TouchInput> touches) { dispatch(Phase::Moved, touches); }
void TouchDispatcher::touchesEnded(std::span<const TouchInput> touches) { dispatch(Phase::Ended, touches); }
void TouchDispatcher::touchesCancelled(std::span<const TouchInput> touches) { dispatch(Phase::Cancelled, touches); }

void TouchDispatcher::cancelAll() {
    if (touches_.empty()) return;
    std::vector<TouchInput> all;
    all.reserve(touches_.size());
    for (const auto& t : touches_) all.push_back({t->id(), t->locationInView(), t->location()});
    dispatch(Phase::Cancelled, all);
}

Touch* TouchDispatcher::findTouch(int id) const {
    for (const auto& t : touches_) {
        if (t->id() == id) return t.get();
    }
    return nullptr;
}

bool TouchDispatcher::isActive(const Touch* touch) const {
    return std::any_of(touches_.begin(), touches_.end(), [&](const auto& t) { return t.get() == touch; });
}

void TouchDispatcher::dispatch(Phase phase, std::span<const TouchInput> inputs) {
    ++dispatching_;
    // The outermost dispatch reuses member buffers; a dispatch started from inside a handler gets its own.
    std::vector<Touch*> localEvent, localSet;
    std::vector<Touch*>& event = dispatching_ == 1 ? eventScratch_ : localEvent;
    std::vector<Touch*>& set = dispatching_ == 1 ? setScratch_ : localSet;
    event.clear();
    set.clear();

    for (const TouchInput& in : inputs) {
        Touch* touch = findTouch(in.id);
        if (phase == Phase::Began) {
            if (touch) {
                logWarning("Touch", "touch %d began twice; the second start is ignored", in.id);
                continue;
            }
            if (touches_.size() >= kMaxTouches) {
                if (!warnedFull_)
                    logWarning("Touch", "%zu touches are in progress; touch %d and later ones are ignored until some end",
                               touches_.size(), in.id);
                warnedFull_ = true;
                continue;
            }
            warnedFull_ = false;
            touches_.push_back(std::make_unique<Touch>(in.id, in.viewPoint, in.designPoint));
            touch = touches_.back().get();
        } else {
            // Touches cancelled earlier (background, scene change) still end on the device: nothing to do.
            if (!touch) continue;
            touch->moveTo(in.viewPoint, in.designPoint);
        }
        event.push_back(touch);
    }

    // Handlers registered from here on, targeted or standard, wait for the next event: a menu item whose
    // touch turns a layer's touches back on must not hand that layer the start of the very touch it took.
    const std::size_t targetedCount = targeted_.size();
    const std::size_t standardCount = standard_.size();
    for (Touch* touch : event) {
        bool swallowed = false;
        for (std::size_t i = 0; i < targetedCount && !swallowed; ++i) {
            // A handler may have cancelled everything; a touch no longer in progress goes nowhere.
            if (!isActive(touch)) {
                swallowed = true;
                break;
            }
            // Re-read the entry after every call: a handler may register others and move the list.
            if (targeted_[i].removed) continue;
            TargetedTouchHandler* handler = targeted_[i].handler;
            if (phase == Phase::Began) {
                if (handler->touchBegan(*touch) && isActive(touch)) {
                    if (!targeted_[i].removed) targeted_[i].claimed.push_back(touch->id());
                    swallowed = targeted_[i].swallows;
                    // Swallowed at its start, the touch stays away from everybody else to its end.
                    if (swallowed) swallowed_.push_back(touch->id());
                }
                continue;
            }
            auto& claimed = targeted_[i].claimed;
            auto it = std::find(claimed.begin(), claimed.end(), touch->id());
            if (it == claimed.end()) continue;
            if (phase == Phase::Ended || phase == Phase::Cancelled) claimed.erase(it);
            swallowed = targeted_[i].swallows;
            switch (phase) {
                case Phase::Moved: handler->touchMoved(*touch); break;
                case Phase::Ended: handler->touchEnded(*touch); break;
                case Phase::Cancelled: handler->touchCancelled(*touch); break;
                case Phase::Began: break;
            }
        }
        const auto early = std::find(swallowed_.begin(), swallowed_.end(), touch->id());
        if (early != swallowed_.end()) {
            swallowed = true;
            if (phase == Phase::Ended || phase == Phase::Cancelled) swallowed_.erase(early);
        }
        if (!swallowed && isActive(touch)) set.push_back(touch);
    }

    // Standard handlers get what nobody swallowed, as one set.
    for (std::size_t i = 0; i < standardCount && !set.empty(); ++i) {
        if (standard_[i].removed) continue;
        StandardTouchHandler* handler = standard_[i].handler;
        switch (phase) {
            case Phase::Began: handler->touchesBegan(set); break;
            case Phase::Moved: handler->touchesMoved(set); break;
            case Phase::Ended: handler->touchesEnded(set); break;
            case Phase::Cancelled: handler->touchesCancelled(set); break;
        }
        // A nested cancel ends touches under our feet; drop them from the set.
        std::erase_if(set, [&](Touch* t) { return !isActive(t); });
    }

    // Finished touches leave the active list; the objects live on until no dispatch is running, since
    // handlers up the call stack may still hold them.
    if (phase == Phase::Ended || phase == Phase::Cancelled) {
        for (Touch* touch : event) {
            auto it = std::find_if(touches_.begin(), touches_.end(), [&](const auto& t) { return t.get() == touch; });
            if (it == touches_.end()) continue;
            retired_.push_back(std::move(*it));
            touches_.erase(it);
        }
    }
    event.clear();
    set.clear();

    if (--dispatching_ == 0) {
        retired_.clear();
        compact();
    }
}

void TouchDispatcher::compact() {
    std::erase_if(targeted_, [](const Targeted& t) { return t.removed; });
    std::erase_if(standard_, [](const Standard& s) { return s.removed; });
    sortByPriority(targeted_);
    sortByPriority(standard_);
}

}  // namespace engine
