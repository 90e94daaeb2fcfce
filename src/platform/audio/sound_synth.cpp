/*
 * Turns a JSON sound definition into the samples of one clip. synthesizeClip() checks the
 * definition, reads each part with readPart(), and lets render() add it to a shared mix of doubles
 * at the part's start time. A cursor holds the latest end so far, which places the next part and
 * at last sets the clip's length. The first error stops the work and no clip is returned.
 */
#include "platform/audio/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/math.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// The initial values are the defaults for keys the definition leaves out. Times are in seconds,
// frequencies and cutoff in hertz; a cutoff of 0 means no filter.
struct Part {
  std::string kind;
  double at = -1;  // < 0: after the previous part
  double duration = 0;
  double frequency = 440, from = 440, to = 880;
  std::string wave = "sine";
  double gain = 1, attack = 0.005, decay = 0, sustain = 1, release = 0.005, cutoff = 0;
  int repeat = 1;
  double gap = 0;
};

// Reads an optional number. A missing key counts as success and leaves `out` as it was, which is
// how the defaults survive; a wrong type or a value outside lo to hi sets `error` and returns
// false.
bool number(const Json& o, const char* key, double& out, double lo, double hi,
            const std::string& path, std::string& error) {
  if (!o.contains(key)) return true;
  const Json& v = o[key];
  if (!v.is_number() || v.get<double>() < lo || v.get<double>() > hi) {
    error = path + "/" + key + ": expected a number from " + std::to_string(lo) + " to " +
            std::to_string(hi);
    return false;
  }
  out = v.get<double>();
  return true;
}

// Only the fraction of the phase counts, so it may grow without limit. The triangle runs from -1
// at 0 up to 1 at 0.5 and back; any name not matched above gives a sine.
double wave(const std::string& w, double phase) {  // phase in cycles
  double f = phase - std::floor(phase);
  if (w == "square") return f < 0.5 ? 1.0 : -1.0;
  if (w == "triangle") return f < 0.5 ? 4 * f - 1 : 3 - 4 * f;
  if (w == "saw") return 2 * f - 1;
  return std::sin(2 * kPi * f);
}

// Loudness at time t of a part. The attack is cut to the duration and the release to what is left
// after it, so the two never overlap. With duration 0.01, attack 0.0005, release 0.008 and no
// decay, t = 0.006 has 0.004 left, so the level is 0.004 / 0.008 = 0.5. A decay of 0 skips its
// branch and so never divides by zero.
double envelope(const Part& p, double t) {
  double a = std::min(p.attack, p.duration);
  double r = std::min(p.release, std::max(0.0, p.duration - a));
  double level;
  if (t < a)
    level = a > 0 ? t / a : 1;
  else if (t < a + p.decay)
    level = 1 - (1 - p.sustain) * ((t - a) / p.decay);
  else
    level = p.sustain;
  double untilEnd = p.duration - t;
  if (untilEnd < r && r > 0) level *= std::max(0.0, untilEnd / r);
  return level;
}

bool readPart(const Json& j, const std::string& path, Part& p, std::string& error) {
  if (!j.is_object()) {
    error = path + ": expected a part {\"kind\": …}";
    return false;
  }
  if (!j.contains("kind") || !j["kind"].is_string()) {
    error = path + "/kind: expected one of \"tone\", \"noise\", \"sweep\", \"click\", \"silence\"";
    return false;
  }
  p.kind = j["kind"].get<std::string>();
  static const char* kinds[] = {"tone", "noise", "sweep", "click", "silence"};
  if (std::find(std::begin(kinds), std::end(kinds), p.kind) == std::end(kinds)) {
    error =
        path +
        "/kind: expected one of \"tone\", \"noise\", \"sweep\", \"click\", \"silence\", got \"" +
        p.kind + "\"";
    return false;
  }
  // These defaults must be set before the keys are read below, so that a click may still override
  // them.
  if (p.kind == "click") {
    p.duration = 0.01;
    p.frequency = 2000;
    p.attack = 0.0005;
    p.release = 0.008;
  }
  if (!j.contains("duration") && p.kind != "click") {
    error = path + "/duration: expected the part's length in seconds";
    return false;
  }
  double repeat = 1;
  // The && chain stops at the first bad key, so `error` names that one.
  const bool ok = number(j, "duration", p.duration, 0.0005, 30, path, error) &&
                  number(j, "at", p.at, 0, 60, path, error) &&
                  number(j, "frequency", p.frequency, 1, 20000, path, error) &&
                  number(j, "from", p.from, 1, 20000, path, error) &&
                  number(j, "to", p.to, 1, 20000, path, error) &&
                  number(j, "gain", p.gain, 0, 4, path, error) &&
                  number(j, "attack", p.attack, 0, 30, path, error) &&
                  number(j, "decay", p.decay, 0, 30, path, error) &&
                  number(j, "sustain", p.sustain, 0, 1, path, error) &&
                  number(j, "release", p.release, 0, 30, path, error) &&
                  number(j, "cutoff", p.cutoff, 0, 20000, path, error) &&
                  number(j, "repeat", repeat, 1, 100, path, error) &&
                  number(j, "gap", p.gap, 0, 10, path, error);
  if (!ok) return false;
  // A fraction is cut off: 2.9 plays the part twice.
  p.repeat = static_cast<int>(repeat);
  if (j.contains("wave")) {
    const Json& w = j["wave"];
    static const char* waves[] = {"sine", "square", "triangle", "saw"};
    if (!w.is_string() ||
        std::find(std::begin(waves), std::end(waves), w.get<std::string>()) == std::end(waves)) {
      error = path + "/wave: expected one of \"sine\", \"square\", \"triangle\", \"saw\"";
      return false;
    }
    p.wave = w.get<std::string>();
  }
  return true;
}

