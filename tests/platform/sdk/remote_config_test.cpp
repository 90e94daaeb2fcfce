/*
 * Runs the remote configuration and the anonymous sign-in inside a test world, against sources the
 * tests control: the built-in values, a file in the world's folder, or a small HTTP server on its
 * own thread. Results come back through callbacks while frames run, so a test starts a request,
 * steps frames and then reads the outcome. Sign-in succeeds only once the services are
 * initialised. What stays on disk, the cached configuration and the id file, is checked too, also
 * when writing fails, and a second world on the same data folder plays a later run.
 */
#include "platform/sdk/remote_config_service.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>

#include "fixture/file_size_limit.h"
#include "platform/sdk/anonymous_auth_service.h"
#include "platform/sdk/loopback_http.h"
#include "platform/sdk/sdk_world.h"

namespace engine::sdk {
namespace {

using fixture::SdkWorld;

// A one-shot HTTP server on 127.0.0.1 with an ephemeral port; it answers `reply` to each
// connection (or nothing at all when `silent`).
class TinyServer {
 public:
  // Port 0 lets the system pick a free port, which getsockname then reads back for url(). The
  // socket listens before the thread starts, so a client may connect as soon as the constructor
  // returns. The thread starts in the body, when every member is already built, including
  // lastRequest_, which is declared after it.
  explicit TinyServer(std::string reply, bool silent = false)
      : reply_(std::move(reply)), silent_(silent) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    EXPECT_EQ(::listen(fd_, 8), 0);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~TinyServer() {
    // The flag goes first, so that a silent connection leaves its wait and the loop ends. The
    // shutdown wakes an accept that is still blocked; without it the join below could wait
    // forever.
    stop_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
  }
  std::string url(const std::string& path = "/config.json") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  std::string lastRequest() const { return lastRequest_; }

 private:
  void serve() {
    while (!stop_) {
      int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      char buf[2048];
      ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n > 0) lastRequest_.assign(buf, static_cast<size_t>(n));
      // A silent server keeps the connection open until it is destroyed, so the client has to give
      // up by its own time limit.
      if (silent_) {
        while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      } else {
        ::send(c, reply_.data(), reply_.size(), MSG_NOSIGNAL);
      }
      ::close(c);
    }
  }
  std::string reply_;
  bool silent_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::string lastRequest_;
};

// No Content-Length is sent: in HTTP/1.0 the body then runs until the server closes the
// connection.
std::string ok(const std::string& body) {
  return "HTTP/1.0 200 OK\r\nContent-Type: application/json\r\n\r\n" + body;
}

TEST(LoopbackHttp, OnlyAddressesOnThisMachineAreAccepted) {
  struct Case {
    const char* url;
    bool accepted;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8080/c.json", true}, {"http://localhost/c", true},
      {"http://127.1.2.3:1/", true},          {"http://10.0.0.1/c", false},
      {"http://example.com/c", false},        {"https://127.0.0.1/c", false},
      {"http://127.0.0.1:0/", false},         {"http://127.0.0.1:99999/", false},
      {"http://user@127.0.0.1/", false},      {"http://127.0.0.1/a b", false},
      {"http://127.0.0.1/a\r\nX: y", false},  {"http://127.0.0.256/", false},
      {"http://128.0.0.1/", false},           {"http://127.0.0/", false},
  };
  for (const Case& c : cases) {
    LoopbackUrl u;
    std::string error;
    EXPECT_EQ(parseLoopbackUrl(c.url, u, error), c.accepted) << c.url << ": " << error;
  }
}

TEST(LoopbackHttp, GetsTheBodyAndRefusesOtherAnswers) {
  TinyServer good(ok("{\"Generate\": true}"));
  HttpResult r = httpGet(good.url(), 2);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.body, "{\"Generate\": true}");
  EXPECT_EQ(good.lastRequest().rfind("GET /config.json HTTP/1.0\r\n", 0), 0u);

