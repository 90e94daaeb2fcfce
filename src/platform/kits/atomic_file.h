// Whole-file reads and atomic replaces for the kits' own files (the saved game, the calendar).
// A replace writes a temporary file beside the target, flushes it to the disk and renames it
// over the target, so a crash leaves either the old file or the new one, never half of one.
#pragma once

#include <filesystem>
#include <string>

namespace engine::kits {

// Replaces `file` with `bytes`; false with the reason when any step fails (the old file stays).
bool writeFileAtomically(const std::filesystem::path& file, const std::string& bytes,
                         std::string& error);
// Reads the whole file; false with the reason when it is missing or unreadable.
bool readWholeFile(const std::filesystem::path& file, std::string& out, std::string& error);

}  // namespace engine::kits
