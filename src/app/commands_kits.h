// The runner's first-person commands:
//   pickup PATH      the player picks that item up as if looking at it within reach and using it
//   drop NAME        drops the first held item of that name through the inventory's drop
//   look-at PATH     turns the player's view to face an object
//   walk-to PATH     walks the player toward an object at walking speed until it is within
//                    reach, or fails after 30 s of game time
//   expect inventory "NAME,NAME,..."   the held items' names in pick-up order
#pragma once

namespace heist {

class ScriptRunner;

void addKitsCommands(ScriptRunner& runner);

}  // namespace heist
