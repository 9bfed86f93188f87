#pragma once
// Small builders for menu and HUD prefabs: panels, labels, buttons and option rows, in the game's
// look (near-black panels, bone-white text, a dried-blood accent). Sizes are in canvas units of
// the 1920x1080 reference screen.
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/ui/text_layout.h"

namespace ll {

class Button;
class Text;

namespace ui {

inline constexpr Color kInk{0.86f, 0.83f, 0.78f, 1};        // text
inline constexpr Color kDim{0.55f, 0.53f, 0.5f, 1};         // secondary text
inline constexpr Color kPanel{0.02f, 0.02f, 0.025f, 0.86f};  // panel backgrounds
inline constexpr Color kAccent{0.55f, 0.06f, 0.05f, 1};     // highlights
inline constexpr Color kButton{0.08f, 0.08f, 0.09f, 0.9f};

// A bare element: a rect placed at an anchor point of its parent (see RectTransform::Place).
Object& Node(Scene& s, Object* parent, std::string name, Vec2 anchor, Vec2 size, Vec2 offset = {0, 0});
// An element that fills its parent.
Object& Fill(Scene& s, Object* parent, std::string name);
// A panel: a picture with a UI group, shown (alpha 1) or hidden (alpha 0, not interactable).
Object& Panel(Scene& s, Object* parent, std::string name, Vec2 anchor, Vec2 size, Vec2 offset, bool shown,
              Color colour = kPanel);
Text& Label(Scene& s, Object* parent, std::string name, std::string text, float fontSize, Vec2 anchor, Vec2 size,
            Vec2 offset = {0, 0}, TextAnchor align = TextAnchor::MiddleCenter, Color colour = kInk);
// A button with its caption in the child "Text (TMP)" (or captionName).
Button& MenuButton(Scene& s, Object* parent, std::string name, std::string caption, Vec2 anchor, Vec2 size,
                   Vec2 offset, std::function<void()> onClick, const char* captionName = "Text (TMP)");
// A settings row: caption in the child "Text", value in valuePath ("Option/OptionText" or "Option/text").
Object& OptionRow(Scene& s, Object* parent, std::string name, float y, const char* valuePath);
// The same (tag, name) on every object.
Object& Tagged(Object& o, const char* tag);

}  // namespace ui
}  // namespace ll
