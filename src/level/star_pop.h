// A star of the win panel arriving: the moment its object is switched on, a burst of rays
// behind it flares up and fades to a slow glow, and its chime plays (each star its own note,
// rising). Runs on real time, as the stars' arrival does.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/field_list.h"
#include "platform/engine/object.h"
#include "platform/ui/image.h"

namespace heist {

class StarPop : public engine::Component {
 public:
  HEIST_FIELDS(StarPop);
  HEIST_FIELD(engine::Ref<engine::Image>, burst);  // behind the star, hidden until it arrives
  HEIST_FIELD(std::string, sound) = "star 1";
  HEIST_FIELD(float, flare) = 0.6f;  // seconds from the flash to the glow

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // The burst after `t` seconds: its size factor and its alpha.
  struct Look {
    float scale;
    float alpha;
  };
  Look lookAt(float t) const;

 private:
  float elapsed_ = 0;
};

}  // namespace heist
