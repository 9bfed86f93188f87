// The Android side of the host bridge: calls a public method of the host activity through JNI
// and receives its call-backs from Java. Built only into the Android library (not part of the
// desktop build); the host registers the activity once with AndroidHostBridge::Attach.
#include <jni.h>

#include "engine/core/log.h"
#include "engine/platform/host_bridge.h"

namespace ll {

class AndroidHostBridge final : public HostBridge {
public:
    AndroidHostBridge(JavaVM* vm, jobject activity) : vm_(vm) {
        JNIEnv* env = Env();
        if (env) activity_ = env->NewGlobalRef(activity);
    }
    ~AndroidHostBridge() override {
        if (JNIEnv* env = Env(); env && activity_) env->DeleteGlobalRef(activity_);
    }
    const char* Name() const override { return "android"; }

    static void Attach(JavaVM* vm, jobject activity) {
        HostBridge::Install(std::make_unique<AndroidHostBridge>(vm, activity));
    }

protected:
    void Invoke(std::string_view method, const std::vector<std::string>& args) override {
        JNIEnv* env = Env();
        if (!env || !activity_) {
            Log::Warning("Host bridge: no host activity for " + std::string(method));
            return;
        }
        std::string signature = "(";
        for (size_t i = 0; i < args.size(); ++i) signature += "Ljava/lang/String;";
        signature += ")V";
        jclass cls = env->GetObjectClass(activity_);
        const std::string name(method);
        jmethodID id = cls ? env->GetMethodID(cls, name.c_str(), signature.c_str()) : nullptr;
        if (!id) {
            env->ExceptionClear();
            Log::Warning("Host bridge: the host has no method " + name + signature);
            if (cls) env->DeleteLocalRef(cls);
            return;
        }
        std::vector<jvalue> values(args.size());
        std::vector<jstring> strings;
        for (size_t i = 0; i < args.size(); ++i) {
            strings.push_back(env->NewStringUTF(args[i].c_str()));
            values[i].l = strings.back();
        }
        env->CallVoidMethodA(activity_, id, values.data());
        if (env->ExceptionCheck()) {
            env->ExceptionClear();  // a failure inside the host never stops the game
            Log::Warning("Host bridge: " + name + " failed inside the host");
        }
        for (jstring s : strings) env->DeleteLocalRef(s);
        env->DeleteLocalRef(cls);
    }

private:
    JNIEnv* Env() const {
        JNIEnv* env = nullptr;
        if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_EDETACHED)
            vm_->AttachCurrentThread(&env, nullptr);
        return env;
    }
    JavaVM* vm_;
    jobject activity_ = nullptr;
};

}  // namespace ll

namespace {
std::string FromJava(JNIEnv* env, jstring s) {
    if (!s) return {};
    const char* chars = env->GetStringUTFChars(s, nullptr);
    std::string out = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(s, chars);
    return out;
}
}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_org_lowlight_game_HostBridge_nativeAttach(JNIEnv* env, jclass, jobject activity) {
    JavaVM* vm = nullptr;
    env->GetJavaVM(&vm);
    ll::AndroidHostBridge::Attach(vm, activity);
}

// The host calls back: objectName.method(value). Queued; delivered on the game's next frame.
JNIEXPORT void JNICALL Java_org_lowlight_game_HostBridge_nativeCallBack(JNIEnv* env, jclass, jstring objectName,
                                                                        jstring method, jstring value) {
    ll::HostBridge::Get().Post(FromJava(env, objectName), FromJava(env, method), FromJava(env, value));
}
}