  TinyServer missing("HTTP/1.0 404 Not Found\r\n\r\nno");
  r = httpGet(missing.url(), 2);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.status, 404);

  TinyServer silent("", true);
  // The connection itself succeeds; it is the wait for an answer that has to end after 0.2
  // seconds.
  r = httpGet(silent.url(), 0.2);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("timed out"), std::string::npos) << r.error;
}

class RemoteConfigTest : public ::testing::Test {
 protected:
  RemoteConfigService& remote() { return w->system<RemoteConfigService>(); }
  // Initialises, fetches and waits for the completion; returns how many completions came.
  int initAndFetch(ConfigResponse* last = nullptr) {
    bool inited = false;
    remote().initializeServices([&](bool, const std::string&) { inited = true; });
    w.frames(1);
    EXPECT_TRUE(inited);
    return fetch(last);
  }
  int fetch(ConfigResponse* last = nullptr) {
    int n = 0;
    // Added before the request so that no completion is missed, and removed before returning,
    // because the handler refers to n and last, which are gone once this function ends.
    auto id = remote().fetchCompleted.add([&](const ConfigResponse& r) {
      ++n;
      if (last) *last = r;
    });
    std::string error;
    EXPECT_TRUE(remote().fetchConfigs({}, {}, error)) << error;
    // Frames deliver the completion, and the short sleeps give a source such as the server's
    // thread real time to answer. After 200 rounds the count is returned as 0 and the caller's
    // check fails.
    for (int i = 0; i < 200 && n == 0; ++i) {
      w.frames(1);
      if (n == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    remote().fetchCompleted.remove(id);
    return n;
  }
  void writeSource(const std::string& text) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // setting names it.
    std::ofstream(w.dir() / "remote.json") << text;
    w.set("remote.source=" + (w.dir() / "remote.json").string());
  }
  SdkWorld w;
};

// The operator's built-in configuration has advertising on; `remote set` serves over it.
TEST_F(RemoteConfigTest, BuiltInConfigurationHasAdsOnAndServesWhatRemoteSetPut) {
  ConfigResponse r;
  EXPECT_FALSE(remote().activateCached());  // nothing cached yet
  EXPECT_FALSE(remote().configKnown());
  EXPECT_EQ(initAndFetch(&r), 1);
  EXPECT_EQ(r.origin, ConfigResponse::Origin::Remote);
  EXPECT_TRUE(remote().configKnown());
  // The fallback passed is the opposite of the value expected, here and below, so a missing key
  // cannot pass for a fetched one.
  EXPECT_TRUE(remote().getBool("Generate", false));
  remote().setRemoteValue("Generate", false);
  EXPECT_EQ(fetch(), 1);
  EXPECT_FALSE(remote().getBool("Generate", true));
}

TEST_F(RemoteConfigTest, FileAndHttpSourcesAndTheCacheWhenOffline) {
  writeSource("{\"Generate\": false, \"Other\": \"true\"}");
  EXPECT_EQ(initAndFetch(), 1);
  EXPECT_FALSE(remote().getBool("Generate", true));
  EXPECT_TRUE(remote().getBool("Other", false));  // remote texts "true"/"false" read too

  TinyServer server(ok("{\"Generate\": true}"));
  w.set("remote.source=" + server.url());
  ConfigResponse r;
  EXPECT_EQ(fetch(&r), 1);
  EXPECT_EQ(r.origin, ConfigResponse::Origin::Remote);
  EXPECT_TRUE(remote().getBool("Generate", false));
  EXPECT_NE(w.readFile("remote_config_cache.json").find("\"Generate\": true"), std::string::npos);

  // A cache that cannot be written (a disk that takes no more) keeps the last good
  // configuration whole, and leaves no side file.
  const std::string good = w.readFile("remote_config_cache.json");
  writeSource("{\"Generate\": false}");
  w.set("remote.source=" + (w.dir() / "remote.json").string());
  {
    // The source file is written before the limit begins. The fetch still completes once, with
    // only its cache write failing.
    heist::fixture::FileSizeLimit full(1);
    EXPECT_EQ(fetch(&r), 1);
  }
  EXPECT_EQ(w.readFile("remote_config_cache.json"), good);
  EXPECT_TRUE(w->log().contains("remote: cannot cache the configuration"));
  for (const auto& entry : std::filesystem::directory_iterator(w.dir()))
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();

  // Offline: the last good fetch answers.
  remote().forceFailure(RemoteConfigService::Step::Connection, true);
  EXPECT_FALSE(remote().internetReachable());
  EXPECT_EQ(fetch(&r), 1);
  EXPECT_EQ(r.origin, ConfigResponse::Origin::Cached);
  // The answer is the server's true, the last configuration that reached the cache, and not the
  // false fetched after it.
  EXPECT_TRUE(remote().getBool("Generate", false));
  // The next run can take the cache up before it fetches.
  writeSource("{\"Generate\": false}");
  // No fetch has run since the file changed, so true can come only from the cache.
  EXPECT_TRUE(remote().activateCached());
  EXPECT_TRUE(remote().getBool("Generate", false));
}

TEST_F(RemoteConfigTest, BadOrMissingConfigurationFallsBackToEmpty) {
  struct Case {
    const char* name;
    const char* text;  // null: no file at all
  };
  const Case cases[] = {{"not JSON", "{Generate: true"},
                        {"not an object", "[true]"},
                        {"missing file", nullptr},
                        {"a number beyond a double", "{\"Generate\": true, \"n\": 1e400}"},
                        {"nesting thousands deep", nullptr}};
  const std::string deep =
      "{\"Generate\": true, \"x\": " + std::string(5000, '[') + std::string(5000, ']') + "}";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A world of its own for each case, so that no earlier cache can answer in place of the
    // defaults.
    SdkWorld fresh;
    if (c.text) {
      std::ofstream(fresh.dir() / "remote.json") << c.text;
    } else if (std::string(c.name) == "nesting thousands deep") {
      // Chosen by the case's name, because the deep text is built at run time. The name in the
      // table and the one compared must stay equal: if they differ, no file is written and the
      // case passes as a second missing file.
      std::ofstream(fresh.dir() / "remote.json") << deep;
    }
    fresh.set("remote.source=" + (fresh.dir() / "remote.json").string());
    RemoteConfigService& rc = fresh->system<RemoteConfigService>();
    rc.initializeServices(nullptr);
    fresh.frames(1);
    ConfigResponse r;
    int n = 0;
    rc.fetchCompleted.add([&](const ConfigResponse& resp) { r = resp, ++n; });
    std::string error;
    ASSERT_TRUE(rc.fetchConfigs({}, {}, error));
    fresh.frames(2);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(r.origin, ConfigResponse::Origin::Default);
    EXPECT_EQ(r.status, ConfigResponse::Status::Failed);
    // Several of the texts hold "Generate": true next to the part that is refused, so false shows
    // that nothing of a half-read configuration is kept.
    EXPECT_FALSE(rc.getBool("Generate", false));
    EXPECT_TRUE(rc.config().empty());
  }
}

