#include "guards/stealth_hud.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <typeindex>

#include "guards/guard_senses.h"
#include "guards/player_visibility.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace heist {

namespace {

// Colours a phone's screen shows in sunlight: pale gold while it wonders, orange while it
// searches, red once it has seen the player; each with a dark shadow under the words.
constexpr engine::Color kWondering{1.0f, 0.86f, 0.35f, 1};
constexpr engine::Color kSearching{1.0f, 0.55f, 0.12f, 1};
constexpr engine::Color kAlert{0.95f, 0.15f, 0.12f, 1};
constexpr engine::Color kShadow{0, 0, 0, 0.85f};
constexpr engine::Color kBarBack{0, 0, 0, 0.55f};

// Edges: 0 left, 1 right, 2 bottom, 3 top.
constexpr const char* kArrowPictures[4] = {"stealth arrow left", "stealth arrow right",
                                           "stealth arrow down", "stealth arrow up"};

engine::RectTransform* rectOf(engine::GameObject* o, engine::Vec2 size) {
  auto* r = o->addComponent<engine::RectTransform>();
  r->anchorMin = r->anchorMax = {0, 0};
  r->sizeDelta = size;
  return r;
}

engine::Color stateColour(SenseState s) {
  return s == SenseState::Alert ? kAlert : s == SenseState::Searching ? kSearching : kWondering;
}

}  // namespace

const char* StealthHud::stepSound(SenseState s) {
  switch (s) {
    case SenseState::Suspicious:
      return "stealth wonder";
    case SenseState::Searching:
      return "stealth search";
    case SenseState::Alert:
      return "stealth alert";
    case SenseState::Unaware:
      break;
  }
  return nullptr;
}

void StealthHud::Start() {
  canvas_ = engine::rootCanvasOf(gameObject());
  if (engine::GameObject* p = world().findWithTag("Player"))
    visibility_ = p->getComponent<PlayerVisibility>();
  build();
}

void StealthHud::build() {
  engine::GameObject& self = gameObject();
  auto* own = self.getComponent<engine::RectTransform>();
  if (!own) own = self.addComponent<engine::RectTransform>();
  // Over the whole display: the marks are placed in its reference pixels from the bottom left.
  own->anchorMin = {0, 0};
  own->anchorMax = {1, 1};
  own->sizeDelta = {0, 0};
  own->setAnchoredPosition({0, 0});

  buildMeter();
  built_ = true;
}

void StealthHud::addMarks() {
  engine::GameObject& self = gameObject();
  world().forEachObjectOfType<GuardSenses>(true, [&](GuardSenses& g) {
    for (const Mark& known : marks_)
      if (known.guard.get() == &g) return;
    // Made active and blank, so they wake and start before the frame after next hides
    // them: showing one later then queues nothing anew (and allocates nothing).
    Mark m;
    m.guard = &g;
    engine::GameObject* root = world().createObject("Mark " + g.gameObject().name(), &self);
    rectOf(root, {90, 120});
    engine::GameObject* back = world().createObject("BarBack", root);
    auto* backRect = rectOf(back, {84, 16});
    backRect->anchorMin = backRect->anchorMax = {0.5f, 0};
    backRect->setAnchoredPosition({0, 8});
    m.barBack = back->addComponent<engine::Image>();
    m.barBack->color = engine::Color::clear();
    m.barBack->raycastTarget = false;
    engine::GameObject* bar = world().createObject("Bar", root);
    auto* barRect = rectOf(bar, {78, 10});
    barRect->anchorMin = barRect->anchorMax = {0.5f, 0};
    barRect->setAnchoredPosition({0, 8});
    m.bar = bar->addComponent<engine::Image>();
    m.bar->type = engine::ImageType::Filled;
    m.bar->raycastTarget = false;
    engine::GameObject* sign = world().createObject("Sign", root);
    auto* signRect = rectOf(sign, {90, 96});
    signRect->anchorMin = signRect->anchorMax = {0.5f, 1};
    signRect->setAnchoredPosition({0, -48});
    m.sign = sign->addComponent<engine::Text>();
    m.sign->text = "";
    m.sign->fontSize = 76;
    m.sign->alignment = engine::TextAnchor::MiddleCenter;
    m.sign->shadow = kShadow;
    engine::GameObject* arrow = world().createObject("Arrow " + g.gameObject().name(), &self);
    rectOf(arrow, {72, 72});
    m.arrowImage = arrow->addComponent<engine::Image>();
    m.arrowImage->raycastTarget = false;
    m.arrowImage->color = engine::Color::clear();
    m.arrowImage->sprite.reserve(32);  // the arrows' names change without allocating
    m.root = root;
    m.arrow = arrow;
    marks_.push_back(m);
  });
}

