#pragma once
// A key button of the keys panel: shows the key's picture and name; pointing at it describes the
// key, pressing it tries the key on the door whose key selection is open.
#include "engine/core/component.h"

namespace ll {

class Image;
class Text;
class Zudevede;

class Key : public Component {
public:
    int KeyCode = 0;
    ll::Image* Img = nullptr;
    ll::Text* Label = nullptr;  // the name on the button (child "Text")
    ll::Zudevede* Zudevede = nullptr;

    void Start() override;
    void Re();
    // Pressed: tries this key on the door whose key selection is open.
    void UseKey();
    void OnPointerEnter() override;
    void OnPointerExit() override;
};

}  // namespace ll
