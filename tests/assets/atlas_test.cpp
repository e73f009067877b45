// Generated textures against their sprite-sheet plists: decodable, frames inside and apart,
// trimming consistent, hidden-character offsets usable, alpha edges not darkened, output
// repeatable.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/particle_system.h"
#include "engine/scene/sprite_frame.h"
#include "engine/scene/sprite_frame_cache.h"
#include "engine/testing/harness.h"

namespace fs = std::filesystem;

namespace {

// Has no slash added at the end, so each path built from it starts its own part with "/".
const std::string kAssets = KORVEL_TEST_ASSETS_DIR;

// Pixels from the top left corner, y down. The right and bottom edges, x + w and y + h, lie just
// outside the rectangle.
struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

// One plist entry. frame is the place in the texture; colorRect is where that trimmed picture sits
// in its untrimmed canvas of srcW by srcH. offX and offY go from the canvas centre to the centre
// of the trimmed picture, with y up. The spriteOff values mean something only when hasSpriteOffset
// is set.
struct FrameInfo {
  Rect frame, colorRect;
  double offX = 0, offY = 0;
  int srcW = 0, srcH = 0;
  bool rotated = false;
  bool hasSpriteOffset = false;
  double spriteOffX = 0, spriteOffY = 0;
};

// What a plist declares, before any pixel is looked at. w and h are its claimed texture size,
// which a test compares with the decoded image.
struct Sheet {
  std::map<std::string, FrameInfo> frames;
  std::string texture;
  int w = 0, h = 0;
};

// "{{x,y},{w,h}}", "{x,y}" and "{w,h}" as numbers in order.
std::vector<double> numbers(const std::string& s) {
  // Braces, commas and spaces are skipped, so the nesting is lost and only the order remains:
  // "{{2,3},{10,20}}" gives 2, 3, 10, 20. Callers check the count to tell a rectangle from a pair.
  std::vector<double> out;
  const char* p = s.c_str();
  while (*p) {
    if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '.') {
      char* end;
      out.push_back(std::strtod(p, &end));
      p = end;
    } else {
      ++p;
    }
  }
  return out;
}

// A plist dict is a flat run of siblings, key then value, so the node after a key is its value.
// Only direct children are read, which leaves nested dicts for another call. The nodes are handles
// into the parsed document and must not be used after it is gone. If a key is repeated, the last
// value wins.
std::map<std::string, pugi::xml_node> dictOf(pugi::xml_node dict) {
  std::map<std::string, pugi::xml_node> m;
  for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
    m[k.text().get()] = k.next_sibling();
  return m;
}

// Returns false when the file cannot be parsed, a section is absent or a field has the wrong
// number of values. out may be partly filled by then, so callers must not use it after a failure.
bool loadSheet(const std::string& plist, Sheet& out) {
  pugi::xml_document doc;
  if (!doc.load_file(plist.c_str())) return false;
  auto top = dictOf(doc.child("plist").child("dict"));
  if (!top.count("frames") || !top.count("metadata")) return false;
  auto meta = dictOf(top["metadata"]);
  out.texture = meta["textureFileName"].text().get();
  std::vector<double> size = numbers(meta["size"].text().get());
  // A missing key needs no test of its own: looking it up gives an empty node, its text gives no
  // numbers, and the count is then wrong.
  if (size.size() != 2) return false;
  out.w = int(size[0]);
  out.h = int(size[1]);
  for (auto& [name, node] : dictOf(top["frames"])) {
    auto f = dictOf(node);
    FrameInfo fi;
    std::vector<double> fr = numbers(f["frame"].text().get()),
                        cr = numbers(f["sourceColorRect"].text().get()),
                        off = numbers(f["offset"].text().get()),
                        src = numbers(f["sourceSize"].text().get());
    if (fr.size() != 4 || cr.size() != 4 || off.size() != 2 || src.size() != 2) return false;
    fi.frame = {int(fr[0]), int(fr[1]), int(fr[2]), int(fr[3])};
    fi.colorRect = {int(cr[0]), int(cr[1]), int(cr[2]), int(cr[3])};
    fi.offX = off[0];
    fi.offY = off[1];
    fi.srcW = int(src[0]);
    fi.srcH = int(src[1]);
    // A plist boolean is an element named true or false with no text, so the name is read. An
    // absent key has an empty name and counts as not rotated.
    fi.rotated = std::string(f["rotated"].name()) == "true";
    // Optional, unlike the fields above: a frame without it, or with a malformed one, still loads
    // and only leaves hasSpriteOffset false.
    if (f.count("spriteOffset")) {
      std::vector<double> so = numbers(f["spriteOffset"].text().get());
      if (so.size() == 2) {
        fi.hasSpriteOffset = true;
        fi.spriteOffX = so[0];
        fi.spriteOffY = so[1];
      }
    }
    out.frames[name] = fi;
  }
  return true;
}