void StealthHud::buildMeter() {
  engine::GameObject& self = gameObject();
  // The light meter: an eye, a bar from dark to bright, and what it means, bottom middle.
  engine::GameObject* box = world().createObject("Light meter", &self);
  auto* boxRect = rectOf(box, {340, 64});
  boxRect->anchorMin = boxRect->anchorMax = {0.5f, 0};
  boxRect->setAnchoredPosition({0, 60});
  auto* back = box->addComponent<engine::Image>();
  back->color = {0.05f, 0.06f, 0.1f, 0.7f};
  back->raycastTarget = false;
  engine::GameObject* eye = world().createObject("Eye", box);
  auto* eyeRect = rectOf(eye, {52, 52});
  eyeRect->anchorMin = eyeRect->anchorMax = {0, 0.5f};
  eyeRect->setAnchoredPosition({34, 0});
  auto* eyeImage = eye->addComponent<engine::Image>();
  eyeImage->sprite = "stealth eye";
  eyeImage->raycastTarget = false;
  engine::GameObject* fill = world().createObject("Fill", box);
  auto* fillRect = rectOf(fill, {180, 22});
  fillRect->anchorMin = fillRect->anchorMax = {0, 0.5f};
  fillRect->setAnchoredPosition({160, 0});
  meterFill_ = fill->addComponent<engine::Image>();
  meterFill_->type = engine::ImageType::Filled;
  meterFill_->raycastTarget = false;
  engine::GameObject* label = world().createObject("Label", box);
  auto* labelRect = rectOf(label, {80, 60});
  labelRect->anchorMin = labelRect->anchorMax = {1, 0.5f};
  labelRect->setAnchoredPosition({-44, 0});
  meterLabel_ = label->addComponent<engine::Text>();
  meterLabel_->fontSize = 34;
  meterLabel_->alignment = engine::TextAnchor::MiddleCenter;
  meterLabel_->shadow = kShadow;
  meter = box;

  for (int i = 0; i < 3; ++i) {
    auto* s = self.addComponent<engine::AudioSource>();
    s->playOnAwake = false;
    s->clip = stepSound(static_cast<SenseState>(i + 1));
    steps_[i] = s;
  }
}

engine::Camera* StealthHud::camera() {
  if (engine::Camera* c = camera_.get(); c && c->isActiveAndEnabled()) return c;
  // The player's own view (the head's camera); the first drawing camera otherwise.
  if (engine::GameObject* p = world().findWithTag("Player"))
    camera_ = p->getComponentInChildren<engine::Camera>();
  if (!camera_)
    camera_ = world().findObjectOfType<engine::Camera>(
        false, [](const engine::Camera& c) { return c.enabled(); });
  return camera_.get();
}