TEST_F(RemoteConfigTest, ForcedFailures) {
  remote().forceFailure(RemoteConfigService::Step::Init, true);
  // Starts as true, so the check below also proves that the callback ran.
  bool ok = true;
  remote().initializeServices([&](bool r, const std::string&) { ok = r; });
  w.frames(1);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(remote().servicesInitialized());

  remote().forceFailure(RemoteConfigService::Step::Fetch, true);
  std::string error;
  // This failure comes back from the call itself and leaves no request in flight.
  EXPECT_FALSE(remote().fetchConfigs({}, {}, error));
  EXPECT_FALSE(remote().fetchInFlight());
}

TEST_F(RemoteConfigTest, AnonymousIdIsKeptAndNeverLogged) {
  auto& auth = w->system<AnonymousAuthService>();
  bool ok = true;
  auth.signInAnonymously([&](bool r, const std::string&) { ok = r; });
  w.frames(1);
  EXPECT_FALSE(ok);  // the services are not initialised yet
  EXPECT_FALSE(auth.isSignedIn());

  initAndFetch();
  auth.signInAnonymously([&](bool r, const std::string&) { ok = r; });
  w.frames(1);
  ASSERT_TRUE(ok);
  const std::string id = auth.anonymousIdForTests();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(w.readFile("anonymous_id"), id + "\n");
  for (const std::string& line : w->log().lines()) EXPECT_EQ(line.find(id), std::string::npos);

  // A later run with the same data folder is signed in as the same player once initialised.
  SdkWorld next;
  // Set before the services are initialised, since that is when the stored id is taken up; no
  // sign-in is called here.
  next->app().setDataPath(w.dir());
  next->system<RemoteConfigService>().initializeServices(nullptr);
  next.frames(1);
  EXPECT_TRUE(next->system<AnonymousAuthService>().isSignedIn());
  EXPECT_EQ(next->system<AnonymousAuthService>().anonymousIdForTests(), id);
}

