// Synthesises the game's sound bank into canonical PCM WAVE files.
//
//   quelmar_soundgen OUTDIR
//
// Everything is additive synthesis with envelopes and a touch of echo. The
// output is byte-for-byte the same on every run: the only "randomness" is a
// fixed-seed generator.
#include "sound_catalogue.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace {

using quelmar::sounds::SoundFormat;

constexpr double kPi = 3.14159265358979323846;

double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Fixed-seed generator so that every build makes the same files.
class Lcg {
 public:
  explicit Lcg(std::uint32_t seed) : state_(seed) {}
  double next() {  // [0, 1)
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) / 16777216.0;
  }
  double between(double lo, double hi) { return lo + (hi - lo) * next(); }

 private:
  std::uint32_t state_;
};

struct Partial {
  double ratio;
  double amp;
  double decayScale;  // how much faster than the fundamental this partial dies
};

using Timbre = std::vector<Partial>;

const Timbre kBell = {{1, 1, 1}, {2.0, 0.35, 1.6}, {3.0, 0.16, 2.2}, {4.16, 0.11, 3}, {5.43, 0.06, 4}};
const Timbre kMarimba = {{1, 1, 1}, {3.93, 0.22, 3.5}, {9.6, 0.04, 7}};
const Timbre kPad = {{1, 1, 1}, {2, 0.22, 1}, {3, 0.08, 1}, {4, 0.03, 1}};
const Timbre kBass = {{1, 1, 1}, {2, 0.35, 1.8}, {3, 0.12, 2.5}};
const Timbre kHollow = {{1, 1, 1}, {3, 0.28, 1.4}, {5, 0.1, 2}};

Timbre brass(double brightness) {
  Timbre t;
  for (int n = 1; n <= 12; ++n) t.push_back({double(n), std::pow(n, -1.0 - 1.2 / brightness), 1.0 + 0.1 * n});
  return t;
}

// A mono or stereo sketch in floating point, one vector per channel.
struct Clip {
  int rate;
  std::vector<std::vector<double>> ch;
  bool wrap = false;  // notes that run past the end continue at the start

  Clip(const SoundFormat& f) : rate(f.sampleRate), ch(f.channels, std::vector<double>(quelmar::sounds::framesFor(f))) {}
  long frames() const { return long(ch[0].size()); }

  void add(int channel, long i, double v) {
    if (wrap) {
      i %= frames();
      if (i < 0) i += frames();
    } else if (i < 0 || i >= frames()) {
      return;
    }
    ch[channel][i] += v;
  }
  void addAll(long i, double v, double pan = 0) {
    if (ch.size() == 1) {
      add(0, i, v);
    } else {
      add(0, i, v * std::sqrt(0.5 * (1 - pan)));
      add(1, i, v * std::sqrt(0.5 * (1 + pan)));
    }
  }
};

struct Note {
  double start;             // seconds
  double hz;
  double amp;
  const Timbre* timbre;
  double decay = 0.5;       // exponential decay time constant, seconds
  double length = 1e9;      // released at start + length
  double attack = 0.004;
  double release = 0.06;
  double brightness = 1.0;  // scales every partial above the fundamental
  double glide = 0.0;       // semitones per second
  double pan = 0.0;
};

void addNote(Clip& clip, const Note& n) {
  const double nyquistGuard = 0.45 * clip.rate;
  const double end = std::min(n.length + n.release, 10.0 * n.decay);
  const long count = long(end * clip.rate);
  const long first = std::lround(n.start * clip.rate);
  std::vector<double> phase(n.timbre->size(), 0.0);
  for (long i = 0; i < count; ++i) {
    const double t = double(i) / clip.rate;
    double env = t < n.attack ? 0.5 - 0.5 * std::cos(kPi * t / n.attack) : 1.0;
    if (t > n.length) env *= std::max(0.0, 0.5 + 0.5 * std::cos(kPi * (t - n.length) / n.release));
    if (env == 0.0 && t > n.attack) break;
    const double hz = n.glide == 0 ? n.hz : n.hz * std::pow(2.0, n.glide * t / 12.0);
    double v = 0;
    for (std::size_t k = 0; k < n.timbre->size(); ++k) {
      const Partial& p = (*n.timbre)[k];
      const double f = hz * p.ratio;
      if (f >= nyquistGuard) continue;
      phase[k] += 2 * kPi * f / clip.rate;
      const double a = (k == 0 ? p.amp : p.amp * n.brightness) * std::exp(-t * p.decayScale / n.decay);
      v += a * std::sin(phase[k]);
    }
    clip.addAll(first + i, n.amp * env * v, n.pan);
  }
}

