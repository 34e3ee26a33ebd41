/*
 * Parses a recipe into layers, renders each layer at four times the output rate into one shared
 * mix, then averages the mix down and applies gain, drive, a DC-removing high-pass and edge fades.
 * The result is an 8-bit unsigned sample file: a 4-byte little-endian header (sample count, then
 * rate) followed by one byte per sample. RecipeParser fills a Recipe owned by the caller, and
 * rendering runs only after parsing succeeds. SampleToWav wraps such a file as a mono 8-bit PCM
 * WAV.
 */
#include "tools/samplesynth/sample_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "tools/common/text_source.h"

namespace tools {

namespace {

using std::numbers::pi;

constexpr int kOversample = 4;
// The count must fit the header's 16-bit field.
constexpr size_t kMaxSamples = 0xFFFF;
constexpr double kDcCutoffHz = 10;
// At 22222 Hz this is 44 samples per fade.
constexpr double kFadeSeconds = 0.002;

struct Point {
  double t = 0, v = 0;
};

struct Layer {
  enum Wave { kSine, kSquare, kTriangle, kSaw, kNoise } wave = kSine;
  double duty = 0.5;
  std::vector<Point> pitch = {{0, 440}};
  std::vector<Point> env;
  double start = 0, volume = 1;
  double vibratoRate = 0, vibratoDepth = 0;
  double lowpass = 0, highpass = 0;
  int repeats = 1;
  double period = 0;
  double length() const { return env.empty() ? 0 : env.back().t; }
  double end() const { return start + (repeats - 1) * period + length(); }
};

struct Recipe {
  // Zero means no 'rate' line was seen, which Parse rejects.
  int rate = 0;
  double gain = 1, drive = 0;
  std::vector<Layer> layers;
};

// Value of piecewise points at t: linear, or exponential for pitches.
double At(const std::vector<Point>& p, double t, bool exponential) {
  // Needs at least one point. Before the first point and after the last, the end value holds.
  // Linear 0 to 1 at a quarter of the span gives 0.25, and exponential 100 to 400 Hz halfway gives
  // 200 Hz. Two points at the same time jump to the later value.
  if (t <= p.front().t) return p.front().v;
  for (size_t i = 1; i < p.size(); ++i) {
    if (t <= p[i].t) {
      const double span = p[i].t - p[i - 1].t;
      const double f = span > 0 ? (t - p[i - 1].t) / span : 1;
      if (exponential) return p[i - 1].v * std::pow(p[i].v / p[i - 1].v, f);
      return p[i - 1].v + (p[i].v - p[i - 1].v) * f;
    }
  }
  return p.back().v;
}

class RecipeParser {
 public:
  RecipeParser(const std::string& fileName, Recipe& r) : r_(r) { pos_.file = fileName; }

  // Empty lines still advance the line count, so messages name the right line. inLayer decides
  // whether a line is read as a layer word or a top-level word.
  bool Parse(const std::string& text, std::string& error) {
    bool inLayer = false;
    for (const std::vector<std::string>& w : WordLines(text)) {
      ++pos_.line;
      if (w.empty()) continue;
      if (!(inLayer ? LayerLine(w, inLayer) : TopLine(w, inLayer))) {
        error = pos_.Report();
        return false;
      }
    }
    if (inLayer) {
      pos_.Fail("the layer has no 'end'");
      error = pos_.Report();
      return false;
    }
    if (r_.rate == 0 || r_.layers.empty()) {
      pos_.Fail("a recipe needs a 'rate' and at least one layer");
      error = pos_.Report(false);
      return false;
    }
    return true;
  }

 private:
  bool Fail(const std::string& m) { return pos_.Fail(m); }

  // The whole string must parse: empty input, trailing characters, infinity and NaN are all
  // rejected, as are values outside lo..hi.
  bool Real(const std::string& s, double lo, double hi, double& v, const char* what) {
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    if (s.empty() || *end != '\0' || !std::isfinite(v) || v < lo || v > hi) {
      std::ostringstream m;
      m << what << " must be a number " << lo << ".." << hi << ", not '" << s << "'";
      return Fail(m.str());
    }
    return true;
  }

