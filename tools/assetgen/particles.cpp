// Particle property lists and their small textures. Every file carries these keys (the engine's
// particle system reads exactly them): "duration", "maxParticles", "emissionRate",
// "particleLifespan", "particleLifespanVariance", "speed", "speedVariance", "angle",
// "angleVariance", "gravityx", "gravityy", "startColorRed/Green/Blue/Alpha" and their
// "...Variance", "finishColorRed/Green/Blue/Alpha" and their "...Variance", "startParticleSize",
// "startParticleSizeVariance", "finishParticleSize", "finishParticleSizeVariance",
// "sourcePositionVariancex", "sourcePositionVariancey", "textureFileName" (a PNG beside the plist,
// named relative to the plist's folder).
#include <cmath>
#include <cstdio>

#include "tools/assetgen/paint.h"

namespace assetgen {
namespace {

// Builds a table of particle emitters and turns each one into a property list plus a 32 by 32
// white texture with the same base name. writeParticles fills the table, adds five variants copied
// from its first entry, then formats each record through real and picks its picture with texture.
// With an empty output folder nothing is drawn or saved, yet the plist names are still collected.
// The table is filled by position, so the order of the fields here must match the order of values
// in each entry.
struct Emitter {
  std::string path;  // plist path without ".plist"
  double duration, maxParticles, emissionRate, life, lifeVar, speed, speedVar, angle, angleVar, gx,
      gy;
  Rgb start, finish;
  double startA, finishA, colorVar;
  double startSize, startSizeVar, finishSize, finishSizeVar, posVarX, posVarY;
  int texture;  // 0 soft dot, 1 star, 2 ring
};

// Formats one key and number pair as a plist line. %g keeps six significant digits, so a colour
// channel of 250 / 255 comes out as 0.980392. The longest key used here has 26 characters, which
// leaves ample room in the 128 bytes; a far longer one would be cut off by snprintf. The key is
// inserted without XML escaping.
std::string real(const char* key, double v) {
  char b[128];
  std::snprintf(b, sizeof b, "<key>%s</key><real>%g</real>\n", key, v);
  return b;
}

// Returns a painter rather than pixels; render calls it later with the real size. All shapes are
// white, because the hue lives in the plist's start and finish colours. Any kind other than 1 or 2
// gives the soft dot.
Painter texture(int kind) {
  if (kind == 1)
    return [](cairo_t* cr, double w, double h) {
      glow({1, 1, 1}, 2.0)(cr, w, h);
      // At 32 pixels the four tips reach 15 from the centre, one pixel short of the edge, over the
      // glow painted first.
      starPath(cr, w / 2, h / 2, w / 2 - 1, w / 7, 4, 0);
      setColor(cr, {1, 1, 1});
      cairo_fill(cr);
    };
  if (kind == 2)
    return [](cairo_t* cr, double w, double h) {
      // The stroke is centred on the radius: at 32 pixels that is 11 plus half of 5, so the ring
      // ends at 13.5 and stays inside the 16 available.
      cairo_arc(cr, w / 2, h / 2, w / 2 - 5, 0, 2 * M_PI);
      setColor(cr, {1, 1, 1});
      cairo_set_line_width(cr, 5);
      cairo_stroke(cr);
    };
  return glow({1, 1, 1}, 1.5);
}

}  // namespace

// Returns false if any write reported failure, but still goes through the whole list. The names
// added to written are relative to outDir and cover only the plists, not the PNGs; written may be
// null.
bool writeParticles(const std::string& outDir, std::vector<std::string>* written) {
  // The particle cap follows duration times emission rate: 0.1 s at 400 per second gives 40 here.
  // Change these three together, or the cap may cut a burst short.
  std::vector<Emitter> list = {
      {"bg/particle_texture",
       0.1,
       40,
       400,
       0.45,
       0.15,
       220,
       80,
       90,
       180,
       0,
       -400,
       rgb(255, 250, 200),
       rgb(255, 140, 30),
       1,
       0,
       0.05,
       26,
       8,
       4,
       2,
       6,
       6,
       1},
      {"particles/particle_texture_tap",
       0.1,
       24,
       240,
       0.35,
       0.1,
       180,
       60,
       90,
       180,
       0,
       0,
       rgb(220, 250, 255),
       rgb(80, 200, 255),
       1,
       0,
       0.05,
       22,
       6,
       2,
       2,
       4,
       4,
       1},
      {"particles/skill_flash", 0.3, 60, 200, 0.6, 0.2, 60,  30, 90, 180, 0, 0, rgb(255, 255, 255),
       rgb(255, 230, 120),      0.9, 0,  0.1, 60,  20,  140, 30, 20, 20,  0},
      {"particles/skill_app", 0.5, 90, 180, 0.8, 0.2, 140, 40, 90, 180, 0, 60, rgb(210, 160, 255),
       rgb(120, 60, 255),     1,   0,  0.1, 30,  10,  6,   4,  30, 10,  2},
      {"bg/skill5_texture", 0.6, 160, 260, 0.9, 0.3, 120, 60, 90,  180, 0, -100, rgb(255, 200, 80),
       rgb(230, 40, 20),    1,   0,   0.1, 70,  20,  120, 30, 300, 200, 0},
      {"particles/particle_texture",
       0.5,
       120,
       240,
       1.2,
       0.3,
       320,
       100,
       90,
       60,
       0,
       -300,
       rgb(255, 255, 255),
       rgb(255, 255, 255),
       1,
       0,
       0.5,
       24,
       8,
       10,
       4,
       20,
       20,
       1},
  };
  static const int kMerc[5][3] = {
      {255, 90, 90}, {90, 220, 120}, {120, 150, 255}, {200, 200, 210}, {255, 180, 60}};
  for (int i = 0; i < 5; ++i) {  // one hit burst per mercenary, numbered from 2
    // A copy of the first table entry, so whichever emitter stands first sets the motion, sizes
    // and timing of all five bursts.
    Emitter e = list[0];
    e.path = "bg/particle_texture" + std::to_string(i + 2);
    e.start = lighter(rgb(kMerc[i][0], kMerc[i][1], kMerc[i][2]), 0.5);
    e.finish = rgb(kMerc[i][0], kMerc[i][1], kMerc[i][2]);
    // Cycles the shapes: the files numbered 2 to 6 get dot, star, ring, dot, star.
    e.texture = i % 3;
    list.push_back(e);
  }
  bool ok = true;
  for (const Emitter& e : list) {
    // The plist names its texture relative to its own folder, so "bg/skill5_texture" becomes
    // "skill5_texture". Without a slash, npos + 1 wraps to 0 and the whole path is kept.
    std::string leaf = e.path.substr(e.path.find_last_of('/') + 1);
    std::string p =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    p += real("duration", e.duration) + real("maxParticles", e.maxParticles) +
         real("emissionRate", e.emissionRate);
    p += real("particleLifespan", e.life) + real("particleLifespanVariance", e.lifeVar);
    p += real("speed", e.speed) + real("speedVariance", e.speedVar);
    p += real("angle", e.angle) + real("angleVariance", e.angleVar);
    p += real("gravityx", e.gx) + real("gravityy", e.gy);
    p += real("startColorRed", e.start.r) + real("startColorGreen", e.start.g) +
         real("startColorBlue", e.start.b) + real("startColorAlpha", e.startA);
    // One variance serves red, green and blue, while alpha gets none, so the fade is the same for
    // each particle.
    p += real("startColorVarianceRed", e.colorVar) + real("startColorVarianceGreen", e.colorVar) +
         real("startColorVarianceBlue", e.colorVar) + real("startColorVarianceAlpha", 0);
    p += real("finishColorRed", e.finish.r) + real("finishColorGreen", e.finish.g) +
         real("finishColorBlue", e.finish.b) + real("finishColorAlpha", e.finishA);
    p += real("finishColorVarianceRed", e.colorVar) + real("finishColorVarianceGreen", e.colorVar) +
         real("finishColorVarianceBlue", e.colorVar) + real("finishColorVarianceAlpha", 0);
    p += real("startParticleSize", e.startSize) + real("startParticleSizeVariance", e.startSizeVar);
    p += real("finishParticleSize", e.finishSize) +
         real("finishParticleSizeVariance", e.finishSizeVar);
    p += real("sourcePositionVariancex", e.posVarX) + real("sourcePositionVariancey", e.posVarY);
    p += "<key>emitterType</key><integer>0</integer>\n";
    // Sparks and flashes add light; the confetti of a reward is drawn normally.
    bool additive = e.path != "particles/particle_texture";
    p += "<key>blendFuncSource</key><integer>770</integer>\n";
    p += std::string("<key>blendFuncDestination</key><integer>") + (additive ? "1" : "771") +
         "</integer>\n";
    p += "<key>textureFileName</key><string>" + leaf + ".png</string>\n";
    p += "</dict>\n</plist>\n";
    if (!outDir.empty()) {
      // The write stands to the left of && ok so that it still runs after an earlier failure.
      ok =
          writePng(outDir + "/" + e.path + ".png", render(32, 32, texture(e.texture), false)) && ok;
      ok = writeText(outDir + "/" + e.path + ".plist", p) && ok;
    }
    if (written) written->push_back(e.path + ".plist");
  }
  return ok;
}

}  // namespace assetgen