// A rising blip, the sound of an air bubble.
void addBubble(Clip& clip, double start, double fromHz, double toHz, double dur, double amp, double pan = 0) {
  const long first = std::lround(start * clip.rate);
  const long count = long(dur * clip.rate);
  double phase = 0;
  for (long i = 0; i < count; ++i) {
    const double x = double(i) / count;
    const double hz = fromHz * std::pow(toHz / fromHz, x);
    phase += 2 * kPi * hz / clip.rate;
    const double env = std::sin(kPi * std::min(1.0, x * 6)) * std::pow(1 - x, 2);
    clip.addAll(first + i, amp * env * std::sin(phase), pan);
  }
}

// Feedback echo; in a wrapping clip the echoes of the end sound at the start.
void addEcho(Clip& clip, double delay, double feedback, int taps) {
  const long d = std::lround(delay * clip.rate);
  for (auto& c : clip.ch) {
    const std::vector<double> dry = c;
    const long n = long(c.size());
    double g = 1;
    for (int k = 1; k <= taps; ++k) {
      g *= feedback;
      for (long i = 0; i < n; ++i) {
        long j = i - k * d;
        if (clip.wrap) {
          j %= n;
          if (j < 0) j += n;
        } else if (j < 0) {
          continue;
        }
        c[i] += g * dry[j];
      }
    }
  }
}

// Soft one-pole low-pass, mostly to take the edge off 8-bit quantisation.
void smooth(Clip& clip, double cutoffHz) {
  const double a = 1 - std::exp(-2 * kPi * cutoffHz / clip.rate);
  // A wrapping clip runs through twice so that the filter has settled when
  // the start is written.
  const int passes = clip.wrap ? 2 : 1;
  for (auto& c : clip.ch) {
    double y = 0;
    for (int pass = 0; pass < passes; ++pass)
      for (double& v : c) {
        y += a * (v - y);
        if (pass + 1 == passes) v = y;
      }
  }
}

// Raised-cosine fades at both ends, so the first and last frames are exactly
// at the zero level; then scales the loudest sample to peak.
void finish(Clip& clip, double fadeSeconds, double peak) {
  const long n = clip.frames();
  const long fade = std::max(2L, std::lround(fadeSeconds * clip.rate));
  for (auto& c : clip.ch) {
    for (long i = 0; i < fade && i < n; ++i) {
      const double g = 0.5 - 0.5 * std::cos(kPi * i / fade);
      c[i] *= g;
      c[n - 1 - i] *= g;
    }
  }
  double loudest = 0;
  for (const auto& c : clip.ch)
    for (double v : c) loudest = std::max(loudest, std::abs(v));
  if (loudest > 0)
    for (auto& c : clip.ch)
      for (double& v : c) v *= peak / loudest;
}

void put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}
void putTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(tag[i]));
}

std::vector<std::uint8_t> encodeWave(const SoundFormat& f, const Clip& clip) {
  const std::uint32_t blockAlign = f.channels * f.bits / 8;
  const std::uint32_t dataSize = std::uint32_t(clip.frames()) * blockAlign;
  const std::uint32_t pad = dataSize & 1;
  std::vector<std::uint8_t> out;
  putTag(out, "RIFF");
  put32(out, 4 + 8 + 16 + 8 + dataSize + pad);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, f.channels);
  put32(out, f.sampleRate);
  put32(out, f.sampleRate * blockAlign);
  put16(out, blockAlign);
  put16(out, f.bits);
  putTag(out, "data");
  put32(out, dataSize);
  for (long i = 0; i < clip.frames(); ++i) {
    for (const auto& c : clip.ch) {
      const double v = std::clamp(c[i], -1.0, 1.0);
      if (f.bits == 8)
        out.push_back(std::uint8_t(128 + std::lround(v * 127)));
      else
        put16(out, std::uint16_t(std::int16_t(std::lround(v * 32767))));
    }
  }
  if (pad) out.push_back(0);
  return out;
}

// --- the sounds ------------------------------------------------------------

const int kPentatonic[] = {0, 2, 4, 7, 9};

