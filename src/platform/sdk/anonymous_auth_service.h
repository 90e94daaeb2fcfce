// Anonymous sign-in: a random anonymous id, made at the first sign-in and kept in a file of
// the data folder, so later runs sign in as the same anonymous player. The id never goes to
// a log. Signing in needs the remote services initialised; a saved id restores the session
// when they are. Results come on the main thread on a later frame.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/world.h"

namespace engine::sdk {

class AnonymousAuthService : public WorldSystem {
 public:
  using Done = std::function<void(bool ok, const std::string& error)>;
  explicit AnonymousAuthService(World& world) : world_(world) {}

  bool isSignedIn() const { return signedIn_; }
  void signInAnonymously(Done done);
  // Called when the services finish initialising: signs in again with a saved id.
  void restoreSession();
  // Refuses every later sign-in (the runner's `remote fail signin`).
  void forceFailure(bool on) { failing_ = on; }

  // For tests only.
  const std::string& anonymousIdForTests() const { return id_; }

 private:
  std::filesystem::path idFile() const;
  bool readId(std::string& out) const;
  World& world_;
  bool signedIn_ = false;
  bool failing_ = false;
  std::string id_;
};

}  // namespace engine::sdk
