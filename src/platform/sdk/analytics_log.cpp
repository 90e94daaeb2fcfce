/*
 * Keeps analytics lines in memory and appends them to a log file whose name is read from the
 * settings at each call, so a changed name sends later lines to another file.
 */
#include "platform/sdk/analytics_log.h"

#include <algorithm>

#include "platform/engine/whole_file.h"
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
      // The cast keeps UTF-8 bytes from 0x80 up as they are; as negative signed chars they would
      // pass the test and become blanks.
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
    // A name that would lead out of the data folder gives no file.
    const std::filesystem::path path = dataFile(data, name);
    // The result of an open, good or bad, stands until the path changes, so a file that failed is
    // not tried again for each line.
    if (path != openPath_) {
      std::string why = path.empty() ? name + " is not a file name in the data folder" : "";
      file_ = path.empty() ? OpenedFile() : openToAppend(path, why);
      openPath_ = path;
      failed_ = !file_.isOpen();
      if (failed_)
        world_.log().once("analytics:file", "analytics",
                          "cannot keep the events in a file (" + why +
                              "); they are kept in "
                              "memory only");
    }
    if (!failed_) {
      // The newline is for the file only; count() compares whole lines, so the kept one must go
      // without it.
      line.push_back('\n');
      file_.writeAll(line);
      line.pop_back();
    }
  }
  lines_.push_back(std::move(line));
}

}  // namespace engine::sdk