  // n counts the values after the keyword.
  bool Args(const std::vector<std::string>& w, size_t n) {
    if (w.size() == n + 1) return true;
    return Fail("'" + w[0] + "' takes " + std::to_string(n) + " value(s)");
  }

  bool TopLine(const std::vector<std::string>& w, bool& inLayer) {
    if (w[0] == "rate") {
      double hz = 0;
      // The rate must be whole and exactly expressible: 22050 gives a divisor of 45, which plays
      // as 22222 Hz, so it is rejected and 22222 is suggested.
      if (!Args(w, 1) || !Real(w[1], 3907, 45454, hz, "rate")) return false;
      r_.rate = static_cast<int>(hz);
      if (r_.rate != hz || ExpressibleRate(r_.rate) != r_.rate)
        return Fail("the card cannot play " + w[1] + " Hz; the nearest it can is " +
                    std::to_string(ExpressibleRate(static_cast<int>(hz))) + " Hz");
      return true;
    }
    if (w[0] == "gain") return Args(w, 1) && Real(w[1], 0, 100, r_.gain, "gain");
    if (w[0] == "drive") return Args(w, 1) && Real(w[1], 0, 100, r_.drive, "drive");
    if (w[0] == "layer") {
      if (!Args(w, 0)) return false;
      r_.layers.emplace_back();
      inLayer = true;
      return true;
    }
    return Fail("unknown word '" + w[0] + "'");
  }

  // Replaces any earlier list. Equal times are allowed and give a step.
  bool Points(const std::vector<std::string>& w, std::vector<Point>& out, double lo, double hi) {
    out.clear();
    for (size_t i = 1; i < w.size(); ++i) {
      const size_t colon = w[i].find(':');
      if (colon == std::string::npos) return Fail("expected TIME:VALUE, not '" + w[i] + "'");
      Point p;
      if (!Real(w[i].substr(0, colon), 0, 10, p.t, "a time") ||
          !Real(w[i].substr(colon + 1), lo, hi, p.v, "a value"))
        return false;
      if (!out.empty() && p.t < out.back().t) return Fail("times must not go back");
      out.push_back(p);
    }
    if (out.empty()) return Fail("'" + w[0] + "' needs at least one TIME:VALUE");
    return true;
  }

  bool LayerLine(const std::vector<std::string>& w, bool& inLayer) {
    Layer& l = r_.layers.back();
    const std::string& k = w[0];
    if (k == "end") {
      if (!Args(w, 0)) return false;
      // Two env points guarantee a nonzero span for the length.
      if (l.env.size() < 2) return Fail("the layer needs an 'env' of two points or more");
      inLayer = false;
      return true;
    }
    if (k == "wave") {
      if (!Args(w, 1)) return false;
      const char* names[] = {"sine", "square", "triangle", "saw", "noise"};
      for (int i = 0; i < 5; ++i)
        if (w[1] == names[i]) {
          l.wave = static_cast<Layer::Wave>(i);
          return true;
        }
      return Fail("no wave '" + w[1] + "': sine, square, triangle, saw or noise");
    }
    if (k == "duty") return Args(w, 1) && Real(w[1], 0.01, 0.99, l.duty, "duty");
    if (k == "pitch") return Points(w, l.pitch, 1, 40000);
    if (k == "env") return Points(w, l.env, 0, 1);
    if (k == "start") return Args(w, 1) && Real(w[1], 0, 10, l.start, "start");
    if (k == "volume") return Args(w, 1) && Real(w[1], 0, 10, l.volume, "volume");
    if (k == "vibrato")
      return Args(w, 2) && Real(w[1], 0, 100, l.vibratoRate, "vibrato rate") &&
             Real(w[2], 0, 24, l.vibratoDepth, "vibrato depth");
    if (k == "lowpass") return Args(w, 1) && Real(w[1], 1, 40000, l.lowpass, "lowpass");
    if (k == "highpass") return Args(w, 1) && Real(w[1], 1, 40000, l.highpass, "highpass");
    if (k == "repeat") {
      double n = 0;
      if (!Args(w, 2) || !Real(w[1], 1, 1000, n, "repeat count") ||
          !Real(w[2], 0, 10, l.period, "repeat period"))
        return false;
      // A fractional count is truncated, so 2.7 repeats twice.
      l.repeats = static_cast<int>(n);
      return true;
    }
    return Fail("unknown layer word '" + k + "'");
  }