// The id file is private from the moment it exists whatever the umask, an older one that
// others can read is narrowed when it is read, and only a few bytes of it are ever read.
TEST_F(RemoteConfigTest, TheIdFileIsPrivateFromTheStartAndAnOpenOneIsNarrowed) {
  // With a umask of 0 the file shows exactly the mode it was created with. The umask belongs to
  // the whole process, so it is put back before the first ASSERT, which could leave the test
  // early.
  const mode_t old = ::umask(0);
  initAndFetch();
  auto& auth = w->system<AnonymousAuthService>();
  auth.signInAnonymously(nullptr);
  ::umask(old);
  const auto file = w.dir() / "anonymous_id";
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const std::string id = auth.anonymousIdForTests();

  ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
  SdkWorld next;
  next->app().setDataPath(w.dir());
  next->system<RemoteConfigService>().initializeServices(nullptr);
  next.frames(1);
  EXPECT_EQ(next->system<AnonymousAuthService>().anonymousIdForTests(), id);
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(RemoteConfigTest, AnIdFileThatIsNotOursIsReplacedAndOnlyItsStartIsRead) {
  const std::string valid(32, 'a');
  struct Case {
    const char* name;
    std::string text;
  };
  // The first text begins with a well-formed id, so only what follows it can rule it out; the
  // second has the right length but the wrong characters.
  const Case cases[] = {
      {"a valid id and then 8 MiB", valid + "\n" + std::string(8u << 20, 'x')},
      {"not hexadecimal", std::string(32, 'z') + "\n"},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SdkWorld fresh;
    std::ofstream(fresh.dir() / "anonymous_id", std::ios::binary) << c.text;
    fresh->system<RemoteConfigService>().initializeServices(nullptr);
    fresh.frames(1);
    auto& auth = fresh->system<AnonymousAuthService>();
    EXPECT_FALSE(auth.isSignedIn());  // nothing to restore
    auth.signInAnonymously(nullptr);
    ASSERT_TRUE(auth.isSignedIn());
    // Matters for the first case: the id at the head of the oversized file must not be adopted.
    EXPECT_NE(auth.anonymousIdForTests(), valid);
    EXPECT_EQ(fresh.readFile("anonymous_id"), auth.anonymousIdForTests() + "\n");
  }
}

// A write that fails is reported, leaves no side file, and still signs in for this run.
TEST_F(RemoteConfigTest, AnIdThatCannotBeKeptIsReportedAndNothingIsLeft) {
  // Initialised before the limit begins, so the id is what meets the full disk.
  initAndFetch();
  // A disk that takes no more.
  bool ok = false;
  auto& auth = w->system<AnonymousAuthService>();
  {
    heist::fixture::FileSizeLimit full(1);
    auth.signInAnonymously([&](bool r, const std::string&) { ok = r; });
    w.frames(1);
  }
  EXPECT_TRUE(ok);
  EXPECT_TRUE(auth.isSignedIn());
  EXPECT_TRUE(w->log().contains("cannot keep the anonymous id"));
  EXPECT_FALSE(std::filesystem::exists(w.dir() / "anonymous_id"));
  for (const std::string& line : w->log().lines())
    EXPECT_EQ(line.find(auth.anonymousIdForTests()), std::string::npos);
}

}  // namespace
}  // namespace engine::sdk
