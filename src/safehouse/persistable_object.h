// The base of the scene components that write themselves into the furniture file. By
// default a component keeps its own local transform: position (3 floats), rotation
// (quaternion, 4 floats) and scale (3 floats), relative to its parent.
#pragma once

#include "platform/engine/component.h"
#include "safehouse/game_data_reader.h"
#include "safehouse/game_data_writer.h"

namespace heist::safehouse {

class PersistableObject : public engine::Component {
 public:
  virtual void Save(GameDataWriter& writer);
  virtual void Load(GameDataReader& reader);
};

}  // namespace heist::safehouse
