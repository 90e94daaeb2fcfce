// Application services: the platform the game runs on, the persistent data folder, quitting,
// and opening web addresses in the desktop's browser.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;

class Application {
 public:
  enum class Platform { Desktop, Phone };

  explicit Application(Log& log) : log_(log) {}
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  Platform platform() const { return platform_; }
  void setPlatform(Platform platform) { platform_ = platform; }
  bool isMobile() const { return platform_ == Platform::Phone; }

  const std::filesystem::path& dataPath() const { return dataPath_; }
  // Sets the data folder and creates it. Returns false (logged with "app:") when it cannot
  // be created; the path is set all the same.
  bool setDataPath(const std::filesystem::path& path);
  // $XDG_DATA_HOME/heist, else ~/.local/share/heist. On Android the window layer sets the
  // folder from SDL's preference path instead.
  static std::filesystem::path defaultDataPath();

  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Opens an http:// or https:// address without blanks or control characters; anything else
  // is refused and logged. Accepted addresses are recorded, and handed to the opener program
  // when launching is on. Returns whether the address was accepted (and, when launching, the
  // opener started).
  bool openURL(std::string_view url);
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  // Off by default (tests, headless runs); the windowed game turns it on.
  void setLaunchExternal(bool launch) { launchExternal_ = launch; }
  // The program that receives the address as its one argument ("xdg-open").
  void setOpener(std::string program) { opener_ = std::move(program); }

  // Why `url` would be refused, or empty when it is acceptable.
  static std::string refusalReason(std::string_view url);

 private:
  bool launch(const std::string& url);

  Log& log_;
  Platform platform_ = Platform::Desktop;
  std::filesystem::path dataPath_;
  bool quitRequested_ = false;
  bool launchExternal_ = false;
  std::string opener_ = "xdg-open";
  std::vector<std::string> openedUrls_;
};

}  // namespace engine