  SourcePosition pos_;
  Recipe& r_;
};

// One layer added into `mix`, rendered at the oversampled rate.
void RenderLayer(const Layer& l, int index, double rate, std::vector<double>& mix) {
  // The seed depends on the layer index, so two noise layers differ but each render of a recipe is
  // identical.
  uint32_t noise = 0x12345u + 7919u * static_cast<uint32_t>(index);
  for (int rep = 0; rep < l.repeats; ++rep) {
    const double t0 = l.start + rep * l.period;
    const size_t first = static_cast<size_t>(t0 * rate);
    // Phase and filter state reset for each repeat, so every repeat starts the same.
    double phase = 0, held = 0, low = 0, highIn = 0, highOut = 0;
    // Without a lowpass, lowK is 1 and the filter passes the wave through unchanged.
    const double lowK = l.lowpass > 0 ? 1 - std::exp(-2 * pi * l.lowpass / rate) : 1;
    const double highK = l.highpass > 0 ? std::exp(-2 * pi * l.highpass / rate) : 0;
    for (size_t i = first; i < mix.size(); ++i) {
      const double t = i / rate - t0;
      // Rendering stops after the envelope's last time, or at the end of the mix.
      if (t > l.length()) break;
      double hz = At(l.pitch, t, true);
      if (l.vibratoRate > 0)
        hz *= std::pow(2.0, l.vibratoDepth / 12 * std::sin(2 * pi * l.vibratoRate * t));
      const double before = phase;
      phase += hz / rate;
      phase -= std::floor(phase);
      double v = 0;
      switch (l.wave) {
        case Layer::kSine:
          v = std::sin(2 * pi * phase);
          break;
        // With duty 0.25 the levels are +1.5 and -0.5, and 0.25·1.5 − 0.75·0.5 = 0.
        case Layer::kSquare:
          // Both levels sit about the pulse's own mean, so a narrow pulse
          // carries no offset that would thump at the ends of the sound.
          v = phase < l.duty ? 2 * (1 - l.duty) : -2 * l.duty;
          break;
        case Layer::kTriangle:
          // Rises from -1 at phase 0 to +1 at 0.5, then falls back.
          v = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
          break;
        case Layer::kSaw:
          v = 2 * phase - 1;
          break;
        case Layer::kNoise:
          // A new value is drawn each time the phase wraps, so pitch sets how fast the noise
          // changes, and also on a repeat's first sample. The top 24 bits, divided by 2^23 and
          // less 1, span -1 to just under 1.
          if (phase < before || i == first) {
            noise = noise * 1664525u + 1013904223u;
            held = static_cast<double>(noise >> 8) / (1 << 23) - 1;
          }
          v = held;
          break;
      }
      low += lowK * (v - low);
      v = low;
      if (l.highpass > 0) {
        // One-pole high-pass: the output decays by highK while following changes in the input.
        highOut = highK * (highOut + v - highIn);
        highIn = v;
        v = highOut;
      }
      // The envelope is linear in time and scales every wave, then volume scales it again.
      mix[i] += v * At(l.env, t, false) * l.volume;
    }
  }
}

// The 8-bit value of a level in -1..1: -1 is 0 and silence 128. Eight bits
// hold 128 steps below silence and 127 above, so +1 would be 256 and 255
// takes everything from 126.5/128 up.
uint8_t Quantise(double v) {
  // 0.5 gives 192, -1 gives 0 and 0 gives 128.
  return static_cast<uint8_t>(std::clamp(std::lround(128 + 128 * v), 0L, 255L));
}

}  // namespace

// The divisor is capped at 256, so 3000 Hz becomes 1000000/256 = 3906. 8000 Hz gives 125 and
// returns exactly 8000. Rates above 1000000 give a zero divisor and return 0.
int ExpressibleRate(int hz) {
  if (hz <= 0) return 0;
  // 256 - tc, with tc 0 for every rate too low for the card
  const int divisor = std::min(1000000 / hz, 256);
  return divisor > 0 ? 1000000 / divisor : 0;
}

bool SynthesizeSample(const std::string& text, const std::string& fileName,
                      std::vector<uint8_t>& file, std::string& error) {
  Recipe r;
  RecipeParser parser(fileName, r);
  if (!parser.Parse(text, error)) return false;
  double seconds = 0;
  for (const Layer& l : r.layers) seconds = std::max(seconds, l.end());
  // The sound runs to the latest layer end, rounded up to whole samples.
  const size_t count = static_cast<size_t>(std::ceil(seconds * r.rate));
  if (count == 0 || count > kMaxSamples) {
    error = fileName + ": the sound lasts " + std::to_string(count) + " samples; 1.." +
            std::to_string(kMaxSamples) + " fit a sample file";
    return false;
  }
  const double fine = static_cast<double>(r.rate) * kOversample;
  // Each layer's loop stops at the end of the mix, so no layer writes past it.
  std::vector<double> mix(count * kOversample, 0.0);
  for (size_t i = 0; i < r.layers.size(); ++i)
    RenderLayer(r.layers[i], static_cast<int>(i), fine, mix);

  file.assign(4, 0);
  file[0] = static_cast<uint8_t>(count & 0xFF);
  file[1] = static_cast<uint8_t>(count >> 8);
  file[2] = static_cast<uint8_t>(r.rate & 0xFF);
  file[3] = static_cast<uint8_t>(r.rate >> 8);
  // A high-pass far below anything heard takes out what offset the mix still
  // has (drive on an uneven wave, a slow rumble), and short fades at both
  // ends let the sound start and stop at the silence level without a click.
  const double blockK = std::exp(-2 * pi * kDcCutoffHz / r.rate);
  const size_t fade = std::min(count / 2, static_cast<size_t>(kFadeSeconds * r.rate));
  double blockIn = 0, blockOut = 0, peak = 0;
  std::vector<double> sound(count);
  for (size_t i = 0; i < count; ++i) {
    double v = 0;  // the mean of the oversampled values: a plain anti-alias filter
    for (int k = 0; k < kOversample; ++k) v += mix[i * kOversample + k];
    v = v / kOversample * r.gain;
    // Dividing by tanh(drive) keeps ±1 at ±1 while the shaping rounds off peaks.
    if (r.drive > 0) v = std::tanh(r.drive * v) / std::tanh(r.drive);
    blockOut = blockK * (blockOut + v - blockIn);
    blockIn = v;
    v = blockOut;
    // The distance to the nearer end. The fade is a raised cosine from 0 at the edge up to 1 after
    // `fade` samples.
    const size_t edge = std::min(i, count - 1 - i);
    if (edge < fade) v *= 0.5 - 0.5 * std::cos(pi * static_cast<double>(edge) / fade);
    sound[i] = v;
    peak = std::max(peak, std::abs(v));
  }
  // Layers can add up past full scale, and the high-pass can lift a driven,
  // uneven wave a little beyond it. Rather than clip there, the whole sound
  // is scaled down until its loudest moment just reaches full scale.
  const double fit = peak > 1 ? 1 / peak : 1;
  for (double v : sound) file.push_back(Quantise(v * fit));
  return true;
}

// Only the rate is read from the header. The data is every byte after it, so a file shorter than 4
// bytes gives a WAV with rate 0 and no data.
std::vector<uint8_t> SampleToWav(const std::vector<uint8_t>& f) {
  const uint32_t rate = f.size() >= 4 ? (f[2] | f[3] << 8) : 0;
  const uint32_t data = f.size() >= 4 ? static_cast<uint32_t>(f.size() - 4) : 0;
  std::vector<uint8_t> w;
  w.reserve(44 + data);
  auto put = [&w](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) w.push_back(static_cast<uint8_t>(v >> 8 * i));
  };
  auto tag = [&w](const char* s) {
    for (int i = 0; i < 4; ++i) w.push_back(static_cast<uint8_t>(s[i]));
  };
  tag("RIFF");
  put(36 + data, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(rate, 4);
  // At one byte per mono sample, the byte rate equals the sample rate.
  put(rate, 4);
  // The block is one byte, each sample 8 bits.
  put(1, 2);
  put(8, 2);
  tag("data");
  put(data, 4);
  if (data > 0) w.insert(w.end(), f.begin() + 4, f.end());
  return w;
}

}  // namespace tools
