/*
 * Hands both calls on to the engine's whole-file functions unchanged, so the result, the error
 * text and the maxBytes limit are theirs.
 */
#include "platform/kits/atomic_file.h"

#include "platform/engine/whole_file.h"

namespace engine::kits {

bool writeFileAtomically(const std::filesystem::path& file, const std::string& bytes,
                         std::string& error) {
  return writeFileWhole(file, bytes, error);
}

bool readWholeFile(const std::filesystem::path& file, std::string& out, std::string& error,
                   std::uintmax_t maxBytes) {
  return readFileWhole(file, out, error, maxBytes);
}

}  // namespace engine::kits
