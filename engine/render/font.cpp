#include "engine/render/font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"
#include "engine/render/sdl_renderer.h"

namespace engine::fonts {

namespace {

std::string& localeRef() {
  static std::string locale = "en";
  return locale;
}

// A few open fonts per font file, face and pass (plain or outlined), each switched to another size
// when a size not open is wanted: every open font holds the face's tables once (a few MB for a CJK
// collection), so one per size the game uses would hold them some twenty times; one in all would
// switch sizes a few times a second, and each switch drops the glyphs read so far. The outlined
// pass has fonts of its own, as changing the outline drops them too.
using FontKey = std::tuple<std::string, int, bool>;  // path, face, outlined
constexpr std::size_t kSizesPerFace = 6;
struct OpenFont {
  TTF_Font* font = nullptr;
  int size = 0;
  int outline = 0;
};
// Never destroyed: fonts stay open for the whole process (labels may outlive static teardown).
// Each list is in order of use, the latest first.
std::map<FontKey, std::vector<OpenFont>>& cache() {
  static auto* fonts = new std::map<FontKey, std::vector<OpenFont>>();
  return *fonts;
}

// Font files mapped into memory, once each, for the whole process: fonts opened from a file read
// it again (a seek and a read per glyph) whenever a size switch drops the glyphs. Only the pages
// read count towards the process's memory, not the whole collection.
struct MappedFile {
  const void* data = nullptr;
  std::size_t size = 0;
};
const MappedFile* mapFile(const std::string& path) {
  static auto* files = new std::map<std::string, MappedFile>();
  auto it = files->find(path);
  if (it != files->end()) return it->second.data ? &it->second : nullptr;
  MappedFile m;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size < INT32_MAX) {
    void* p = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (p != MAP_FAILED) m = MappedFile{p, static_cast<std::size_t>(st.st_size)};
  }
  if (fd >= 0) ::close(fd);
  it = files->emplace(path, m).first;
  return m.data ? &it->second : nullptr;
}

// Opens from the mapping where there is one, else from the file.
TTF_Font* openFace(const std::string& path, int size, int faceIndex) {
  if (const MappedFile* m = mapFile(path)) {
    SDL_RWops* rw = SDL_RWFromConstMem(m->data, static_cast<int>(m->size));
    if (rw) return TTF_OpenFontIndexRW(rw, 1, size, faceIndex);
  }
  return TTF_OpenFontIndex(path.c_str(), size, faceIndex);
}

// Faces of the Noto Sans CJK collection, by index.
int cjkFace(const std::string& locale) {
  if (locale == "ko") return 1;
  if (locale == "zh-cn") return 2;
  if (locale == "zh-tw") return 3;
  return 0;  // Japanese forms; Latin text looks the same in every face
}

const char* const kCjkCollections[] = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
};
const char* const kLatinFallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

bool exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// Decodes one UTF-8 code point; advances `i`. Invalid bytes give U+FFFD.
uint32_t nextCodePoint(const std::string& s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (extra < 0) return 0xFFFD;
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

}  // namespace

void setLocale(const std::string& code) {
  localeRef() = code;
}
const std::string& getLocale() {
  return localeRef();
}

FontSource resolve(const std::string& name) {
  if (name.rfind("/system/fonts/", 0) == 0 || name.empty()) {
    // Installed fonts do not come and go while the game runs: looked for once.
    static const char* const installed = [] {
      for (const char* path : kCjkCollections)
        if (exists(path)) return path;
      return static_cast<const char*>(nullptr);
    }();
    if (installed) return {installed, cjkFace(localeRef())};
    return {kLatinFallback, 0};
  }
  if (!name.empty() && name[0] == '/' && exists(name)) return {name, 0};
  std::string full = Director::getInstance()->getFileUtils()->fullPathForFilename(name);
  return {full.empty() ? name : full, 0};
}

