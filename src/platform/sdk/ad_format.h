// The ad formats and screen anchors of the ad mediation service, with their script names.
#pragma once

#include <string_view>

namespace engine::sdk {

enum class AdFormat { AppOpen, Interstitial, Rewarded, Banner, Mrec };
inline constexpr int kAdFormatCount = 5;

enum class AdAnchor { TopCenter, TopLeft, TopRight, BottomCenter, BottomLeft, BottomRight };

// "app-open", "interstitial", "rewarded", "banner", "mrec".
std::string_view formatName(AdFormat format);
bool parseFormat(std::string_view name, AdFormat& out);
inline bool isFullScreen(AdFormat f) {
  return f != AdFormat::Banner && f != AdFormat::Mrec;
}

}  // namespace engine::sdk
