#pragma once
// What the focus ray tells the usable thing under the view centre. Components of the game that
// can be used implement it next to Component.
namespace ll {

class iInteract {
public:
    virtual ~iInteract() = default;
    virtual void OnMouseOver1() = 0;  // in focus this frame
    virtual void OnMouseExit1() = 0;  // lost the focus
};

}  // namespace ll
