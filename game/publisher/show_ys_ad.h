#pragma once
// Every button under this object, shown or not, asks for the standard advert when clicked.
#include <vector>

#include "engine/core/component.h"

namespace ll {

class Button;

class showYSAd : public Component {
public:
    std::vector<Button*> objs;

    void Start() override;
};

}  // namespace ll
