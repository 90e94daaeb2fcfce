/*
 * Adds through the engine's saturating sum: a key holding 2147483647 stays there when 300 is
 * added, and addToKey returns that stored value.
 */
#include "shell/progress_counter.h"

#include "platform/engine/prefs_store.h"
#include "platform/engine/saturating_sum.h"

namespace heist {

int saturatingAdd(int value, std::int64_t delta) {
  return engine::saturatingAdd(value, delta);
}

int addToKey(engine::PrefsStore& store, std::string_view key, std::int64_t delta) {
  const int next = saturatingAdd(store.getInt(key, 0), delta);
  store.setInt(key, next);
  return next;
}

}  // namespace heist
