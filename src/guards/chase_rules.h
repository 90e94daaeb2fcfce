// The small rules a chasing guard runs every frame, kept apart so they can be tested alone.
#pragma once

#include "platform/engine/math.h"

namespace heist {

// The countdown that gates the destination check: it loses the frame time and the check runs
// while it is below 0. Nothing raises it again, so from its start at 0 the check runs every
// frame (see the guards' notes on `maxTime`).
bool destinationCheckDue(float& timer, float frameSeconds);

// Whether the destination must move to the target. The squared distance between them is
// compared with `maxDistance` as it is, not with its square: with 4 the destination moves
// once the target is more than 2 units away from it.
bool destinationNeedsMove(engine::Vec3 target, engine::Vec3 destination, float maxDistance);

}  // namespace heist
