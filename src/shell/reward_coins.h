// The coins a finished rewarded ad left pending: the 300 of "RewardedVideo" and the 600 of
// "Rewarded", each added once with its analytics event and its flag cleared. The menu, the
// win panel and the furniture shop pay them the same way.
#pragma once

namespace engine {
class World;
}

namespace heist {

void payPendingRewardCoins(engine::World& world);

}  // namespace heist
