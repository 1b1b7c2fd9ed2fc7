#pragma once
// The application delegate: what the engine calls at launch and when the app goes to the background and
// comes back.

namespace engine {

class Application {
public:
    virtual ~Application() = default;
    virtual bool didFinishLaunching() = 0;
    virtual void didEnterBackground() = 0;
    virtual void willEnterForeground() = 0;
};

}  // namespace engine
