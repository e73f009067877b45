#pragma once
// Bitmap fonts in the BMFont text format: "info", "common", "page", "chars", "char" and
// "kerning" lines of key=value pairs.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

struct BMFontGlyph {
  int id = 0;
  int x = 0, y = 0, width = 0, height = 0;  // in the page texture, y down
  int xoffset = 0, yoffset = 0, xadvance = 0;
  int page = 0;
};

class BMFontConfiguration {
 public:
  // Parses the text of `fileName`. On a malformed or truncated file returns null and fills
  // `error` with a message naming the file.
  static std::shared_ptr<BMFontConfiguration> parse(const std::string& text,
                                                    const std::string& fileName,
                                                    std::string& error);
  // Reads (once) an asset .fnt and the page textures beside it.
  static std::shared_ptr<BMFontConfiguration> load(const std::string& fileName, std::string& error);
  static void purgeCache();

  const BMFontGlyph* glyph(int codePoint) const;
  int kerning(int first, int second) const;

  int lineHeight = 0;
  int base = 0;
  int scaleW = 0, scaleH = 0;
  std::vector<std::string> pageFiles;  // as written in the file
  std::map<int, BMFontGlyph> glyphs;
  std::map<std::pair<int, int>, int> kernings;
  std::vector<std::shared_ptr<Texture>> pages;  // filled by load()
};

}  // namespace engine
