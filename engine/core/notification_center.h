#pragma once
// Named notifications posted by the engine or the host ("event_come_to_foreground") to observers.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class NotificationCenter {
public:
    using Callback = std::function<void()>;
    // `owner` identifies the observer for removal; one owner may observe several names.
    void addObserver(const void* owner, std::string name, Callback callback);
    void removeObserver(const void* owner, std::string_view name);
    void removeAllObservers(const void* owner);
    // Calls every observer of `name` in the order they were added. Observers may add or remove
    // observers while being called; removed ones are not called afterwards.
    void post(std::string_view name);

private:
    struct Entry {
        const void* owner;
        std::string name;
        std::shared_ptr<Callback> callback;  // shared, so a call survives the list growing under it
        bool removed = false;
    };
    void compact();
    std::vector<Entry> entries_;
    int posting_ = 0;  // depth of nested post() calls; removed entries are erased when it returns to 0
};

}  // namespace engine
