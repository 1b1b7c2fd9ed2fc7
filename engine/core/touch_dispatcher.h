#pragma once
// Touch dispatch. For each event, targeted handlers come first, by priority (lower first; equal
// priorities in order of registration): a handler claims a touch at its start and then alone receives its
// moves and end, besides others that claimed it too, unless a claimer swallows it, in which case it reaches
// nobody after that claimer (a touch swallowed at its start never reaches the standard handlers, even if
// its claimer unregisters). The touches nobody swallowed then go, as one set, to the standard handlers,
// by priority. Handlers may register or unregister during dispatch; removed ones get nothing more, and
// registered ones get nothing of the event being dispatched (a layer enabled by the menu item that claimed
// a touch's start does not see that start; it gets the touch's later moves and end).

#include <memory>
#include <span>
#include <vector>

#include "engine/core/touch.h"

namespace engine {

inline constexpr int kMenuTouchPriority = -128;

struct TouchInput {
    int id;
    Vec2 viewPoint;    // pixels, origin top left
    Vec2 designPoint;  // the same point in design space (origin bottom left), filled in by the frame loop
};

class TouchDispatcher {
public:
    void addStandardHandler(StandardTouchHandler* handler, int priority);
    void addTargetedHandler(TargetedTouchHandler* handler, int priority, bool swallows);
    void removeHandler(StandardTouchHandler* handler);
    void removeHandler(TargetedTouchHandler* handler);
    bool hasHandler(const StandardTouchHandler* handler) const;
    bool hasHandler(const TargetedTouchHandler* handler) const;

    // Events from the device, with both points of each touch given.
    void touchesBegan(std::span<const TouchInput> touches);
    void touchesMoved(std::span<const TouchInput> touches);
    void touchesEnded(std::span<const TouchInput> touches);
    void touchesCancelled(std::span<const TouchInput> touches);
    // Cancels every touch in progress (the app goes to the background, the scene is replaced...).
    void cancelAll();

    std::size_t activeTouchCount() const { return touches_.size(); }
    // Touches in progress at most: more fingers than any screen reports. A touch that begins beyond them is
    // ignored to its end, so that touches never lifted (a host that loses its up events) cost nothing more.
    static constexpr std::size_t kMaxTouches = 32;

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Targeted {
        TargetedTouchHandler* handler;
        int priority;
        bool swallows;
        std::vector<int> claimed;  // ids of claimed touches
        bool removed = false;
    };
    struct Standard {
        StandardTouchHandler* handler;
        int priority;
        bool removed = false;
    };
    void dispatch(Phase phase, std::span<const TouchInput> touches);
    void compact();
    Touch* findTouch(int id) const;
    bool isActive(const Touch* touch) const;

    std::vector<std::unique_ptr<Touch>> touches_;
    std::vector<std::unique_ptr<Touch>> retired_;  // ended during a dispatch; freed when it returns
    std::vector<Touch*> eventScratch_, setScratch_;
    std::vector<int> swallowed_;  // ids of touches swallowed when they began
    std::vector<Targeted> targeted_;
    std::vector<Standard> standard_;
    int dispatching_ = 0;
    bool warnedFull_ = false;
};

}  // namespace engine
