// The runner's first-person commands:
//   pickup PATH      the player picks that item up as if looking at it within reach and using it
//   drop NAME        drops the first held item of that name through the inventory's drop
//   look-at PATH     turns the player's view to face an object
//   walk-to PATH     walks the player at walking speed along the navigation mesh of the setup
//                    switched on until the object is within reach, or fails after 30 s of
//                    game time with where the player got stuck
//   expect inventory "NAME,NAME,..."   the held items' names in pick-up order
//   expect nav-path FROM TO            the navigation mesh joins the two objects
#pragma once

namespace heist {

class ScriptRunner;

void addKitsCommands(ScriptRunner& runner);

}  // namespace heist
