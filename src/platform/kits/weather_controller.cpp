/*
 * Drives sky, fog and rain from plain public fields. WeatherController copies the colours and fog
 * values to the main camera and the RenderSettings at Start and in each LateUpdate, so edits to
 * them show by themselves, while rain changes through SetRain. SetRain creates one RainEffect the
 * first time it is needed and afterwards only switches its object on and off. RainEffect makes its
 * drops once and then recycles them.
 */
#include "platform/kits/weather_controller.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"

namespace engine {

void RainEffect::Start() {
  Random& r = world().random();
  for (int i = 0; i < drops; ++i) {
    GameObject* d = world().createObject("Drop", &gameObject());
    d->transform().setLocalScale({0.02f, 0.35f, 0.02f});
    d->transform().setLocalPosition(
        {r.range(-area / 2, area / 2), r.range(0.0f, height), r.range(-area / 2, area / 2)});
    auto* mr = d->addComponent<MeshRenderer>();
    mr->color = Color{0.7f, 0.75f, 0.85f, 0.6f};
    drops_.emplace_back(d);
  }
}

void RainEffect::Update() {
  // The box of drops follows the camera, so rain is everywhere the player looks.
  if (Camera* cam = Camera::main(world())) {
    Vec3 c = cam->transform().position();
    // Drops have local heights from 0 to height, so the origin sits half a height below the
    // camera: at y 2 with height 10 the box spans -3 to 7.
    transform().setPosition({c.x, c.y - height / 2, c.z});
  }
  float fall = speed * world().time().deltaTime;
  Random& r = world().random();
  for (auto& ref : drops_) {
    GameObject* d = ref.get();
    if (!d) continue;
    Vec3 p = d->transform().localPosition();
    p.y -= fall;
    if (p.y < 0) p = {r.range(-area / 2, area / 2), height, r.range(-area / 2, area / 2)};
    d->transform().setLocalPosition(p);
  }
}

void WeatherController::Start() {
  Transform* holder = transform().find("Effect Holder");
  if (!holder) holder = &world().createObject("Effect Holder", &gameObject())->transform();
  effectHolder_ = &holder->gameObject();
  SetRain(rain);
  apply();
}

void WeatherController::SetRain(bool on) {
  rain = on;
  GameObject* holder = effectHolder_.get();
  // Before Start there is no holder, so only the flag is kept, and Start passes it in again.
  if (!holder) return;
  if (on && !rainObject_) {
    GameObject* r = world().createObject("Rain", holder);
    r->addComponent<RainEffect>();
    rainObject_ = r;
  }
  if (GameObject* r = rainObject_.get()) r->setActive(on);
}

void WeatherController::LateUpdate() {
  apply();
}

void WeatherController::apply() {
  if (Camera* cam = Camera::main(world())) {
    cam->clearFlags = CameraClear::Skybox;
    cam->skyTopColor = skyTopColor;
    cam->skyHorizonColor = skyHorizonColor;
  }
  RenderSettings* rs = world().findObjectOfType<RenderSettings>();
  if (!rs) rs = gameObject().addComponent<RenderSettings>();
  rs->fog = fog;
  rs->fogColor = fogColor;
  rs->fogDensity = fogDensity;
  rs->fogMode = FogMode::ExponentialSquared;
}

}  // namespace engine
