/*
 * Finds the object under the pointer each frame and turns changes of hover, press and release into
 * component callbacks. Raycast walks the canvases in drawing order, so the last match is the
 * topmost. PreUpdate drops destroyed objects, updates hover through Transition, then handles press
 * or drag, and release last. hovered_, pressed_ and pressedControl_ carry the state from frame to
 * frame.
 */
#include "engine/ui/ui_event_system.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_group.h"

namespace ll {
namespace {

bool IsAliveIn(const Object* o) { return o && !o->IsDestroyed(); }

// An object counts as its own ancestor. A null "of" matches nothing, so leaving for empty space
// sends exits up the whole chain.
bool IsSelfOrAncestor(const Object* candidate, const Object* of) {
    for (const Object* o = of; o; o = o->Parent())
        if (o == candidate) return true;
    return false;
}

void SendToAll(Object& o, void (Component::*hook)()) {
    // By index: a handler may add components.
    for (size_t i = 0; i < o.Components().size(); ++i) {
        Component* c = o.Components()[i].get();
        if (!c->IsDestroyed() && c->IsActiveAndEnabled()) (c->*hook)();
    }
}

}  // namespace

void UIEventSystem::Visit(Object& o, const UIRect& parent, Vec2 parentScale, bool casterOn, Vec2 point,
                          Object*& hit) {
    if (!o.ActiveSelf() || o.IsDestroyed()) return;
    bool caster = casterOn;
    bool blocks = true;
    const RectTransform* rt = nullptr;
    const Graphic* target = nullptr;
    bool rootCanvas = false;
    for (const auto& c : o.Components()) {
        if (c->IsDestroyed()) continue;
        auto* ui = dynamic_cast<UIComponent*>(c.get());
        if (!ui) continue;
        switch (ui->Kind()) {
            case UIKind::Canvas: {
                auto* canvas = static_cast<Canvas*>(ui);
                // The flag only ever narrows on the way down: a nested canvas can switch its
                // subtree off but cannot switch it back on under a disabled one.
                caster = caster && canvas->Enabled() && canvas->raycasterEnabled;
                rootCanvas = canvas->IsRoot();
                break;
            }
            case UIKind::Group: {
                auto* group = static_cast<UIGroup*>(ui);
                if (group->Enabled() && !group->blocksRaycasts) blocks = false;
                break;
            }
            case UIKind::RectTransform: rt = static_cast<RectTransform*>(ui); break;
            case UIKind::Image:
            case UIKind::Text: {
                auto* g = static_cast<Graphic*>(ui);
                // One catching graphic is enough, since all graphics of an object share its
                // rectangle.
                if (!target && g->raycastTarget && g->IsActiveAndEnabled()) target = g;
                break;
            }
            default: break;
        }
    }
    if (!blocks) return;  // nothing below a non-blocking group catches the pointer
    UIRect rect = parent;
    Vec2 scale = parentScale;
    if (rt && !rootCanvas) rect = rt->RectIn(parent, parentScale, &scale);
    // No early return here: children and later siblings are drawn on top and must be able to
    // overwrite the hit. Children are tested even when the point lies outside their parent.
    if (caster && target && rect.Contains(point)) hit = &o;
    for (Object* child : o.Children()) Visit(*child, rect, scale, caster, point, hit);
}

Object* UIEventSystem::Raycast(Scene& scene, Vec2 screenPoint) {
    RootCanvases(scene, roots_);
    Object* hit = nullptr;
    for (Canvas* c : roots_) {
        const Vec2 size = c->Size();
        const Vec2 point = ScreenToCanvas(*c, screenPoint);
        Object* canvasHit = nullptr;
        Visit(c->Obj(), {0, 0, size.x, size.y}, {1, 1}, true, point, canvasHit);
        if (canvasHit) hit = canvasHit;  // later canvases draw on top
    }
    return hit;
}

Selectable* UIEventSystem::NearestControl(Object* o) {
    for (; o; o = o->Parent())
        if (Selectable* s = o->Get<Selectable>()) return s;
    return nullptr;
}

// Objects above both ends get neither call. Moving from label A to label B in the same panel sends
// exit to A and enter to B, and nothing to the panel.
void UIEventSystem::Transition(Object* from, Object* to) {
    for (Object* o = from; o; o = o->Parent())
        if (!IsSelfOrAncestor(o, to)) SendToAll(*o, &Component::OnPointerExit);
    // Enter outermost first, as the pointer crosses the borders.
    int depth = 0;
    for (Object* o = to; o; o = o->Parent()) ++depth;
    // Parent links only lead upward, so each pass climbs d steps from "to"; d = 0 is "to" itself.
    for (int d = depth - 1; d >= 0; --d) {
        Object* o = to;
        for (int k = 0; k < d; ++k) o = o->Parent();
        if (!IsSelfOrAncestor(o, from)) SendToAll(*o, &Component::OnPointerEnter);
    }
}

void UIEventSystem::PreUpdate(Scene& scene) {
    const PointerState& pointer = Input().Pointer();
    if (!IsAliveIn(hovered_)) hovered_ = nullptr;
    if (!IsAliveIn(pressed_)) pressed_ = nullptr;
    if (pressedControl_ && pressedControl_->IsDestroyed()) pressedControl_ = nullptr;

    Object* hit = Raycast(scene, pointer.position);
    if (hit != hovered_) {
        Object* from = hovered_;
        // Stored before the callbacks run, so a handler asking Hovered() sees the new element.
        hovered_ = hit;
        Transition(from, hit);
    }
    Selectable* control = NearestControl(hit);
    if (pointer.pressed) {
        pressed_ = hit;
        pressedControl_ = control;
        if (control && control->IsInteractable()) control->PointerDown(pointer.position);
    } else if (pointer.held && pressedControl_ && pressedControl_->IsInteractable()) {
        pressedControl_->PointerDrag(pointer.position);
    }
    // Not an else of the press, so a tap that starts and ends within one frame is recorded above
    // and completed here.
    if (pointer.released) {
        Object* pressedObj = pressed_;
        Selectable* pressedControl = pressedControl_;
        // The press is cleared before any callback runs, and the local copies finish the release.
        pressed_ = nullptr;
        pressedControl_ = nullptr;
        if (pressedControl) pressedControl->PointerUp();
        if (hit && hit == pressedObj) SendToAll(*hit, &Component::OnPointerClick);
        // Compares controls, not elements: pressing a button's label and releasing on its icon
        // still clicks the button. If the control is itself the hit, the line above has dealt with
        // it, and this test prevents a second click.
        if (control && control == pressedControl && &control->Obj() != hit && IsAliveIn(&control->Obj()))
            SendToAll(control->Obj(), &Component::OnPointerClick);
    }
}

void UIEventSystem::OnSceneUnloading(Scene&) {
    hovered_ = pressed_ = nullptr;
    pressedControl_ = nullptr;
}

}  // namespace ll