double pentatonicStep(int root, int step) { return root + 12 * (step / 5) + kPentatonic[step % 5]; }

// Win jingles: tier 1 is a three-note chirp, tier 10 a long cascade. Each tier
// starts higher, plays more notes and is brighter than the one below.
void winJingle(Clip& clip, int tier) {
  const double total = double(clip.frames()) / clip.rate;
  const int root = 66 + tier;
  const double brightness = 0.35 + 0.12 * tier;
  const int runs = std::clamp(int(total / 2.4) + 1, 1, 3);
  const int notesPerRun = 2 + (tier + 1) / 2 + (runs == 1 ? tier / 3 : 0);
  const double ringTime = std::max(0.3, total * 0.42);
  const double step = std::clamp((total - ringTime) / (runs * notesPerRun + 1), 0.055, 0.15);
  Lcg rng(1000u + tier);

  double t = 0.01;
  for (int r = 0; r < runs; ++r) {
    const int runRoot = root + 5 * r;
    for (int k = 0; k < notesPerRun; ++k) {
      addNote(clip, {.start = t, .hz = midiHz(pentatonicStep(runRoot, k)), .amp = 0.55, .timbre = &kMarimba,
                     .decay = 0.22, .brightness = brightness});
      if (tier >= 6 && k % 2 == 1)  // octave doubling for the bigger wins
        addNote(clip, {.start = t, .hz = midiHz(pentatonicStep(runRoot, k) + 12), .amp = 0.18,
                       .timbre = &kBell, .decay = 0.2, .brightness = brightness});
      t += step;
    }
  }

  // The arrival chord rings out to the end.
  const double chordAt = t;
  const double ring = std::max(0.05, total - chordAt);
  const int top = root + 5 * (runs - 1) + 12;
  std::vector<int> chord = {top - 12, top - 8, top - 5, top};
  if (tier >= 5) chord.push_back(top + 4);
  for (int note : chord)
    addNote(clip, {.start = chordAt, .hz = midiHz(note), .amp = 0.3, .timbre = &kBell, .decay = ring / 3.5,
                   .brightness = brightness});
  if (tier >= 3)
    addNote(clip, {.start = 0.01, .hz = midiHz(root - 12), .amp = 0.35, .timbre = &kBass, .decay = 0.25});
  if (tier >= 3)
    addNote(clip, {.start = chordAt, .hz = midiHz(top - 24), .amp = 0.4, .timbre = &kBass, .decay = ring / 4});

  // Sparkles over the ringing chord and bubbles rising through it.
  const int sparkles = tier >= 4 ? tier * 2 : 0;
  for (int k = 0; k < sparkles; ++k) {
    const double at = chordAt + 0.05 + (ring * 0.6) * k / std::max(1, sparkles);
    const int note = int(pentatonicStep(top + 12, int(rng.next() * 6)));
    addNote(clip, {.start = at, .hz = midiHz(note), .amp = 0.12 * (1 - 0.5 * k / sparkles), .timbre = &kBell,
                   .decay = 0.15, .brightness = brightness});
  }
  for (int k = 0; k < tier - 1; ++k) {
    const double at = rng.between(0.05, std::max(0.06, total - 0.35));
    const double from = rng.between(350, 700);
    addBubble(clip, at, from, from * rng.between(1.8, 2.6), rng.between(0.06, 0.12), 0.12);
  }
  if (tier >= 2) addEcho(clip, 0.11 + 0.004 * tier, 0.22 + 0.015 * tier, 4);
  if (clip.rate < 44100) smooth(clip, clip.rate * 0.3);
  finish(clip, 0.006, 0.86);
}

