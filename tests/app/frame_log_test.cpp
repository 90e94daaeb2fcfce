// --frame-log in every kind of run: the executable writes a line per frame it ran, the scene
// named on each, and the peak resident memory at the end, whether it played a script or ran
// a number of frames.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fixture/heist_process.h"

namespace {

int run(std::vector<std::string> args) {
  args.push_back("--quiet");
  return heist::fixture::runHeist(std::move(args));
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
  const auto dir = heist::fixture::freshDir("frame_log");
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
