// Anonymous sign-in: a random anonymous id, made at the first sign-in and kept in a file of
// the data folder, so later runs sign in as the same anonymous player. The id never goes to
// a log. The file is readable by this user only from the moment it exists (an older one
// that others can read is narrowed), every write is checked, and at most 64 bytes are read.
// Signing in needs the remote services initialised; a saved id restores the session when
// they are. Results come on the main thread on a later frame.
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
  // Sign-ins never answer (the runner's `remote hang signin`).
  void forceSilence(bool on) { silent_ = on; }

  // For tests only.
  const std::string& anonymousIdForTests() const { return id_; }

 private:
  std::filesystem::path idFile() const;
  bool readId(std::string& out) const;
  World& world_;
  bool signedIn_ = false;
  bool failing_ = false;
  bool silent_ = false;
  std::string id_;
};

}  // namespace engine::sdk
