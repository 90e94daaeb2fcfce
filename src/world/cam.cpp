#include "world/cam.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"

namespace heist {

namespace {
constexpr const char* kColor = "_Color";
}

// A renderer destroyed while highlighted (loot picked up and gone) is skipped; the others
// still get their colours back.
void cam::restore(const std::vector<engine::Ref<engine::MeshRenderer>>& renderers) {
  for (size_t i = 0; i < renderers.size() && i < tempColors.size(); ++i)
    if (engine::MeshRenderer* r = renderers[i].get()) r->material().setColor(kColor, tempColors[i]);
}

void cam::Update() {
  if (!playerHead) {
    world().log().once("cam.head", "world", "highlight: playerHead is not set");
    return;
  }
  const engine::Transform& head = playerHead->transform();
  // Trigger volumes (zones, the exit) are not things one looks at: the ray passes them.
  auto hit = world().system<engine::PhysicsWorld>().raycast(
      head.position(), head.forward(), static_cast<float>(detactrange), rayMask(),
      engine::TriggerQuery::Ignore);
  if (hit && hit->gameObject) {
    // Restore before saving, so resting on one object keeps saving its true colours.
    if (tempFurniture) restore(tempMeshes);
    tempFurniture = hit->gameObject;
    tempMeshes.clear();
    hit->gameObject->getComponentsInChildren(found_);  // looked at every frame: no new list
    for (engine::MeshRenderer* r : found_) tempMeshes.emplace_back(r);
    meshes = tempMeshes;
    tempColors.assign(meshes.size(), engine::Color::white());
    for (size_t i = 0; i < meshes.size(); ++i) {
      engine::Material m = meshes[i]->material();
      tempColors[i] = m.getColor(kColor);
      // Tinted, not flattened: half its own colour stays, so its shading and parts still show.
      engine::Color tinted = engine::lerp(tempColors[i], kTint, kTintAmount);
      tinted.a = tempColors[i].a;
      m.setColor(kColor, tinted);
      if (!on) {
        if (interctionSound) interctionSound->play();
        on = true;
      }
    }
    return;
  }
  if (!meshes.empty()) {
    restore(meshes);
    on = false;
  }
}

}  // namespace heist
