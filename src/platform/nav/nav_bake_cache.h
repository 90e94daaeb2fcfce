// Baked navigation meshes kept on disk, one file a mesh, named after the fingerprint of what
// the bake read (the setup's geometry, its obstacles and the bake settings: a changed map or
// setting is another name, so it bakes anew). A load that finds its file skips the bake.
//
// A file holds a header (a magic word, the format, the fingerprint, the payload's size and
// checksum) and the mesh's bytes (NavMesh::save). One that is cut short, damaged, of another
// format or another fingerprint is refused with the reason and the mesh is baked and written
// again. Files are written whole (beside, then renamed) on a thread of the cache's own, so a
// load never waits for the disk; the destructor waits for writes under way.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class NavMesh;

class NavBakeCache {
 public:
  static constexpr std::uint32_t kFormat = 1;
  static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

  explicit NavBakeCache(std::filesystem::path folder) : folder_(std::move(folder)) {}
  ~NavBakeCache();
  NavBakeCache(const NavBakeCache&) = delete;
  NavBakeCache& operator=(const NavBakeCache&) = delete;

  // The mesh baked from `fingerprint`, or null: none kept, or the file refused (`why` then
  // says why; it is empty when there was simply no file).
  std::unique_ptr<NavMesh> find(std::uint64_t fingerprint, std::string& why) const;
  // Keeps `mesh` as baked from `fingerprint` (written off the caller's thread).
  void store(std::uint64_t fingerprint, const NavMesh& mesh);
  // Waits for the writes under way.
  void flush();

  std::filesystem::path fileFor(std::uint64_t fingerprint) const;
  const std::filesystem::path& folder() const { return folder_; }
  // The last write's failure, if any (a full disk leaves no file: the next load bakes).
  std::string lastWriteError() const;

 private:
  std::filesystem::path folder_;
  mutable std::mutex mutex_;
  std::vector<std::thread> writers_;
  std::string writeError_;
};

}  // namespace engine
