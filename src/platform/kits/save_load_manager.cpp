/*
 * Writes the running scene's state to a file and brings it back across a scene load. Saving
 * gathers the player's pose, the held items and the pickups that are gone. Loading cannot apply
 * this at once, because the saved scene must be loaded first: it leaves the game in the
 * SavedGameCarrier system, and Start of the manager in the new scene collects it. Pickups are
 * matched by home path, through the list that Start records, so that list must be filled before
 * anything is restored.
 */
#include "platform/kits/save_load_manager.h"

#include "platform/engine/whole_file.h"

#include <algorithm>
#include <system_error>

#include "platform/engine/game_object.h"
#include "platform/kits/atomic_file.h"
#include "platform/kits/first_person_controller.h"
#include "platform/kits/inventory_manager.h"
#include "platform/kits/pickup.h"

namespace engine {

std::filesystem::path SaveLoadManager::savedGamePath() const {
  return dataFile(world().app().dataPath(), world().settings().getString("kits-save-file"));
}

void SaveLoadManager::Start() {
  known_.clear();
  // Inactive pickups are included, since hidden ones can be saved or removed too.
  for (Pickup* p : world().findObjectsOfType<Pickup>(true))
    known_.push_back(Known{p->homePath(), Ref<Pickup>(p)});
  auto& carrier = world().system<SavedGameCarrier>();
  // A game meant for another scene is left waiting. A matching one is taken out of the carrier
  // before it is applied, so it is restored only once.
  if (carrier.pending && carrier.pending->scene == world().activeSceneName()) {
    kits::SavedGame game = std::move(*carrier.pending);
    carrier.pending.reset();
    restore(game);
  }
}

bool SaveLoadManager::readSaved(kits::SavedGame& out, std::string& error) const {
  std::string text;
  if (!kits::readWholeFile(savedGamePath(), text, error, kKitFileMaxBytes)) return false;
  if (kits::decodeSavedGame(text, out, error)) return true;
  error = savedGamePath().string() + ": " + error;
  return false;
}

bool SaveLoadManager::savedGameExists() const {
  std::error_code ec;
  // With no file at all the answer is a quiet false. The link itself is checked, not its target,
  // so a dangling link counts as present and its read failure is logged.
  if (!std::filesystem::exists(std::filesystem::symlink_status(savedGamePath(), ec))) return false;
  kits::SavedGame g;
  std::string error;
  if (readSaved(g, error)) return true;
  // Something is there that cannot be continued from: say so once, as Continue stays off.
  world().log().once("kits:saved-game", "kits", "saved game refused: " + error);
  return false;
}

bool SaveLoadManager::startNewGame(std::string& error) {
  // A loaded game still waiting in the carrier would otherwise be restored into the new one.
  world().system<SavedGameCarrier>().pending.reset();
  const std::filesystem::path file = savedGamePath();
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    error = "cannot create the data folder " + file.parent_path().string() + ": " + ec.message();
    return false;
  }
  // Removing a file that does not exist is no error, so a first new game succeeds as well.
  std::filesystem::remove(file, ec);
  if (ec) {
    error = "cannot remove " + file.string() + ": " + ec.message();
    return false;
  }
  return true;
}

bool SaveLoadManager::loadGame() {
  kits::SavedGame game;
  std::string error;
  if (!readSaved(game, error)) {
    world().log().warn("kits", "saved game refused: " + error);
    return false;
  }
  // Checked before the preferences are touched, so a save that names an unknown scene changes
  // nothing.
  if (const SceneProvider* scenes = world().sceneProvider();
      !scenes || scenes->buildIndex(game.scene) < 0) {
    world().log().warn("kits", "saved game refused: " + savedGamePath().string() +
                                   ": no scene named \"" + game.scene + "\"");
    return false;
  }
  for (const kits::SavedKey& k : game.keys) world().prefs().setInt(k.key, k.value);
  // The game must be in the carrier before the scene load is asked for. It has been moved from, so
  // the scene name is read back from the carrier.
  world().system<SavedGameCarrier>().pending = std::move(game);
  world().loadScene(world().system<SavedGameCarrier>().pending->scene);
  return true;
}

std::string SaveLoadManager::savedScene() const {
  kits::SavedGame g;
  std::string error;
  return readSaved(g, error) ? g.scene : std::string();
}

bool SaveLoadManager::saveGame() {
  return saveGame({});
}