// Each manifest line is an atlas base, a tab and a name. The set reduces the many lines of one
// atlas to a single entry and sorts them; lines whose base is "-" belong to no atlas and are left
// out. A manifest that cannot be opened gives an empty list, so a loop over it would check
// nothing; the minimum of 29 in the first test catches that.
std::vector<std::string> atlasBases() {
  std::set<std::string> bases;
  std::ifstream in(kAssets + "/manifest.txt");
  std::string line;
  while (std::getline(in, line)) {
    size_t tab = line.find('\t');
    if (tab != std::string::npos && line.substr(0, tab) != "-") bases.insert(line.substr(0, tab));
  }
  return {bases.begin(), bases.end()};
}

// Shared by the tests that look at files directly through SDL, without the engine. load returns
// null if decoding or conversion fails; otherwise the caller owns the surface and must free it.
class AssetAtlas : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
  static SDL_Surface* load(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return nullptr;
    // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, so the tests can
    // read alpha at byte 3 of each 4-byte pixel whatever format the PNG had.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return c;
  }
};

TEST_F(AssetAtlas, EveryTextureDecodesAndHoldsItsFramesApart) {
  std::vector<std::string> bases = atlasBases();
  ASSERT_GE(bases.size(), 29u);  // the loaded atlases, six languages, 14 backgrounds
  for (const std::string& base : bases) {
    SCOPED_TRACE(base);
    Sheet sheet;
    ASSERT_TRUE(loadSheet(kAssets + "/" + base + ".plist", sheet));
    EXPECT_EQ(sheet.texture, fs::path(base).filename().string() + ".png");
    SDL_Surface* s = load(kAssets + "/" + base + ".png");
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->w, sheet.w);
    EXPECT_EQ(s->h, sheet.h);
    EXPECT_LE(s->w, 4096);
    EXPECT_LE(s->h, 4096);
    std::vector<Rect> distinct;
    std::set<std::tuple<int, int, int, int>> seen;
    for (const auto& [name, f] : sheet.frames) {
      const Rect& r = f.frame;
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= s->w &&
                  r.y + r.h <= s->h)
          << name << " lies outside its texture";
      if (seen.insert({r.x, r.y, r.w, r.h}).second)
        distinct.push_back(r);  // aliases share a rectangle
    }
    // Each pair is compared once. Aliases had to be dropped first, since two names for one
    // rectangle would count as an overlap.
    for (size_t i = 0; i < distinct.size(); ++i)
      for (size_t j = i + 1; j < distinct.size(); ++j) {
        const Rect &a = distinct[i], &b = distinct[j];
        // Touching edges are allowed: a frame at x 0 with width 10 ends at 10, so a neighbour
        // starting at x 10 is apart from it. One separated axis is enough.
        bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
        ASSERT_TRUE(apart) << "frames overlap at " << a.x << "," << a.y << " and " << b.x << ","
                           << b.y;
      }
    SDL_FreeSurface(s);
  }
}

// Frames that may draw exactly the same pixels: the grade overlays are one picture per grade,
// whatever they are laid over, and the two wing-beat glows of the aura share their look.
bool mayShare(const std::string& name) {
  // The length is tested before the subtraction, which would wrap around for a name shorter than
  // the suffix.
  auto ends = [&](const char* s) {
    size_t n = std::strlen(s);
    return name.size() >= n && name.compare(name.size() - n, n, s) == 0;
  };
  return ends("_m.png") || ends("_c.png") || name.rfind("p_aura_e", 0) == 0;
}