// Winning the free games: a brass call over timpani, then a shimmering chord.
void featureFanfare(Clip& clip) {
  const double total = double(clip.frames()) / clip.rate;
  const double beat = 60.0 / 132;
  const Timbre horn = brass(1.2);
  const Timbre hornBright = brass(2.0);
  auto hornNote = [&](double at, int note, double len, double amp, const Timbre& t) {
    addNote(clip, {.start = at, .hz = midiHz(note), .amp = amp, .timbre = &t, .decay = 3, .length = len,
                   .attack = 0.03, .release = 0.08});
    addNote(clip, {.start = at, .hz = midiHz(note + 0.08), .amp = amp * 0.5, .timbre = &t, .decay = 3,
                   .length = len, .attack = 0.04, .release = 0.08});
  };
  auto timpani = [&](double at, int note, double amp) {
    addNote(clip, {.start = at, .hz = midiHz(note), .amp = amp, .timbre = &kHollow, .decay = 0.35,
                   .attack = 0.002, .glide = -2});
  };
  double t = 0.02;
  const double triplet = beat / 3;
  for (int k = 0; k < 3; ++k) hornNote(t + k * triplet, 67, triplet * 0.7, 0.32, horn);
  t += beat;
  hornNote(t, 72, beat * 1.4, 0.36, horn);
  timpani(t, 48, 0.6);
  t += beat * 1.5;
  hornNote(t, 76, beat * 0.4, 0.34, horn);
  t += beat * 0.5;
  hornNote(t, 79, beat * 0.9, 0.36, hornBright);
  timpani(t, 43, 0.5);
  t += beat;
  // The final chord with a timpani roll under it.
  const double hold = total - t - 1.1;
  for (int note : {60, 64, 67, 72, 76}) hornNote(t, note, hold, 0.2, hornBright);
  for (int k = 0; k < 10; ++k) timpani(t + k * 0.07, 48, 0.18 + 0.04 * k);
  timpani(t + 0.75, 36, 0.8);
  Lcg rng(112);
  for (int k = 0; k < 14; ++k) {
    const int note = int(pentatonicStep(84, int(rng.next() * 7)));
    addNote(clip, {.start = t + 0.1 + k * hold / 14, .hz = midiHz(note), .amp = 0.1, .timbre = &kBell,
                   .decay = 0.4});
  }
  for (int k = 0; k < 10; ++k) {
    const double from = rng.between(400, 800);
    addBubble(clip, rng.between(0.1, total - 0.5), from, from * 2.2, rng.between(0.07, 0.14), 0.1);
  }
  addEcho(clip, 0.16, 0.28, 5);
  finish(clip, 0.008, 0.88);
}

// Credit too low, or the gamble lost: a soft falling "uh-oh".
void noSound(Clip& clip) {
  addNote(clip, {.start = 0.01, .hz = midiHz(62), .amp = 0.5, .timbre = &kHollow, .decay = 0.5, .length = 0.15,
                 .attack = 0.01, .release = 0.05});
  addNote(clip, {.start = 0.2, .hz = midiHz(57), .amp = 0.55, .timbre = &kHollow, .decay = 0.4, .length = 0.22,
                 .attack = 0.012, .release = 0.07, .glide = -2.5});
  addNote(clip, {.start = 0.2, .hz = midiHz(45), .amp = 0.25, .timbre = &kBass, .decay = 0.3, .length = 0.22,
                 .attack = 0.01, .release = 0.07});
  smooth(clip, 2500);
  finish(clip, 0.006, 0.7);
}

// A reel comes to rest: a muffled knock with a low body.
void reelStop(Clip& clip) {
  const Timbre knock = {{1, 1, 1}, {2.7, 0.5, 1.5}};
  for (int side = 0; side < 2; ++side) {
    const double pan = side == 0 ? -0.35 : 0.35;
    addNote(clip, {.start = 0.002 + side * 0.0006, .hz = 140, .amp = 0.7, .timbre = &kBass, .decay = 0.07,
                   .attack = 0.002, .glide = -14, .pan = pan});
    addNote(clip, {.start = 0.001 + side * 0.0012, .hz = 430.0 + 40.0 * side, .amp = 0.25, .timbre = &knock,
                   .decay = 0.018, .attack = 0.0008, .pan = -pan});
  }
  // A short burst of low-passed noise for the contact.
  Lcg rng(114);
  for (int c = 0; c < 2; ++c) {
    double y = 0;
    for (long i = 0; i < long(0.04 * clip.rate); ++i) {
      y += 0.15 * (rng.between(-1, 1) - y);
      const double t = double(i) / clip.rate;
      clip.add(c, i + long(0.001 * clip.rate), 0.5 * y * std::exp(-t / 0.008) * std::min(1.0, t / 0.0008));
    }
  }
  finish(clip, 0.003, 0.8);
}

// Button click: a tiny wet "plip".
void click(Clip& clip) {
  const Timbre tick = {{1, 1, 1}, {1.72, 0.5, 1.4}};
  addNote(clip, {.start = 0.001, .hz = 1800, .amp = 0.5, .timbre = &tick, .decay = 0.007, .attack = 0.0006});
  addBubble(clip, 0.003, 900, 1700, 0.03, 0.35);
  finish(clip, 0.002, 0.55);
}

