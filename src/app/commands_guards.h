// The runner's sound checks for the guards' scripts:
//   expect sound PATH playing|stopped   whether the object's audio source is sounding
#pragma once

namespace heist {

class ScriptRunner;

void addGuardsCommands(ScriptRunner& runner);

}  // namespace heist
