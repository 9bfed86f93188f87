#pragma once
// A screen-space canvas: the root of a UI tree. Its children are laid out in canvas units on a
// 1920x1080 reference screen that is scaled to the real screen, matching width and height half
// and half (log-space), so a HUD keeps its proportions on any window.
//
// Coordinates: canvas units have their origin at the BOTTOM LEFT of the screen, y up (anchors
// (0,0) are the bottom-left corner). Screen pixels have their origin at the TOP LEFT, y down.
//
// A canvas below another canvas is a nested canvas: it shares the outer canvas's scale and draw
// order, but has its own ray caster switch for its subtree.
#include <vector>

#include "engine/ui/ui_component.h"
#include "engine/core/math.h"

namespace ll {

class Canvas : public UIComponent {
public:
    UIKind Kind() const override { return UIKind::Canvas; }
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;  // 0: follow width, 1: follow height
    int sortOrder = 0;                // higher draws later (on top) and is hit first
    bool raycasterEnabled = true;     // the canvas's pointer ray caster

    // Canvas units -> pixels for the current screen (Screen()).
    float ScaleFactor() const;
    float ScaleFactorFor(int screenWidth, int screenHeight) const;
    // The canvas's size in canvas units.
    Vec2 Size() const;
    bool IsRoot() const;              // no canvas above it
    Canvas* RootCanvas();             // this one, or the outermost canvas above it

    // Every enabled canvas in every live scene (the UI systems walk these; order is not meaningful).
    static const std::vector<Canvas*>& All();

    void OnEnable() override;
    void OnDisable() override;
};

// The scene's enabled root canvases, lowest sortOrder first (equal: the order they were enabled).
// Reuses out's storage: no allocation once it has grown.
void RootCanvases(const class Scene& scene, std::vector<Canvas*>& out);

// The nearest canvas at or above the object (nullptr if none).
Canvas* FindCanvas(const class Object& object);

}  // namespace ll
