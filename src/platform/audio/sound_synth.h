// Generates clips from sound definitions (JSON), so the repository holds no recorded sound.
//
//   { "name": "click", "gain": 0.8, "parts": [
//       { "kind": "tone", "frequency": 880, "duration": 0.05, "wave": "sine",
//         "attack": 0.002, "decay": 0.01, "sustain": 0.6, "release": 0.03, "gain": 1 },
//       { "kind": "noise", "duration": 0.2, "cutoff": 2000 },
//       { "kind": "sweep", "from": 600, "to": 1200, "duration": 0.5, "wave": "triangle" },
//       { "kind": "click", "frequency": 2000, "duration": 0.01 },
//       { "kind": "silence", "duration": 0.1 } ] }
//
// Parts play one after another unless a part gives "at" (its start in seconds), which lets
// parts overlap (they are summed). "repeat": n plays a part n times with "gap" seconds between.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/audio/audio_clip.h"

namespace engine {

// Builds one clip from its definition; on failure returns null and sets `error` to the JSON
// path below `path` and what was expected there.
std::shared_ptr<AudioClip> synthesizeClip(const nlohmann::json& definition, const std::string& path,
                                          std::string& error);

}  // namespace engine
