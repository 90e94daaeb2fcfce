/*
 * Turns key, mouse and touch events into the per-frame state that the game polls. Key and button
 * feeding compares each event with the held state, so a repeated press raises no second edge.
 * Edges, motion and scroll then build up until endFrame clears them. The blocked flag acts on
 * queries and not on feeding, so held state stays current while the game sees nothing.
 */
#include "platform/engine/input.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
std::string lower(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}
}  // namespace

const Input::KeyState* Input::key(std::string_view name) const {
  auto it = keys_.find(lower(name));
  return it == keys_.end() ? nullptr : &it->second;
}

const std::vector<Touch> Input::kNoTouches;

bool Input::getKey(std::string_view name) const {
  auto k = blocked_ ? nullptr : key(name);
  return k && k->held;
}
bool Input::getKeyDown(std::string_view name) const {
  auto k = blocked_ ? nullptr : key(name);
  return k && k->down;
}
bool Input::getKeyUp(std::string_view name) const {
  auto k = blocked_ ? nullptr : key(name);
  return k && k->up;
}

void Input::setKey(std::string_view name, bool down) {
  // The first event for a name creates its entry, while the queries look names up without adding
  // any.
  KeyState& k = keys_[lower(name)];
  if (down && !k.held) {
    k.down = true;
    anyDown_ = true;
  }
  // A tap that starts and ends within one frame leaves down and up both true and held false, so
  // both edges can still be read.
  if (!down && k.held) k.up = true;
  k.held = down;
}

bool Input::getMouseButton(int b) const {
  return !blocked_ && b >= 0 && b < 3 && mouseButtons_[b].held;
}
bool Input::getMouseButtonDown(int b) const {
  return !blocked_ && b >= 0 && b < 3 && mouseButtons_[b].down;
}
bool Input::getMouseButtonUp(int b) const {
  return !blocked_ && b >= 0 && b < 3 && mouseButtons_[b].up;
}

std::optional<Vec2> Input::pressBeganUnblocked() const {
  std::optional<Vec2> press;
  if (mouseButtons_[0].down) press = mouse_;
  // A touch that began replaces the mouse position, and among several the last in the list wins.
  for (const Touch& t : touches_)
    if (t.phase == TouchPhase::Began) press = t.position;
  return press;
}

void Input::setMouseButton(int b, bool down) {
  if (b < 0 || b >= 3) return;
  KeyState& k = mouseButtons_[b];
  if (down && !k.held) {
    k.down = true;
    anyDown_ = true;
  }
  if (!down && k.held) k.up = true;
  k.held = down;
}

void Input::setMousePosition(Vec2 p) {
  // Moves add up: x going 10, 14, 11 within a frame gives a delta of 4 - 3 = 1.
  mouseDelta_ += p - mouse_;
  mouse_ = p;
}

void Input::touchDown(int id, Vec2 p) {
  auto it = std::find_if(touches_.begin(), touches_.end(),
                         [id](const Touch& t) { return t.fingerId == id; });
  // Reusing the entry keeps one touch per finger id, which touchMove and touchUp match on.
  if (it != touches_.end()) {
    it->position = p;
    it->phase = TouchPhase::Began;
    return;
  }
  touches_.push_back(Touch{id, p, {}, TouchPhase::Began});
}

void Input::touchMove(int id, Vec2 p) {
  for (Touch& t : touches_)
    if (t.fingerId == id) {
      t.deltaPosition += p - t.position;
      t.position = p;
      // Began outlasts moves made in the same frame, otherwise the game would miss the start of
      // the touch.
      if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
    }
}

void Input::touchUp(int id, Vec2 p) {
  for (Touch& t : touches_)
    if (t.fingerId == id) {
      t.position = p;
      t.phase = TouchPhase::Ended;
    }
}

void Input::releaseAll() {
  // Stored names are already lower case, so setKey finds the existing entry and inserts nothing
  // that could upset this loop.
  for (auto& [name, k] : keys_)
    if (k.held) setKey(name, false);
  for (int b = 0; b < 3; ++b) setMouseButton(b, false);
  for (Touch& t : touches_) t.phase = TouchPhase::Ended;
}

void Input::endFrame() {
  for (auto& [name, k] : keys_) k.down = k.up = false;
  for (auto& k : mouseButtons_) k.down = k.up = false;
  mouseDelta_ = {};
  scroll_ = 0;
  anyDown_ = false;
  // An ended touch is seen for one frame, then gone; the others become stationary.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
}

}  // namespace engine