bool SaveLoadManager::saveGame(std::vector<kits::SavedKey> keys) {
  kits::SavedGame game;
  game.keys = std::move(keys);
  game.scene = world().activeSceneName();
  if (GameObject* p = world().findWithTag("Player")) {
    game.position = p->transform().position();
    if (auto* fp = p->getComponent<FirstPersonController>()) {
      game.yaw = fp->yaw();
      game.pitch = fp->pitch();
    } else {
      // Without a controller only the heading is known; the pitch keeps its default.
      game.yaw = p->transform().eulerAngles().y;
    }
  }
  std::vector<const GameObject*> held;
  if (GameObject* inv = world().findWithTag("Int"))
    if (auto* im = inv->getComponent<InventoryManager>())
      for (const InventoryItem& item : im->items()) {
        GameObject* o = item.object.get();
        auto* pickup = o ? o->getComponent<Pickup>() : nullptr;
        if (!pickup) continue;  // an item that no longer exists cannot come back
        game.inventory.push_back(kits::SavedItem{pickup->homePath(), item.name});
        held.push_back(o);
      }
  // Starts from the removals of the restored game, so that they carry over into every later save.
  game.removed = removedBefore_;
  for (const Known& k : known_) {
    Pickup* p = k.pickup.get();
    // An object waiting to be destroyed can still be reached through its reference, so the request
    // counts as gone. A held item is still alive and is saved in the inventory instead. The search
    // below keeps a path from being listed twice, as when a loaded game's removed item is also in
    // known_.
    bool gone = !p || p->destroyRequested() || p->gameObject().destroyRequested();
    if (gone && std::find(game.removed.begin(), game.removed.end(), k.path) == game.removed.end())
      game.removed.push_back(k.path);
  }
  std::string error;
  if (!kits::writeFileAtomically(savedGamePath(), kits::encodeSavedGame(game), error)) {
    world().log().warn("kits", "saving the game failed: " + error);
    return false;
  }
  return true;
}

void SaveLoadManager::restore(const kits::SavedGame& game) {
  restored_ = true;
  if (GameObject* p = world().findWithTag("Player")) {
    if (auto* fp = p->getComponent<FirstPersonController>()) {
      // With a controller, position and view are set through it; otherwise the transform is set
      // directly, with the heading only.
      fp->teleport(game.position);
      fp->setView(game.yaw, game.pitch);
    } else {
      p->transform().setPosition(game.position);
      p->transform().setRotation(Quat::euler(0, game.yaw, 0));
    }
  }
  auto byPath = [this](const std::string& path) -> Pickup* {
    // Gives the first live pickup with that path, or null; one already due for destruction is
    // passed over.
    for (const Known& k : known_)
      if (k.path == path)
        if (Pickup* p = k.pickup.get(); p && !p->gameObject().destroyRequested()) return p;
    return nullptr;
  };
  InventoryManager* im = nullptr;
  if (GameObject* inv = world().findWithTag("Int")) im = inv->getComponent<InventoryManager>();
  for (const kits::SavedItem& item : game.inventory) {
    Pickup* p = byPath(item.path);
    if (!p || !im) {
      world().log().once(
          "restore-item:" + item.path, "kits",
          "saved item \"" + item.name + "\" is not in this scene (" + item.path + ")");
      continue;
    }
    // The name goes on first, because the inventory takes an item's name from its object at
    // pick-up.
    p->gameObject().setName(item.name);
    im->pickUp(p->gameObject());
  }
  // Kept for the next save, which must list these paths again.
  removedBefore_ = game.removed;
  for (const std::string& path : game.removed)
    if (Pickup* p = byPath(path)) world().destroy(&p->gameObject());
}

void SaveLoadManager::changeScene(int buildIndex) {
  // A plain scene change must not pick up a loaded game that is still waiting for its scene.
  world().system<SavedGameCarrier>().pending.reset();
  if (!world().loadScene(buildIndex))
    world().log().warn("kits", "no scene with build index " + std::to_string(buildIndex));
}

void SaveLoadManager::removeAllPickups() {
  for (Pickup* p : world().findObjectsOfType<Pickup>(true)) world().destroy(&p->gameObject());
  // Held items were among them: the inventory no longer holds anything.
  if (GameObject* inv = world().findWithTag("Int"))
    if (auto* im = inv->getComponent<InventoryManager>()) im->ResetInventory();
}

}  // namespace engine