// Renders one part (one repetition) into `out` from sample `start`.
void render(const Part& p, std::vector<double>& out, size_t start, std::uint32_t seed) {
  const double rate = AudioClip::kSampleRate;
  size_t n = static_cast<size_t>(std::llround(p.duration * rate));
  // Grows the mix but never shrinks it, as a part placed with "at" may lie wholly inside what is
  // already there.
  if (out.size() < start + n) out.resize(start + n, 0.0);
  double phase = 0, lp = 0;
  std::uint32_t state = seed * 2654435761u + 1;
  // The weight of a one-pole low-pass filter. With no cutoff it is 1, and lp then simply equals
  // the white noise.
  double alpha = p.cutoff > 0 ? 1 - std::exp(-2 * kPi * p.cutoff / rate) : 1;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / rate;
    double s = 0;
    if (p.kind == "tone" || p.kind == "click") {
      s = wave(p.kind == "click" ? "sine" : p.wave, phase);
      phase += p.frequency / rate;
    } else if (p.kind == "sweep") {
      s = wave(p.wave, phase);
      // The phase is summed from the frequency of the moment, which keeps the wave continuous
      // while the pitch glides.
      double f = p.from + (p.to - p.from) * (t / p.duration);
      phase += f / rate;
    } else if (p.kind == "noise") {
      state = state * 1664525u + 1013904223u;  // our own generator: the same noise everywhere
      double white = static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 2 - 1;
      lp += alpha * (white - lp);
      s = lp;
    }
    out[start + i] += s * envelope(p, t) * p.gain;
  }
}

}  // namespace

std::shared_ptr<AudioClip> synthesizeClip(const Json& def, const std::string& path,
                                          std::string& error) {
  if (!def.is_object()) {
    error = path + ": expected a sound {\"name\": …, \"parts\": […]}";
    return nullptr;
  }
  if (!def.contains("name") || !def["name"].is_string() || def["name"].get<std::string>().empty()) {
    error = path + "/name: expected the sound's name";
    return nullptr;
  }
  if (!def.contains("parts") || !def["parts"].is_array() || def["parts"].empty()) {
    error = path + "/parts: expected a non-empty list of parts";
    return nullptr;
  }
  double gain = 1;
  if (!number(def, "gain", gain, 0, 4, path, error)) return nullptr;

  std::vector<double> mix;
  double cursor = 0;
  const Json& parts = def["parts"];
  for (size_t i = 0; i < parts.size(); ++i) {
    Part p;
    if (!readPart(parts[i], path + "/parts/" + std::to_string(i), p, error)) return nullptr;
    // Repetitions start one duration plus one gap apart: with duration 0.1, gap 0.05 and repeat 3
    // they start at 0, 0.15 and 0.3, and the part ends at 0.4 with no gap after it.
    double start = p.at >= 0 ? p.at : cursor;
    for (int r = 0; r < p.repeat; ++r) {
      double s = start + r * (p.duration + p.gap);
      // A silence adds no samples but still moves the cursor below. The seed differs for each part
      // and repetition, since repeat is at most 100 and so r stays under 131.
      if (p.kind != "silence")
        render(p, mix, static_cast<size_t>(std::llround(s * AudioClip::kSampleRate)),
               static_cast<std::uint32_t>(i * 131 + static_cast<size_t>(r)));
      // The maximum keeps a short overlapping part from pulling the next one back: after a part
      // ending at 0.5, one from 0.1 to 0.3 leaves the cursor at 0.5.
      cursor = std::max(cursor, s + p.duration);
    }
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = def["name"].get<std::string>();
  // Starts and lengths were rounded separately in render(), so the mix may differ slightly in
  // length from the clip; the loop stops at the shorter. Clamping waits until all parts are
  // summed.
  clip->samples.resize(static_cast<size_t>(std::llround(cursor * AudioClip::kSampleRate)), 0.0f);
  for (size_t i = 0; i < clip->samples.size() && i < mix.size(); ++i)
    clip->samples[i] = static_cast<float>(std::clamp(mix[i] * gain, -1.0, 1.0));
  return clip;
}

}  // namespace engine
