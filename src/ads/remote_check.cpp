#include "ads/remote_check.h"

#include <memory>
#include <string>

#include "ads/ad_applovin_admob.h"
#include "analytics/consent.h"
#include "platform/engine/world.h"
#include "platform/sdk/anonymous_auth_service.h"
#include "platform/sdk/remote_config_service.h"
#include "platform/sdk/sdk_settings.h"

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
  // A service that never answers ends the start-up after this long (real time, so a paused
  // game does not stretch it); a late answer then lands in the shared result unread.
  const double limit =
      engine::sdk::settingNumber(world().settings(), "remote.start-timeout-seconds", 10.0);
  double deadline = world().time().unscaledTime + limit;
  if (online) {
    remote.initializeServices([init](bool ok, const std::string&) { *init = {true, ok}; });
    while (!init->done && world().time().unscaledTime < deadline)
      co_await engine::WaitForNextFrame{};
    if (!init->done) {
      world().log().once("remote:init-timeout", "remote",
                         "the remote services did not initialise in time; the ad switch stays");
      co_return;
    }
  }
  if (online && !init->ok) co_return;  // the switches keep their values

  AnonymousAuthService& auth = world().system<AnonymousAuthService>();
  if (online && !auth.isSignedIn()) {
    deadline = world().time().unscaledTime + limit;
    auth.signInAnonymously([signIn](bool ok, const std::string&) { *signIn = {true, ok}; });
    while (!signIn->done && world().time().unscaledTime < deadline)
      co_await engine::WaitForNextFrame{};
    if (!signIn->done)
      world().log().once("remote:signin-timeout", "remote",
                         "the anonymous sign-in did not answer in time; the ad switch stays");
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
  AD_AppLovin_Admob::CanShowAd(world()) = generate;
  AD_AppLovin_Admob::interBool(world()) = generate;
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
