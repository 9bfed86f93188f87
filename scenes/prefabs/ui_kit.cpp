/*
 * Builds UI elements as scene objects that carry a rect, then layers pictures, text, groups and
 * buttons on them. Node and Fill are the base: one places a rect at an anchor, the other stretches
 * it over the parent, and the larger builders start from them. What comes back is a reference to
 * something already in the scene, so callers go on to adjust it in place.
 */
#include "scenes/prefabs/ui_kit.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"

namespace ll::ui {

Object& Node(Scene& s, Object* parent, std::string name, Vec2 anchor, Vec2 size, Vec2 offset) {
    Object& o = s.Create(std::move(name), parent);
    o.AddComponent<RectTransform>().Place(anchor, size, offset);
    return o;
}

Object& Fill(Scene& s, Object* parent, std::string name) {
    Object& o = s.Create(std::move(name), parent);
    o.AddComponent<RectTransform>().Stretch();
    return o;
}

Object& Panel(Scene& s, Object* parent, std::string name, Vec2 anchor, Vec2 size, Vec2 offset, bool shown,
              Color colour) {
    Object& o = Node(s, parent, std::move(name), anchor, size, offset);
    auto& img = o.AddComponent<Image>();
    img.color = colour;
    // A hidden panel starts with its picture's raycastTarget off as well as its group closed, so
    // code that reveals it has both to think about.
    img.raycastTarget = shown;
    auto& g = o.AddComponent<UIGroup>();
    g.alpha = shown ? 1.0f : 0.0f;
    g.interactable = shown;
    g.blocksRaycasts = shown;
    return o;
}

Text& Label(Scene& s, Object* parent, std::string name, std::string text, float fontSize, Vec2 anchor, Vec2 size,
            Vec2 offset, TextAnchor align, Color colour) {
    Object& o = Node(s, parent, std::move(name), anchor, size, offset);
    auto& t = o.AddComponent<Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.alignment = align;
    t.color = colour;
    t.raycastTarget = false;
    return t;
}

Button& MenuButton(Scene& s, Object* parent, std::string name, std::string caption, Vec2 anchor, Vec2 size,
                   Vec2 offset, std::function<void()> onClick, const char* captionName) {
    Object& o = Node(s, parent, std::move(name), anchor, size, offset);
    auto& img = o.AddComponent<Image>();
    img.color = kButton;
    auto& b = o.AddComponent<Button>();
    b.targetGraphic = &img;
    b.colors.highlighted = {1.6f, 0.7f, 0.7f, 1};  // the panel warms to red under the pointer
    b.colors.pressed = {2.2f, 0.6f, 0.6f, 1};
    // An empty function adds no listener, so a caller may pass {} and attach the click later.
    if (onClick) b.onClick.AddListener(std::move(onClick));
    Object& label = Fill(s, &o, captionName);
    auto& t = label.AddComponent<Text>();
    t.text = std::move(caption);
    // The caption scales with the button: a height of 72 gives a font size of 36.
    t.fontSize = size.y * 0.5f;
    t.alignment = TextAnchor::MiddleCenter;
    t.color = kInk;
    t.raycastTarget = false;
    return b;
}

Object& OptionRow(Scene& s, Object* parent, std::string name, float y, const char* valuePath) {
    Object& row = Node(s, parent, std::move(name), {0.5f, 1}, {900, 56}, {0, y});
    Label(s, &row, "Text", "", 30, {0, 0.5f}, {520, 56}, {20, 0}, TextAnchor::MiddleLeft);
    Object& option = Node(s, &row, "Option", {1, 0.5f}, {340, 56}, {-20, 0});
    // "Option/OptionText" yields "OptionText". Without a slash, find returns npos, adding 1 wraps
    // to 0, and the whole string becomes the name.
    const std::string leaf = std::string(valuePath).substr(std::string(valuePath).find('/') + 1);
    Label(s, &option, leaf, "", 30, {0.5f, 0.5f}, {340, 56}, {0, 0}, TextAnchor::MiddleCenter, kDim);
    return row;
}

Object& Tagged(Object& o, const char* tag) {
    o.SetTag(tag);
    return o;
}

}  // namespace ll::ui
