// Synthesised sound effects and music loops, encoded as MP3 with a LAME tag so that decoders
// trim the encoder's delay and padding and the decoded length is the intended one.
#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/assetgen/gen.h"

namespace assetgen {
namespace {

constexpr int kRate = 44100;

enum Wave { Sine, Square, Saw, Triangle, Noise };

// Times are in seconds and pitches in Hz. An f1 of zero or less holds the pitch at f0.
struct Voice {
  double t0, dur, f0, f1;
  Wave wave;
  double vol, attack, decay;  // decay: exponential rate per second
};

// Voices are summed without a limit, so the buffer can go beyond 1 until writeSound scales it. The
// noise source is shared: adding a noise voice changes the random values that later ones receive.
struct Synth {
  std::vector<float> buf;
  Lcg noise{12345};
  explicit Synth(double seconds) : buf(size_t(std::lround(seconds * kRate)), 0.f) {}
  void add(const Voice& v, bool wrap = false) {
    size_t start = size_t(v.t0 * kRate), n = size_t(v.dur * kRate);
    double phase = 0, lp = 0;
    for (size_t i = 0; i < n; ++i) {
      size_t at = start + i;
      if (at >= buf.size()) {
        // Effects are cut at the end of the buffer, so a voice longer than the sound loses its
        // tail.
        if (!wrap) break;
        at %= buf.size();  // music loops: the tail of the last notes sounds over the start
      }
      double t = double(i) / kRate, u = t / v.dur;
      // The glide moves by equal ratios, not equal steps: 900 to 300 Hz passes about 520 Hz
      // half-way.
      double f = v.f1 > 0 ? v.f0 * std::pow(v.f1 / v.f0, u) : v.f0;
      // Phase is accumulated per sample so that a changing pitch leaves no jumps in the wave. It
      // stays in [0, 1), which the shapes below rely on.
      phase += f / kRate;
      phase -= std::floor(phase);
      double s;
      switch (v.wave) {
        case Sine:
          s = std::sin(2 * M_PI * phase);
          break;
        case Square:
          s = phase < 0.5 ? 0.6 : -0.6;
          break;
        case Saw:
          s = (2 * phase - 1) * 0.7;
          break;
        case Triangle:
          s = 1 - 4 * std::abs(phase - 0.5);
          break;
        default:
          // For noise f0 is no pitch but sets the filter: 2000 moves a quarter of the way to each
          // new random value, and 8000 or more passes the noise unfiltered. f1 does not affect it.
          lp += (noise.unit() * 2 - 1 - lp) *
                std::min(1.0, v.f0 / 8000.0);  // one-pole low-pass noise
          s = lp;
          break;
      }
      // A linear rise times an exponential fall; the floor on attack avoids dividing by zero. A
      // decay of 3 leaves about 5% after one second.
      double env = std::min(1.0, t / std::max(v.attack, 1e-4)) * std::exp(-v.decay * t);
      double tail = std::min(1.0, (v.dur - t) / 0.008);  // no click at the end of a note
      buf[at] += float(s * env * tail * v.vol);
    }
  }
  void note(double t0, double dur, double freq, Wave w, double vol, double decay = 3) {
    add({t0, dur, freq, freq, w, vol, 0.005, decay});
  }
};

// Equal temperament around note 69 at 440 Hz; 12 steps double the pitch, so 81 gives 880.
double midi(double n) {
  return 440.0 * std::pow(2.0, (n - 69) / 12.0);
}

// Adds the voices for one named effect. An unmatched name adds nothing and leaves the buffer
// silent. Start times and lengths here have to fit the seconds given in kSounds.
void effect(const std::string& name, Synth& s) {
  // Starts a note every step seconds, each lasting len. With len above step they overlap into a
  // chord: area_start begins notes at 0, 0.12, 0.24 and 0.36, each 0.6 long.
  auto arp = [&](double t0, double step, std::initializer_list<int> notes, Wave w, double vol,
                 double len) {
    int i = 0;
    for (int n : notes) s.note(t0 + step * i++, len, midi(n), w, vol, 4);
  };
  if (name == "area_start") {
    arp(0, 0.12, {60, 64, 67, 72}, Square, 0.25, 0.6);
    s.note(0.5, 0.7, midi(76), Triangle, 0.4, 3);
  } else if (name == "automata_attack") {
    s.add({0, 0.2, 900, 300, Square, 0.3, 0.002, 12});
    s.add({0, 0.08, 6000, 6000, Noise, 0.4, 0.001, 30});
  } else if (name == "automata_new") {
    arp(0, 0.18, {84, 88, 91}, Square, 0.22, 0.14);
    s.note(0.55, 0.2, midi(96), Sine, 0.3, 6);
  } else if (name == "boss_warning") {
    // Even turns rise from 440 to 470 Hz and odd ones fall from 330 to 300. The last ends at 1.31
    // s, inside the 1.4 s buffer.
    for (int i = 0; i < 4; ++i)
      s.add({i * 0.33, 0.32, i % 2 ? 330.0 : 440.0, i % 2 ? 300.0 : 470.0, Saw, 0.35, 0.01, 0.5});
  } else if (name == "box_get") {
    s.add({0, 0.15, 3000, 3000, Noise, 0.35, 0.002, 15});
    s.add({0.08, 0.5, 500, 1500, Sine, 0.4, 0.01, 4});
  } else if (name == "btn") {
    s.add({0, 0.09, 1100, 900, Sine, 0.5, 0.002, 30});
  } else if (name == "coin") {
    s.note(0, 0.07, midi(83), Square, 0.25, 5);
    s.note(0.07, 0.22, midi(88), Square, 0.25, 8);
  } else if (name == "critical") {
    s.add({0, 0.3, 5000, 2000, Noise, 0.5, 0.001, 10});
    s.add({0, 0.35, 160, 50, Sine, 0.6, 0.002, 8});
  } else if (name == "crystal") {
    for (int i = 0; i < 3; ++i)
      s.add({i * 0.05, 0.4, 2000.0 + i * 500, 2100.0 + i * 500, Sine, 0.2, 0.005, 7});
  } else if (name == "diamond") {
    // Three harmonics; the higher ones are quieter and fade faster.
    for (int h = 1; h <= 3; ++h)
      s.add({0, 0.48, 1568.0 * h, 1568.0 * h, Sine, 0.3 / h, 0.002, 6.0 + h * 2});
  } else if (name == "enemy") {
    s.add({0, 0.28, 420, 90, Saw, 0.35, 0.003, 6});
    s.add({0, 0.1, 2500, 2500, Noise, 0.25, 0.001, 25});
  } else if (name == "error") {
    s.note(0, 0.14, 150, Square, 0.35, 2);
    s.note(0.18, 0.16, 150, Square, 0.35, 2);
  } else if (name == "gacha") {
    // Ticks grow from 0.15 to 0.37 in volume, and the last starts at 0.66 s, before the arpeggio
    // at 0.75.
    for (int i = 0; i < 12; ++i)
      s.add({i * 0.06, 0.05, 1800, 1800, Noise, 0.15 + i * 0.02, 0.001, 40});
    arp(0.75, 0.08, {72, 76, 79, 84}, Triangle, 0.35, 0.5);
  } else if (name == "gain_color") {
    // Each voice starts 0.1 s later and is 0.1 s shorter, so all four end together at 1 s, each
    // having climbed an octave.
    for (int i = 0; i < 4; ++i)
      s.add({i * 0.1, 1.0 - i * 0.1, midi(60 + i * 4), midi(72 + i * 4), Triangle, 0.2, 0.05, 2});
    s.add({0.4, 0.8, 3000, 5000, Sine, 0.08, 0.1, 3});
  } else if (name == "lvup") {
    arp(0, 0.07, {67, 69, 71, 72, 74, 76, 79}, Triangle, 0.35, 0.2);
    s.note(0.49, 0.2, midi(84), Sine, 0.3, 6);
  } else if (name == "maintab") {
    s.add({0, 0.14, 650, 500, Sine, 0.5, 0.001, 25});
  } else if (name == "pigtap") {
    s.add({0, 0.18, 320, 200, Saw, 0.35, 0.01, 8});
    s.add({0, 0.18, 640, 400, Sine, 0.15, 0.01, 8});
  } else if (name == "present") {
    for (int i = 0; i < 5; ++i) {
      s.note(i * 0.14, 0.3, midi(79 + (i % 2) * 5), Sine, 0.25, 6);
      s.add({i * 0.14, 0.05, 7000, 7000, Noise, 0.1, 0.001, 40});
    }
  } else if (name == "risutora") {
    s.add({0, 1.3, 200, 2000, Noise, 0.25, 0.3, 1.5});
    for (int n : {48, 55, 60, 64}) s.note(0.3, 1.05, midi(n), Triangle, 0.18, 1.5);
  } else if (name == "skill") {
    s.add({0, 0.55, 200, 1200, Square, 0.2, 0.01, 3});
    s.add({0, 0.55, 300, 1800, Sine, 0.2, 0.01, 3});
  } else if (name == "skill_get") {
    s.note(0, 0.2, midi(81), Sine, 0.35, 6);
    s.note(0.12, 0.36, midi(88), Sine, 0.35, 5);
  } else if (name == "tap") {
    s.add({0, 0.075, 200, 70, Sine, 0.7, 0.001, 30});
    s.add({0, 0.03, 4000, 4000, Noise, 0.3, 0.001, 80});
  } else if (name == "tap2") {
    s.add({0, 0.09, 1500, 1300, Triangle, 0.4, 0.001, 40});
  } else if (name == "win") {
    arp(0, 0.12, {67, 72, 76}, Square, 0.22, 0.3);
    s.note(0.36, 0.6, midi(79), Square, 0.25, 2.5);
    s.note(0.36, 0.6, midi(67), Triangle, 0.3, 2.5);
  } else if (name == "camera") {
    s.add({0, 0.05, 6000, 6000, Noise, 0.5, 0.001, 60});
    s.add({0.12, 0.08, 4000, 4000, Noise, 0.45, 0.001, 40});
  }
}

// A looping tune: chords, bass, arpeggio, melody and a simple beat, all of whole bars.
void music(int tempo, int bars, int key, int seed, Synth& s) {
  // Four beats to a bar, so the tune lasts bars * 240 / tempo seconds: 16 bars at 120 give 32.
  // That must equal the length in kSounds, or the wrapped tails and the loop point fall off the
  // beat.
  double beat = 60.0 / tempo;
  // Semitones above the key, one chord per bar, repeating every four bars.
  static const int progression[4][3] = {{0, 4, 7}, {9, 12, 16}, {5, 9, 12}, {7, 11, 14}};
  Lcg rnd{uint32_t(seed)};
  for (int bar = 0; bar < bars; ++bar) {
    const int* ch = progression[bar % 4];
    double t = bar * 4 * beat;
    for (int b = 0; b < 4; ++b) {
      s.add({t + b * beat, beat * 0.9, midi(key - 24 + ch[0]), midi(key - 24 + ch[0]), Triangle,
             0.28, 0.005, 2},
            true);
      s.add({t + b * beat, 0.12, 120, 45, Sine, b % 2 ? 0.25 : 0.4, 0.001, 20}, true);  // kick
      s.add({t + (b + 0.5) * beat, 0.05, 8000, 8000, Noise, 0.06, 0.001, 60}, true);    // hat
    }
    // Eight half-beat notes climb through the chord: the first three an octave below, the next
    // three at pitch, the last two an octave above.
    for (int e = 0; e < 8; ++e)
      s.add({t + e * beat / 2, beat / 2, midi(key + ch[e % 3] + (e / 3) * 12 - 12), 0, Square, 0.05,
             0.003, 5},
            true);
    // Picks a chord tone, perhaps an octave up. About one note in three lasts two beats and skips
    // the next slot; when that falls on the last beat it rings into the next bar, or over the
    // start of the loop.
    for (int n = 0; n < 4; ++n) {
      int tone = ch[rnd.next() % 3] + 12 * int(rnd.next() % 2);
      double len = (rnd.next() % 3 == 0) ? beat * 2 : beat;
      s.add({t + n * beat, len, midi(key + tone), midi(key + tone), Sine, 0.2, 0.01, 1.5}, true);
      if (len > beat) ++n;
    }
  }
}

// A position here is the index writeSound takes. The folder selects loudness, bit rate and ending,
// and the file name selects the tune or effect.
const std::vector<SoundFile> kSounds = {
    {"se/area_start.mp3", 1.2},   {"se/automata_attack.mp3", 0.25},
    {"se/automata_new.mp3", 0.8}, {"se/boss_warning.mp3", 1.4},
    {"se/box_get.mp3", 0.6},      {"se/btn.mp3", 0.12},
    {"se/coin.mp3", 0.3},         {"se/critical.mp3", 0.4},
    {"se/crystal.mp3", 0.5},      {"se/diamond.mp3", 0.5},
    {"se/enemy.mp3", 0.3},        {"se/error.mp3", 0.36},
    {"se/gacha.mp3", 1.3},        {"se/gain_color.mp3", 1.2},
    {"se/lvup.mp3", 0.7},         {"se/maintab.mp3", 0.16},
    {"se/pigtap.mp3", 0.2},       {"se/present.mp3", 0.9},
    {"se/risutora.mp3", 1.4},     {"se/skill.mp3", 0.6},
    {"se/skill_get.mp3", 0.5},    {"se/tap.mp3", 0.1},
    {"se/tap2.mp3", 0.1},         {"se/win.mp3", 1.0},
    {"se/camera.mp3", 0.3},       {"bgm/main_bgm.mp3", 32.0},
    {"bgm/fever_bgm.mp3", 25.6},  {"bgm/op_bgm.mp3", 24.0},
};

}  // namespace

const std::vector<SoundFile>& soundList() {
  return kSounds;
}

// Synthesises, normalises, encodes and writes one sound. An index out of range throws; encoder or
// write failures return false.
bool writeSound(const std::string& outDir, size_t index) {
  const SoundFile& sound = kSounds.at(index);
  // Reduces "se/btn.mp3" to "btn"; the four characters cut next assume a three-letter extension.
  std::string leaf = sound.path.substr(sound.path.find('/') + 1);
  leaf = leaf.substr(0, leaf.size() - 4);
  Synth s(sound.seconds);
  bool isMusic = sound.path.rfind("bgm/", 0) == 0;
  if (leaf == "main_bgm")
    music(120, 16, 72, 1, s);
  else if (leaf == "fever_bgm")
    music(150, 16, 74, 2, s);
  else if (leaf == "op_bgm")
    music(100, 10, 69, 3, s);
  else
    effect(leaf, s);
  std::vector<short> pcm(s.buf.size());
  float peak = 0;
  for (float v : s.buf) peak = std::max(peak, std::abs(v));
  // Scales the loudest sample to 0.6 for music or 0.8 for effects, however many voices were
  // summed. A silent buffer keeps a gain of 1, avoiding a division by zero.
  float gain = peak > 0 ? (isMusic ? 0.6f : 0.8f) / peak : 1.f;
  for (size_t i = 0; i < pcm.size(); ++i) {
    float v = s.buf[i] * gain;
    // Fades the last 219 samples, about 5 ms. Music is left out because a fade would be heard at
    // each repeat.
    if (!isMusic && pcm.size() - i < 220)
      v *= float(pcm.size() - i) / 220.f;  // effects end in silence
    pcm[i] = short(std::clamp(v, -1.f, 1.f) * 32000);
  }

  lame_t gf = lame_init();
  lame_set_num_channels(gf, 1);
  lame_set_mode(gf, MONO);
  lame_set_in_samplerate(gf, kRate);
  lame_set_out_samplerate(gf, kRate);
  lame_set_brate(gf, isMusic ? 96 : 64);
  lame_set_quality(gf, 7);
  lame_set_bWriteVbrTag(gf, 1);
  // The settings above must be made before this call, which applies them.
  if (lame_init_params(gf) < 0) {
    lame_close(gf);
    return false;
  }
  // The encode and the flush share this buffer, hence two allowances of 7200 bytes on top of 1.25
  // per sample.
  std::vector<unsigned char> mp3(pcm.size() * 5 / 4 + 7200 * 2);
  int n =
      lame_encode_buffer(gf, pcm.data(), pcm.data(), int(pcm.size()), mp3.data(), int(mp3.size()));
  // -1 marks failure from here on, so the encoder is closed on every path before returning.
  int total = n < 0 ? -1 : n;
  if (total >= 0) {
    int f = lame_encode_flush(gf, mp3.data() + total, int(mp3.size()) - total);
    total = f < 0 ? -1 : total + f;
  }
  if (total >= 0) {
    // The first frame was written as a placeholder; the tag frame (delay, padding, length) replaces
    // it.
    std::vector<unsigned char> tag(4096);
    // Has to come after the flush, when the totals are known, and before the close. A tag that is
    // empty or longer than the output is not copied.
    size_t tagLen = lame_get_lametag_frame(gf, tag.data(), tag.size());
    if (tagLen > 0 && tagLen <= size_t(total)) std::copy_n(tag.data(), tagLen, mp3.data());
  }
  lame_close(gf);
  if (total < 0) return false;
  // The explicit length keeps zero bytes in the MP3 data.
  return writeText(outDir + "/" + sound.path,
                   std::string(reinterpret_cast<char*>(mp3.data()), size_t(total)));
}

}  // namespace assetgen
