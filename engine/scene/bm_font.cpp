/*
 * Turns BMFont text into glyph and kerning tables and ties them to their page textures. load() is
 * the usual way in: it checks a cache by file name, reads the file, has parse() build and check
 * the tables, then fetches each page through TextureCache. Only a font that passes all of this is
 * cached, so a failed one is read again on the next call. parse() alone touches no files and
 * leaves `pages` empty.
 */
#include "engine/scene/bm_font.h"

#include <charconv>
#include <sstream>

#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture_cache.h"

namespace engine {

namespace {

// One line: its tag and key=value pairs (values may be quoted).
struct Line {
  std::string tag;
  std::map<std::string, std::string> values;
};

// Walks the text once with index i. `char id=65 x=2` gives the tag "char" and the values id and x;
// a quoted value may contain spaces. Returns false for a key without '=' or an unclosed quote. A
// blank line succeeds with an empty tag, and a repeated key keeps its last value.
bool splitLine(const std::string& text, Line& out) {
  size_t i = 0, n = text.size();
  auto skipSpace = [&] {
    while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
  };
  skipSpace();
  size_t start = i;
  while (i < n && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') ++i;
  out.tag = text.substr(start, i - start);
  while (true) {
    skipSpace();
    if (i >= n) break;
    size_t keyStart = i;
    while (i < n && text[i] != '=' && text[i] != ' ') ++i;
    if (i >= n || text[i] != '=') return false;  // a key without a value
    std::string key = text.substr(keyStart, i - keyStart);
    ++i;
    std::string value;
    if (i < n && text[i] == '"') {
      size_t close = text.find('"', i + 1);
      if (close == std::string::npos) return false;  // unterminated quote
      value = text.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      size_t vs = i;
      while (i < n && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') ++i;
      value = text.substr(vs, i - vs);
    }
    out.values[key] = value;
  }
  return true;
}

// The whole string must be a number: "-3" passes, "12px" and "+3" fail. On "12px" `out` has
// already been set to 12, so it should not be relied on after false.
bool toInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

std::map<std::string, std::shared_ptr<BMFontConfiguration>>& fontCache() {
  static std::map<std::string, std::shared_ptr<BMFontConfiguration>> cache;
  return cache;
}

}  // namespace

std::shared_ptr<BMFontConfiguration> BMFontConfiguration::parse(const std::string& text,
                                                                const std::string& fileName,
                                                                std::string& error) {
  auto font = std::make_shared<BMFontConfiguration>();
  // Line number 0 marks a fault of the whole file and is left out of the message.
  auto fail = [&](int lineNo, const std::string& why) {
    error = "bad bitmap font " + fileName + (lineNo > 0 ? ":" + std::to_string(lineNo) : "") +
            ": " + why;
    return nullptr;
  };
  bool haveCommon = false;
  int declaredChars = -1, pagesDeclared = 0;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    Line line;
    if (!splitLine(raw, line)) return fail(lineNo, "malformed line");
    if (line.tag.empty()) continue;
    auto need = [&](const char* key, int& out) {
      auto it = line.values.find(key);
      return it != line.values.end() && toInt(it->second, out);
    };
    if (line.tag == "common") {
      if (!need("lineHeight", font->lineHeight) || !need("base", font->base))
        return fail(lineNo, "common line lacks lineHeight or base");
      // Optional: a missing scaleW or scaleH stays 0.
      need("scaleW", font->scaleW);
      need("scaleH", font->scaleH);
      if (!need("pages", pagesDeclared)) pagesDeclared = 1;
      haveCommon = true;
    } else if (line.tag == "page") {
      int id = 0;
      auto file = line.values.find("file");
      if (!need("id", id) || file == line.values.end() || file->second.empty())
        return fail(lineNo, "page line lacks id or file");
      // The bound keeps a wild id from growing pageFiles without limit; 65 entries is the most it
      // can reach.
      if (id < 0 || id > 64) return fail(lineNo, "page id out of range");
      // Pages may come in any order. With only page 2 seen, slots 0 and 1 are empty strings, and
      // the check after the loop rejects any left that way.
      if (font->pageFiles.size() <= static_cast<size_t>(id)) font->pageFiles.resize(id + 1);
      font->pageFiles[id] = file->second;
    } else if (line.tag == "chars") {
      // Without a count, declaredChars stays -1 and the truncation check is skipped.
      need("count", declaredChars);
    } else if (line.tag == "char") {
      BMFontGlyph g;
      if (!need("id", g.id) || !need("x", g.x) || !need("y", g.y) || !need("width", g.width) ||
          !need("height", g.height) || !need("xoffset", g.xoffset) || !need("yoffset", g.yoffset) ||
          !need("xadvance", g.xadvance))
        return fail(lineNo, "char line lacks a field");
      // Optional, page 0 by default. Its range is checked after the loop, as page lines may follow
      // char lines.
      need("page", g.page);
      if (g.width < 0 || g.height < 0 || g.x < 0 || g.y < 0)
        return fail(lineNo, "negative glyph rectangle");
      // A repeated id replaces the earlier glyph, so it counts once towards the declared number.
      font->glyphs[g.id] = g;
    } else if (line.tag == "kerning") {
      int first = 0, second = 0, amount = 0;
      if (!need("first", first) || !need("second", second) || !need("amount", amount))
        return fail(lineNo, "kerning line lacks a field");
      font->kernings[{first, second}] = amount;
    }
  }
  if (!haveCommon) return fail(0, "no common line");
  if (font->pageFiles.empty()) return fail(0, "no page line");
  for (const auto& p : font->pageFiles)
    if (p.empty()) return fail(0, "a page has no file");
  // Declaring 95 and holding 90 fails; holding more than declared is accepted.
  if (declaredChars >= 0 && static_cast<int>(font->glyphs.size()) < declaredChars)
    return fail(0, "declares " + std::to_string(declaredChars) + " chars but holds " +
                       std::to_string(font->glyphs.size()) + " (truncated?)");
  for (const auto& [id, g] : font->glyphs)
    if (g.page < 0 || static_cast<size_t>(g.page) >= font->pageFiles.size())
      return fail(0, "char " + std::to_string(id) + " on a missing page");
  return font;
}

std::shared_ptr<BMFontConfiguration> BMFontConfiguration::load(const std::string& fileName,
                                                               std::string& error) {
  error.clear();
  auto it = fontCache().find(fileName);
  if (it != fontCache().end()) return it->second;
  FileUtils* files = Director::getInstance()->getFileUtils();
  if (!files->isFileExist(fileName)) {
    error = "missing bitmap font " + fileName;
    return nullptr;
  }
  auto font = parse(files->getStringFromFile(fileName), fileName, error);
  if (!font) return nullptr;
  std::string dir;
  size_t slash = fileName.find_last_of('/');
  // Keeps the slash: "fonts/a.fnt" gives "fonts/". Without a slash dir stays empty and the page
  // name is used alone.
  if (slash != std::string::npos) dir = fileName.substr(0, slash + 1);
  for (const auto& page : font->pageFiles) {
    // Pages live beside the font; a page name cannot reach elsewhere.
    if (page[0] == '/' || page.find("..") != std::string::npos) {
      error = "bad bitmap font " + fileName + ": page " + page + " points outside its folder";
      return nullptr;
    }
    std::string why;
    auto tex = TextureCache::getInstance()->addImage(dir + page, why);
    if (!tex) {
      error = "bitmap font " + fileName + ": " + why;
      return nullptr;
    }
    // Pushed in pageFiles order, so a glyph's page number indexes both lists.
    font->pages.push_back(tex);
  }
  // Reached only when every page has loaded, so a cached font has a texture for each page.
  fontCache()[fileName] = font;
  return font;
}

// Fonts still held elsewhere live on, and their textures stay in TextureCache until removed there.
void BMFontConfiguration::purgeCache() {
  fontCache().clear();
}

// The pointer leads into this font's map, so it must not outlive the font. Null means the font
// lacks the character.
const BMFontGlyph* BMFontConfiguration::glyph(int codePoint) const {
  auto it = glyphs.find(codePoint);
  return it == glyphs.end() ? nullptr : &it->second;
}

// The pair is ordered: {65, 86} and {86, 65} are separate entries. Unlisted pairs give 0.
int BMFontConfiguration::kerning(int first, int second) const {
  auto it = kernings.find({first, second});
  return it == kernings.end() ? 0 : it->second;
}

}  // namespace engine
