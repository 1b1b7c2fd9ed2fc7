/*
 * Writes each host call as one log line, class.method first, and passes it on to the trace.
 */
#include "host/desktop/desktop_host.h"

#include <string>

#include "engine/core/log.h"
#include "engine/script/json_writer.h"
#include "engine/script/trace.h"

namespace host {

void DesktopHost::Call_Static(const Host_Call& call) {
    std::string line;
    line.append(call.class_name).append(".").append(call.method).append(" ").append(call.signature);
    if (call.argument) {
        line += ' ';
        engine::JsonWriter::appendQuoted(line, *call.argument);  // quoted, so odd characters stay readable
    }
    // Passed through %s, since a percent sign in the argument would otherwise be read as a format.
    engine::logInfo("DesktopHost", "%s", line.c_str());
    if (trace_) trace_->host(call.method, call.argument);
}

}  // namespace host
