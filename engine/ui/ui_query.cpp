/*
 * Answers what the UI shows by walking the object tree. VisibleLabels starts at the root canvases
 * and goes down, carrying the product of the group opacities with it, while IsShownOnScreen starts
 * at one object and looks up through its parents. Both read the live scene and keep nothing
 * between calls.
 */
#include "engine/ui/ui_query.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"

namespace ll {
namespace {

// One disabled canvas anywhere up to the root hides the object, and having no canvas at all also
// answers false.
bool OnEnabledCanvas(const Object& object) {
    bool found = false;
    for (const Object* o = &object; o; o = o->Parent())
        if (const Canvas* c = o->Get<Canvas>()) {
            if (!c->Enabled()) return false;
            found = true;
        }
    return found;
}

void Collect(Object& o, float alpha, std::vector<VisibleLabel>& out) {
    if (!o.ActiveSelf() || o.IsDestroyed()) return;
    // Opacities multiply down the tree: 0.5 inside 0.5 leaves 0.25. The clamp keeps a group set to
    // 3 from undoing a parent's fade.
    if (const UIGroup* g = o.Get<UIGroup>(); g && g->Enabled()) alpha *= glm::clamp(g->alpha, 0.0f, 1.0f);
    if (alpha <= 0) return;
    if (Text* t = o.Get<Text>(); t && t->Enabled() && t->color.a > 0 && !t->text.empty())
        out.push_back({o.Path(), t->VisibleText()});
    for (Object* child : o.Children()) Collect(*child, alpha, out);
}

}  // namespace

std::vector<VisibleLabel> VisibleLabels(Scene& scene) {
    std::vector<Canvas*> roots;
    RootCanvases(scene, roots);
    std::vector<VisibleLabel> out;
    for (Canvas* c : roots) {
        float alpha = 1;
        // Collect begins at the canvas itself, so groups above it have to be multiplied in here.
        for (const Object* o = c->Obj().Parent(); o; o = o->Parent())
            if (const UIGroup* g = o->Get<UIGroup>(); g && g->Enabled()) alpha *= glm::clamp(g->alpha, 0.0f, 1.0f);
        Collect(c->Obj(), alpha, out);
    }
    return out;
}

bool IsShownOnScreen(const Object& object) {
    if (!object.ActiveInHierarchy() || !OnEnabledCanvas(object)) return false;
    const Graphic* g = object.Get<Graphic>();
    if (!g || !g->Enabled() || g->color.a <= 0) return false;
    if (const Text* t = dynamic_cast<const Text*>(g); t && t->text.empty()) return false;
    return UIGroup::EffectiveAlpha(object) > 0;
}

}  // namespace ll
