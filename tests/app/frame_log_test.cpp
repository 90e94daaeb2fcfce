// --frame-log in every kind of run: the executable writes a line per frame it ran, the scene
// named on each, and the peak resident memory at the end, whether it played a script or ran
// a number of frames.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "emulator_command.h"

namespace {

const std::string kHeist = std::string(HEIST_BINARY_DIR) + "/src/app/heist";

int run(std::vector<std::string> args) {
  args.insert(args.begin(), kHeist);
  const std::vector<std::string> emulator = heist::test::emulatorCommand();
  args.insert(args.begin(), emulator.begin(), emulator.end());
  args.insert(args.end(),
              {"--quiet", "--set", std::string("assets-dir=") + HEIST_SOURCE_DIR + "/assets"});
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (std::FILE* devnull = std::fopen("/dev/null", "w")) ::dup2(fileno(devnull), 1);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

struct Log {
  std::vector<std::string> scenes;  // one per frame line
  long peakKb = -1;
  bool wellFormed = true;
};

Log readLog(const std::filesystem::path& file) {
  Log log;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    if (line.rfind("# peak-resident-kb ", 0) == 0) {
      std::string hash, key;
      words >> hash >> key >> log.peakKb;
      continue;
    }
    double since = -1, ms = -1;
    std::string scene;
    words >> since >> ms;
    std::getline(words >> std::ws, scene);
    if (!words.eof() && words.fail()) log.wellFormed = false;
    if (since < 0 || ms < 0 || scene.empty()) log.wellFormed = false;
    log.scenes.push_back(scene);
  }
  return log;
}

}  // namespace

TEST(FrameLog, EveryRunWritesALinePerFrameAndThePeakMemory) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("heist_frame_log_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // The scene's first frame, then two lines of frames (0.1 s at 60 frames a second is 6).
  std::ofstream(dir / "play.heist") << "scene Demo\nframes 4\nseconds 0.1\n";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    size_t frames;
  } cases[] = {
      {"script", {"--headless", "--script", (dir / "play.heist").string()}, 11},
      {"frames", {"--headless", "--scene", "Demo", "--frames", "7"}, 7},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = dir / (std::string(c.name) + ".log");
    c.args.insert(c.args.end(),
                  {"--data-dir", (dir / c.name).string(), "--frame-log", file.string()});
    ASSERT_EQ(run(c.args), 0);
    const Log log = readLog(file);
    EXPECT_TRUE(log.wellFormed);
    ASSERT_EQ(log.scenes.size(), c.frames);
    EXPECT_EQ(log.scenes.back(), "Demo");
    EXPECT_GT(log.peakKb, 0);
  }
  // A file that cannot be written is refused before anything runs.
  EXPECT_EQ(run({"--headless", "--frames", "1", "--data-dir", (dir / "bad").string(), "--frame-log",
                 (dir / "no-such-folder" / "x.log").string()}),
            2);
  std::filesystem::remove_all(dir);
}
