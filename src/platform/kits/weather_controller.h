// The weather of an outdoor scene (one per scene): it sets the main camera's sky colours and
// the scene's fog, and keeps its effects under a child object named "Effect Holder" (created
// when missing): rain is a set of falling drops kept in a box around the main camera.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {

class GameObject;

class RainEffect : public Component {
 public:
  HEIST_FIELDS(RainEffect);
  HEIST_FIELD(int, drops) = 80;
  HEIST_FIELD(float, area) = 16;  // metres across the box of drops around the camera
  HEIST_FIELD(float, height) = 10;
  HEIST_FIELD(float, speed) = 9;  // metres per second

  void Start() override;
  void Update() override;
  size_t dropCount() const { return drops_.size(); }

 private:
  std::vector<Ref<GameObject>> drops_;
};

class WeatherController : public Component {
 public:
  HEIST_FIELDS(WeatherController);
  HEIST_FIELD(Color, skyTopColor){0.35f, 0.42f, 0.55f, 1};
  HEIST_FIELD(Color, skyHorizonColor){0.62f, 0.66f, 0.72f, 1};
  HEIST_FIELD(bool, fog) = true;
  HEIST_FIELD(Color, fogColor){0.55f, 0.58f, 0.63f, 1};
  HEIST_FIELD(float, fogDensity) = 0.02f;
  HEIST_FIELD(bool, rain) = false;

  void Start() override;
  void LateUpdate() override;
  GameObject* effectHolder() const { return effectHolder_.get(); }
  void SetRain(bool on);

 private:
  void apply();
  Ref<GameObject> effectHolder_;
  Ref<GameObject> rainObject_;
};

}  // namespace engine
