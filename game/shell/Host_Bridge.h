#pragma once
// The one interface through which the game calls its host. Each call names a static Java method by class,
// name and signature, with at most one string argument; the host skips a method it does not offer.
// Implementations: the desktop host (log and trace), the JNI host, and the recording host of the tests.

#include <optional>
#include <string_view>

struct Host_Call {
    std::string_view class_name;  // JNI class path, e.g. "com/quennet/pavrelo/pavrelo"
    std::string_view method;      // e.g. "showMore"
    std::string_view signature;   // e.g. "()Lcom/quennet/pavrelo/pavrelo;"
    std::optional<std::string_view> argument;  // for "(Ljava/lang/String;)V" methods
    // Tag under which a host logs "Failed to find static method of <method>" when the lookup fails.
    std::string_view log_tag = "HostBridge";
};

class Host_Bridge {
public:
    virtual ~Host_Bridge() = default;
    virtual void Call_Static(const Host_Call& call) = 0;
};

// The host the game calls; null means calls are skipped. Not owned.
void Set_Game_Host(Host_Bridge* host);
Host_Bridge* Game_Host();
