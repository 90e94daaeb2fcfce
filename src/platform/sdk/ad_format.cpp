/*
 * Converts ad formats to and from their script names through one table indexed by the enum value,
 * so the table's order must match the declaration order of AdFormat.
 */
#include "platform/sdk/ad_format.h"

namespace engine::sdk {

namespace {
constexpr std::string_view kNames[kAdFormatCount] = {"app-open", "interstitial", "rewarded",
                                                     "banner", "mrec"};
}

std::string_view formatName(AdFormat format) {
  return kNames[static_cast<int>(format)];
}

bool parseFormat(std::string_view name, AdFormat& out) {
  for (int i = 0; i < kAdFormatCount; ++i) {
    if (kNames[i] == name) {
      out = static_cast<AdFormat>(i);
      return true;
    }
  }
  return false;
}

}  // namespace engine::sdk
