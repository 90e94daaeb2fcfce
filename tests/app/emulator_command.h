// The program a cross build's tests start the game under (qemu with its library root), as one
// command line in the build and as words at run time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace heist::test {

// Splits a command line into words as a POSIX shell does without expanding anything:
// blanks separate words, '…' keeps everything literally, "…" keeps everything but \" \\ \$ \`,
// and a backslash outside quotes keeps the next character. False (with `error`) on an
// unclosed quote or a trailing backslash.
bool splitCommandLine(std::string_view line, std::vector<std::string>& words, std::string& error);

// The words to put before the game's path: empty in a native build, the emulator's command
// line (HEIST_EMULATOR, set by the build from the toolchain's emulator) in a cross build.
std::vector<std::string> emulatorCommand();

}  // namespace heist::test
