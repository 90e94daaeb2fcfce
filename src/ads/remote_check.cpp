#include "ads/remote_check.h"

#include <memory>
#include <string>

#include "ads/ad_applovin_admob.h"
#include "analytics/consent.h"
#include "platform/engine/world.h"
#include "platform/sdk/anonymous_auth_service.h"
#include "platform/sdk/remote_config_service.h"

namespace heist {

using engine::sdk::AnonymousAuthService;
using engine::sdk::RemoteConfigService;

namespace {
// The result of an asynchronous step; shared so a late answer after the component has gone
// writes into memory that still exists.
struct StepResult {
  bool done = false;
  bool ok = false;
};
}  // namespace

void RemoteCheck::Start() {
  // The switch of the last run holds until this run's fetch answers.
  if (world().system<RemoteConfigService>().activateCached()) applySwitch();
  startRoutine(Run());
}

engine::Routine RemoteCheck::Run() {
  // Locals live at the top of the routine and waits poll frame by frame: no temporaries with
  // destructors inside co_await expressions, which some compilers mishandle.
  RemoteConfigService& remote = world().system<RemoteConfigService>();
  auto init = std::make_shared<StepResult>();
  auto signIn = std::make_shared<StepResult>();
  // Nothing goes out before the player has answered the privacy notice (either answer lets
  // the switch be fetched).
  while (!Consent::answered(world())) co_await engine::WaitForNextFrame{};
  bool online = remote.internetReachable();
  if (online) {
    remote.initializeServices([init](bool ok, const std::string&) { *init = {true, ok}; });
    while (!init->done) co_await engine::WaitForNextFrame{};
  }
  if (online && !init->ok) co_return;  // the switches keep their values

  AnonymousAuthService& auth = world().system<AnonymousAuthService>();
  if (online && !auth.isSignedIn()) {
    auth.signInAnonymously([signIn](bool ok, const std::string&) { *signIn = {true, ok}; });
    while (!signIn->done) co_await engine::WaitForNextFrame{};
    if (!signIn->ok) co_return;
  }

  if (subscription_ == 0) {
    engine::Ref<RemoteCheck> self(this);
    subscription_ = remote.fetchCompleted.add([self](const engine::sdk::ConfigResponse& r) {
      if (RemoteCheck* c = self.get()) c->ApplyRemoteSettings(r);
    });
  }
  std::string error;
  remote.fetchConfigs(engine::sdk::UserAttributes{}, engine::sdk::AppAttributes{}, error);
}

void RemoteCheck::ApplyRemoteSettings(const engine::sdk::ConfigResponse& /*response*/) {
  applySwitch();
}

void RemoteCheck::applySwitch() {
  const bool generate = world().system<RemoteConfigService>().getBool("Generate", false);
  AD_AppLovin_Admob::CanShowAd = generate;
  AD_AppLovin_Admob::interBool = generate;
  // Off means off for every format, including what is already on screen.
  if (!generate)
    if (AD_AppLovin_Admob* c = AD_AppLovin_Admob::Singleton.get()) c->SwitchedOff();
}

void RemoteCheck::OnDestroy() {
  if (subscription_ != 0)
    if (auto* remote = world().findSystem<RemoteConfigService>())
      remote->fetchCompleted.remove(subscription_);
  subscription_ = 0;
}

}  // namespace heist