TEST_F(AssetAtlas, EveryFrameDrawsAPictureOfItsOwn) {
  for (const std::string& base : atlasBases()) {
    SCOPED_TRACE(base);
    Sheet sheet;
    ASSERT_TRUE(loadSheet(kAssets + "/" + base + ".plist", sheet));
    SDL_Surface* s = load(kAssets + "/" + base + ".png");
    ASSERT_NE(s, nullptr);
    // Frames by the pixels they hold (a shared rectangle holds the same pixels).
    std::map<std::string, std::vector<std::string>> byPixels;
    for (const auto& [name, f] : sheet.frames) {
      // The bounds in the loops below are clipped to the surface, so a frame reaching past the
      // right or bottom edge does not cause a read outside the pixels. The frame bounds themselves
      // are checked in the test above.
      const Rect& r = f.frame;
      std::string pixels;
      int inked = 0;
      for (int y = r.y; y < r.y + r.h && y < s->h; ++y) {
        // Rows are stepped by pitch, not by width times 4, because SDL may pad them.
        const char* row = static_cast<const char*>(s->pixels) + y * s->pitch + r.x * 4;
        pixels.append(row, size_t(std::min(r.w, s->w - r.x)) * 4);
        for (int x = 0; x < r.w && r.x + x < s->w; ++x) inked += row[x * 4 + 3] != 0;
      }
      // More than a fiftieth of the area, plus 4, must be visible. A 50x50 frame needs over 2500 /
      // 50 + 4 = 54 pixels; a 5x5 frame, where the division gives 0, still needs over 4.
      EXPECT_GT(inked, r.w * r.h / 50 + 4) << name << " is empty or fully transparent";
      // The size is part of the key because the bytes alone do not fix the shape: a 2x8 and a 4x4
      // picture both take 64 bytes.
      byPixels[std::to_string(r.w) + "x" + std::to_string(r.h) + pixels].push_back(name);
    }
    for (const auto& [pixels, names] : byPixels) {
      if (names.size() < 2) continue;
      // Each name in a group has to be allowed to share, so a unit that matches a grade overlay is
      // still reported.
      for (const std::string& n : names)
        EXPECT_TRUE(mayShare(n)) << n << " is a copy of " << (n == names[0] ? names[1] : names[0]);
    }
    SDL_FreeSurface(s);
  }
}

// Units and monsters are cut to their ink: a picture touching its cell's edge was cut off there
// (a blade, a wing, a tail).
TEST_F(AssetAtlas, UnitsStayInsideTheirCells) {
  // The prefix picks the units out of an atlas that holds other pictures too, such as
  // bg_0_base.png beside the bg_0_m_ frames.
  struct Family {
    const char* atlas;
    const char* prefix;
  };
  const Family families[] = {{"images/hero", "hero_"},
                             {"images/friend", "friend_"},
                             {"images/bg_0", "bg_0_m_"},
                             {"images/bg_7", "bg_7_m_"},
                             {"images/bg_13", "bg_13_m_"}};
  for (const Family& fam : families) {
    Sheet sheet;
    ASSERT_TRUE(loadSheet(kAssets + "/" + fam.atlas + ".plist", sheet)) << fam.atlas;
    int checked = 0;
    for (const auto& [name, f] : sheet.frames) {
      if (name.rfind(fam.prefix, 0) != 0) continue;
      const Rect& c = f.colorRect;
      // The comparisons are strict, so at least one clear pixel is needed on each side. In a cell
      // 100 wide, ink from x 1 with width 98 ends at 99 and passes; with width 99 it ends at 100
      // and fails.
      EXPECT_TRUE(c.x > 0 && c.y > 0 && c.x + c.w < f.srcW && c.y + c.h < f.srcH)
          << name << " touches the edge of its " << f.srcW << "x" << f.srcH << " cell";
      ++checked;
    }
    // Guards against a prefix that matches nothing, which would let the loop pass without a check.
    EXPECT_GT(checked, 20) << fam.atlas;
  }
}

