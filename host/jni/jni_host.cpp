/*
 * Carries out a host call by finding the Java class and static method by name each time, then
 * invoking it with at most one string. The calling thread is attached to the VM for the call if it
 * has to be. The signature text decides both whether a string is passed and whether an object
 * comes back. A failed lookup or string is logged and the call dropped.
 */
#include "host/jni/jni_host.h"

#include <string>

#include "engine/core/log.h"
#include "host/jni/modified_utf8.h"

namespace host {
namespace {

constexpr std::string_view kTag = "JniHost";

// The JNIEnv of the calling thread, attaching the thread to the VM for the call when it is not attached.
class ThreadEnv {
public:
    explicit ThreadEnv(JavaVM* vm) : vm_(vm) {
        if (!vm_) return;
        void* env = nullptr;
        // Only JNI_EDETACHED leads to an attach; any other failure leaves env_ null, and
        // Call_Static skips the call.
        const jint status = vm_->GetEnv(&env, JNI_VERSION_1_4);
        if (status == JNI_OK) {
            env_ = static_cast<JNIEnv*>(env);
        } else if (status == JNI_EDETACHED && vm_->AttachCurrentThread(&env, nullptr) == JNI_OK) {
            env_ = static_cast<JNIEnv*>(env);
            attached_ = true;
        }
    }
    ~ThreadEnv() {
        // Only a thread attached here is detached; one that was attached before must keep its
        // JNIEnv.
        if (attached_) vm_->DetachCurrentThread();
    }
    ThreadEnv(const ThreadEnv&) = delete;
    ThreadEnv& operator=(const ThreadEnv&) = delete;
    JNIEnv* get() const { return env_; }

private:
    JavaVM* vm_;
    JNIEnv* env_ = nullptr;
    bool attached_ = false;
};

// Clears a pending Java exception; true when there was one.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// The closing bracket is part of the prefix, so a signature with further parameters after the
// string does not match.
bool takesString(std::string_view signature) { return signature.starts_with("(Ljava/lang/String;)"); }
bool returnsVoid(std::string_view signature) { return signature.ends_with(")V"); }

}  // namespace

void JniHost::Call_Static(const Host_Call& call) {
    ThreadEnv thread(vm_);
    JNIEnv* env = thread.get();
    if (!env) {
        engine::logWarning(kTag, "no Java environment on this thread; %.*s skipped", static_cast<int>(call.method.size()),
                           call.method.data());
        return;
    }
    // A string_view need not end in a null character, and the JNI lookups take C strings.
    const std::string class_name(call.class_name), method(call.method), signature(call.signature);
    jclass cls = env->FindClass(class_name.c_str());
    jmethodID id = nullptr;
    if (cls) id = env->GetStaticMethodID(cls, method.c_str(), signature.c_str());
    if (!cls || !id) {
        clearException(env);
        engine::logWarning(call.log_tag, "Failed to find static method of %s", method.c_str());
        if (cls) env->DeleteLocalRef(cls);
        return;
    }

    jstring argument = nullptr;
    if (takesString(signature)) {
        // A method that takes a string gets "" when the call carries no argument.
        const std::string text(call.argument.value_or(""));
        argument = env->NewStringUTF(modifiedUtf8(text).c_str());
        if (!argument) {
            clearException(env);
            engine::logWarning(kTag, "could not make a Java string for %s; skipped", method.c_str());
            env->DeleteLocalRef(cls);
            return;
        }
    }
    if (returnsVoid(signature)) {
        argument ? env->CallStaticVoidMethod(cls, id, argument) : env->CallStaticVoidMethod(cls, id);
    } else {
        // This form is for methods returning an object, so a signature ending in a primitive such
        // as ")I" must not come here.
        jobject result = argument ? env->CallStaticObjectMethod(cls, id, argument) : env->CallStaticObjectMethod(cls, id);
        if (result) env->DeleteLocalRef(result);
    }
    // Cleared before returning, since a pending exception would upset the caller's next JNI call.
    if (clearException(env)) engine::logWarning(kTag, "%s threw a Java exception; cleared", method.c_str());
    if (argument) env->DeleteLocalRef(argument);
    env->DeleteLocalRef(cls);
}

}  // namespace host