namespace {

// The face at `size` and `outline`, good until the next calls for other sizes of the same face.
TTF_Font* openWithOutline(const std::string& name, int size, int outline, std::string& error) {
  if (!initSdlLibraries(error)) return nullptr;
  if (size <= 0) size = 1;
  FontSource src = resolve(name);
  std::vector<OpenFont>& fonts = cache()[FontKey{src.path, src.faceIndex, outline > 0}];
  auto it = std::find_if(fonts.begin(), fonts.end(),
                         [size](const OpenFont& f) { return f.size == size; });
  if (it == fonts.end() && fonts.size() < kSizesPerFace) {
    TTF_Font* font = openFace(src.path, size, src.faceIndex);
    if (!font) {
      error = "cannot open font " + name + " (" + src.path + "): " + TTF_GetError();
      return nullptr;
    }
    fonts.push_back(OpenFont{font, size, 0});
    it = fonts.end() - 1;
  } else if (it == fonts.end()) {
    it = fonts.end() - 1;  // the one used longest ago takes the new size
    if (TTF_SetFontSize(it->font, size) != 0) {
      error = "cannot size font " + name + " (" + src.path + "): " + TTF_GetError();
      return nullptr;
    }
    it->size = size;
  }
  std::rotate(fonts.begin(), it, it + 1);
  OpenFont& entry = fonts.front();
  if (entry.outline != outline) {
    TTF_SetFontOutline(entry.font, outline);
    entry.outline = outline;
  }
  return entry.font;
}

// Scripts written without spaces: a line may break between any two of their characters.
bool breaksAnywhere(uint32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFF00 && cp <= 0xFFEF);
}

// Characters that may not begin a line: closing punctuation and the small kana.
bool closesUnit(uint32_t cp) {
  static const std::u32string kClosing =
      U",.!?:;%)]}\u3001\u3002\uFF0C\uFF0E\uFF01\uFF1F\uFF1A\uFF1B\uFF05\uFF09\uFF3D\uFF5D"
      U"\u300D\u300F\u3011\u3015\u3009\u300B\u30FC\u2026\u2025\u30FB\u3005\u309D\u309E"
      U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u30A1\u30A3\u30A5"
      U"\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6\u2019\u201D";
  return kClosing.find(static_cast<char32_t>(cp)) != std::u32string::npos;
}

// Characters that may not end a line: opening brackets and quotes.
bool opensUnit(uint32_t cp) {
  static const std::u32string kOpening =
      U"([{\uFF08\uFF3B\uFF5B\u300C\u300E\u3010\u3014\u3008\u300A\u2018\u201C";
  return kOpening.find(static_cast<char32_t>(cp)) != std::u32string::npos;
}

