// The runner's commands for the ad mediation, analytics and remote configuration services:
//   ads fill FORMAT on|off        ads latency FORMAT SECONDS      ads watch      ads close
//   ads reward-twice SECONDS      ads fail-display FORMAT         ads click banner|mrec
//   remote fail init|signin|fetch|connection|none                 remote set KEY true|false
//   remote fetch
//   expect ad FORMAT shown|hidden|none       expect event "LINE" [COUNT]
//   expect no-event "LINE"
// FORMAT is app-open, interstitial, rewarded, banner or mrec.
#pragma once

namespace heist {

class ScriptRunner;

void addAdsCommands(ScriptRunner& runner);

}  // namespace heist
