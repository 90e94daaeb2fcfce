// The ad mediation service: initialisation with a key, loading by unit id with a latency and
// a fill rate (settings, drawn from a generator seeded by the world's seed), readiness and
// showing of full-screen ads (app-open, interstitial, rewarded), banners and medium
// rectangles at six anchors, and the per-format callbacks, all delivered on the main thread
// on a later frame. Full-screen ads are overlays with a close control: interstitials and
// app-open ads after a short countdown, rewarded ads at once (closing early pays nothing;
// watching to the end pays). overlays() says what to draw; clicks come from the input.
// While a full-screen ad shows, the world is suspended: game time stops and the game sees no
// input, as on a phone where the ad takes the screen.
// Without the player's consent (the default) every ad loaded is a non-personalised one.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/sdk/ad_format.h"
#include "platform/sdk/signal.h"

namespace engine::sdk {

// Every callback carries the ad unit id.
struct AdCallbacks {
  Signal<const std::string&> loaded, loadFailed, displayed, clicked, hidden, displayFailed,
      revenuePaid, rewardReceived, expanded, collapsed;
};

// Pixels, origin at the bottom left (as the input reports pointers).
struct AdRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

struct AdOverlay {
  AdFormat format = AdFormat::Interstitial;
  std::string unitId;
  AdRect rect;
  bool fullScreen = false;
  bool closeVisible = false;
  AdRect close;               // full-screen only
  int secondsLeft = 0;        // until the close control (or, for a rewarded ad, the reward)
  bool personalised = false;  // loaded while the player's consent was given
};

class AdService : public WorldSystem {
 public:
  enum class Presence { Shown, Hidden, None };

  explicit AdService(World& world);

  // Start-up. Without a key the service never initialises (logged once).
  void setSdkKey(std::string key) { sdkKey_ = std::move(key); }
  Signal<> initialized;
  void initialize();
  bool isInitialized() const { return initialized_; }
  // The player's consent to personalised ads; it applies to every load from now on.
  void setHasUserConsent(bool consent) { hasUserConsent_ = consent; }
  bool hasUserConsent() const { return hasUserConsent_; }

  AdCallbacks& callbacks(AdFormat format) { return callbacks_[static_cast<int>(format)]; }

  // Full-screen formats. A load answers `loaded` or `loadFailed` after the latency.
  void load(AdFormat format, const std::string& unitId);
  bool isReady(AdFormat format, const std::string& unitId) const;
  // Shows a ready ad (`displayed`); anything else answers `displayFailed`.
  void show(AdFormat format, const std::string& unitId);

  // Banners and medium rectangles. Creating one places it at an anchor and loads it;
  // loading one not yet created creates it hidden at the bottom centre;
  // creating it again only moves it.
  void createView(AdFormat format, const std::string& unitId, AdAnchor anchor);
  void showView(AdFormat format, const std::string& unitId);
  void hideView(AdFormat format, const std::string& unitId);
  void destroyView(AdFormat format, const std::string& unitId);
  void loadView(AdFormat format, const std::string& unitId);
  void setViewExtraParameter(AdFormat format, const std::string& unitId, const std::string& key,
                             const std::string& value);
  std::string viewExtraParameter(AdFormat format, const std::string& unitId,
                                 const std::string& key) const;

  // Forced outcomes (the automation runner and tests). They replace the settings.
  void setFill(AdFormat format, double fill) { fill_[static_cast<int>(format)] = fill; }
  void setLatency(AdFormat format, double seconds) { latency_[static_cast<int>(format)] = seconds; }
  // The shown rewarded ad is watched to the end (it pays) and closed.
  bool watchShown(std::string& why);
  // The shown ad is closed at once; a rewarded ad not yet watched to the end pays nothing.
  bool closeShown(std::string& why);
  // The next reward is reported twice, `seconds` apart.
  void rewardTwice(double seconds) { rewardTwiceSeconds_ = seconds; }
  // The next show of this format fails to display.
  void failNextDisplay(AdFormat format) { failDisplay_[static_cast<int>(format)] = true; }
  // A click on the shown banner or MREC: clicked, expanded, then collapsed.
  bool clickView(AdFormat format, std::string& why);

  // What is on screen.
  Presence presence(AdFormat format) const;
  std::optional<AdFormat> shownFullScreen() const;
  std::vector<AdOverlay> overlays(Vec2 screen) const;
  // The same into a list the caller keeps: drawn every frame, it allocates only when more
  // ads show than ever before (or a unit id grows).
  void overlays(Vec2 screen, std::vector<AdOverlay>& out) const;
  int loadRequests(AdFormat format) const { return loadRequests_[static_cast<int>(format)]; }

  void lateStep(float dt, float unscaledDt) override;

 private:
  using Key = std::pair<int, std::string>;
  std::vector<AdOverlay> pressed_;  // the overlays a press is tested against, kept
  enum class SlotState { Idle, Loading, Ready };
  struct View {
    AdAnchor anchor = AdAnchor::BottomCenter;
    bool visible = false;
    bool loaded = false;
    bool loading = false;
    std::uint64_t generation = 0;  // a destroyed view ignores the answer of its old load
    bool personalised = false;
    std::map<std::string, std::string> params;
  };
  struct Shown {
    AdFormat format;
    std::string unitId;
    double elapsed = 0;
    bool paid = false;
    bool personalised = false;
  };

  void post(std::function<void()> fn, double delay = 0);
  void emit(Signal<const std::string&> AdCallbacks::*which, AdFormat format,
            const std::string& unitId, double delay = 0);
  double fill(AdFormat format) const;
  double latency(AdFormat format) const;
  bool draw(double probability);
  void startViewLoad(AdFormat format, const std::string& unitId, View& view);
  void payReward();
  void handlePointer();
  AdRect viewRect(AdFormat format, const View& view, Vec2 screen) const;
  // A full-screen ad's close control: 8 % of the short side, and 48 dp or more where the
  // screen's density is known (a finger's size on a phone).
  AdRect closeRect(Vec2 screen) const;

  World& world_;
  std::string sdkKey_;
  bool initialized_ = false;
  bool initializing_ = false;
  AdCallbacks callbacks_[kAdFormatCount];
  std::map<Key, SlotState> slots_;
  std::map<Key, bool> slotPersonalised_;  // the consent in force when the slot's ad loaded
  bool hasUserConsent_ = false;
  std::map<Key, View> views_;
  std::optional<Shown> shown_;
  bool everShown_[kAdFormatCount] = {};
  std::optional<double> fill_[kAdFormatCount];
  std::optional<double> latency_[kAdFormatCount];
  bool failDisplay_[kAdFormatCount] = {};
  int loadRequests_[kAdFormatCount] = {};
  double rewardTwiceSeconds_ = 0;
  double lastRewardDue_ = 0;
  std::uint64_t nextGeneration_ = 0;
  Random random_;
  bool seeded_ = false;
};

}  // namespace engine::sdk
