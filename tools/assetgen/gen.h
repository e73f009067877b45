// Shared types of the asset baker: frames, atlases, loose pictures, and the drawing helpers.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct Rgb {
  double r = 1, g = 1, b = 1;
};
Rgb rgb(int r, int g, int b);
Rgb mix(Rgb a, Rgb b, double t);
Rgb hsv(double hueDeg, double s, double v);
Rgb lighter(Rgb c, double t);
Rgb darker(Rgb c, double t);

// Draws one picture into a cairo context whose origin is the picture's top-left corner.
using Painter = std::function<void(cairo_t*, double w, double h)>;

struct Frame {
  std::string name;
  int w = 0, h = 0;  // the stored (trimmed) picture
  Painter paint;
  // A trimmed frame sits at (srcX, srcY) inside a srcW x srcH canvas; zero means untrimmed.
  int srcW = 0, srcH = 0, srcX = 0, srcY = 0;
  bool grey = false;                 // desaturate after painting
  std::vector<std::string> aliases;  // further names for the same picture
  int trim = -1;                     // 1 cut transparent borders, 0 keep, -1 as the atlas says
};

struct Atlas {
  std::string base;  // "images/main": writes base + ".plist" and base + ".png"
  std::vector<Frame> frames;
  bool spriteKeys = false;  // also write the "spriteOffset"/"textureRect" key set per frame
  // Cut every frame's transparent border (the frame keeps its size as its source size). Only for
  // atlases whose frames are drawn as plain sprites, never as bars, timers or nine-slices.
  bool trim = false;
};

struct Loose {
  std::string path;  // relative to the output directory
  int w = 0, h = 0;
  Painter paint;
  bool grey = false;
};

struct Manifest {
  std::vector<Atlas> atlases;
  std::vector<Loose> loose;
};

// Switches of the whole run, set from the command line before the manifest is built.
struct Options {
  bool stamps = false;  // print each unit's number on it, for telling them apart on the sheet
};
Options& options();

Manifest buildManifest();
// Lets the files under `artDir` (<atlas>/<frame>.svg or .png, loose pictures by their path) draw
// their frames instead of the painters. False, with the file named in `error`, when a file is
// broken or names no frame.
bool applyArtFiles(Manifest& m, const std::string& artDir, std::string& error);

// Looks that follow the game's parameter tables; defaults until loadTables succeeds.
struct Tables {
  int heroType[63];       // body type 0..2 of each avatar
  int armourType[5][15];  // type 0..5 of each mercenary armour
};
const Tables& tables();
// Reads player_params.plist and mercenary_params.plist from `dir`; call before painting starts.
bool loadTables(const std::string& dir, std::string& error);

// ---- pixels -------------------------------------------------------------------------------------
struct Image {
  int w = 0, h = 0;
  std::vector<uint32_t> px;  // cairo ARGB32, premultiplied
};
Image render(int w, int h, const Painter& paint, bool grey);
void desaturate(Image& img);
// Writes straight (non-premultiplied) RGBA; returns false on an I/O error.
bool writePng(const std::string& path, const Image& img);
bool writeText(const std::string& path, const std::string& text);
void makeParentDirs(const std::string& path);

// ---- drawing helpers ----------------------------------------------------------------------------
void setColor(cairo_t* cr, Rgb c, double a = 1.0);
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void starPath(cairo_t* cr, double cx, double cy, double ro, double ri, int points,
              double rotDeg = -90);
void polygonPath(cairo_t* cr, double cx, double cy, double r, int sides, double rotDeg = -90);
void fillStroke(cairo_t* cr, Rgb fill, Rgb line, double lineWidth, double alpha = 1.0);

enum class Script { Latin, Japanese, Korean, TraditionalChinese, SimplifiedChinese };
// Centred text (cx, cy is the middle of the ink box's line), optional outline.
void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgb fill,
          Rgb outline = {0, 0, 0}, double outlineWidth = 0, Script script = Script::Latin,
          double maxWidth = 0);

// The advance width of `s` in the font `text` uses.
double textWidth(const std::string& s, double size, Script script = Script::Latin);

// Stable per-name pseudo-random numbers, so every run draws the same pictures.
uint32_t hashName(const std::string& s);
struct Lcg {
  uint32_t s;
  explicit Lcg(uint32_t seed) : s(seed ? seed : 1) {}
  uint32_t next() {
    s = s * 1664525u + 1013904223u;
    return s >> 8;
  }
  double unit() { return (next() & 0xFFFFFF) / double(0x1000000); }
};

// ---- other outputs ------------------------------------------------------------------------------
bool writeAtlas(const std::string& outDir, const Atlas& atlas, Image* pageOut);
bool writeFont(const std::string& outDir, Image* pageOut);
bool writeParticles(const std::string& outDir, std::vector<std::string>* written);
struct SoundFile {
  std::string path;
  double seconds;
};
const std::vector<SoundFile>& soundList();
bool writeSound(const std::string& outDir, size_t index);
Image battlePreview(const Manifest& m, int bg);
bool writeContactSheet(const std::string& path,
                       const std::vector<std::pair<std::string, Image>>& pages);

}  // namespace assetgen
