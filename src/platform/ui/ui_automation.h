// Pressing a control as a pointer would, for the automation runner and tests.
#pragma once

#include <string>

namespace engine {

class GameObject;

// Delivers pointer down, up and click to `target` at the centre of its rectangle. Refuses,
// with the reason in `why`, when the object is inactive, holds no button, toggle or click
// handler, or its button or toggle is not interactable.
bool pressButton(GameObject& target, std::string& why);

}  // namespace engine
