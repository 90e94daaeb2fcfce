/*
 * Declares the ad, analytics and remote configuration settings with their defaults, help texts and
 * permitted ranges, and offers two readers that tolerate a missing declaration. Settings that
 * exist once per ad format are generated from a table, the rest are written out. The services read
 * them by name, so a renamed setting does not fail to compile: the readers here quietly return the
 * caller's fallback instead.
 */
#include "platform/sdk/sdk_settings.h"

#include <string>

#include "platform/engine/settings.h"

namespace engine::sdk {

namespace {

// One row per ad format. The numbers are kept as text because declare takes its defaults in that
// form.
struct FormatDefaults {
  const char* name;
  const char* unitId;
  const char* latency;
};

// Latencies are seconds of real time from a load request to its result.
constexpr FormatDefaults kFormats[] = {
    {"app-open", "heist-app-open", "0.5"}, {"interstitial", "heist-interstitial", "0.5"},
    {"rewarded", "heist-rewarded", "0.5"}, {"banner", "heist-banner", "0.3"},
    {"mrec", "heist-mrec", "0.3"},
};

}  // namespace

void declareSdkSettings(Settings& s) {
  s.declare("ads.sdk-key", "heist-local-sdk-key",
            "the ad mediation SDK key; the service does not start without one");
  for (const FormatDefaults& f : kFormats) {
    // The format name becomes the last part of three keys: "banner" gives ads.unit.banner,
    // ads.fill.banner and ads.latency.banner. A new row in the table therefore brings its settings
    // along.
    const std::string n = f.name;
    s.declare("ads.unit." + n, f.unitId, "the mediation ad unit identifier of the " + n + " ads");
    // The default of 1 gives every load an ad; 0.25 would fill about one in four.
    s.declare("ads.fill." + n, "1",
              "share of " + n + " loads that get an ad (0..1), drawn from the seeded generator",
              SettingRange::number(0, 1));
    s.declare("ads.latency." + n, f.latency, "seconds a " + n + " load takes to answer",
              SettingRange::number(0, 600));
  }
  // The second network's units: kept beside the mediation units, nothing shows them.
  s.declare("ads.admob.open-app", "admob-test-interstitial", "AdMob app-open unit (unused)");
  s.declare("ads.admob.interstitial", "admob-test-interstitial",
            "AdMob interstitial unit (unused)");
  s.declare("ads.admob.rewarded", "admob-test-rewarded", "AdMob rewarded unit (unused)");
  s.declare("ads.admob.banner", "admob-test-banner", "AdMob banner unit (unused)");
  s.declare("ads.admob.mrec", "admob-test-banner", "AdMob MREC unit (unused)");
  s.declare("ads.init-seconds", "0.1", "seconds the ad service takes to initialise",
            SettingRange::number(0, 600));
  s.declare("ads.close-seconds", "3",
            "seconds an interstitial or app-open ad runs before its close control appears",
            SettingRange::number(0, 600));
  s.declare("ads.rewarded-seconds", "5", "length of a rewarded ad; it pays when watched to the end",
            SettingRange::number(0, 600));

  s.declare("analytics.log-file", "analytics.log",
            "the file in the data folder that records every analytics call, one line each",
            SettingRange::fileName());
  // The permitted words stand both in the help text and in the range, so a new one has to be added
  // to both.
  s.declare("analytics.firebase-dependencies", "available",
            "the result of the analytics dependency check: available, missing, disabled, "
            "updating or other",
            SettingRange::oneOf({"available", "missing", "disabled", "updating", "other"}));

  // Empty is a meaningful value here, not a missing one: the remote configuration service then
  // skips files and network and parses its built-in text.
  s.declare("remote.source", "",
            "the remote configuration: a JSON file path, an http://127.0.0.1:PORT/PATH address "
            "on this machine, or empty for the built-in configuration that `remote set` fills");
  s.declare("remote.cache-file", "remote_config_cache.json",
            "the last good remote configuration, in the data folder", SettingRange::fileName());
  s.declare("remote.anonymous-id-file", "anonymous_id",
            "the anonymous sign-in id, in the data folder", SettingRange::fileName());
  // The upper bound also limits shutdown, because the remote configuration service waits in its
  // destructor for requests still running. The lower bound keeps zero out, which would leave a
  // request no time at all.
  s.declare("remote.timeout-seconds", "2", "time-out of a remote configuration request",
            SettingRange::number(0.01, 60));
  s.declare("remote.start-timeout-seconds", "10",
            "seconds of real time the remote start-up waits for the services to initialise and "
            "for the anonymous sign-in; past it the start-up ends and the ad switch stays as it "
            "was",
            SettingRange::number(0, 600));
}

// The fallback covers an undeclared name only. A declared setting that is empty comes back empty,
// which "remote.source" relies on.
std::string settingString(const Settings& settings, std::string_view name,
                          std::string_view fallback) {
  if (!settings.isDeclared(name)) return std::string(fallback);
  return settings.getString(name);
}

// Here the fallback also covers a declared value that tryGetNumber cannot deliver. The reason is
// dropped, so the caller cannot tell this from an undeclared name.
double settingNumber(const Settings& settings, std::string_view name, double fallback) {
  if (!settings.isDeclared(name)) return fallback;
  double out = fallback;
  std::string error;
  return settings.tryGetNumber(name, out, error) ? out : fallback;
}

}  // namespace engine::sdk
