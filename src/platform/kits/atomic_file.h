// Whole-file reads and atomic replaces for the kits' own files (the saved game, the calendar).
// A replace writes a temporary file beside the target, flushes it to the disk and renames it
// over the target, so a crash leaves either the old file or the new one, never half of one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/engine/opened_file.h"

namespace engine::kits {

// Replaces `file` with `bytes`; false with the reason when any step fails (the old file stays).
bool writeFileAtomically(const std::filesystem::path& file, const std::string& bytes,
                         std::string& error);
// Reads the whole file, at most `maxBytes`; false with the reason when it is missing, not a
// file, larger or unreadable (see engine::readFileWhole).
bool readWholeFile(const std::filesystem::path& file, std::string& out, std::string& error,
                   std::uintmax_t maxBytes = kDefaultReadMaxBytes);

}  // namespace engine::kits
