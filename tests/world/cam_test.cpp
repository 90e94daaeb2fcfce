// The look highlight: what the ray rests on turns green, every renderer gets exactly its own
// colour back when the view moves on, and the sound plays once per highlight.
#include "world/cam.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_library.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"
#include "world_fixture.h"

namespace heist {
namespace {

class CamTest : public WorldFixture {
 protected:
  CamTest() {
    head = world->createObject("Head");
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "blip";
    clip->samples.assign(44100 * 5, 0.1f);  // longer than any check waits
    world->system<engine::AudioLibrary>().add(clip);
    engine::GameObject* s = world->createObject("Sound");
    s->setActive(false);
    sound = s->addComponent<engine::AudioSource>();
    sound->playOnAwake = false;
    sound->clip = "blip";
    s->setActive(true);
    highlight = head->addComponent<cam>();
    highlight->playerHead = head;
    highlight->interctionSound = sound;
    highlight->detect = 1 << 9;
  }

  // A 1 m box ahead at `z` with a renderer of `color`, and a child renderer of its own.
  engine::GameObject* thing(float z, engine::Color color, engine::Color child, int layer = 0) {
    engine::GameObject* o = world->createObject("Thing");
    o->setLayer(layer);
    o->transform().setPosition({0, 0, z});
    o->addComponent<engine::BoxCollider>();
    o->addComponent<engine::MeshRenderer>()->color = color;
    engine::GameObject* c = world->createObject("Handle", o);
    c->addComponent<engine::MeshRenderer>()->color = child;
    return o;
  }
  static engine::Color colorOf(engine::GameObject* o) {
    return o->getComponent<engine::MeshRenderer>()->material().getColor("_Color");
  }
  static engine::Color childColor(engine::GameObject* o) {
    return colorOf(&o->transform().child(0)->gameObject());
  }
  // Turns the head away from everything, or back to +z.
  void look(bool ahead) { head->transform().setEulerAngles({0, ahead ? 0.0f : 180.0f, 0}); }
  // Times the sound has started since the fixture began (each start is stopped when counted).
  int plays() {
    if (sound->isPlaying()) {
      ++playsSoFar;
      sound->stop();
    }
    return playsSoFar;
  }

  engine::GameObject* head = nullptr;
  engine::AudioSource* sound = nullptr;
  cam* highlight = nullptr;
  int playsSoFar = 0;
};

const engine::Color kGlass{0.66f, 0.85f, 0.92f, 0.5f};
const engine::Color kWood{0.43f, 0.35f, 0.28f, 1};

// A highlighted colour: toward green, its own alpha kept.
engine::Color tinted(engine::Color own) {
  engine::Color c = engine::lerp(own, cam::kTint, cam::kTintAmount);
  c.a = own.a;
  return c;
}

// The game mixes the tint with the same lerp, but a build that fuses multiply-adds (the arm64
// one) may round the last bit otherwise; the colours given back are copies and compare exactly.
::testing::AssertionResult isTinted(engine::Color got, engine::Color own) {
  const engine::Color want = tinted(own);
  const float d = std::max({std::fabs(got.r - want.r), std::fabs(got.g - want.g),
                            std::fabs(got.b - want.b), std::fabs(got.a - want.a)});
  if (d <= 1e-5f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "off the tint by " << d;
}

TEST_F(CamTest, ALookedAtThingIsTintedAndGetsItsOwnColoursBackAlphaIncluded) {
  engine::GameObject* t = thing(3, kGlass, kWood);
  frames(1);
  EXPECT_TRUE(isTinted(colorOf(t), kGlass));
  EXPECT_TRUE(isTinted(childColor(t), kWood));
  // Tinted, not flattened: its parts still differ, and each is greener than before.
  EXPECT_NE(colorOf(t), childColor(t));
  EXPECT_GT(childColor(t).g, kWood.g);
  EXPECT_EQ(plays(), 1);
  frames(30);  // resting on it keeps its true colours saved
  EXPECT_EQ(plays(), 1) << "one sound per highlight";
  look(false);
  frames(1);
  EXPECT_EQ(colorOf(t), kGlass);
  EXPECT_EQ(childColor(t), kWood);
  EXPECT_FALSE(highlight->on);
  look(true);
  frames(1);
  EXPECT_EQ(plays(), 2) << "a new highlight after a miss plays again";
}

TEST_F(CamTest, MovingStraightToAnotherThingRestoresTheFirstWithoutASecondSound) {
  engine::GameObject* near = thing(2, kWood, kGlass);
  engine::GameObject* far = thing(4, kGlass, kWood);
  far->transform().setPosition({3, 0, 4});
  frames(1);
  EXPECT_EQ(plays(), 1);
  head->transform().lookAt(far->transform().position());
  frames(1);
  EXPECT_EQ(colorOf(near), kWood);
  EXPECT_EQ(childColor(near), kGlass);
  EXPECT_TRUE(isTinted(colorOf(far), kGlass));
  EXPECT_EQ(plays(), 1);
}

TEST_F(CamTest, ThingsOutOfReachOnIgnoredLayersOrInactiveAreNotTinted) {
  struct Case {
    const char* what;
    float z;
    int layer;
  } cases[] = {{"farther than 6 m", 6.6f, 0}, {"on an ignored layer", 2, 9}};
  for (const Case& c : cases) {
    engine::GameObject* t = thing(c.z, kWood, kGlass, c.layer);
    frames(2);
    EXPECT_EQ(colorOf(t), kWood) << c.what;
    EXPECT_EQ(plays(), 0) << c.what;
    world->destroy(t);
    frames(1);
  }
  engine::GameObject* t = thing(3, kWood, kGlass);
  t->transform().child(0)->gameObject().setActive(false);
  frames(1);
  EXPECT_EQ(childColor(t), kGlass) << "an inactive child is left alone";
}

TEST_F(CamTest, AThingWithoutRenderersIsHighlightedSilently) {
  engine::GameObject* bare = world->createObject("Bare");
  bare->transform().setPosition({0, 0, 2});
  bare->addComponent<engine::BoxCollider>();
  frames(2);
  EXPECT_EQ(highlight->tempFurniture.get(), bare);
  EXPECT_TRUE(highlight->meshes.empty());
  EXPECT_EQ(plays(), 0);
}

TEST_F(CamTest, AHighlightedThingThatIsDestroyedLeavesTheOthersWorking) {
  engine::GameObject* t = thing(2, kWood, kGlass);
  frames(1);
  world->destroy(t);  // picked up and gone
  frames(2);
  engine::GameObject* next = thing(3, kGlass, kWood);
  frames(1);
  EXPECT_TRUE(isTinted(colorOf(next), kGlass));
  look(false);
  frames(1);
  EXPECT_EQ(colorOf(next), kGlass);
}

}  // namespace
}  // namespace heist
