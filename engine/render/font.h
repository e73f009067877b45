#pragma once
// System and asset fonts for labels. The system font name the game uses stands for an installed
// font that covers Latin, kana, kanji and hangul; its face is chosen by the current locale so
// shared CJK characters take that locale's forms.
#include <string>

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace engine::fonts {

// The name the game passes for its system font.
inline constexpr const char* kSystemFontName = "/system/fonts/Roboto-Bold.ttf";

// Locale code ("en", "es", "ko", "ja", "zh-tw", "zh-cn"); selects the CJK face. Default "en".
void setLocale(const std::string& code);
const std::string& getLocale();

struct FontSource {
  std::string path;
  int faceIndex = 0;
};

// System font name (or any "/system/fonts/..." name) -> the installed collection and the face for
// the locale; an asset name -> its full path through FileUtils; an existing file -> itself.
FontSource resolve(const std::string& name);

// Opens (and caches) a font at a pixel size. Null and `error` naming the font when it fails. The
// sizes of a face share one open font: the pointer holds this size until the next call for it.
TTF_Font* open(const std::string& name, int size, std::string& error);
void closeAll();

enum class HAlign { Left, Center, Right };

struct TextStyle {
  std::string fontName = kSystemFontName;
  int size = 24;
  unsigned char r = 255, g = 255, b = 255, a = 255;
  HAlign align = HAlign::Left;
  int wrapWidth = 0;  // pixels; 0 breaks only at '\n'
  int outline = 0;    // outline thickness in pixels, 0 for none
  unsigned char outlineR = 0, outlineG = 0, outlineB = 0, outlineA = 255;
};

// `text` with the line breaks that wrapping it to the style's width adds: between words, or
// between the characters of scripts written without spaces, but never before closing punctuation
// ("。", "、", "!", ")"...) nor after an opening bracket. A word wider than the line stays whole.
// A paragraph takes as few lines as filling each line would give, evened out so that no line is
// left with a lone word or character while the line above could share.
std::string breakLines(const TextStyle& style, const std::string& text);

// Renders `text` (UTF-8, '\n' breaks lines; wrapped as breakLines does) as an RGBA surface the
// caller frees. Empty text gives null with no error.
SDL_Surface* renderText(const TextStyle& style, const std::string& text, std::string& error);

// The size of the picture renderText would make, found without drawing it in colour (a label
// that is never drawn, as in a headless run, needs only its size). False where renderText would
// give no picture; `error` as renderText would set it.
bool measureText(const TextStyle& style, const std::string& text, int& width, int& height,
                 std::string& error);

// True when the font of `style` has a glyph for every character of `text` (line breaks aside).
bool hasGlyphs(const TextStyle& style, const std::string& text);

}  // namespace engine::fonts
