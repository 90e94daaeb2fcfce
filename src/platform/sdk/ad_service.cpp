/*
 * Simulates an ad service inside the game: whether a load is filled is a random draw, and its
 * answer comes after a set latency. Full-screen ads live in slots that go from Idle to Loading to
 * Ready and back to Idle when shown, with at most one on screen in shown_; banners and medium
 * rectangles are views that stay until destroyed. Callbacks are fired from functions posted to the
 * main thread queue, not from inside the call that caused them. Each late step advances the shown
 * ad, pays its reward when due and then handles presses.
 */
#include "platform/sdk/ad_service.h"

#include <algorithm>
#include <cmath>

#include "platform/sdk/main_thread_queue.h"
#include "platform/sdk/sdk_settings.h"

namespace engine::sdk {

namespace {

constexpr std::uint64_t kSeedSalt = 0xad5e1f00d1ull;

// Joins a prefix and the format's script name into a settings key, such as "ads.fill." and
// "banner" into "ads.fill.banner".
std::string settingFor(const char* prefix, AdFormat f) {
  return std::string(prefix) + std::string(formatName(f));
}

}  // namespace

AdService::AdService(World& world) : world_(world) {}

void AdService::post(std::function<void()> fn, double delay) {
  world_.system<MainThreadQueue>().post(std::move(fn), delay, "ads");
}

// The signal is passed as a pointer to member and looked up for the format only when the posted
// function runs. The unit id is captured by value, because the caller's string may be gone by
// then: closeShown resets shown_ right after passing its id.
void AdService::emit(Signal<const std::string&> AdCallbacks::*which, AdFormat format,
                     const std::string& unitId, double delay) {
  post([this, which, format, unitId] { (callbacks(format).*which).fire(unitId); }, delay);
}

// An override in fill_ wins over the setting, even when it is 0, because the optional is tested
// for presence and not for its value. With neither, the probability is 1.
double AdService::fill(AdFormat f) const {
  if (auto& o = fill_[static_cast<int>(f)]) return *o;
  return settingNumber(world_.settings(), settingFor("ads.fill.", f), 1.0);
}

double AdService::latency(AdFormat f) const {
  if (auto& o = latency_[static_cast<int>(f)]) return std::max(0.0, *o);
  return std::max(0.0, settingNumber(world_.settings(), settingFor("ads.latency.", f), 0.5));
}

// Loads of all formats draw from this one sequence, so the order in which their answers arrive
// decides which load gets which number.
bool AdService::draw(double probability) {
  // Seeded on first use, so a seed set at start-up makes every fill decision repeatable
  // without disturbing the game's own sequence.
  if (!seeded_) {
    random_.seed(world_.random().seedValue() ^ kSeedSalt);
    seeded_ = true;
  }
  return random_.chance(probability);
}

void AdService::initialize() {
  // A call during start-up needs no callback of its own, since the pending completion fires the
  // shared signal.
  if (initializing_) return;
  if (initialized_) {  // a later start-up hears the completion again
    post([this] { initialized.fire(); });
    return;
  }
  // Neither flag is set on this path, so a later call can still start the service once a key is
  // there.
  if (sdkKey_.empty()) {
    world_.log().once("ads:no-key", "ads", "no SDK key is set; the ad service does not start");
    return;
  }
  initializing_ = true;
  const double delay = settingNumber(world_.settings(), "ads.init-seconds", 0.1);
  post(
      [this] {
        initializing_ = false;
        initialized_ = true;
        initialized.fire();
      },
      delay);
}

// ---- full-screen ads ----------------------------------------------------------------------

void AdService::load(AdFormat format, const std::string& unitId) {
  if (!isFullScreen(format)) return loadView(format, unitId);
  ++loadRequests_[static_cast<int>(format)];
  // A full-screen load is refused at once before start-up has finished, while a view's load checks
  // this only when its answer is due.
  if (!initialized_ || unitId.empty()) {
    emit(&AdCallbacks::loadFailed, format, unitId);
    return;
  }
  SlotState& slot = slots_[{static_cast<int>(format), unitId}];
  if (slot != SlotState::Idle) return;  // one load at a time; a ready ad stays ready
  slot = SlotState::Loading;
  // Consent is noted when the load is requested; a change before the ad is shown does not alter
  // this ad.
  slotPersonalised_[{static_cast<int>(format), unitId}] = hasUserConsent_;
  post(
      [this, format, unitId] {
        SlotState& s = slots_[{static_cast<int>(format), unitId}];
        if (s != SlotState::Loading) return;
        const bool filled = draw(fill(format));
        // The slot takes its new state before the signal fires, so a listener can show the ad, or
        // ask for another load after a failure, from inside the callback.
        s = filled ? SlotState::Ready : SlotState::Idle;
        (filled ? callbacks(format).loaded : callbacks(format).loadFailed).fire(unitId);
      },
      latency(format));
}

bool AdService::isReady(AdFormat format, const std::string& unitId) const {
  auto it = slots_.find({static_cast<int>(format), unitId});
  return it != slots_.end() && it->second == SlotState::Ready;
}

void AdService::show(AdFormat format, const std::string& unitId) {
  if (!isFullScreen(format)) return showView(format, unitId);
  const int i = static_cast<int>(format);
  auto it = slots_.find({i, unitId});
  // An ad refused because another is on screen keeps its Ready state and can be shown later.
  if (it == slots_.end() || it->second != SlotState::Ready || shown_) {
    emit(&AdCallbacks::displayFailed, format, unitId);
    return;
  }
  it->second = SlotState::Idle;  // a shown ad is used up
  // A forced failure works once and comes after the slot was emptied, so it uses up the ad and a
  // new load is needed.
  if (failDisplay_[i]) {
    failDisplay_[i] = false;
    emit(&AdCallbacks::displayFailed, format, unitId);
    return;
  }
  shown_ = Shown{format, unitId};
  world_.setSuspended(true);  // the ad takes the screen: the game pauses until it closes
  shown_->personalised = slotPersonalised_[{i, unitId}];
  everShown_[i] = true;
  emit(&AdCallbacks::displayed, format, unitId);
  emit(&AdCallbacks::revenuePaid, format, unitId);
}

// Pays at most once per shown ad: lateStep calls this on every step after the required time, and
// the paid flag stops the repeats.
void AdService::payReward() {
  if (!shown_ || shown_->paid) return;
  shown_->paid = true;
  const std::string unit = shown_->unitId;
  emit(&AdCallbacks::rewardReceived, AdFormat::Rewarded, unit);
  lastRewardDue_ = world_.time().unscaledTime;
  // Sends the same reward a second time after the given seconds, for one ad only. lastRewardDue_
  // moves along with it so that closeShown can wait for the later one.
  if (rewardTwiceSeconds_ > 0) {
    emit(&AdCallbacks::rewardReceived, AdFormat::Rewarded, unit, rewardTwiceSeconds_);
    lastRewardDue_ += rewardTwiceSeconds_;
    rewardTwiceSeconds_ = 0;
  }
}

bool AdService::watchShown(std::string& why) {
  if (!shown_ || shown_->format != AdFormat::Rewarded) {
    why = "no rewarded ad is on screen";
    return false;
  }
  // The reward must be posted before closing, because closeShown clears shown_ and takes its delay
  // from lastRewardDue_.
  payReward();
  return closeShown(why);
}

bool AdService::closeShown(std::string& why) {
  if (!shown_) {
    why = "no full-screen ad is on screen";
    return false;
  }
  // The hidden callback follows every reward still on its way.
  const double delay = std::max(0.0, lastRewardDue_ - world_.time().unscaledTime);
  emit(&AdCallbacks::hidden, shown_->format, shown_->unitId, delay);
  shown_.reset();
  world_.setSuspended(false);
  return true;
}

// ---- banners and medium rectangles --------------------------------------------------------

void AdService::startViewLoad(AdFormat format, const std::string& unitId, View& view) {
  ++loadRequests_[static_cast<int>(format)];
  view.loading = true;
  view.personalised = hasUserConsent_;
  // The number ties an answer to the load that asked for it. If a view with generation 7 is
  // destroyed and created again as 8, the old answer finds 8 under the same key and is dropped.
  view.generation = ++nextGeneration_;
  const std::uint64_t generation = view.generation;
  post(
      [this, format, unitId, generation] {
        auto it = views_.find({static_cast<int>(format), unitId});
        if (it == views_.end() || it->second.generation != generation) return;
        View& v = it->second;
        v.loading = false;
        // Start-up is checked when the answer is due, so a view may be created early: with the
        // default times, start-up ends after 0.1 s and the answer comes after 0.5 s.
        if (!initialized_ || !draw(fill(format))) {
          callbacks(format).loadFailed.fire(unitId);
          return;
        }
        v.loaded = true;
        callbacks(format).loaded.fire(unitId);
        if (v.visible) callbacks(format).revenuePaid.fire(unitId);
      },
      latency(format));
}

void AdService::createView(AdFormat format, const std::string& unitId, AdAnchor anchor) {
  if (isFullScreen(format)) return;
  auto [it, created] = views_.try_emplace({static_cast<int>(format), unitId});
  it->second.anchor = anchor;
  // Creating a view that already exists only moves its anchor; it starts no new load.
  if (created) startViewLoad(format, unitId, it->second);
}

void AdService::showView(AdFormat format, const std::string& unitId) {
  auto it = views_.find({static_cast<int>(format), unitId});
  if (it == views_.end() || it->second.visible) return;
  it->second.visible = true;
  // A view shown before its ad has arrived reports revenue from the load's callback instead.
  if (it->second.loaded) emit(&AdCallbacks::revenuePaid, format, unitId);
}

void AdService::hideView(AdFormat format, const std::string& unitId) {
  auto it = views_.find({static_cast<int>(format), unitId});
  if (it != views_.end()) it->second.visible = false;
}

void AdService::destroyView(AdFormat format, const std::string& unitId) {
  views_.erase({static_cast<int>(format), unitId});
}

void AdService::loadView(AdFormat format, const std::string& unitId) {
  if (isFullScreen(format)) return load(format, unitId);
  // A view loaded before it is created waits hidden at the bottom centre.
  auto [it, created] = views_.try_emplace({static_cast<int>(format), unitId});
  (void)created;
  // A reload leaves the loaded flag set, so an ad already on screen stays there while the next one
  // is fetched.
  if (!it->second.loading) startViewLoad(format, unitId, it->second);
}

void AdService::setViewExtraParameter(AdFormat format, const std::string& unitId,
                                      const std::string& key, const std::string& value) {
  auto it = views_.find({static_cast<int>(format), unitId});
  if (it != views_.end()) it->second.params[key] = value;
}

std::string AdService::viewExtraParameter(AdFormat format, const std::string& unitId,
                                          const std::string& key) const {
  auto it = views_.find({static_cast<int>(format), unitId});
  if (it == views_.end()) return {};
  auto p = it->second.params.find(key);
  return p == it->second.params.end() ? std::string() : p->second;
}

bool AdService::clickView(AdFormat format, std::string& why) {
  // Only the first view of the format that is visible and loaded gets the click, in the map's key
  // order.
  for (auto& [key, view] : views_) {
    if (key.first != static_cast<int>(format) || !view.visible || !view.loaded) continue;
    emit(&AdCallbacks::clicked, format, key.second);
    emit(&AdCallbacks::expanded, format, key.second);
    emit(&AdCallbacks::collapsed, format, key.second);
    return true;
  }
  why = std::string("no ") + std::string(formatName(format)) + " is on screen";
  return false;
}

// ---- what is on screen --------------------------------------------------------------------

AdService::Presence AdService::presence(AdFormat format) const {
  const int i = static_cast<int>(format);
  if (isFullScreen(format)) {
    if (shown_ && shown_->format == format) return Presence::Shown;
    // For a full-screen format, Hidden means that one was shown earlier in this service's life and
    // none is on screen now.
    return everShown_[i] ? Presence::Hidden : Presence::None;
  }
  Presence best = Presence::None;
  for (auto& [key, view] : views_) {
    if (key.first != i) continue;
    if (view.visible) return Presence::Shown;
    best = Presence::Hidden;
  }
  return best;
}

std::optional<AdFormat> AdService::shownFullScreen() const {
  if (!shown_) return std::nullopt;
  return shown_->format;
}

// The side is the largest of 24 pixels, 8% of the shorter screen edge and 48 units at 160 to the
// inch. At 1080 x 1920 and 320 dpi that is max(24, 86.4, 96) = 96, with a margin of 24, so the
// rectangle starts at (960, 1800), near the top right since y grows upwards.
AdRect AdService::closeRect(Vec2 screen) const {
  const float finger = 48 * world_.input().screenDpi() / 160;
  const float side = std::max({24.0f, 0.08f * std::min(screen.x, screen.y), finger});
  const float margin = side * 0.25f;
  return AdRect{screen.x - side - margin, screen.y - side - margin, side, side};
}

AdRect AdService::viewRect(AdFormat format, const View& view, Vec2 screen) const {
  // Sizes grow with the shorter edge but never shrink below their base: at 1080 pixels the scale
  // is 2.25, so a banner is 720 x 112.5 and starts at x = 180 when centred.
  const float scale = std::max(1.0f, std::min(screen.x, screen.y) / 480.0f);
  float w = (format == AdFormat::Mrec ? 300.0f : 320.0f) * scale;
  const float h = (format == AdFormat::Mrec ? 250.0f : 50.0f) * scale;
  auto adaptive = view.params.find("adaptive_banner");
  if (format == AdFormat::Banner && adaptive != view.params.end() && adaptive->second == "true")
    w = screen.x;
  float x = (screen.x - w) / 2, y = 0;
  switch (view.anchor) {
    case AdAnchor::TopCenter:
      y = screen.y - h;
      break;
    case AdAnchor::TopLeft:
      x = 0, y = screen.y - h;
      break;
    case AdAnchor::TopRight:
      x = screen.x - w, y = screen.y - h;
      break;
    case AdAnchor::BottomCenter:
      break;
    case AdAnchor::BottomLeft:
      x = 0;
      break;
    case AdAnchor::BottomRight:
      x = screen.x - w;
      break;
  }
  return AdRect{x, y, w, h};
}

std::vector<AdOverlay> AdService::overlays(Vec2 screen) const {
  std::vector<AdOverlay> out;
  overlays(screen, out);
  return out;
}

void AdService::overlays(Vec2 screen, std::vector<AdOverlay>& out) const {
  size_t n = 0;
  // Each entry is overwritten in place, so its unit id keeps its storage from frame to frame.
  auto next = [&]() -> AdOverlay& {
    // The fields reset below are those the view loop does not write; without this, an entry that
    // held a full-screen ad last frame would keep its close button.
    if (n == out.size()) out.emplace_back();
    AdOverlay& o = out[n++];
    o.fullScreen = false;
    o.closeVisible = false;
    o.close = AdRect{};
    o.secondsLeft = 0;
    return o;
  };
  for (auto& [key, view] : views_) {
    if (!view.visible || !view.loaded) continue;
    AdOverlay& o = next();
    o.format = static_cast<AdFormat>(key.first);
    o.unitId = key.second;
    o.rect = viewRect(o.format, view, screen);
    o.personalised = view.personalised;
  }
  if (shown_) {  // drawn last: it covers the banners
    AdOverlay& o = next();
    o.format = shown_->format;
    o.unitId = shown_->unitId;
    o.rect = AdRect{0, 0, screen.x, screen.y};
    o.fullScreen = true;
    o.personalised = shown_->personalised;
    o.close = closeRect(screen);
    const bool rewarded = shown_->format == AdFormat::Rewarded;
    const double length =
        settingNumber(world_.settings(), rewarded ? "ads.rewarded-seconds" : "ads.close-seconds",
                      rewarded ? 5.0 : 3.0);
    // Rounded up, so 3.2 s into a 5 s ad shows 2. A rewarded ad can be closed from the start, but
    // closing it before its time pays nothing.
    o.secondsLeft = std::max(0, static_cast<int>(std::ceil(length - shown_->elapsed)));
    o.closeVisible = rewarded || shown_->elapsed >= length;
  }
  // Drops entries left over from a call that had more ads to list.
  out.resize(n);
}

void AdService::handlePointer() {
  const Input& in = world_.input();
  const std::optional<Vec2> press = in.pressBeganUnblocked();  // the game's input is held
  if (!press) return;
  std::string why;
  overlays(in.screenSize(), pressed_);
  // The full-screen entry is last in the list, so it needs a pass of its own before the views;
  // otherwise a banner beneath it would take the press.
  for (const AdOverlay& o : pressed_) {
    if (o.fullScreen) {
      if (o.closeVisible && o.close.contains(*press))
        closeShown(why);
      else if (o.rect.contains(*press))
        emit(&AdCallbacks::clicked, o.format, o.unitId);
      return;  // a full-screen ad takes every press
    }
  }
  for (const AdOverlay& o : pressed_)
    if (o.rect.contains(*press)) {
      clickView(o.format, why);
      return;
    }
}

void AdService::lateStep(float /*dt*/, float unscaledDt) {
  if (shown_) {
    // Counted in unscaled time, because show suspends the world while the ad is up.
    shown_->elapsed += unscaledDt;
    if (shown_->format == AdFormat::Rewarded &&
        shown_->elapsed >= settingNumber(world_.settings(), "ads.rewarded-seconds", 5.0))
      payReward();
  }
  // Runs after the reward check, so a press that closes the ad on the very step its time is
  // reached still earns the reward.
  if (shown_ || !views_.empty()) handlePointer();
}

}  // namespace engine::sdk
