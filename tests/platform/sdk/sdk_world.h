// A bare world with the service settings declared, a fresh data folder and a fixed seed.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/engine/engine_settings.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"
#include "platform/sdk/sdk_settings.h"
#include "platform/sdk/sdk_types.h"

namespace engine::sdk::fixture {

inline constexpr double kFrame = 1.0 / 60.0;

// The type registry is filled before the world is made, because init() builds the world from it;
// the default constructor takes the same path with a callback that adds nothing.
class SdkWorld {
 public:
  // `registerMore` adds the game types a test needs before the world is made.
  template <class Fn>
  explicit SdkWorld(Fn registerMore) {
    registerEngineTypes(registry_);
    registerSdkTypes(registry_);
    registerMore(registry_);
    init();
  }
  SdkWorld() : SdkWorld([](TypeRegistry&) {}) {}
  ~SdkWorld() {
    // The world goes first, so nothing in it is still running when its data folder is deleted. The
    // error_code overload reports a failed removal in ec instead of throwing out of the
    // destructor.
    world_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  SdkWorld(const SdkWorld&) = delete;
  SdkWorld& operator=(const SdkWorld&) = delete;

  World& world() { return *world_; }
  World* operator->() { return world_.get(); }
  const std::filesystem::path& dir() const { return dir_; }
  TypeRegistry& registry() { return registry_; }

  void set(const std::string& nameEqualsValue) {
    std::string error;
    // A failed ASSERT returns from set() only, so the test that called it carries on with the
    // failure recorded.
    ASSERT_TRUE(world_->settings().applyOverride(nameEqualsValue, error)) << error;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world_->step(kFrame);
  }
  // Adding a half rounds to the nearest whole frame: 0.5 s gives 30 + 0.5, cut to 30. Without it a
  // quotient a hair under 30 would lose a frame.
  void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
  std::string readFile(const std::string& name) const {
    // A file that cannot be opened reads as an empty string, not as a failure.
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

 private:
  void init() {
    std::string pattern = (std::filesystem::temp_directory_path() / "heist-sdk-XXXXXX").string();
    // mkdtemp writes the unique suffix over the X's in place, so it needs the string's own
    // writable buffer, and pattern holds the real path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    dir_ = pattern;
    world_ = std::make_unique<World>(registry_);
    declareEngineSettings(world_->settings());
    declareSdkSettings(world_->settings());
    world_->log().setEcho(false);
    world_->app().setDataPath(dir_);
    world_->random().seed(7);
  }

  TypeRegistry registry_;
  std::unique_ptr<World> world_;
  std::filesystem::path dir_;
};

}  // namespace engine::sdk::fixture