int textWidth(TTF_Font* font, const std::string& text) {
  int w = 0, h = 0;
  if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

// One paragraph (no '\n') in units that stay on one line: a word with the spaces after it, or
// one character of a script without spaces, each with the closing marks after it and the
// opening brackets before it.
std::vector<std::string> lineUnits(const std::string& text) {
  std::vector<std::string> units;
  std::string current;
  bool pendingOpen = false;  // `current` holds only opening brackets so far
  uint32_t last = 0;
  for (size_t i = 0; i < text.size();) {
    const size_t start = i;
    const uint32_t cp = nextCodePoint(text, i);
    const std::string ch = text.substr(start, i - start);
    const bool space = cp == ' ';
    bool startsNew;
    if (current.empty() || pendingOpen || closesUnit(cp)) {
      startsNew = false;
    } else if (space) {
      startsNew = false;  // spaces stay with the word before them
    } else if (last == ' ') {
      startsNew = true;
    } else {
      startsNew = breaksAnywhere(cp) || breaksAnywhere(last);
    }
    if (startsNew) {
      units.push_back(current);
      current.clear();
    }
    current += ch;
    pendingOpen = opensUnit(cp) && (current.size() == ch.size() || pendingOpen);
    last = cp;
  }
  if (!current.empty()) units.push_back(current);
  return units;
}

std::string trimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Fills lines first-fit at `width`: unit indices at which each line after the first starts.
std::vector<size_t> fillLines(const std::vector<std::string>& units,
                              const std::function<int(size_t, size_t)>& lineWidth, int width) {
  std::vector<size_t> starts;
  size_t first = 0;
  for (size_t i = 1; i < units.size(); ++i) {
    if (lineWidth(first, i + 1) > width) {
      starts.push_back(i);
      first = i;
    }
  }
  return starts;
}

// Breaks as few lines as filling each to `width` would, but evens them out: the narrowest
// width that still gives that many lines is the one filled to. So the last line never holds a
// lone word or character while the line above could spare one.
std::string breakParagraph(TTF_Font* font, const std::string& text, int width) {
  const std::vector<std::string> units = lineUnits(text);
  if (units.size() < 2) return text;
  auto measured = [&](size_t from, size_t to) {
    std::string line;
    for (size_t i = from; i < to; ++i) line += units[i];
    return textWidth(font, trimRight(line));
  };
  // Lines are laid out on the units' own widths added up (kerning between units aside), which
  // needs one measuring per unit; the lines found are measured whole at the end, and filling on
  // whole lines is what is left when one of them turns out too wide.
  std::vector<int> before(units.size() + 1, 0), trimmed(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    const int w = textWidth(font, units[i]);
    before[i + 1] = before[i] + w;
    trimmed[i] = units[i].back() == ' ' ? textWidth(font, trimRight(units[i])) : w;
  }
  auto summed = [&](size_t from, size_t to) {
    return before[to - 1] - before[from] + trimmed[to - 1];
  };
  std::vector<size_t> starts = fillLines(units, summed, width);
  if (!starts.empty()) {
    // No width below the widest unit can help: a unit never breaks.
    int low = *std::max_element(trimmed.begin(), trimmed.end());
    int high = width;
    while (low < high) {
      const int mid = low + (high - low) / 2;
      if (fillLines(units, summed, mid).size() <= starts.size())
        high = mid;
      else
        low = mid + 1;
    }
    starts = fillLines(units, summed, high);
  }
  for (size_t line = 0; line <= starts.size(); ++line) {
    const size_t from = line == 0 ? 0 : starts[line - 1];
    const size_t to = line == starts.size() ? units.size() : starts[line];
    // A unit wider than the box stands alone wherever it goes.
    if (to - from > 1 && measured(from, to) > width) {
      starts = fillLines(units, measured, width);
      break;
    }
  }
  std::string out, line;
  size_t next = 0;
  for (size_t i = 0; i < units.size(); ++i) {
    if (next < starts.size() && starts[next] == i) {
      out += trimRight(line) + "\n";
      line.clear();
      ++next;
    }
    line += units[i];
  }
  return out + line;
}
}  // namespace

TTF_Font* open(const std::string& name, int size, std::string& error) {
  return openWithOutline(name, size, 0, error);
}

namespace {

// Sizes measured so far, by font file, face, size, outline, wrap width, alignment and text:
// a label that counts down lays out the same few strings again and again.
using MeasureKey = std::tuple<std::string, int, int, int, int, int, std::string>;
std::map<MeasureKey, std::pair<int, int>>& measured() {
  static auto* sizes = new std::map<MeasureKey, std::pair<int, int>>();
  return *sizes;
}
constexpr std::size_t kMeasuredMax = 4096;

}  // namespace

void closeAll() {
  for (auto& [key, fonts] : cache())
    for (OpenFont& f : fonts) TTF_CloseFont(f.font);
  cache().clear();
  measured().clear();
}

