// The minimap: a top-down view of the level drawn as a user-interface panel. Every map item
// names a target in the world and may have an icon; the map places each icon at its target's
// ground position (x, z) seen from above, and a player marker at the followed object with its
// heading. Icon items carry a button among their children (tapping one is the level's business).
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {

class Button;
class GameObject;
class RectTransform;
class Transform;

class MapItem : public Component {
 public:
  HEIST_FIELDS(MapItem);
  HEIST_FIELD(Ref<GameObject>, target);  // the place in the world; this object when unset
  HEIST_FIELD(Ref<GameObject>, icon);    // the icon that marks it on the map, if any
  Transform* targetTransform() const;
};

class IconItem : public Component {
 public:
  // The first button among this object's children (itself included), inactive ones too.
  Button* button() const;
};

class Minimap : public Component {
 public:
  HEIST_FIELDS(Minimap);
  HEIST_FIELD(Ref<GameObject>, mapArea);  // the map's rectangle; this object when unset
  HEIST_FIELD(Ref<GameObject>, follow);   // the map is centred on it (the player); fixed when unset
  HEIST_FIELD(Ref<GameObject>, playerMarker);  // turned to the followed object's heading
  HEIST_FIELD(Vec3, worldCenter);              // the map's centre when nothing is followed
  HEIST_FIELD(float, worldSize) = 60;          // metres shown across the map's width

  void LateUpdate() override;
  // Where a world point lies on the map, in the map rectangle's local pixels (centre 0, 0).
  Vec2 worldToMap(Vec3 world) const;
  Vec3 center() const;

 private:
  RectTransform* area() const;
};

}  // namespace engine
