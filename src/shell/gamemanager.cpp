/*
 * Stores and reads the mission records as integers in the settings store, with keys built from a
 * prefix field and the mission number: setStars(3, 2) writes 2 under "star3". Awake settles which
 * instance lives on, and Start then keeps its object across scenes. A record never written reads
 * as 0.
 */
#include "shell/gamemanager.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "shell/progress_keys.h"

namespace heist {

void gamemanager::Awake() {
  if (instance && instance.get() != this) {
    // Start tests this flag, so a copy awaiting removal is neither kept across scenes nor looks up
    // the tag.
    copy_ = true;
    world().destroy(&gameObject());
    return;
  }
  instance = this;
}

void gamemanager::Start() {
  if (copy_) return;
  world().dontDestroyOnLoad(&gameObject());
  intertaction = world().findWithTag("Int");
}

void gamemanager::setOwnLevel(int levelNumber, int val) {
  world().prefs().setInt(keys::numbered(ownLevel, levelNumber), val);
}

int gamemanager::getOwnLevel(int levelNumber) const {
  return world().prefs().getInt(keys::numbered(ownLevel, levelNumber), 0);
}

void gamemanager::setStars(int levelNumber, int starNumbers) {
  world().prefs().setInt(keys::numbered(levelStar, levelNumber), starNumbers);
}

int gamemanager::getLevelStar(int levelNumber) const {
  return world().prefs().getInt(keys::numbered(levelStar, levelNumber), 0);
}

void gamemanager::setGhost(int levelNumber) {
  world().prefs().setInt(keys::numbered(levelGhost, levelNumber), 1);
}

bool gamemanager::getGhost(int levelNumber) const {
  return world().prefs().getInt(keys::numbered(levelGhost, levelNumber), 0) == 1;
}

}  // namespace heist
