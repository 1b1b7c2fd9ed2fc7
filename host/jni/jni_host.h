#pragma once
// The host bridge over real JNI: each call looks its static method up by class, name and signature and is
// skipped, with a log line, when the lookup fails. No Java exception escapes a call.

#include <jni.h>

#include "game/shell/Host_Bridge.h"

namespace host {

class JniHost final : public Host_Bridge {
public:
    explicit JniHost(JavaVM* vm) : vm_(vm) {}
    void Call_Static(const Host_Call& call) override;

private:
    JavaVM* vm_;
};

}  // namespace host