TEST_F(AssetAtlas, TrimmedFramesAgreeWithTheirOffsets) {
  for (const std::string& base : atlasBases()) {
    Sheet sheet;
    ASSERT_TRUE(loadSheet(kAssets + "/" + base + ".plist", sheet)) << base;
    for (const auto& [name, f] : sheet.frames) {
      SCOPED_TRACE(base + " " + name);
      const Rect& c = f.colorRect;
      // The stored picture must have the size it was cut to, with no scaling between canvas and
      // texture.
      EXPECT_EQ(c.w, f.frame.w);
      EXPECT_EQ(c.h, f.frame.h);
      EXPECT_TRUE(c.x >= 0 && c.y >= 0 && c.x + c.w <= f.srcW && c.y + c.h <= f.srcH);
      // The offset is the colour rectangle's centre relative to the canvas centre, y up.
      EXPECT_DOUBLE_EQ(f.offX, c.x + c.w / 2.0 - f.srcW / 2.0);
      // In a canvas 100 by 100, a rectangle at 10,10 of 40 by 40 has its centre at 30,30. That
      // gives offX = 30 - 50 = -20 and offY = 50 - 30 = 20: left of the centre and above it.
      EXPECT_DOUBLE_EQ(f.offY, f.srcH / 2.0 - (c.y + c.h / 2.0));
    }
  }
}

TEST_F(AssetAtlas, HiddenCharactersCarryPlacementsOnTheGround) {
  Sheet sheet;
  ASSERT_TRUE(loadSheet(kAssets + "/images/hidden.plist", sheet));
  Sheet ground;
  ASSERT_TRUE(loadSheet(kAssets + "/images/bg_0.plist", ground));
  // The ground of background 0 serves as the measure for all 14 backgrounds.
  const FrameInfo& base = ground.frames.at("bg_0_base.png");
  for (int bg = 0; bg < 14; ++bg)
    for (int i = 0; i < 5; ++i) {
      std::string name = "bg_" + std::to_string(bg) + "_obj_" + std::to_string(i) + ".png";
      ASSERT_TRUE(sheet.frames.count(name)) << name;
      const FrameInfo& f = sheet.frames.at(name);
      ASSERT_TRUE(f.hasSpriteOffset) << name;
      EXPECT_DOUBLE_EQ(f.spriteOffX, f.offX) << name;
      EXPECT_DOUBLE_EQ(f.spriteOffY, f.offY) << name;
      // The button at ground centre + offset must be on the ground picture.
      EXPECT_LE(std::abs(f.spriteOffX), base.srcW / 2.0 - 30) << name;
      // The 30 keeps a margin inside the picture's edge. With a ground 808 wide, the horizontal
      // limit above is 404 - 30 = 374 to either side.
      EXPECT_LE(std::abs(f.spriteOffY), base.srcH / 2.0 - 30) << name;
      // The canvases must match: only then is an offset from the canvas centre also an offset from
      // the ground centre.
      EXPECT_EQ(f.srcW, base.srcW);
      EXPECT_EQ(f.srcH, base.srcH);
      // Cuts the four characters of ".png", so bg_0_obj_0.png leads to bg_0_obj_0_g.png. The grey
      // twin must have the same horizontal offset, or swapping the two would shift the picture
      // sideways.
      std::string grey = name.substr(0, name.size() - 4) + "_g.png";
      ASSERT_TRUE(sheet.frames.count(grey)) << grey;
      EXPECT_DOUBLE_EQ(sheet.frames.at(grey).offX, f.offX);
    }
}

