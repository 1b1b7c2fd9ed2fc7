#pragma once
// The device back key, delivered to every registered handler (layers of the running scene that enabled
// keypad events), in order of registration.

#include <vector>

namespace engine {

class KeypadHandler {
public:
    virtual ~KeypadHandler() = default;
    virtual void keyBackClicked() {}
};

class KeyDispatcher {
public:
    void addHandler(KeypadHandler* handler);
    void removeHandler(KeypadHandler* handler);
    bool hasHandler(const KeypadHandler* handler) const;
    // Handlers may register or unregister while being called.
    void dispatchBack();

private:
    struct Entry {
        KeypadHandler* handler;
        bool removed = false;
    };
    std::vector<Entry> handlers_;
    int dispatching_ = 0;
};

}  // namespace engine
