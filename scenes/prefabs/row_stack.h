#pragma once
// Stacks a list's rows from the top by each row's own height: a row grows to fit its label
// ("Text" child) when the text needs more lines than one, and the rows below move down, so a
// two-line notification never runs into the next.
#include "engine/core/component.h"

namespace ll {

class RowStack : public Component {
public:
    float minRowHeight = 56;
    float padding = 6;   // above and below the label
    float spacing = 8;   // between rows

    void LateUpdate() override;
};

}  // namespace ll
