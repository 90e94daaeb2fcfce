#include "platform/sdk/anonymous_auth_service.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "platform/engine/opened_file.h"
#include "platform/engine/whole_file.h"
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

// The id is 32 characters and a newline; anything longer is not an id file of ours.
constexpr std::size_t kMaxIdFileBytes = 64;

// Replaces `file` with `text`, readable and writable by this user only from the moment the
// side file exists (a fresh one, created exclusively, never through a link). Every step is
// checked; on failure nothing is left behind.
bool writePrivate(const std::filesystem::path& file, const std::string& text, std::string& why) {
  if (!checkOpenable(file, why)) return false;
  std::filesystem::path tmp;
  OpenedFile out = createSideFile(file, S_IRUSR | S_IWUSR, tmp, why);
  if (!out.isOpen()) return false;
  bool ok =
      ::fchmod(out.fd(), S_IRUSR | S_IWUSR) == 0 && out.writeAll(text) && ::fsync(out.fd()) == 0;
  if (!ok) why = "cannot write " + tmp.string() + ": " + std::strerror(errno);
  if (!out.close() && ok) {
    ok = false;
    why = "cannot write " + tmp.string() + ": " + std::strerror(errno);
  }
  if (ok && ::rename(tmp.c_str(), file.c_str()) != 0) {
    ok = false;
    why = "cannot replace " + file.string() + ": " + std::strerror(errno);
  }
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

}  // namespace

std::filesystem::path AnonymousAuthService::idFile() const {
  const std::string name =
      settingString(world_.settings(), "remote.anonymous-id-file", "anonymous_id");
  if (world_.app().dataPath().empty() || name.empty()) return {};
  return dataFile(world_.app().dataPath(), name);
}

// Reads at most a few bytes, whatever the file holds, and narrows a file that others can
// read (one kept by an older build) to this user.
bool AnonymousAuthService::readId(std::string& out) const {
  const auto file = idFile();
  if (file.empty()) return false;
  // Never blocks: a FIFO or a device in the file's place is refused at once.
  std::string why;
  OpenedFile in = openToRead(file, kMaxIdFileBytes, why);
  if (!in.isOpen()) return false;
  const int fd = in.fd();
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::fchmod(fd, S_IRUSR | S_IWUSR) != 0)
    world_.log().once(
        "remote:id-mode", "remote",
        "cannot make the anonymous id file private: " + std::string(std::strerror(errno)));
  char buf[kMaxIdFileBytes + 1];
  std::size_t got = 0;
  while (got < sizeof buf) {
    const ssize_t n = ::read(fd, buf + got, sizeof buf - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got > kMaxIdFileBytes) return false;  // not an id file of ours
  std::string text(buf, got);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (!isIdText(text)) return false;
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
  if (silent_) return;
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
      std::string why;
      // An id that cannot be kept still signs in for this run; the next run makes a new one.
      if (!file.empty() && !writePrivate(file, id + "\n", why))
        world_.log().once("remote:id-file", "remote", "cannot keep the anonymous id: " + why);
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
