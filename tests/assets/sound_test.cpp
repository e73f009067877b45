// Every sound the loading scene preloads decodes with SDL_mixer to its intended length.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

const std::string kAssets = KORVEL_TEST_ASSETS_DIR;

class AssetSound : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Decoding needs an open mixer but no sound card; an explicit driver choice still wins.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    Mix_QuerySpec(&freq_, &format_, &channels_);
  }
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  static double seconds(const Mix_Chunk* c) {
    int bytes = SDL_AUDIO_BITSIZE(format_) / 8 * channels_;
    return double(c->alen) / bytes / freq_;
  }
  // Root mean square of the first channel over [from, from + len) seconds, in 0..1.
  static double rms(const Mix_Chunk* c, double from, double len) {
    const Sint16* s = reinterpret_cast<const Sint16*>(c->abuf);
    size_t frames = c->alen / (2 * channels_);
    size_t a = size_t(from * freq_), b = std::min(frames, size_t((from + len) * freq_));
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += double(s[i * channels_]) * s[i * channels_];
    return b > a ? std::sqrt(sum / double(b - a)) / 32768.0 : 0;
  }
  static int freq_, channels_;
  static Uint16 format_;
};
int AssetSound::freq_ = 0;
int AssetSound::channels_ = 0;
Uint16 AssetSound::format_ = 0;

struct Expected {
  const char* file;
  double seconds;
};

// The files in loading order and the lengths they were made with.
const Expected kSounds[] = {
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

TEST_F(AssetSound, EverySoundDecodesToItsLength) {
  ASSERT_EQ(std::size(kSounds), 28u);
  for (const Expected& e : kSounds) {
    SCOPED_TRACE(e.file);
    Mix_Chunk* c = Mix_LoadWAV((kAssets + "/" + e.file).c_str());
    ASSERT_NE(c, nullptr) << Mix_GetError();
    double len = seconds(c);
    // The LAME tag tells the decoder the encoder's delay and padding; without it every file
    // decodes 25 to 50 ms long, so the bound is much tighter than that.
    EXPECT_NEAR(len, e.seconds, 0.005);
    bool music = std::string(e.file).rfind("bgm/", 0) == 0;
    if (music) {
      EXPECT_GE(len, 20.0);
      EXPECT_LE(len, 40.0);
    } else {
      EXPECT_LT(len, 1.5);
    }
    EXPECT_GT(rms(c, 0, len), 0.01) << "silent";
    Mix_FreeChunk(c);
  }
}

TEST_F(AssetSound, MusicHasNoGapAtTheLoopPoint) {
  for (const char* f : {"bgm/main_bgm.mp3", "bgm/fever_bgm.mp3", "bgm/op_bgm.mp3"}) {
    SCOPED_TRACE(f);
    Mix_Chunk* c = Mix_LoadWAV((kAssets + "/" + f).c_str());
    ASSERT_NE(c, nullptr) << Mix_GetError();
    double len = seconds(c);
    // Both sides of the seam carry sound, at a level close to the rest of the tune.
    double body = rms(c, len / 2, 1.0), head = rms(c, 0, 0.05), tail = rms(c, len - 0.05, 0.05);
    EXPECT_GT(head, body * 0.2);
    EXPECT_GT(tail, body * 0.2);
    Mix_FreeChunk(c);
  }
}

TEST_F(AssetSound, EffectsDiffer) {
  // Two effects that decode to the same samples would be one sound under two names.
  std::vector<std::pair<std::string, std::string>> seen;
  for (const Expected& e : kSounds) {
    Mix_Chunk* c = Mix_LoadWAV((kAssets + "/" + e.file).c_str());
    ASSERT_NE(c, nullptr) << e.file;
    std::string pcm(reinterpret_cast<const char*>(c->abuf), std::min<Uint32>(c->alen, 8820));
    for (auto& [name, other] : seen) EXPECT_NE(pcm, other) << e.file << " sounds like " << name;
    seen.push_back({e.file, pcm});
    Mix_FreeChunk(c);
  }
}

}  // namespace
