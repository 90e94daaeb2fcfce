#include "platform/engine/application.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <fmt/format.h>

#include "platform/engine/log.h"

namespace engine {

namespace {

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    if (c != prefix[i]) return false;
  }
  return true;
}

// The address as a log can show it on one line: control bytes become \xNN.
std::string printable(std::string_view s) {
  std::string out;
  for (unsigned char c : s) {
    if (c < 0x20 || c == 0x7f)
      out += fmt::format("\\x{:02x}", c);
    else
      out += static_cast<char>(c);
  }
  return out;
}

}  // namespace

bool Application::setDataPath(const std::filesystem::path& path) {
  dataPath_ = path;
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec || !std::filesystem::is_directory(path, ec)) {
    log_.error("app", fmt::format("could not create the data folder {} ({})", path.string(),
                                  ec ? ec.message() : "a file is in the way"));
    return false;
  }
  return true;
}

std::filesystem::path Application::defaultDataPath() {
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    return std::filesystem::path(xdg) / "heist";
  }
  if (const char* home = std::getenv("HOME"); home && home[0] != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "heist";
  }
  return std::filesystem::path("heist-data");
}

std::string Application::refusalReason(std::string_view url) {
  if (url.empty()) return "the address is empty";
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f) return "the address holds a blank or a control character";
  }
  std::string_view rest;
  if (startsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else if (startsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else {
    return "only http:// and https:// addresses are opened";
  }
  if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') {
    return "the address names no host";
  }
  return {};
}

bool Application::openURL(std::string_view url) {
  if (std::string reason = refusalReason(url); !reason.empty()) {
    log_.warn("app", fmt::format("refused to open \"{}\": {}", printable(url), reason));
    return false;
  }
  openedUrls_.emplace_back(url);
  if (!launchExternal_) return true;
  return launch(openedUrls_.back());
}

bool Application::launch(const std::string& url) {
  // Everything the children need is made before fork(): after it only fork, execvp and _exit
  // run. The opener gets the address as one argument, never through a shell.
  std::string program = opener_;
  std::string address = url;
  char* argv[] = {program.data(), address.data(), nullptr};

  const pid_t child = fork();
  if (child < 0) {
    log_.error("app", fmt::format("could not start {}: {}", opener_, std::strerror(errno)));
    return false;
  }
  if (child == 0) {
    // The middle process exits at once; the opener, orphaned, is reaped by init, so the
    // frame never waits for the browser.
    const pid_t grandchild = fork();
    if (grandchild == 0) {
      execvp(argv[0], argv);
      _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    log_.error("app", fmt::format("could not start {} for {}", opener_, url));
    return false;
  }
  return true;
}

}  // namespace engine
