/*
 * Lays out a floor of tiles at start and then lights the tile under the pointer. Update casts a
 * ray from the camera through the first touch, or the mouse when there is none, and switches on
 * the first child of the tile it hits. temp2 remembers the last one lit, so it can be switched off
 * when the pointer moves to another.
 */
#include "safehouse/in_game_grid.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"
#include "safehouse/grid.h"

namespace heist::safehouse {

engine::Vec3 InGameGrid::GetNearestPointOnGrid(engine::Vec3 p) const {
  const engine::Vec3 g = transform().position();
  const float s = cellSize(size);
  // Unlike in Grid, g is not taken off again: with size 1 and g.x = 3, column 2 lands at x = 5.
  return {s * nearestEven((p.x + g.x) / s), s * nearestEven((p.y + g.y) / s),
          s * nearestEven((p.z + g.z) / s)};
}

void InGameGrid::findCamera() {
  engine::GameObject* o = world().findWithTag("MainCamera");
  camera = o ? o->getComponent<engine::Camera>() : nullptr;
}

void InGameGrid::Start() {
  if (tilePrefab) {
    const float scale = 1 - outlinepercent;
    for (int x = 0; x < gridSizeX; ++x) {
      for (int z = 0; z < gridsizeZ; ++z) {
        engine::Vec3 at =
            GetNearestPointOnGrid({static_cast<float>(x), 0.01f, static_cast<float>(z)});
        engine::GameObject* copy = world().instantiate(*tilePrefab, &gameObject(), at);
        copy->setActive(true);
        copy->transform().setRotation(engine::Quat::angleAxis(90, engine::Vec3::right()));
        copy->transform().setLocalScale({scale, scale, scale});
        copy->setName("Tile" + std::to_string(x + 1));
        tile = copy->getComponent<safehouse::tile>();
        // The flag alternates between neighbours: true at (0, 1), false at (1, 1).
        if (tile) tile->Init((x + z) % 2 == 1);
      }
    }
  }
  findCamera();
}

void InGameGrid::Update() {
  if (camera) {
    auto& input = world().input();
    engine::Vec2 at = input.touchCount() > 0 ? input.touch(0).position : input.mousePosition();
    engine::Ray ray =
        engine::screenPointToRay(camera->transform(), camera->fieldOfView, input.screenSize(), at);
    // The bits set in detect are the ones left out of the mask.
    auto hit = world().system<engine::PhysicsWorld>().raycast(ray, kRayLength,
                                                              ~static_cast<std::uint32_t>(detect));
    // Only tiles light up: the first child of anything else may be a visible part of it.
    if (hit && hit->gameObject && hit->gameObject->getComponent<safehouse::tile>() &&
        hit->gameObject->transform().childCount() > 0) {
      engine::GameObject& light = hit->gameObject->transform().child(0)->gameObject();
      light.setActive(true);
      temp = &light;
      if (temp2 && temp2.get() != &light) temp2->setActive(false);
      temp2 = &light;
    }
  }
  // Switching rooms can switch this camera off; another is then looked up here and used from the
  // next frame.
  if (!camera || !camera->gameObject().activeInHierarchy()) findCamera();
}

}  // namespace heist::safehouse
