#include "game/publisher/vivo_start.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace ll {

void VivoStart::Start() {
    if (m_index == 0) StartRoutine(OpenPolicy());
}

Routine VivoStart::OpenPolicy() {
    co_await WaitReal(kPolicyDelaySeconds);  // real time: a start screen does not follow the time scale
    Scenes().Load(std::string("Policy"));
}

void VivoStart::Agree() {
    Log::Info(" SceneManager.LoadScene(Menu)");
    Scenes().Load(kMenuBuildIndex);
}

}  // namespace ll
