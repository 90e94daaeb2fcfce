// The settings of the ad mediation, analytics and remote configuration services: keys, unit
// identifiers, the simulated service's fill rates and latencies, file names and sources.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Settings;
}

namespace engine::sdk {

void declareSdkSettings(Settings& settings);

// The setting's value, or `fallback` when the program never declared it (bare test worlds).
std::string settingString(const Settings& settings, std::string_view name,
                          std::string_view fallback);
double settingNumber(const Settings& settings, std::string_view name, double fallback);

}  // namespace engine::sdk
