#pragma once
// The host of the browser version: every call the game makes is logged (on the console) and traced as on
// the desktop, and the ones that mean something on a web page are carried out: the share sheet offers
// the saved picture as a download. Ads, more games and analytics have no meaning here and do nothing else.

#include <filesystem>

#include "host/desktop/desktop_host.h"

namespace host {

class WebHost final : public Host_Bridge {
public:
    // `writableDir` is where the game saves the picture it shares; `trace` (not owned) may be null.
    WebHost(std::filesystem::path writableDir, engine::Trace* trace)
        : logged_(trace), writableDir_(std::move(writableDir)) {}
    void Call_Static(const Host_Call& call) override;

private:
    host::DesktopHost logged_;
    std::filesystem::path writableDir_;
};

}  // namespace host