// Sizes the screen layouts depend on: rows, grid cells, button spacing, the field's floor.
TEST_F(AssetAtlas, PicturesFitTheLayoutsThatPlaceThem) {
  // Both limits are inclusive, and equal ones, such as 581 and 581, demand an exact size.
  struct Fit {
    const char* atlas;
    const char* frame;
    int minW, maxW, minH, maxH;
  };
  const Fit fits[] = {
      {"images/main_hq", "tab_bg.png", 581, 581, 1, 200},           // top of the 581-wide panels
      {"images/main_hq", "tab_chara_bg_0.png", 577, 577, 60, 114},  // list rows are 114 apart
      {"images/main_hq", "tab_chara_bg_1.png", 577, 577, 60, 114},
      {"images/main_hq", "details_item_bg.png", 120, 191, 120, 191},  // grid cells of 191
      {"images/hero_avatar", "hero_avatar_00.png", 100, 191, 100, 191},
      {"images/friend_avatar_0", "friend_avatar_0_00_0.png", 100, 191, 100, 191},
      {"images/main", "window_button_0.png", 120, 259, 40, 120},  // two buttons 260 apart
      {"images/main", "main_skill_bg.png", 60, 200, 60, 200},
      {"images/bg_0", "bg_0_base.png", 808, 808, 300,
       658},                                             // world 808 wide; floor above the footer
      {"images/bg_0", "bg_0_s.png", 808, 808, 20, 200},  // a fringe above the units
      {"images/main_hq", "bg_f.png", 808, 808, 300, 658},
  };
  for (const Fit& f : fits) {
    SCOPED_TRACE(std::string(f.atlas) + " " + f.frame);
    Sheet sheet;
    ASSERT_TRUE(loadSheet(kAssets + "/" + f.atlas + ".plist", sheet));
    ASSERT_TRUE(sheet.frames.count(f.frame));
    const FrameInfo& fi = sheet.frames.at(f.frame);
    // Measures the untrimmed canvas, so transparent margins count towards the size.
    EXPECT_GE(fi.srcW, f.minW);
    EXPECT_LE(fi.srcW, f.maxW);
    EXPECT_GE(fi.srcH, f.minH);
    EXPECT_LE(fi.srcH, f.maxH);
  }
  // Units are shown at scale 0.7: about 100 units tall on the field.
  for (const char* name : {"hero_00_0.png", "hero_62_2.png"}) {
    Sheet sheet;
    ASSERT_TRUE(loadSheet(kAssets + "/images/hero.plist", sheet));
    // With the limits of 75 and 125, the canvas may be from 108 to 178 pixels high: 108 * 0.7 =
    // 75.6 and 178 * 0.7 = 124.6.
    double shown = sheet.frames.at(name).srcH * 0.7;
    EXPECT_GE(shown, 75) << name;
    EXPECT_LE(shown, 125) << name;
  }
}

// The colour bands laid over the grey ground, drawn as a window at a scale that is not whole
// draws them, filtering linearly: together they must stay opaque. Sampling past a band's edge
// into the empty page would leave half-transparent rows, grey seams across the sky.
TEST_F(AssetAtlas, ColourBandsLeaveNoSeamsAtAScaleThatIsNotWhole) {
  const double scale = 518.0 / 640.0;  // a 518 x 921 window showing the 640-wide design
  for (int bg : {0, 5, 9, 13}) {
    SCOPED_TRACE(bg);
    std::string base = "images/bg_" + std::to_string(bg);
    Sheet sheet;
    ASSERT_TRUE(loadSheet(kAssets + "/" + base + ".plist", sheet));
    SDL_Surface* page = load(kAssets + "/" + base + ".png");
    ASSERT_NE(page, nullptr);
    // Bilinear alpha of the page at texel coordinates (u, v), clamped at the page's edges.
    auto alphaAt = [&](double u, double v) {
      auto texel = [&](int x, int y) {
        x = std::clamp(x, 0, page->w - 1);
        y = std::clamp(y, 0, page->h - 1);
        return static_cast<const Uint8*>(page->pixels)[y * page->pitch + x * 4 + 3] / 255.0;
      };
      double x = u - 0.5, y = v - 0.5;
      int x0 = int(std::floor(x)), y0 = int(std::floor(y));
      double fx = x - x0, fy = y - y0;
      return (texel(x0, y0) * (1 - fx) + texel(x0 + 1, y0) * fx) * (1 - fy) +
             (texel(x0, y0 + 1) * (1 - fx) + texel(x0 + 1, y0 + 1) * fx) * fy;
    };
    const FrameInfo& ground = sheet.frames.at("bg_" + std::to_string(bg) + "_base.png");
    int outW = int(ground.srcW * scale), outH = int(ground.srcH * scale);
    std::vector<double> cover(size_t(outW) * outH, 0.0);
    for (int k = 0; k < 8; ++k) {
      const FrameInfo& f =
          sheet.frames.at("bg_" + std::to_string(bg) + "_" + std::to_string(k) + ".png");
      double top = f.colorRect.y * scale, bottom = (f.colorRect.y + f.colorRect.h) * scale;
      for (int py = 0; py < outH; ++py) {
        double cy = py + 0.5;
        if (cy < top || cy >= bottom) continue;  // pixel centres inside the quad are drawn
        for (int px = 0; px < outW; ++px) {
          double u = f.frame.x + (px + 0.5) / scale, v = f.frame.y + (cy - top) / scale;
          double a = alphaAt(u, v);
          double& c = cover[size_t(py) * outW + px];
          c = a + c * (1 - a);
        }
      }
    }
    int worst = -1;
    double least = 1;
    for (int py = 0; py < outH; ++py)
      for (int px = 1; px < outW - 1; ++px)
        if (cover[size_t(py) * outW + px] < least) {
          least = cover[size_t(py) * outW + px];
          worst = py;
        }
    EXPECT_GE(least, 0.99) << "row " << worst << " of " << outH << " lets the grey through";
    SDL_FreeSurface(page);
  }
}

