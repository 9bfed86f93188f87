#pragma once
// Advert buttons and moments placed in a scene: on enable it may ask for the standard advert
// and the alternating one; its operations are what the scene's buttons call.
#include <functional>
#include <memory>

#include "engine/core/component.h"

namespace ll {

class Object;

class ShowAD : public Component {
public:
    bool isEnableShow = false;
    bool isJlShow = false;
    bool isDiffrentShow = false;
    bool isAddTodesk = false;
    Object* playGo = nullptr;

    void OnEnable() override;
    void OnDestroy() override;

    void ShowYS();
    void ShowCustomAd();
    void ShowJlVideo();
    void CleanPackageData();
    void StartGame();
    // The reward runs only when the host reports the reward advert finished, and again on every
    // further report; never once this component's scene is gone.
    void Show_JL(std::function<void()> action);
    void 首页();  // the publisher's home scene
    void AddToDesk() {}

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ll