void StealthHud::place(Mark& m, engine::Camera* cam, engine::Vec2 screen, float scale) {
  if (m.fresh) {
    m.fresh = false;  // its first frame: it starts; from the next it shows what it must
    return;
  }
  GuardSenses* g = m.guard.get();
  const bool live = g && g->gameObject().activeInHierarchy();
  const SenseState s = live ? g->state : SenseState::Unaware;
  if (live && static_cast<int>(s) > static_cast<int>(m.last)) {
    // A step up: its own rising sound.
    if (engine::AudioSource* a = steps_[static_cast<int>(s) - 1].get()) a->play();
  }
  m.last = s;
  const float aware = live ? g->awareness : 0;
  const bool shown = live && (s != SenseState::Unaware || aware >= awareFrom);
  engine::Vec3 p{};
  bool onScreen = false;
  if (shown && cam) {
    p = cam->worldToScreenPoint(g->transform().position() + engine::Vec3{0, markHeight, 0}, screen);
    onScreen = p.z > 0 && p.x >= 0 && p.y >= 0 && p.x <= screen.x && p.y <= screen.y;
    if (!onScreen && p.z > 0 && p.y > screen.y) {
      // Near, the mark's place is above the view while the guard is in it: keep the mark
      // at the top of the screen over the guard.
      const engine::Vec3 chest =
          cam->worldToScreenPoint(g->transform().position() + engine::Vec3{0, 1.2f, 0}, screen);
      if (chest.z > 0 && chest.x >= 0 && chest.x <= screen.x && chest.y <= screen.y) {
        p.x = chest.x;
        p.y = screen.y - 150 * scale;
        onScreen = true;
      }
    }
  }
  const bool markOn = shown && onScreen && (s != SenseState::Unaware);
  if (m.root->activeSelf() != markOn) m.root->setActive(markOn);
  if (markOn) {
    m.root->getComponent<engine::RectTransform>()->setAnchoredPosition(
        {std::clamp(p.x / scale, 60.0f, std::max(screen.x / scale - 60, 60.0f)),
         std::min(p.y / scale + 60, screen.y / scale - topClear - 60)});
    const bool alert = s == SenseState::Alert;
    const char* sign = alert ? "!" : "?";
    if (m.sign->text != sign) m.sign->text = sign;
    m.sign->color = stateColour(s);
    // The bar fills toward the search; a search holds it full; the "!" needs none.
    const float searchAt = g->tuning().searchAt;
    m.bar->fillAmount = s == SenseState::Searching
                            ? 1.0f
                            : std::clamp(aware / std::max(searchAt, 0.01f), 0.0f, 1.0f);
    m.bar->color = stateColour(s);
    m.barBack->color = kBarBack;
    if (m.bar->enabled() == alert) {
      m.bar->setEnabled(!alert);
      m.barBack->setEnabled(!alert);
    }
  }
  const bool arrowOn = shown && cam && !onScreen;
  if (m.arrow->activeSelf() != arrowOn) m.arrow->setActive(arrowOn);
  if (!arrowOn) return;
  // From the middle of the screen toward the guard, to where that line leaves the screen,
  // kept a margin inside.
  engine::Vec2 mid{screen.x * 0.5f, screen.y * 0.5f};
  engine::Vec2 d{p.x - mid.x, p.y - mid.y};
  // Behind the view: mirrored, and on the lower half, so a guard at the player's back
  // shows at the bottom edge.
  if (p.z <= 0) d = {-d.x, -std::fabs(d.y) - 1};
  if (std::fabs(d.x) < 1e-3f && std::fabs(d.y) < 1e-3f) d = {0, -1};
  const float margin = edgeMargin * scale;
  const float hx = std::max(mid.x - margin, 1.0f), hy = std::max(mid.y - margin, 1.0f);
  const float t =
      std::min(hx / std::max(std::fabs(d.x), 1e-3f), hy / std::max(std::fabs(d.y), 1e-3f));
  // Below what the top of the display holds (the banner, the chase's plate).
  const engine::Vec2 at{mid.x + d.x * t,
                        std::min(mid.y + d.y * t, screen.y - (topClear + 36) * scale)};
  const int side =
      std::fabs(d.x) * hy >= std::fabs(d.y) * hx ? (d.x < 0 ? 0 : 1) : (d.y < 0 ? 2 : 3);
  if (side != m.arrowSide) {
    m.arrowImage->sprite = kArrowPictures[side];
    m.arrowSide = side;
  }
  m.arrowImage->color = s == SenseState::Unaware ? kWondering : stateColour(s);
  m.arrow->getComponent<engine::RectTransform>()->setAnchoredPosition({at.x / scale, at.y / scale});
}

void StealthHud::LateUpdate() {
  if (!built_) return;
  engine::Canvas* canvas = canvas_.get();
  const float scale = canvas ? std::max(canvas->scaleFactor(), 0.01f) : 1.0f;
  engine::Vec2 screen = world().input().screenSize();
  if (screen.x <= 0 || screen.y <= 0) screen = {1920, 1080};
  // Guards made after the display (a map compiled later) get their marks when they appear.
  const size_t guards = world().componentsOfType(std::type_index(typeid(GuardSenses))).size();
  if (guards != guardsSeen_) {
    guardsSeen_ = guards;
    addMarks();
  }
  engine::Camera* cam = camera();
  for (Mark& m : marks_) place(m, cam, screen, scale);

  const float v = visibility_ ? visibility_->value : 0;
  meterFill_->fillAmount = std::clamp(v, 0.0f, 1.0f);
  // From a dim blue (hidden) to a bright gold (in plain view).
  meterFill_->color = {0.25f + 0.75f * v, 0.35f + 0.5f * v, 0.75f - 0.55f * v, 1};
  const char* word = v < 0.25f ? "Hid" : v < 0.6f ? "Dim" : "Lit";
  if (meterLabel_->text != word) meterLabel_->text = word;
}

}  // namespace heist