TEST_F(AssetAtlas, LanguageAtlasesHoldTheSameFrames) {
  std::set<std::string> first;
  // The first set of names becomes the reference for the later languages, so a frame missing from
  // or added to one language alone is reported.
  for (const char* l : {"en", "es", "ko", "ja", "zh-tw", "zh-cn"}) {
    Sheet sheet;
    ASSERT_TRUE(loadSheet(kAssets + "/images/image_" + l + ".plist", sheet)) << l;
    std::set<std::string> names;
    for (const auto& kv : sheet.frames) names.insert(kv.first);
    if (first.empty())
      first = names;
    else
      EXPECT_EQ(names, first) << l;
  }
  // Also fails if all the sets are empty, which the comparison would accept.
  EXPECT_TRUE(first.count("txt_cutin_b_1.png"));
}

// Cairo keeps colour premultiplied; writing it unconverted darkens every soft edge.
TEST_F(AssetAtlas, SoftEdgesKeepTheirColour) {
  struct Case {
    const char* file;
    const char* frame;  // empty: the whole picture
  };
  const Case cases[] = {
      {"images/main", "p_aura_e.png"}, {"images/main", "smoke.png"}, {"bg/smoke2", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Rect r;
    if (*c.frame) {
      Sheet sheet;
      ASSERT_TRUE(loadSheet(kAssets + "/" + c.file + ".plist", sheet));
      r = sheet.frames.at(c.frame).frame;
    }
    SDL_Surface* s = load(kAssets + "/" + c.file + ".png");
    ASSERT_NE(s, nullptr);
    // The whole-picture case has to wait until the surface is loaded, as no plist gives its size.
    if (!*c.frame) r = {0, 0, s->w, s->h};
    int partial = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) {
        const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        // Written without un-premultiplying, a white edge pixel would read about its own alpha;
        // below alpha 64 eight-bit rounding alone moves a straight channel too far to judge.
        if (p[3] >= 64 && p[3] <= 200) {
          ++partial;
          // Red alone is enough, since premultiplying scales the three colours alike. White at
          // alpha 128 would be stored as about 128 instead of 255. The alpha limit of 200 lies
          // below 215, so a premultiplied pixel in the tested range cannot pass.
          ASSERT_GE(p[0], 215) << "dark fringe at " << x << "," << y << " alpha " << int(p[3]);
        }
      }
    EXPECT_GT(partial, 50);  // the picture really has a soft edge to check
    SDL_FreeSurface(s);
  }
}

