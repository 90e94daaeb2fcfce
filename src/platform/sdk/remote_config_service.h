// Remote configuration: an internet check, asynchronous services initialisation, a
// fetch-completed notification, a fetch with user and app attribute records, and typed
// reads of the fetched configuration. The configuration comes from the setting
// "remote.source": a JSON file, an http address on this machine (fetched off the main
// thread), or, when empty, a built-in configuration that `remote set` fills. The last good
// fetch is cached in the data folder; without a connection a fetch completes from the cache,
// or with an empty configuration. The cache can also be taken up at start, before any fetch,
// so the switches it holds are known at once. Every result arrives on the main thread on a
// later frame.
#pragma once

#include <functional>
#include <future>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/world.h"
#include "platform/sdk/signal.h"

namespace engine::sdk {

// The attribute records a fetch sends; the game sends both empty.
struct UserAttributes {};
struct AppAttributes {};

struct ConfigResponse {
  enum class Origin { Remote, Cached, Default } origin = Origin::Default;
  enum class Status { Success, Failed } status = Status::Success;
  std::string error;  // why the remote answer was not used
};

class RemoteConfigService : public WorldSystem {
 public:
  enum class Step { Connection, Init, Fetch };
  using Done = std::function<void(bool ok, const std::string& error)>;

  explicit RemoteConfigService(World& world) : world_(world) {}
  ~RemoteConfigService() override;

  bool internetReachable() const;
  void initializeServices(Done done);
  bool servicesInitialized() const { return initialized_; }

  Signal<const ConfigResponse&> fetchCompleted;
  // Starts a fetch; false (and no completion) when the request itself is refused.
  bool fetchConfigs(const UserAttributes& user, const AppAttributes& app, std::string& error);
  bool fetchInFlight() const { return !inFlight_.empty(); }

  // Takes up the cached configuration without fetching; false (and nothing changed) when
  // there is none or it cannot be read.
  bool activateCached();
  // True once a configuration is in use: the cache taken up at start, or any fetch answered.
  bool configKnown() const { return known_; }

  // The fetched app configuration.
  bool getBool(std::string_view key, bool fallback) const;
  const nlohmann::json& config() const { return config_; }

  // Forced outcomes (the runner's `remote fail` and `remote set`).
  void forceFailure(Step step, bool on) { failing_[static_cast<int>(step)] = on; }
  void clearFailures() {
    failing_[0] = failing_[1] = failing_[2] = false;
    silentInit_ = false;
  }
  // The initialisation never answers (a service that hangs; the runner's `remote hang init`).
  void forceSilentInit(bool on) { silentInit_ = on; }
  // A value the remote side serves from now on, over whatever the source holds.
  void setRemoteValue(const std::string& key, bool value) { overrides_[key] = value; }

  void afterUpdate(float dt) override;

 private:
  struct Answer {
    bool ok = false;
    nlohmann::json config;
    std::string error;
  };
  struct Pending {
    std::uint32_t postedFrame = 0;
    std::future<Answer> answer;
  };

  static Answer parse(const std::string& text, const std::string& where);
  Answer readSource() const;
  std::filesystem::path cacheFile() const;
  Answer readCache() const;
  void complete(Answer answer);

  World& world_;
  bool initialized_ = false;
  bool known_ = false;
  bool failing_[3] = {};
  bool silentInit_ = false;
  std::map<std::string, bool> overrides_;
  nlohmann::json config_ = nlohmann::json::object();
  std::vector<Pending> inFlight_;
};

}  // namespace engine::sdk