// The free-game music: eight bars that loop. Notes are written into a
// wrapping clip, so whatever rings past the last bar (tails, echoes) sounds
// over the first one and the loop has no seam.
void featureMusic(Clip& clip) {
  clip.wrap = true;
  const double total = double(clip.frames()) / clip.rate;
  const double beat = total / 32;
  const double eighth = beat / 2;
  struct Chord {
    int bass;
    std::vector<int> pad;
  };
  const Chord chords[4] = {
      {45, {57, 60, 64, 67}},  // A minor 7
      {41, {53, 57, 60, 64}},  // F major 7
      {48, {52, 55, 59, 60}},  // C major 7
      {43, {50, 55, 59, 64}},  // G 6
  };
  // Indexes into the chord's tones an octave up; -1 is a rest.
  const int phraseA[16] = {0, 2, 1, 3, 2, 4, 3, -1, 4, 3, 2, 1, 2, -1, 0, -1};
  const int phraseB[16] = {1, 3, 2, 4, 5, 4, 3, 2, 3, -1, 1, 2, 0, -1, -1, -1};
  Lcg rng(116);

  for (int span = 0; span < 4; ++span) {
    const Chord& c = chords[span];
    const double at = span * 8 * beat;
    for (int note : c.pad)
      for (double detune : {-0.05, 0.05})
        addNote(clip, {.start = at, .hz = midiHz(note + detune), .amp = 0.055, .timbre = &kPad, .decay = 1e6,
                       .length = 8 * beat - 0.45, .attack = 0.4, .release = 0.45});
    for (int b = 0; b < 8; b += 2)
      addNote(clip, {.start = at + b * beat, .hz = midiHz(c.bass), .amp = 0.3, .timbre = &kBass, .decay = 0.3,
                     .length = beat * 1.6, .attack = 0.006, .release = 0.1});
    std::vector<int> tones;
    for (int note : c.pad) tones.push_back(note + 12);
    tones.push_back(c.pad[0] + 24);
    tones.push_back(c.pad[1] + 24);
    const int* phrase = span % 2 == 0 ? phraseA : phraseB;
    for (int k = 0; k < 16; ++k) {
      if (phrase[k] < 0) continue;
      addNote(clip, {.start = at + k * eighth, .hz = midiHz(tones[phrase[k]]), .amp = 0.22, .timbre = &kMarimba,
                     .decay = 0.22, .brightness = 0.8});
    }
    // High bells drifting above.
    for (int k = 0; k < 4; ++k) {
      const int note = int(pentatonicStep(84, int(rng.next() * 5)));
      addNote(clip, {.start = at + (2 * k + 1) * beat + eighth, .hz = midiHz(note),
                     .amp = 0.06, .timbre = &kBell, .decay = 0.5, .brightness = 0.6});
    }
  }
  for (int k = 0; k < 24; ++k) {
    const double from = rng.between(350, 800);
    addBubble(clip, rng.between(0, total), from, from * rng.between(1.8, 2.5), rng.between(0.06, 0.12), 0.05);
  }
  addEcho(clip, 3 * eighth, 0.3, 5);
  finish(clip, 0.004, 0.72);
}

void synthesise(const SoundFormat& f, Clip& clip) {
  switch (f.id) {
    case 101: return winJingle(clip, 1);
    case 102: return winJingle(clip, 2);
    case 103: return winJingle(clip, 3);
    case 104: return winJingle(clip, 4);
    case 105: return winJingle(clip, 5);
    case 106: return winJingle(clip, 6);
    case 107: return winJingle(clip, 7);
    case 108: return winJingle(clip, 8);
    case 109: return winJingle(clip, 9);
    case 111: return winJingle(clip, 10);
    case 112: return featureFanfare(clip);
    case 113: return noSound(clip);
    case 114: return reelStop(clip);
    case 116: return featureMusic(clip);
    case 117: return click(clip);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  for (const SoundFormat& f : quelmar::sounds::kCatalogue) {
    Clip clip(f);
    synthesise(f, clip);
    const std::vector<std::uint8_t> bytes = encodeWave(f, clip);
    const std::string path = std::string(argv[1]) + "/RESOURCE_ID_" + std::to_string(f.id) + ".wav";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
