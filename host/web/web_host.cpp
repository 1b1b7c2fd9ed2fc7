/*
 * Hands every call to the desktop host first, then turns a picture-sharing call into a browser
 * download when the named file exists directly in the writable folder.
 */
#include "host/web/web_host.h"

#include "engine/core/log.h"
#include "engine/web/page.h"

namespace host {

void WebHost::Call_Static(const Host_Call& call) {
    logged_.Call_Static(call);
    if (call.method == "SaveImageAndroidJNI" && call.argument) {
        // The game names the picture it saved in the writable folder; nothing outside it is offered.
        const std::filesystem::path name(*call.argument);
        // "a/b.png" and "../b.png" have a parent path; "." and ".." have none, so they are
        // compared by name.
        if (name.empty() || name.has_parent_path() || name.is_absolute() || name == "." || name == "..") {
            engine::logWarning("WebHost", "share: '%s' is not a file name of the writable folder; nothing is offered",
                       std::string(*call.argument).c_str());
            return;
        }
        // With an error code the check returns false on failure instead of throwing.
        std::error_code error;
        const std::filesystem::path file = writableDir_ / name;
        if (!std::filesystem::is_regular_file(file, error)) {
            engine::logWarning("WebHost", "share: %s was not saved; nothing is offered", file.c_str());
            return;
        }
        engine::web::offerDownload(file.string(), name.string());
    }
}

}  // namespace host
