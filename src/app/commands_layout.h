// The runner's layout checks, for screens seen at any window size without a window:
//   screen WIDTH HEIGHT         lay the user interface out for a screen of that many pixels
//                               (headless runs; a window sets its own size)
//   expect controls-clear       every control a player can press that is on screen lies
//                               inside the screen and meets no banner or MREC on screen
//   expect controls-at-least PX every such control is at least PX reference pixels (the
//                               root canvas's 1920×1080 layout) on its shorter side
// and the readability checks of commands_readability.h (texts-at-least, contrast-at-least).
#pragma once

namespace heist {

class ScriptRunner;

void addLayoutCommands(ScriptRunner& runner);

}  // namespace heist
