/*
 * Runs the question-and-answer cycle of an entry: enabling listens and then calls the host,
 * disabling stops listening.
 */
#include "game/publisher/host_entry.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/platform/host_bridge.h"

namespace ll {

void HostEntry::OnEnable() {
    HostBridge& host = HostBridge::Get();
    // Kept so that OnDisable unlistens under the registered name even if the object has been
    // renamed since.
    listeningAs_ = Obj().Name();
    host.Listen(listeningAs_, CallBackName(), [this](const std::string& value) { Answer(value); });
    host.Call(HostMethod(), {listeningAs_, CallBackName(), TestValue});
    Asked();
    // An answer delivered during the call may already have switched the object off, hence the
    // ActiveSelf check.
    if (!host.Answers() && Obj().ActiveSelf()) Answer("-1");
}

void HostEntry::OnDisable() {
    if (!listeningAs_.empty()) HostBridge::Get().Unlisten(listeningAs_, CallBackName());
    listeningAs_.clear();
}

void HostEntry::Hide() {
    Log::Info("隐藏" + Obj().Name());
    Obj().SetActive(false);
}

}  // namespace ll
