/*
 * Declares the engine's settings on the Settings object passed in, each with its default as text
 * and a help text. Every one but data-dir also carries a range that limits its values.
 */
#include "platform/engine/engine_settings.h"

#include "platform/engine/settings.h"

namespace engine {

void declareEngineSettings(Settings& settings) {
  settings.declare("data-dir", "",
                   "the folder for saved data and logs; empty = the platform's per-user folder");
  // At the defaults, one longest frame of 0.3333 s has room for 16 whole fixed steps of 0.02 s at
  // normal time scale.
  settings.declare("max-frame-time", "0.3333",
                   "the longest frame step in seconds; longer real frames are clamped",
                   SettingRange::number(0.001, 1.0));
  // The range keeps the step above zero; the default makes 50 steps per second of scaled time.
  settings.declare("fixed-step", "0.02", "the fixed physics step in seconds of scaled time",
                   SettingRange::number(0.001, 0.1));
  settings.declare("window-width", "1280", "the window's width in pixels",
                   SettingRange::whole(320, 7680));
  settings.declare("window-height", "720", "the window's height in pixels",
                   SettingRange::whole(240, 4320));
  settings.declare("phone", "false",
                   "emulate a phone: touches from the mouse, the on-screen controls shown",
                   SettingRange::truth());
  // The density scales with the short side: 420 * 720 / 1080 = 280 for a 1280x720 window.
  settings.declare("phone-dpi", "420",
                   "the emulated phone's density in dots per inch at 1080 pixels on its short "
                   "side; at another size it is the same phone (1280x720 is 280 dpi); texts "
                   "are drawn at 12 sp or more on it",
                   SettingRange::number(100, 1000));
  settings.declare("nav-cache", "navmesh-cache",
                   "the folder in the data folder where baked navigation meshes are kept (a "
                   "load that finds its mesh skips the bake); empty = none",
                   SettingRange::fileName());
  settings.declare("log-file", "heist.log",
                   "the developer log file name in the data folder; empty = none",
                   SettingRange::fileName());
}

}  // namespace engine
