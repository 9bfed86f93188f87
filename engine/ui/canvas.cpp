/*
 * Keeps a list of the enabled canvases across scenes and works out the scale between canvas units
 * and pixels. Enabling adds a canvas and disabling removes it; RootCanvases filters and sorts that
 * list, while scale and size climb the parent chain to the outermost canvas.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/render/screen.h"

namespace ll {
namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

// Gives 1 if any size is not positive. A 3840x1080 screen on a 1920x1080 reference has w = 1 and h
// = 0; an even match makes 2^0.5, about 1.41.
float Canvas::ScaleFactorFor(int screenWidth, int screenHeight) const {
    if (screenWidth <= 0 || screenHeight <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1.0f;
    // Blend in log space so a screen twice as wide and half as tall keeps scale 1.
    const float w = std::log2(screenWidth / referenceResolution.x);
    const float h = std::log2(screenHeight / referenceResolution.y);
    return std::exp2(glm::mix(w, h, glm::clamp(matchWidthOrHeight, 0.0f, 1.0f)));
}

// A nested canvas's own reference resolution and match are ignored; the outermost one decides.
float Canvas::ScaleFactor() const {
    const Canvas* root = this;
    for (const Object* o = Obj().Parent(); o; o = o->Parent())
        if (const Canvas* c = o->Get<Canvas>()) root = c;
    return root->ScaleFactorFor(Screen().width, Screen().height);
}

Vec2 Canvas::Size() const {
    const float s = ScaleFactor();
    return {Screen().width / s, Screen().height / s};
}

bool Canvas::IsRoot() const {
    for (const Object* o = Obj().Parent(); o; o = o->Parent())
        if (o->Get<Canvas>()) return false;
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (const Object* o = Obj().Parent(); o; o = o->Parent())
        if (Canvas* c = o->Get<Canvas>()) root = c;
    return root;
}

// This is the live list: enabling or disabling a canvas while walking it can invalidate the walk.
const std::vector<Canvas*>& Canvas::All() { return Registry(); }

void Canvas::OnEnable() {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Canvas::OnDisable() { std::erase(Registry(), this); }

void RootCanvases(const Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : Registry()) {
        if (&c->GetScene() != &scene || !c->IsActiveAndEnabled() || !c->IsRoot()) continue;
        // Insertion keeps equal orders stable without the buffer std::stable_sort allocates.
        out.push_back(c);
        // The comparison is strict, so a new canvas stops behind those of equal order.
        for (size_t i = out.size() - 1; i > 0 && out[i - 1]->sortOrder > out[i]->sortOrder; --i)
            std::swap(out[i - 1], out[i]);
    }
}

Canvas* FindCanvas(const Object& object) {
    for (const Object* o = &object; o; o = o->Parent())
        if (Canvas* c = o->Get<Canvas>()) return c;
    return nullptr;
}

}  // namespace ll
