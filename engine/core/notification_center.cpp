#include "engine/core/notification_center.h"

#include <utility>

namespace engine {

void NotificationCenter::addObserver(const void* owner, std::string name, Callback callback) {
    if (!callback) return;
    entries_.push_back({owner, std::move(name), std::make_shared<Callback>(std::move(callback))});
}

void NotificationCenter::removeObserver(const void* owner, std::string_view name) {
    for (Entry& e : entries_) {
        if (e.owner == owner && e.name == name) e.removed = true;
    }
    compact();
}

void NotificationCenter::removeAllObservers(const void* owner) {
    for (Entry& e : entries_) {
        if (e.owner == owner) e.removed = true;
    }
    compact();
}

void NotificationCenter::post(std::string_view name) {
    ++posting_;
    // Observers added during this post wait for the next one; entries are only marked, never erased, while
    // posting, so indices stay valid.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || entries_[i].name != name) continue;
        const std::shared_ptr<Callback> callback = entries_[i].callback;
        (*callback)();
    }
    --posting_;
    compact();
}

void NotificationCenter::compact() {
    if (posting_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

}  // namespace engine
