/*
 * Gives the script runner commands that steer the ad, remote configuration and sign-in services,
 * and expectations that check what those services and the analytics log report. The handlers fetch
 * their service from the runner's world. A line with a wrong word or argument count gives badLine,
 * while a well-formed line whose action or comparison does not succeed gives failed. Commands that
 * succeed return ok and expectations return passed. addAdsCommands binds each handler to its word.
 */
#include "app/commands_ads.h"

#include <charconv>
#include <string>
#include <vector>

#include "app/script_runner.h"
#include "platform/sdk/ad_service.h"
#include "platform/sdk/analytics_log.h"
#include "platform/sdk/anonymous_auth_service.h"
#include "platform/sdk/remote_config_service.h"

namespace heist {

namespace {

using engine::sdk::AdFormat;
using engine::sdk::AdService;
using Args = std::vector<Token>;

// Serves both as the help text at registration and as the message for a line that no branch
// accepts, so a new verb has to be added here as well as in adsCommand.
constexpr const char* kAdsUsage =
    "ads fill FORMAT on|off | ads latency FORMAT SECONDS | ads watch | ads close | "
    "ads reward-twice SECONDS | ads fail-display FORMAT | ads click banner|mrec";
constexpr const char* kRemoteUsage =
    "remote fail init|signin|fetch|connection|none | remote hang init|signin | "
    "remote set KEY true|false | remote fetch";

// On false, `error` holds a complete message with the offending token and the accepted words,
// which callers hand straight to badLine.
bool format(const Token& t, AdFormat& out, std::string& error) {
  if (engine::sdk::parseFormat(t.text, out)) return true;
  error = "unknown ad format \"" + t.text + "\" (app-open, interstitial, rewarded, banner, mrec)";
  return false;
}

// The number must fill the whole token and not be negative: "1.5" passes, but "1.5s" stops parsing
// at the s, "-1" fails the range test and an empty token has nothing to parse.
bool seconds(const Token& t, double& out) {
  auto r = std::from_chars(t.text.data(), t.text.data() + t.text.size(), out);
  return r.ec == std::errc() && r.ptr == t.text.data() + t.text.size() && out >= 0;
}

const char* presenceWord(AdService::Presence p) {
  switch (p) {
    case AdService::Presence::Shown:
      return "shown";
    case AdService::Presence::Hidden:
      return "hidden";
    case AdService::Presence::None:
      return "none";
  }
  // The switch has no default, so this return covers a value outside the three cases.
  return "none";
}

StepResult adsCommand(ScriptRunner& r, const Args& a) {
  if (a.empty()) return StepResult::badLine("expected: " + std::string(kAdsUsage));
  AdService& ads = r.world().system<AdService>();
  const std::string& verb = a[0].text;
  std::string error;
  AdFormat f{};
  // Each branch tests the verb together with the argument count. `ads fill banner` has two tokens
  // instead of three, so it matches nothing and ends at the usage message.
  if (verb == "fill" && a.size() == 3) {
    if (!format(a[1], f, error)) return StepResult::badLine(error);
    if (a[2].text != "on" && a[2].text != "off")
      return StepResult::badLine("expected on or off, got \"" + a[2].text + "\"");
    ads.setFill(f, a[2].text == "on" ? 1.0 : 0.0);
    return StepResult::ok();
  }
  if (verb == "latency" && a.size() == 3) {
    double s = 0;
    if (!format(a[1], f, error)) return StepResult::badLine(error);
    if (!seconds(a[2], s))
      return StepResult::badLine("expected seconds, got \"" + a[2].text + "\"");
    ads.setLatency(f, s);
    return StepResult::ok();
  }
  if (verb == "reward-twice" && a.size() == 2) {
    double s = 0;
    // Zero gets through seconds() and is refused here, whereas `ads latency` accepts it.
    if (!seconds(a[1], s) || s <= 0)
      return StepResult::badLine("expected seconds above 0, got \"" + a[1].text + "\"");
    ads.rewardTwice(s);
    return StepResult::ok();
  }
  if (verb == "fail-display" && a.size() == 2) {
    if (!format(a[1], f, error)) return StepResult::badLine(error);
    ads.failNextDisplay(f);
    return StepResult::ok();
  }
  if ((verb == "watch" || verb == "close") && a.size() == 1) {
    // Both verbs share this branch because they differ only in the service call; the verb also
    // completes the failure message, and `error` brings the service's reason.
    const bool done = verb == "watch" ? ads.watchShown(error) : ads.closeShown(error);
    if (!done) return StepResult::failed("expected an ad on screen to " + verb + ", got: " + error);
    return StepResult::ok();
  }
  if (verb == "click" && a.size() == 2) {
    if (!format(a[1], f, error)) return StepResult::badLine(error);
    // Full-screen formats parse correctly but are turned away here, so clickView is only asked
    // about the view formats.
    if (engine::sdk::isFullScreen(f)) return StepResult::badLine("ads click takes banner or mrec");
    if (!ads.clickView(f, error))
      return StepResult::failed("expected a view to click, got: " + error);
    return StepResult::ok();
  }
  return StepResult::badLine("expected: " + std::string(kAdsUsage));
}

StepResult remoteCommand(ScriptRunner& r, const Args& a) {
  using Step = engine::sdk::RemoteConfigService::Step;
  auto& remote = r.world().system<engine::sdk::RemoteConfigService>();
  auto& auth = r.world().system<engine::sdk::AnonymousAuthService>();
  if (a.size() == 2 && a[0].text == "fail") {
    // The words are split over two services: signin goes to the sign-in service, the other steps
    // to remote configuration. `none` resets both, including the silence that `remote hang signin`
    // sets.
    const std::string& what = a[1].text;
    if (what == "init")
      remote.forceFailure(Step::Init, true);
    else if (what == "fetch")
      remote.forceFailure(Step::Fetch, true);
    else if (what == "connection")
      remote.forceFailure(Step::Connection, true);
    else if (what == "signin")
      auth.forceFailure(true);
    else if (what == "none")
      remote.clearFailures(), auth.forceFailure(false), auth.forceSilence(false);
    else
      return StepResult::badLine("expected: " + std::string(kRemoteUsage));
    return StepResult::ok();
  }
  if (a.size() == 2 && a[0].text == "hang") {
    if (a[1].text == "init")
      remote.forceSilentInit(true);
    else if (a[1].text == "signin")
      auth.forceSilence(true);
    else
      return StepResult::badLine("expected: " + std::string(kRemoteUsage));
    return StepResult::ok();
  }
  if (a.size() == 3 && a[0].text == "set") {
    if (a[2].text != "true" && a[2].text != "false")
      return StepResult::badLine("expected true or false, got \"" + a[2].text + "\"");
    remote.setRemoteValue(a[1].text, a[2].text == "true");
    return StepResult::ok();
  }
  if (a.size() == 1 && a[0].text == "fetch") {
    std::string error;
    // An ok here means that the fetch has started, not that it has finished; a script has to check
    // the outcome in later steps.
    if (!remote.fetchConfigs({}, {}, error))
      return StepResult::failed("expected the fetch to start, got: " + error);
    return StepResult::ok();
  }
  return StepResult::badLine("expected: " + std::string(kRemoteUsage));
}

StepResult expectAd(ScriptRunner& r, const Args& a) {
  AdFormat f{};
  std::string error;
  if (a.size() != 2) return StepResult::badLine("expected: expect ad FORMAT shown|hidden|none");
  if (!format(a[0], f, error)) return StepResult::badLine(error);
  const std::string& want = a[1].text;
  // Checking the word before the comparison makes a misspelt state a bad line instead of a failed
  // expectation.
  if (want != "shown" && want != "hidden" && want != "none")
    return StepResult::badLine("expected shown, hidden or none, got \"" + want + "\"");
  const std::string got = presenceWord(r.world().system<AdService>().presence(f));
  if (got != want) return StepResult::failed("expected " + a[0].text + " " + want + ", got " + got);
  return StepResult::passed();
}

StepResult expectAdLoads(ScriptRunner& r, const Args& a) {
  AdFormat f{};
  std::string error;
  int want = -1;
  if (a.size() != 2) return StepResult::badLine("expected: expect ad-loads FORMAT COUNT");
  if (!format(a[0], f, error)) return StepResult::badLine(error);
  const std::string& t = a[1].text;
  auto res = std::from_chars(t.data(), t.data() + t.size(), want);
  // The whole token must be a count: "3" passes, "3x" leaves the x unread, and "-1" parses but is
  // refused.
  if (res.ec != std::errc() || res.ptr != t.data() + t.size() || want < 0)
    return StepResult::badLine("expected a count, got \"" + t + "\"");
  const int got = r.world().system<AdService>().loadRequests(f);
  if (got != want)
    return StepResult::failed("expected " + std::to_string(want) + " " + a[0].text +
                              " loads, got " + std::to_string(got));
  return StepResult::passed();
}

// `expect ads-personalised true|false` and `expect remote-signed-in true|false`.
StepResult expectFlag(const Args& a, const char* what, bool got) {
  if (a.size() != 1 || (a[0].text != "true" && a[0].text != "false"))
    return StepResult::badLine(std::string("expected: expect ") + what + " true|false");
  // The token is reduced to a bool first, so "false" with `got` false compares equal and passes.
  if ((a[0].text == "true") != got)
    return StepResult::failed(std::string("expected ") + what + " " + a[0].text + ", got " +
                              (got ? "true" : "false"));
  return StepResult::passed();
}

// Without COUNT a single match is enough; with COUNT the number must be exact, so a COUNT of 0
// passes only when the log holds no such line. The line itself has to be quoted.
StepResult expectEvent(ScriptRunner& r, const Args& a) {
  if (a.empty() || a.size() > 2 || !a[0].quoted)
    return StepResult::badLine("expected: expect event \"LINE\" [COUNT]");
  // -1 means that no COUNT was given. A script cannot type it, since negative counts are refused
  // below.
  int want = -1;
  if (a.size() == 2) {
    const std::string& t = a[1].text;
    auto res = std::from_chars(t.data(), t.data() + t.size(), want);
    if (res.ec != std::errc() || res.ptr != t.data() + t.size() || want < 0)
      return StepResult::badLine("expected a count, got \"" + t + "\"");
  }
  const int got = r.world().system<engine::sdk::AnalyticsLog>().count(a[0].text);
  // With two matches logged, the expectation passes without COUNT or with 2, and fails with 1.
  if (want < 0 ? got == 0 : got != want)
    return StepResult::failed("expected event \"" + a[0].text + "\" " +
                              (want < 0 ? "at least once" : std::to_string(want) + " times") +
                              ", got " + std::to_string(got));
  return StepResult::passed();
}

// Checks the same thing as `expect event` with a COUNT of 0, but takes no count and words its
// failure differently.
StepResult expectNoEvent(ScriptRunner& r, const Args& a) {
  if (a.size() != 1 || !a[0].quoted)
    return StepResult::badLine("expected: expect no-event \"LINE\"");
  const int got = r.world().system<engine::sdk::AnalyticsLog>().count(a[0].text);
  if (got != 0)
    return StepResult::failed("expected no event \"" + a[0].text + "\", got " +
                              std::to_string(got));
  return StepResult::passed();
}

}  // namespace

void addAdsCommands(ScriptRunner& runner) {
  runner.addCommand("ads", kAdsUsage, adsCommand);
  runner.addCommand("remote", kRemoteUsage, remoteCommand);
  runner.addExpectation("ad", "ad FORMAT shown|hidden|none", expectAd);
  runner.addExpectation("ad-loads", "ad-loads FORMAT COUNT", expectAdLoads);
  // expectFlag takes a plain bool and no runner, so this lambda and the next read the current
  // value each time the expectation runs.
  runner.addExpectation(
      "ads-personalised", "ads-personalised true|false", [](ScriptRunner& r, const Args& a) {
        return expectFlag(a, "ads-personalised", r.world().system<AdService>().hasUserConsent());
      });
  runner.addExpectation(
      "remote-signed-in", "remote-signed-in true|false", [](ScriptRunner& r, const Args& a) {
        return expectFlag(a, "remote-signed-in",
                          r.world().system<engine::sdk::AnonymousAuthService>().isSignedIn());
      });
  runner.addExpectation("event", "event \"LINE\" [COUNT]", expectEvent);
  runner.addExpectation("no-event", "no-event \"LINE\"", expectNoEvent);
}

}  // namespace heist
