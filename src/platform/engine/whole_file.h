// Files the game writes are written whole or not at all: the bytes go to a temporary file
// beside the target, are flushed to the disk, and the temporary file is renamed over the
// target (then the folder is flushed, so the rename itself survives a power loss). A full
// disk or an I/O error leaves the old file as it was. The temporary file has a name of its own
// and is created exclusively, never through a link; what stands in the target's place must be
// a file (or nothing). Both functions may be called from any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/engine/opened_file.h"

namespace engine {

// Replaces `file` with `bytes`; false with the reason when any step fails (the old file stays).
bool writeFileWhole(const std::filesystem::path& file, std::string_view bytes, std::string& error);
// Reads the whole file, at most `maxBytes`; false with the reason when it is missing, not a
// file (a FIFO, a device, a folder), a link out of its folder, larger, or unreadable. Never
// blocks.
bool readFileWhole(const std::filesystem::path& file, std::string& out, std::string& error,
                   std::uintmax_t maxBytes = kDefaultReadMaxBytes);

// The file `name` in the data folder, or an empty path when `name` would lead outside it
// (an absolute path, a folder part, "..") or is empty.
std::filesystem::path dataFile(const std::filesystem::path& dataFolder, std::string_view name);

}  // namespace engine