TEST_F(AssetAtlas, LoosePicturesAndParticleFilesLoad) {
  // Pictures loaded by their own path, without a plist beside them in this check.
  const char* loose[] = {"portrait.png",
                         "bg/window_bg2.png",
                         "op/loading_bar_0.png",
                         "op/loading_bar_1.png",
                         "bg/smoke2.png",
                         "images/battle_enemy_bar_0.png",
                         "images/battle_enemy_bar_1.png",
                         "VoxRes/VoxTap.png"};
  for (const char* l : loose) {
    SDL_Surface* s = load(kAssets + "/" + l);
    ASSERT_NE(s, nullptr) << l;
    SDL_FreeSurface(s);
  }
  // Written without an extension because each path is used twice: to open the plist and to find
  // the folder of its texture.
  std::vector<std::string> particles = {"bg/particle_texture",   "particles/particle_texture_tap",
                                        "particles/skill_flash", "particles/skill_app",
                                        "bg/skill5_texture",     "particles/particle_texture"};
  // Adds the numbered files 2 to 6, which makes 11 with the six above.
  for (int i = 2; i <= 6; ++i) particles.push_back("bg/particle_texture" + std::to_string(i));
  const char* keys[] = {"duration",
                        "maxParticles",
                        "emissionRate",
                        "particleLifespan",
                        "particleLifespanVariance",
                        "speed",
                        "speedVariance",
                        "angle",
                        "angleVariance",
                        "gravityx",
                        "gravityy",
                        "startColorRed",
                        "startColorGreen",
                        "startColorBlue",
                        "startColorAlpha",
                        "startColorVarianceRed",
                        "finishColorRed",
                        "finishColorGreen",
                        "finishColorBlue",
                        "finishColorAlpha",
                        "startParticleSize",
                        "startParticleSizeVariance",
                        "finishParticleSize",
                        "finishParticleSizeVariance",
                        "sourcePositionVariancex",
                        "sourcePositionVariancey"};
  for (const std::string& p : particles) {
    SCOPED_TRACE(p);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((kAssets + "/" + p + ".plist").c_str()));
    auto d = dictOf(doc.child("plist").child("dict"));
    for (const char* k : keys) {
      ASSERT_TRUE(d.count(k)) << k;
      // The element type matters as well as the key: a whole number written as an integer element
      // fails here.
      EXPECT_STREQ(d[k].name(), "real") << k;
    }
    EXPECT_GT(d["duration"].text().as_double(), 0);  // every burst ends, so it can remove itself
    EXPECT_GT(d["maxParticles"].text().as_double(), 0);
    // The texture name is taken relative to the plist's folder, so the one named in
    // bg/skill5_texture is looked for in bg.
    std::string tex = d["textureFileName"].text().get();
    SDL_Surface* s = load((fs::path(kAssets) / p).parent_path().string() + "/" + tex);
    ASSERT_NE(s, nullptr) << tex;
    SDL_FreeSurface(s);
  }
}

// The engine's own readers, on the generated files: what the game will actually load.
TEST(AssetEngineLoad, SpriteFrameCacheReadsEveryAtlasAndFrame) {
  engine::testing::Harness harness;
  engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
  // Reads the manifest as atlasBases does, but keeps the names after the tab, so the cache can be
  // asked for each frame the manifest lists.
  std::map<std::string, std::set<std::string>> byAtlas;
  {
    std::ifstream in(kAssets + "/manifest.txt");
    std::string line;
    while (std::getline(in, line)) {
      size_t tab = line.find('\t');
      if (tab != std::string::npos && line.substr(0, tab) != "-")
        byAtlas[line.substr(0, tab)].insert(line.substr(tab + 1));
    }
  }
  ASSERT_GE(byAtlas.size(), 29u);
  for (const auto& [base, names] : byAtlas) {
    SCOPED_TRACE(base);
    std::string error;
    // The paths carry no kAssets prefix here, unlike the SDL tests above: the engine has to find
    // the files by itself.
    ASSERT_TRUE(cache->addSpriteFramesWithFile(base + ".plist", base + ".png", error)) << error;
    for (const std::string& n : names) EXPECT_TRUE(cache->hasSpriteFrame(n)) << n;
    if (base == "images/hidden") {
      // The placement the battle reads from "spriteOffset" is the offset the sprite is drawn with.
      Sheet sheet;
      ASSERT_TRUE(loadSheet(kAssets + "/images/hidden.plist", sheet));
      // One frame stands for the rest. loadSheet's reading of the plist is set against the
      // engine's, so a difference in sign or axis between the two shows up.
      const FrameInfo& f = sheet.frames.at("bg_4_obj_2.png");
      engine::SpriteFrame* frame = cache->getSpriteFrameByName("bg_4_obj_2.png");
      ASSERT_NE(frame, nullptr);
      EXPECT_FLOAT_EQ(frame->getOffset().x, float(f.spriteOffX));
      EXPECT_FLOAT_EQ(frame->getOffset().y, float(f.spriteOffY));
      EXPECT_FLOAT_EQ(frame->getOriginalSize().width, float(f.srcW));
    }
    cache->removeSpriteFramesFromFile(base + ".plist");  // one big page at a time
  }
}

