/*
 * Keeps the back-key handlers and calls them in registration order. Removal marks an entry, and
 * marked entries are erased once no dispatch is running, so the loop's indices stay valid while
 * handlers come and go.
 */
#include "engine/core/key_dispatcher.h"

#include <algorithm>

namespace engine {

void KeyDispatcher::addHandler(KeypadHandler* handler) {
    if (handler == nullptr || hasHandler(handler)) return;
    handlers_.push_back({handler});
}

void KeyDispatcher::removeHandler(KeypadHandler* handler) {
    for (Entry& e : handlers_) {
        if (e.handler == handler) e.removed = true;
    }
    if (dispatching_ == 0) std::erase_if(handlers_, [](const Entry& e) { return e.removed; });
}

bool KeyDispatcher::hasHandler(const KeypadHandler* handler) const {
    return std::any_of(handlers_.begin(), handlers_.end(),
                       [&](const Entry& e) { return e.handler == handler && !e.removed; });
}

void KeyDispatcher::dispatchBack() {
    ++dispatching_;
    // Handlers added during this key press wait for the next one; removed ones are skipped.
    const std::size_t count = handlers_.size();
    // Indexes rather than iterators: a handler that registers another may make handlers_
    // reallocate.
    for (std::size_t i = 0; i < count; ++i) {
        if (!handlers_[i].removed) handlers_[i].handler->keyBackClicked();
    }
    // A nested dispatch leaves the erasing to the outermost one, whose index would otherwise
    // shift.
    if (--dispatching_ == 0) std::erase_if(handlers_, [](const Entry& e) { return e.removed; });
}

}  // namespace engine
