// A copy in memory of a SQLite database in write-ahead-log mode, with the commits of its log
// applied, read without creating a single file. The settings store reads such a copy when
// it cannot open the database itself (a full disk: SQLite would need to create the index file
// of the log first), so the progress in it is still shown.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Reads `file` and its "-wal" log into `image`: the database as its last committed
// transaction left it, marked as a database without a log so it can be opened from memory.
// False with the reason when the database file cannot be read.
bool readDatabaseCopy(const std::filesystem::path& file, std::string& image, std::string& why);

}  // namespace engine