TEST(AssetEngineLoad, ParticleSystemReadsEveryParticleFile) {
  engine::testing::Harness harness;
  std::vector<std::string> files = {
      "bg/particle_texture.plist",   "particles/particle_texture_tap.plist",
      "particles/skill_flash.plist", "particles/skill_app.plist",
      "bg/skill5_texture.plist",     "particles/particle_texture.plist"};
  for (int i = 2; i <= 6; ++i)
    files.push_back("bg/particle_texture" + std::to_string(i) + ".plist");
  for (const std::string& f : files) {
    engine::ParticleSystem* p = engine::ParticleSystem::create(f);
    ASSERT_NE(p, nullptr) << f;
    // Creation alone is not taken as proof that the file was read; the system must also be
    // running.
    EXPECT_TRUE(p->isActive()) << f << " did not load";
  }
  harness.stepFrames(1);
}

// Gives an empty string for a file that cannot be opened, so the test below checks that the file
// exists before comparing.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(AssetBaker, RunsAgainWithIdenticalOutput) {
  engine::testing::TempDir dir;
  std::string cmd =
      std::string(KORVEL_TEST_BINARY_DIR) + "/korvel-assets --jobs 2 --out " + dir.path() + "out";
  // The build bakes with the committed parameter tables when there are any; so does this run.
  std::string params = std::string(KORVEL_TEST_SOURCE_DIR) + "/assets/plist";
  if (fs::exists(params + "/player_params.plist")) cmd += " --params " + params;
  cmd += " --art " + std::string(KORVEL_TEST_SOURCE_DIR) + "/assets/art";  // as the build does
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  int compared = 0;
  for (const auto& e : fs::recursive_directory_iterator(dir.path() + "out")) {
    if (!e.is_regular_file()) continue;
    fs::path rel = fs::relative(e.path(), dir.path() + "out");
    ASSERT_TRUE(fs::exists(fs::path(kAssets) / rel)) << rel;
    ASSERT_EQ(slurp(e.path()), slurp(fs::path(kAssets) / rel))
        << rel << " differs between two runs";
    ++compared;
  }
  EXPECT_GT(compared, 100);
}

TEST(AssetBaker, RejectsUnknownArguments) {
  std::string bin = std::string(KORVEL_TEST_BINARY_DIR) + "/korvel-assets";
  engine::testing::TempDir dir;
  // "none" is never created in the new temporary directory, so the tables cannot be found. The
  // manifest path also points there, which keeps it away from the real assets.
  std::string noTables = " --params " + dir.path() + "none --manifest " + dir.path() + "m.txt";
  // Four ways to fail: no arguments, an unknown option, an option without its value, and a table
  // folder that does not exist.
  for (const std::string& args :
       {std::string(), std::string(" --bogus x"), std::string(" --out"), noTables}) {
    std::string cmd = bin + args + " 2>/dev/null";
    EXPECT_NE(std::system(cmd.c_str()), 0) << args;
  }
}

}  // namespace