namespace {

// The picture of `text`, or (`sizeOnly`) a picture of the same size made in SDL_ttf's cheapest
// mode: every mode lays the lines out alike, and a label that is never drawn needs its size only.
SDL_Surface* renderTextOrItsSize(const TextStyle& style, const std::string& text,
                                 std::string& error, bool sizeOnly) {
  error.clear();
  if (text.empty()) return nullptr;
  TTF_Font* font = open(style.fontName, style.size, error);
  if (!font) return nullptr;
  int align = style.align == HAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
              : style.align == HAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                             : TTF_WRAPPED_ALIGN_LEFT;
  TTF_SetFontWrappedAlign(font, align);
  auto render = [sizeOnly](TTF_Font* f, const std::string& lines, SDL_Color color) {
    return sizeOnly ? TTF_RenderUTF8_Solid_Wrapped(f, lines.c_str(), color, 0)
                    : TTF_RenderUTF8_Blended_Wrapped(f, lines.c_str(), color, 0);
  };
  auto finish = [sizeOnly](SDL_Surface* surface) {
    if (sizeOnly) return surface;
    SDL_Surface* out = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return out;
  };
  SDL_Color fg{style.r, style.g, style.b, style.a};
  // The lines are broken here (SDL_ttf would break some of them again, a hair narrower, and
  // it lets closing punctuation start a line); SDL_ttf only follows the '\n's.
  const std::string lines = breakLines(style, text);
  SDL_Surface* inner = render(font, lines, fg);
  if (!inner) {
    error = "cannot render text with " + style.fontName + ": " + TTF_GetError();
    return nullptr;
  }
  if (style.outline <= 0) return finish(inner);
  // The outline pass draws the text thicker in the outline colour; the plain pass goes on top.
  std::string outlineError;
  TTF_Font* thick = openWithOutline(style.fontName, style.size, style.outline, outlineError);
  SDL_Surface* outline = nullptr;
  if (thick) {
    TTF_SetFontWrappedAlign(thick, align);
    SDL_Color oc{style.outlineR, style.outlineG, style.outlineB, style.outlineA};
    outline = render(thick, lines, oc);
  }
  if (!outline) return finish(inner);
  SDL_Surface* out = finish(outline);
  if (out && !sizeOnly) {
    SDL_SetSurfaceBlendMode(inner, SDL_BLENDMODE_BLEND);
    SDL_Rect at{style.outline, style.outline, inner->w, inner->h};
    SDL_BlitSurface(inner, nullptr, out, &at);
  }
  SDL_FreeSurface(inner);
  return out;
}

}  // namespace

SDL_Surface* renderText(const TextStyle& style, const std::string& text, std::string& error) {
  return renderTextOrItsSize(style, text, error, false);
}

bool measureText(const TextStyle& style, const std::string& text, int& width, int& height,
                 std::string& error) {
  const FontSource src = resolve(style.fontName);
  MeasureKey key{src.path,      src.faceIndex,   style.size,
                 style.outline, style.wrapWidth, static_cast<int>(style.align),
                 text};
  auto& sizes = measured();
  if (auto it = sizes.find(key); it != sizes.end()) {
    error.clear();
    width = it->second.first;
    height = it->second.second;
    return true;
  }
  SDL_Surface* s = renderTextOrItsSize(style, text, error, true);
  if (!s) return false;
  width = s->w;
  height = s->h;
  SDL_FreeSurface(s);
  if (sizes.size() >= kMeasuredMax) sizes.clear();
  sizes.emplace(std::move(key), std::make_pair(width, height));
  return true;
}

std::string breakLines(const TextStyle& style, const std::string& text) {
  if (style.wrapWidth <= 0 || text.empty()) return text;
  std::string error;
  TTF_Font* font = open(style.fontName, style.size, error);
  if (!font) return text;
  std::string out;
  size_t from = 0;
  while (true) {
    const size_t nl = text.find('\n', from);
    out += breakParagraph(font, text.substr(from, nl == std::string::npos ? nl : nl - from),
                          style.wrapWidth);
    if (nl == std::string::npos) break;
    out += '\n';
    from = nl + 1;
  }
  return out;
}

bool hasGlyphs(const TextStyle& style, const std::string& text) {
  std::string error;
  TTF_Font* font = open(style.fontName, style.size, error);
  if (!font) return false;
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = nextCodePoint(text, i);
    if (cp == '\n' || cp == '\r') continue;
    if (!TTF_GlyphIsProvided32(font, cp)) return false;
  }
  return true;
}

}  // namespace engine::fonts
