/*
 * Writes each analytics line to a file in the data folder and also keeps it in memory, where
 * count() finds exact matches. The file is opened on the first append and again whenever the
 * configured path changes.
 */
#include "platform/sdk/analytics_log.h"

#include <algorithm>

#include "platform/sdk/sdk_settings.h"

namespace engine::sdk {

std::string AnalyticsLog::quote(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out.push_back('"');
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      out.push_back(' ');
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
  return out;
}

int AnalyticsLog::count(std::string_view line) const {
  return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

void AnalyticsLog::append(std::string line) {
  const std::filesystem::path& data = world_.app().dataPath();
  const std::string name = settingString(world_.settings(), "analytics.log-file", "analytics.log");
  if (!data.empty() && !name.empty()) {
    const std::filesystem::path path = data / name;
    if (path != openPath_) {
      file_.close();
      // Closing a stream that was never open sets its fail bit, so the state is cleared before
      // opening.
      file_.clear();
      file_.open(path, std::ios::app | std::ios::binary);
      // Stored even when opening fails, so a bad path is not tried again on every append.
      openPath_ = path;
      failed_ = !file_.is_open();
      if (failed_)
        world_.log().once("analytics:file", "analytics",
                          "cannot open " + path.string() + "; events are kept in memory only");
    }
    if (!failed_) {
      file_ << line << '\n';
      file_.flush();
    }
  }
  lines_.push_back(std::move(line));
}

}  // namespace engine::sdk
