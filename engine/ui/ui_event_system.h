#pragma once
// Pointer dispatch for every canvas, as an engine system: install one with
// Engine::AddSystem(&uiEvents) (the app does this once; tests make their own).
//
// Each frame (PreUpdate, before any Update) it reads Input().Pointer() (screen pixels, origin top
// left) and finds the topmost element under it: the last one drawn among objects that are active,
// have an enabled Image or Text with raycastTarget, are under UI groups that all block raycasts,
// and sit on a canvas whose ray caster is enabled (a canvas with raycasterEnabled off is
// transparent to the pointer; canvases with a higher sortOrder are on top).
//   - Enter/exit: when the element under the pointer changes, OnPointerExit goes to every
//     component of the objects the pointer left (the old element and its ancestors that are not
//     ancestors of the new one) and OnPointerEnter to those it entered, so a button gets "enter"
//     when the pointer reaches its label.
//   - Click: a press and a release over the same element (a tap within one frame counts) sends
//     OnPointerClick to every component of that element and, if it is not itself a control, to the
//     nearest Button/Slider/Dropdown above it. Controls ignore clicks while not interactable.
//   - Drag: a control pressed keeps the pointer until release (a slider follows it).
// Scripts click through the same path: put the pointer at UIScreenCentre(object) and tap it.
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"

namespace ll {

class Canvas;
class Selectable;

class UIEventSystem : public EngineSystem {
public:
    void PreUpdate(Scene& scene) override;
    void OnSceneUnloading(Scene& scene) override;

    // The topmost pointer target at a screen point (origin top left), or nullptr.
    Object* Raycast(Scene& scene, Vec2 screenPoint);
    Object* Hovered() const { return hovered_; }
    // True while the pointer is over any pointer target (the game ignores world clicks then).
    bool PointerOverUI() const { return hovered_ != nullptr; }

private:
    void Visit(Object& o, const UIRect& parent, Vec2 parentScale, bool casterOn, Vec2 point, Object*& hit);
    void Transition(Object* from, Object* to);
    static Selectable* NearestControl(Object* o);

    std::vector<Canvas*> roots_;
    Object* hovered_ = nullptr;
    Object* pressed_ = nullptr;
    Selectable* pressedControl_ = nullptr;
};

}  // namespace ll
