/*
 * Puts a header in front of a mesh's saved bytes and writes both to a file named by the
 * fingerprint; reading checks that header before the mesh loader sees the payload. Serialising
 * happens on the caller's thread, so the writer thread holds only its own copy of the bytes and
 * the mesh may change or go meanwhile. The mutex guards the list of writers and the last error.
 */
#include "platform/nav/nav_bake_cache.h"

#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/engine/whole_file.h"
#include "platform/nav/nav_mesh.h"

namespace engine {

namespace {

constexpr char kMagic[8] = {'H', 'E', 'I', 'S', 'T', 'N', 'A', 'V'};

struct Header {
  char magic[8];
  std::uint32_t format;
  std::uint32_t reserved;
  std::uint64_t fingerprint;
  std::uint64_t payloadBytes;
  std::uint64_t checksum;
};

std::uint64_t checksum(std::string_view bytes) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  // The bytes are taken as unsigned, so one above 127 is not sign-extended into the high bits of
  // the hash.
  for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

}  // namespace

NavBakeCache::~NavBakeCache() {
  flush();
}

std::filesystem::path NavBakeCache::fileFor(std::uint64_t fingerprint) const {
  char name[32];
  // Sixteen hex digits, zero-padded: fingerprint 255 gives 00000000000000ff.navmesh, 24 characters
  // that fit the buffer with their terminator.
  std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(fingerprint));
  return folder_ / name;
}

std::unique_ptr<NavMesh> NavBakeCache::find(std::uint64_t fingerprint, std::string& why) const {
  why.clear();
  const std::filesystem::path file = fileFor(fingerprint);
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return nullptr;
  std::string bytes, error;
  if (!readFileWhole(file, bytes, error, kMaxFileBytes)) {
    why = error;
    return nullptr;
  }
  Header h;
  if (bytes.size() < sizeof h) {
    why = file.filename().string() + " is cut short";
    return nullptr;
  }
  std::memcpy(&h, bytes.data(), sizeof h);
  const std::string_view payload = std::string_view(bytes).substr(sizeof h);
  // Magic and format come first, because the other fields mean something only in this format. The
  // size is compared before the checksum, so a short file is reported as cut and not as damaged.
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.format != kFormat)
    why = file.filename().string() + " is not a baked mesh of this format";
  else if (h.fingerprint != fingerprint)
    why = file.filename().string() + " was baked from something else";
  else if (h.payloadBytes != payload.size())
    why = file.filename().string() + " is cut short";
  else if (h.checksum != checksum(payload))
    why = file.filename().string() + " is damaged (its checksum does not match)";
  if (!why.empty()) return nullptr;
  std::unique_ptr<NavMesh> mesh = NavMesh::load(payload, error);
  if (!mesh) why = file.filename().string() + ": " + error;
  return mesh;
}

void NavBakeCache::store(std::uint64_t fingerprint, const NavMesh& mesh) {
  std::string payload = mesh.save();
  if (payload.empty()) return;
  // Zeroed so the reserved field is written as 0.
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.format = kFormat;
  h.fingerprint = fingerprint;
  h.payloadBytes = payload.size();
  h.checksum = checksum(payload);
  std::string bytes(reinterpret_cast<const char*>(&h), sizeof h);
  bytes += payload;
  const std::filesystem::path file = fileFor(fingerprint);
  auto write = [this, file, bytes = std::move(bytes)] {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string error;
    if (ec) error = "cannot make " + file.parent_path().string() + ": " + ec.message();
    if (error.empty()) writeFileWhole(file, bytes, error);
    std::lock_guard<std::mutex> inner(mutex_);
    // A write that succeeds stores an empty string, clearing an earlier failure.
    writeError_ = error;
  };
#ifdef __EMSCRIPTEN__
  // The browser build has no threads: the file goes into the page's memory here, and to its
  // storage with the sync after the frame.
  write();
#else
  std::lock_guard<std::mutex> lock(mutex_);
  writers_.emplace_back(std::move(write));
#endif
}

void NavBakeCache::flush() {
  std::vector<std::thread> writers;
  {
    // The threads are taken out under the lock but joined without it: each writer locks the same
    // mutex to record its result, so joining while holding it would deadlock.
    std::lock_guard<std::mutex> lock(mutex_);
    writers.swap(writers_);
  }
  for (std::thread& t : writers) t.join();
}

std::string NavBakeCache::lastWriteError() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return writeError_;
}

}  // namespace engine
