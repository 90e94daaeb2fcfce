// The runner's safehouse commands, speaking in world places so a script need not know where
// the edit camera puts them on the screen:
//   drag PATH X Y Z [touch]    drags the user-interface object PATH (an item button) with the
//                              mouse, or a finger, onto the screen point of the world point
//                              X Y Z seen by the main camera, and lets go there
//   tap PATH [touch]           presses and releases on the screen point of an object's
//                              position (a placed piece), for one frame each
//   expect position PATH X Y Z [TOLERANCE]   an object's world position (default 0.01)
//   expect yaw PATH DEGREES [TOLERANCE]      its turn about the vertical, in [0, 360)
#pragma once

namespace heist {

class ScriptRunner;

void addSafehouseCommands(ScriptRunner& runner);

}  // namespace heist
