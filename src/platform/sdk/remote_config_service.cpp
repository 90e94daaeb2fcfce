/*
 * Loads a JSON object from an HTTP address, a file or a built-in text and answers key lookups from
 * it. A fetch only queues a future; the frame step polls the queue and hands each finished answer
 * to complete(), which swaps in the new configuration, or the cached one on failure, and then
 * fires fetchCompleted. Initialisation has to finish first, since a fetch made earlier is answered
 * with an error.
 */
#include "platform/sdk/remote_config_service.h"

#include <chrono>

#include "platform/engine/json_text.h"
#include "platform/engine/whole_file.h"
#include "platform/sdk/anonymous_auth_service.h"
#include "platform/sdk/loopback_http.h"
#include "platform/sdk/main_thread_queue.h"
#include "platform/sdk/sdk_settings.h"

namespace engine::sdk {

namespace {

constexpr std::size_t kMaxConfigBytes = std::size_t{1} << 20;

// What the operator serves when no source is set: advertising on. `remote set` changes it.
constexpr const char* kBuiltInConfig = R"({"Generate": true})";

bool isHttp(const std::string& source) {
  return source.rfind("http://", 0) == 0;
}

// Never blocks (a FIFO in the file's place is refused at once) and reads at most 1 MiB.
bool readText(const std::filesystem::path& file, std::string& out, std::string& error) {
  return readFileWhole(file, out, error, kMaxConfigBytes);
}

}  // namespace

RemoteConfigService::~RemoteConfigService() {
  for (Pending& p : inFlight_)
    if (p.answer.valid()) p.answer.wait();  // bounded by the request's time-out
}

bool RemoteConfigService::internetReachable() const {
  if (failing_[static_cast<int>(Step::Connection)]) return false;
  const std::string source = settingString(world_.settings(), "remote.source", "");
  if (source.empty()) return true;  // the built-in configuration is always there
  if (isHttp(source)) {
    const double timeout = settingNumber(world_.settings(), "remote.timeout-seconds", 2.0);
    // The probe blocks the caller, so it is capped: a time-out of 2 seconds gives 0.5 here, one of
    // 0.2 stays 0.2.
    return canConnect(source, std::min(timeout, 0.5));
  }
  std::error_code ec;
  return std::filesystem::is_regular_file(source, ec);
}

void RemoteConfigService::initializeServices(Done done) {
  if (silentInit_) return;
  // Read now, not when the task runs, so switching the failure later does not change an answer
  // already posted.
  const bool refuse = failing_[static_cast<int>(Step::Init)];
  world_.system<MainThreadQueue>().post(
      [this, done = std::move(done), refuse] {
        // The saved session is restored once, at the first success, and before `done`, which can
        // therefore already find the player signed in. Repeated calls still get their answer.
        if (!refuse && !initialized_) {
          initialized_ = true;
          world_.system<AnonymousAuthService>().restoreSession();
        }
        if (done) done(!refuse, refuse ? "initialisation refused" : "");
      },
      0, "remote");
}

RemoteConfigService::Answer RemoteConfigService::parse(const std::string& text,
                                                       const std::string& where) {
  Answer a;
  std::string why;
  // Valid JSON that is not an object fails too: `[1]` leaves `why` empty, so the error ends
  // without a bracketed reason. The config is reset to an empty object, so a failed answer carries
  // no partial content.
  if (!parseJsonText(text, a.config, why) || !a.config.is_object()) {
    a.config = nlohmann::json::object();
    a.error = where + ": expected a JSON object" + (why.empty() ? "" : " (" + why + ")");
    return a;
  }
  a.ok = true;
  return a;
}

RemoteConfigService::Answer RemoteConfigService::readSource() const {
  const std::string source = settingString(world_.settings(), "remote.source", "");
  Answer a;
  if (source.empty()) return parse(kBuiltInConfig, "the built-in configuration");
  std::string text;
  if (!readText(source, text, a.error)) return a;
  return parse(text, source);
}

// True means that an answer will come through fetchCompleted, be it a failure; false means that
// the fetch was refused, `error` is set and no event follows.
bool RemoteConfigService::fetchConfigs(const UserAttributes& /*user*/, const AppAttributes& /*app*/,
                                       std::string& error) {
  if (failing_[static_cast<int>(Step::Fetch)]) {
    error = "fetch refused";
    return false;
  }
  Pending p;
  p.postedFrame = world_.time().frameCount;
  const std::string source = settingString(world_.settings(), "remote.source", "");
  if (initialized_ && internetReachable() && isHttp(source)) {
    const double timeout = settingNumber(world_.settings(), "remote.timeout-seconds", 2.0);
    // The worker gets copies of the source and time-out and no `this`, so it shares no member with
    // the main thread.
    p.answer = std::async(std::launch::async, [source, timeout] {
      HttpResult r = httpGet(source, timeout, kMaxConfigBytes);
      if (!r.ok) return Answer{false, nlohmann::json::object(), source + ": " + r.error};
      return parse(r.body, source);
    });
  } else {
    // An already fulfilled promise lets answers known at once take the same path as HTTP ones,
    // including the wait for a later frame. A file is read right here, on the calling thread.
    std::promise<Answer> ready;
    if (initialized_ && internetReachable()) {
      ready.set_value(readSource());
    } else {
      ready.set_value(Answer{false, nlohmann::json::object(),
                             initialized_ ? "no connection" : "the services are not initialised"});
    }
    p.answer = ready.get_future();
  }
  inFlight_.push_back(std::move(p));
  return true;
}

std::filesystem::path RemoteConfigService::cacheFile() const {
  const std::string name =
      settingString(world_.settings(), "remote.cache-file", "remote_config_cache.json");
  return dataFile(world_.app().dataPath(), name);
}

RemoteConfigService::Answer RemoteConfigService::readCache() const {
  const auto cache = cacheFile();
  std::string text, why;
  std::error_code ec;
  if (cache.empty() || !std::filesystem::exists(cache, ec) || !readText(cache, text, why))
    return Answer{false, nlohmann::json::object(), why};
  return parse(text, cache.string());
}

// Without a usable cache the current configuration stays as it was. No event is fired in either
// case.
bool RemoteConfigService::activateCached() {
  Answer cached = readCache();
  if (!cached.ok) return false;
  config_ = std::move(cached.config);
  known_ = true;
  return true;
}

void RemoteConfigService::complete(Answer answer) {
  ConfigResponse response;
  const auto cache = cacheFile();
  if (answer.ok) {
    // Overrides win over fetched values and go in before the cache is written, so a later fallback
    // to the cache has them too. With "Generate" overridden to false, the built-in true is lost in
    // both places.
    for (auto& [key, value] : overrides_) answer.config[key] = value;
    config_ = std::move(answer.config);
    response.origin = ConfigResponse::Origin::Remote;
    if (!cache.empty()) {
      // Replaced whole or not at all: on a full disk the last good one stays.
      std::string why;
      // By default dump() throws on invalid UTF-8; `replace` writes U+FFFD instead.
      if (!writeFileWhole(
              cache, config_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n",
              why))
        world_.log().once("remote:cache", "remote", "cannot cache the configuration: " + why);
    }
  } else {
    // The status stays Failed even when the cache steps in; only the origin tells which
    // configuration is in use.
    response.status = ConfigResponse::Status::Failed;
    response.error = answer.error;
    Answer cached = readCache();
    if (cached.ok) {
      config_ = std::move(cached.config);
      response.origin = ConfigResponse::Origin::Cached;
    } else {
      // Values from an earlier fetch are dropped as well, so getBool() gives its fallback for
      // every key.
      config_ = nlohmann::json::object();
      response.origin = ConfigResponse::Origin::Default;
    }
    world_.log().once("remote:fetch:" + answer.error, "remote",
                      "fetch answered without the remote configuration (" + answer.error +
                          "); using the " + (cached.ok ? "cached" : "empty") + " one");
  }
  // Set before the event, so handlers already see the new state.
  known_ = true;
  fetchCompleted.fire(response);
}

void RemoteConfigService::afterUpdate(float /*dt*/) {
  if (inFlight_.empty()) return;
  const std::uint32_t frame = world_.time().frameCount;
  for (size_t i = 0; i < inFlight_.size();) {
    Pending& p = inFlight_[i];
    // The zero wait only polls, so a slow request does not hold up the frame, and a later fetch
    // may complete before it.
    if (p.postedFrame < frame &&
        p.answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      // The answer is taken out and its entry erased before complete() runs, because a handler
      // that fetches again appends to `inFlight_` and can invalidate `p`. The index stays put, as
      // the next entry has moved into this place.
      Answer a = p.answer.get();
      inFlight_.erase(inFlight_.begin() + static_cast<std::ptrdiff_t>(i));
      complete(std::move(a));  // may start another fetch
    } else {
      ++i;
    }
  }
}

bool RemoteConfigService::getBool(std::string_view key, bool fallback) const {
  auto it = config_.find(key);
  if (it == config_.end()) return fallback;
  if (it->is_boolean()) return it->get<bool>();
  // Only the exact texts "true" and "false" count; "True" or the number 1 gives the fallback.
  if (it->is_string()) {
    const std::string& s = it->get_ref<const std::string&>();
    if (s == "true") return true;
    if (s == "false") return false;
  }
  return fallback;
}

}  // namespace engine::sdk
