// Files the game writes are written whole or not at all: the bytes go to a temporary file
// beside the target, are flushed to the disk, and the temporary file is renamed over the
// target (then the folder is flushed, so the rename itself survives a power loss). A full
// disk or an I/O error leaves the old file as it was.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Replaces `file` with `bytes`; false with the reason when any step fails (the old file stays).
bool writeFileWhole(const std::filesystem::path& file, std::string_view bytes, std::string& error);
// Reads the whole file; false with the reason when it is missing, a folder or unreadable.
bool readFileWhole(const std::filesystem::path& file, std::string& out, std::string& error);

// The file `name` in the data folder, or an empty path when `name` would lead outside it
// (an absolute path, a folder part, "..") or is empty.
std::filesystem::path dataFile(const std::filesystem::path& dataFolder, std::string_view name);

}  // namespace engine
