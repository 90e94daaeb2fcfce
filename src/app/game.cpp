#include "app/game.h"

#include "platform/audio/audio_library.h"

#include "app/type_catalog.h"
#include "platform/engine/opened_file.h"
#include "platform/engine/whole_file.h"

namespace heist {

Game::Game() {
  registerAllTypes(registry_);
}

Game::~Game() {
  if (world_) world_->prefs().close();
  // The world may still write its files as it goes (the furniture writer): the folder stays
  // locked until it is gone.
  world_.reset();
  dataLock_.release();
}

bool Game::init(const GameOptions& options, std::string& error) {
  options_ = options;
  world_ = std::make_unique<engine::World>(registry_);
  engine::World& w = *world_;
  w.log().setEcho(!options.quiet);
  engine::Settings& settings = w.settings();
  declareAllSettings(settings);
  for (const std::string& s : options.sets)
    if (!settings.applyOverride(s, error)) return false;

  if (!options.dataDir.empty())
    dataDir_ = options.dataDir;
  else if (!settings.getString("data-dir").empty())
    dataDir_ = settings.getString("data-dir");
  else
    dataDir_ = engine::Application::defaultDataPath();
  if (!w.app().setDataPath(dataDir_)) {
    error = "the data folder " + dataDir_.string() + " cannot be made";
    return false;
  }
  // Before anything in the folder is read: two games on one folder would each keep their own
  // copy of the store and lose each other's writes.
  if (!dataLock_.take(dataDir_, error)) return false;
  // Holding the lock, nothing else writes here: what an interrupted write left can go.
  const int leftovers = engine::removeLeftSideFiles(dataDir_);
  if (!settings.loadFile(dataDir_ / "settings.json", error)) return false;
  if (!settings.validate(error)) return false;

  if (const std::string& logFile = settings.getString("log-file"); !logFile.empty()) {
    std::string why;
    if (!w.log().setFile(engine::dataFile(dataDir_, logFile), why))
      w.log().warn("app", "no log file this run: " + why);
  }
  if (dataLock_.readOnly())
    w.log().warn("app", "the data folder " + dataDir_.string() +
                            " cannot be written: this run is played from what it holds and "
                            "saves nothing");
  if (leftovers > 0)
    w.log().info("app", "removed " + std::to_string(leftovers) +
                            " temporary file(s) left by an interrupted write");
  w.prefs().open(dataDir_ / "prefs.sqlite3", w.log());

  engine::Time& t = w.time();
  t.maximumDeltaTime = static_cast<float>(settings.getNumber("max-frame-time"));
  t.fixedDeltaTime = static_cast<float>(settings.getNumber("fixed-step"));
  if (options.seed) w.random().seed(*options.seed);
  if (options.phone || settings.getBool("phone")) {
    w.app().setPlatform(engine::Application::Platform::Phone);
    // The phone's inches, from its density at 1080 pixels on the short side.
    w.input().setScreenShortSideInches(1080.0f /
                                       static_cast<float>(settings.getNumber("phone-dpi")));
  }

  if (!scenes_.open(settings.getString("assets-dir"), error)) return false;
  w.setSceneProvider(&scenes_);
  // Sounds come from the same assets folder as everything else, not from the working folder.
  w.system<engine::AudioLibrary>().setFolder(scenes_.assetsFolder() / "sounds");

  std::string first = options.scene.empty() ? scenes_.sceneName(0) : options.scene;
  if (scenes_.buildIndex(first) < 0) {
    error = "no scene named \"" + first + "\" in the scene list";
    return false;
  }
  installEverySceneObjects(w);
  if (!w.loadSceneNow(first, &error)) return false;
  return true;
}

}  // namespace heist
