// Small builders for the screens the kits make in code (the loading screen, the rate dialog,
// the calendar, the inventory list): canvases, panels, texts and buttons.
#pragma once

#include <string>

#include "platform/engine/math.h"

namespace engine {

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class World;

namespace kits {

GameObject* makeCanvas(World& world, const std::string& name, int sortingOrder,
                       GameObject* parent = nullptr);
// A rectangle under `parent` placed by anchors (fractions of the parent) and an offset.
RectTransform* makeRect(World& world, const std::string& name, GameObject* parent, Vec2 anchorMin,
                        Vec2 anchorMax, Vec2 anchoredPosition, Vec2 sizeDelta);
Image* makeImage(World& world, const std::string& name, GameObject* parent, Vec2 anchorMin,
                 Vec2 anchorMax, Vec2 anchoredPosition, Vec2 sizeDelta, Color color,
                 const std::string& sprite = {});
Text* makeText(World& world, const std::string& name, GameObject* parent, Vec2 anchorMin,
               Vec2 anchorMax, Vec2 anchoredPosition, Vec2 sizeDelta, const std::string& text,
               int fontSize);
// A button with a centred label child named "Text".
Button* makeButton(World& world, const std::string& name, GameObject* parent, Vec2 anchoredPosition,
                   Vec2 size, const std::string& label);

}  // namespace kits
}  // namespace engine
