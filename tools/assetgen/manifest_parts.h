// The manifest's pieces: a builder that collects atlases and frames, the colours and small
// painters the families share, and one function per family of pictures.
#pragma once

#include <string>

#include "tools/assetgen/paint.h"

namespace assetgen {

inline const std::string kMain = "images/main", kHq = "images/main_hq", kStory = "images/story";

inline const Rgb kDark = {0.2, 0.2, 0.2};
inline const Rgb kTeal = {113 / 255.0, 185 / 255.0, 200 / 255.0};
inline const Rgb kPink = {1.0, 126 / 255.0, 150 / 255.0};
inline const Rgb kGoldC = {1.0, 0.8, 0.15};
inline const Rgb kDiamond = {0.3, 0.8, 0.95};
inline const Rgb kCrystal = {0.7, 0.45, 1.0};
inline const Rgb kSeed = {0.45, 0.85, 0.4};

std::string fmt(const char* f, int a);
std::string fmt(const char* f, int a, int c);
std::string fmt(const char* f, int a, int c, int d);

struct Builder {
  Manifest m;
  Atlas& atlas(const std::string& base);
  Frame& add(const std::string& base, const std::string& name, int w, int h, Painter p);
  void loose(const std::string& path, int w, int h, Painter p);
};

// Draws `top` over `base`, centred, at the given fraction of the size and shifted by (dx, dy)
// fractions of the size.
Painter over(Painter base, Painter top, double frac = 0.6, double dx = 0, double dy = 0);
Painter cross(Rgb c);
Painter clock(Rgb c);
Painter arrow(Rgb c, bool left = false);
Painter hand();
Painter coin(Rgb c);
Painter playTriangle(Rgb c);

void addLanguagePictures(Builder& b);
void addBattleHud(Builder& b);
void addIcons(Builder& b);
void addButtons(Builder& b);
void addPanels(Builder& b);
void addStory(Builder& b);
void addUnits(Builder& b);
void addBackgrounds(Builder& b);
void addLoosePictures(Builder& b);

}  // namespace assetgen
