#pragma once
// A headless engine with a 1920x1080 screen, a UI event system and helpers that build canvases
// and elements the way prefab code does.
#include <string>

#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_group.h"
#include "tests/support/engine_fixture.h"

namespace ll::test {

class UITest : public EngineTest {
protected:
    UITest() : savedScreen_(Screen()) {
        Screen().width = 1920;
        Screen().height = 1080;
        engine_.AddSystem(&events_);
    }
    ~UITest() override {
        engine_.RemoveSystem(&events_);
        Screen() = savedScreen_;
    }

    Canvas& MakeCanvas(const std::string& name, int sortOrder = 0) {
        Object& o = scene().Create(name);
        auto& c = o.AddComponent<Canvas>();
        c.sortOrder = sortOrder;
        return c;
    }
    // A picture at a place of its parent: anchor point, size, offset (see RectTransform::Place).
    Object& MakeImage(const std::string& name, Object& parent, Vec2 anchor, Vec2 size, Vec2 offset = {0, 0}) {
        Object& o = scene().Create(name, &parent);
        o.AddComponent<RectTransform>().Place(anchor, size, offset);
        o.AddComponent<Image>();
        return o;
    }
    Button& MakeButton(const std::string& name, Object& parent, Vec2 anchor, Vec2 size, Vec2 offset = {0, 0}) {
        Object& o = MakeImage(name, parent, anchor, size, offset);
        auto& b = o.AddComponent<Button>();
        b.targetGraphic = o.Get<Image>();
        return b;
    }
    void MovePointer(Vec2 p) {
        engine_.input.SetPointer(InputSource::Script, p, false);
        Step();
    }
    // Down on one frame, up on the next, as a script's click does.
    void Tap(Vec2 p) {
        engine_.input.TapPointer(InputSource::Script, p);
        Step(2);
    }

    UIEventSystem events_;
    ScreenState savedScreen_;
};

}  // namespace ll::test
