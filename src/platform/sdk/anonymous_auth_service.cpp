#include "platform/sdk/anonymous_auth_service.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <random>

#include "platform/sdk/main_thread_queue.h"
#include "platform/sdk/remote_config_service.h"
#include "platform/sdk/sdk_settings.h"

namespace engine::sdk {

namespace {

bool isIdText(const std::string& s) {
  if (s.size() != 32) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// 128 bits from the system's entropy source, not from the game's seeded generator: the id
// must differ between installs even when runs share a seed.
std::string newId() {
  std::random_device rd;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < 4; ++i) {
    std::uint32_t v = rd();
    for (int k = 0; k < 8; ++k, v >>= 4) out.push_back(kHex[v & 0xf]);
  }
  return out;
}

}  // namespace

std::filesystem::path AnonymousAuthService::idFile() const {
  const std::string name =
      settingString(world_.settings(), "remote.anonymous-id-file", "anonymous_id");
  if (world_.app().dataPath().empty() || name.empty()) return {};
  return world_.app().dataPath() / name;
}

bool AnonymousAuthService::readId(std::string& out) const {
  const auto file = idFile();
  if (file.empty()) return false;
  std::ifstream in(file);
  std::string text;
  if (!(in >> text) || !isIdText(text)) return false;
  out = text;
  return true;
}

void AnonymousAuthService::restoreSession() {
  std::string id;
  if (!failing_ && readId(id)) {
    id_ = id;
    signedIn_ = true;
  }
}

void AnonymousAuthService::signInAnonymously(Done done) {
  std::string error;
  bool ok = false;
  if (failing_) {
    error = "sign-in refused";
  } else if (!world_.system<RemoteConfigService>().servicesInitialized()) {
    error = "the services are not initialised";
  } else {
    std::string id;
    if (!readId(id)) {
      id = newId();
      const auto file = idFile();
      if (!file.empty()) {
        // Written to a side file and renamed, readable by this user only.
        const auto tmp = file.string() + ".tmp";
        {
          std::ofstream out(tmp, std::ios::trunc);
          out << id << '\n';
        }
        ::chmod(tmp.c_str(), S_IRUSR | S_IWUSR);
        std::error_code ec;
        std::filesystem::rename(tmp, file, ec);
        if (ec)
          world_.log().once("remote:id-file", "remote",
                            "cannot keep the anonymous id: " + ec.message());
      }
    }
    id_ = id;
    signedIn_ = true;
    ok = true;
  }
  world_.system<MainThreadQueue>().post(
      [done = std::move(done), ok, error] {
        if (done) done(ok, error);
      },
      0, "remote");
}

}  // namespace engine::sdk
