#include "engine/scene/label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/render/texture_pages.h"
#include "engine/scene/sprite.h"

namespace engine {

namespace {

// Texts already drawn with a style: timers and counters show the same few texts over and over.
// Never destroyed (labels may outlive static teardown); emptied when it grows past its size.
struct RenderedText {
  std::shared_ptr<TexturePiece> texture;
  Size size;
};
// At this count the whole table is emptied, not just the oldest entry. Labels keep their pictures
// through their own shared pointers.
constexpr size_t kRenderedTextsKept = 512;
std::unordered_map<std::string, RenderedText>& renderedTexts() {
  static auto* texts = new std::unordered_map<std::string, RenderedText>();
  return *texts;
}

// Everything the picture of a text depends on.
std::string renderKey(const fonts::TextStyle& st, const std::string& text) {
  // Keyed by the resolved file and face, so two font names that lead to the same face share one
  // entry.
  const fonts::FontSource src = fonts::resolve(st.fontName);
  std::string key = src.path + '\x1f' + std::to_string(src.faceIndex) + '\x1f';
  // A style field that changes the picture must be listed here, or labels that differ in it would
  // share one picture.
  const int numbers[] = {
      st.size,      st.r,       st.g,        st.b,        st.a,        static_cast<int>(st.align),
      st.wrapWidth, st.outline, st.outlineR, st.outlineG, st.outlineB, st.outlineA};
  // The comma keeps neighbouring numbers apart: 1 then 23 gives "1,23,", while 12 then 3 gives
  // "12,3,".
  for (int n : numbers) key += std::to_string(n) + ',';
  return key + '\x1f' + text;
}

// Malformed input never stops the decoding: a bad sequence yields U+FFFD and reading goes on after
// it.
std::vector<uint32_t> decodeUtf8(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) {
      out.push_back(c);
      continue;
    }
    // The lead byte's top bits give the number of bytes to follow: 110 means 1, 1110 means 2,
    // 11110 means 3. For 0xE2, c >> 4 is 14, so 2 follow. A stray continuation byte such as 0x80
    // gives -1.
    int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0) {
      out.push_back(0xFFFD);
      continue;
    }
    // The mask drops the length bits: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra bytes. E2 82 AC
    // starts as 2, becomes 0x82, then 0x20AC.
    uint32_t cp = c & (0x3F >> extra);
    bool ok = true;
    for (int k = 0; k < extra; ++k) {
      // The offending byte is not consumed, so it is read again as a lead byte: E2 41 gives U+FFFD
      // and then "A".
      if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
  }
  return out;
}

}  // namespace

Label::Label() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlign,
                                   TextVAlignment vAlign) {
  auto* l = new Label();
  l->autorelease();
  l->style_.fontName = font;
  // Sizes are whole pixels and at least 1, so 0.2 becomes 1 and 19.6 becomes 20.
  l->style_.size = std::max(1, static_cast<int>(std::lround(fontSize)));
  l->dimensions_ = dimensions;
  l->hAlign_ = hAlign;
  l->vAlign_ = vAlign;
  l->text_ = text;
  l->refresh();
  return l;
}

// A font file takes the same path as a system font: its name goes into style_.fontName for the
// fonts functions to resolve.
Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
  return createWithSystemFont(text, fontFile, fontSize, dimensions, hAlign, vAlign);
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text,
                               TextHAlignment hAlign, int maxLineWidth) {
  auto* l = new Label();
  l->autorelease();
  std::string error;
  // Must be set before refresh(), which takes the TrueType path while bmFont_ is null.
  l->bmFont_ = BMFontConfiguration::load(fntFile, error);
  if (!l->bmFont_) {
    logOnce("bmfont:" + fntFile, "%s", error.c_str());
    // Keeps the text so the game can still read it; draws nothing.
    l->bmFont_ = std::make_shared<BMFontConfiguration>();
  }
  l->hAlign_ = hAlign;
  // The line limit is stored as the box width; 0 means no wrapping and a box that fits the text.
  l->dimensions_ = Size(static_cast<float>(maxLineWidth), 0);
  l->text_ = text;
  l->refresh();
  return l;
}

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  refresh();
}

void Label::setSystemFontSize(float size) {
  const int pixels = std::max(1, static_cast<int>(std::lround(size)));
  // Buttons restyle their captions every frame: the same look is not drawn again.
  if (pixels == style_.size) return;
  style_.size = pixels;
  refresh();
}

void Label::setSystemFontName(const std::string& font) {
  style_.fontName = font;
  refresh();
}

void Label::setTextColor(const Color4B& c) {
  if (style_.r == c.r && style_.g == c.g && style_.b == c.b && style_.a == c.a) return;
  style_.r = c.r;
  style_.g = c.g;
  style_.b = c.b;
  style_.a = c.a;
  refresh();
}

void Label::enableOutline(const Color4B& c, int size) {
  // The size is clamped before comparing, as it is when stored, so a negative size matches an
  // outline of 0.
  if (style_.outline == std::max(0, size) && style_.outlineR == c.r && style_.outlineG == c.g &&
      style_.outlineB == c.b && style_.outlineA == c.a)
    return;
  style_.outline = std::max(0, size);
  style_.outlineR = c.r;
  style_.outlineG = c.g;
  style_.outlineB = c.b;
  style_.outlineA = c.a;
  refresh();
}

void Label::disableEffect() {
  style_.outline = 0;
  refresh();
}

void Label::setDimensions(float width, float height) {
  dimensions_ = Size(width, height);
  refresh();
}

void Label::setHorizontalAlignment(TextHAlignment a) {
  hAlign_ = a;
  refresh();
}

void Label::setVerticalAlignment(TextVAlignment a) {
  vAlign_ = a;
  refresh();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
  hAlign_ = h;
  vAlign_ = v;
  refresh();
}

// Brings size and picture up to date; it has to follow each change of text, style, box or
// alignment.
void Label::refresh() {
  if (bmFont_) {
    layoutBMFont();
    return;
  }
  // Without this, draw() would go on showing the previous text's picture.
  rendered_.reset();
  rasterPending_ = false;
  textSize_ = Size::ZERO;
  // Alignment and wrap width are part of renderKey(), so both must be set before the lookup below.
  style_.align = hAlign_ == TextHAlignment::CENTER  ? fonts::HAlign::Center
                 : hAlign_ == TextHAlignment::RIGHT ? fonts::HAlign::Right
                                                    : fonts::HAlign::Left;
  style_.wrapWidth = dimensions_.width > 0 ? static_cast<int>(dimensions_.width) : 0;
  // Each axis is decided by itself: dimensions of 200 x 0 around a 150 x 24 text give a 200 x 24
  // box.
  auto placeBox = [this] {
    setContentSize(Size(dimensions_.width > 0 ? dimensions_.width : textSize_.width,
                        dimensions_.height > 0 ? dimensions_.height : textSize_.height));
  };
  if (!text_.empty()) {
    // A hit saves the measuring. If no label has drawn the text yet, the entry has a size but no
    // texture, and this label stays pending too.
    if (auto it = renderedTexts().find(renderKey(style_, text_)); it != renderedTexts().end()) {
      rendered_ = it->second.texture;
      rasterPending_ = !rendered_;
      textSize_ = it->second.size;
      placeBox();
      return;
    }
  }
  // Counters and timers change their text every second and most labels are never drawn in a
  // headless run: measure now, make the picture when it is first drawn.
  std::string error;
  int w = 0, h = 0;
  const bool measured = fonts::measureText(style_, text_, w, h, error);
  if (!error.empty()) logOnce("font:" + style_.fontName, "%s", error.c_str());
  if (measured) {
    textSize_ = Size(static_cast<float>(w), static_cast<float>(h));
    rasterPending_ = true;
    // Emptied before the insert, so the new entry survives.
    if (renderedTexts().size() >= kRenderedTextsKept) renderedTexts().clear();
    renderedTexts()[renderKey(style_, text_)] = RenderedText{nullptr, textSize_};
  } else if (!text_.empty() || error.empty()) {
    // An empty label still has one line's height, so layouts do not jump.
    std::string e2;
    // If the font cannot be opened, the size stays zero.
    if (TTF_Font* f = fonts::open(style_.fontName, style_.size, e2))
      textSize_ = Size(0, static_cast<float>(TTF_FontLineSkip(f)));
  }
  placeBox();
}

void Label::rasterize() {
  rasterPending_ = false;
  const std::string key = renderKey(style_, text_);
  auto it = renderedTexts().find(key);
  if (it != renderedTexts().end() && it->second.texture) {
    rendered_ = it->second.texture;
    return;
  }
  std::string error;
  SDL_Surface* s = fonts::renderText(style_, text_, error);
  if (!error.empty()) logOnce("font:" + style_.fontName, "%s", error.c_str());
  if (!s) return;
  rendered_ = texture_pages::pack(s);
  if (!rendered_) return;
  if (it != renderedTexts().end()) {
    it->second.texture = rendered_;
    return;
  }
  if (renderedTexts().size() >= kRenderedTextsKept) renderedTexts().clear();
  renderedTexts()[key] = RenderedText{rendered_, textSize_};
}

// Works in two passes, because a line's alignment needs its final width: the first breaks the text
// into lines and records pen positions, the second shifts each line and stores the rectangles that
// draw() uses. Lines break between glyphs, not words.
void Label::layoutBMFont() {
  glyphs_.clear();
  const BMFontConfiguration& f = *bmFont_;
  const float maxWidth = dimensions_.width;
  // Lines of (glyph, pen x) first; wrapping at maxWidth when it is set.
  struct Placed {
    const BMFontGlyph* g;
    float x;
  };
  std::vector<std::vector<Placed>> lines(1);
  std::vector<float> widths(1, 0.0f);
  float pen = 0;
  int prev = -1;
  for (uint32_t cp : decodeUtf8(text_)) {
    if (cp == '\n') {
      lines.emplace_back();
      widths.push_back(0);
      pen = 0;
      prev = -1;
      continue;
    }
    const BMFontGlyph* g = f.glyph(static_cast<int>(cp));
    if (!g) {
      // An empty glyph table comes from a font that failed to load and was logged then, so its
      // characters are not reported one by one.
      if (!f.glyphs.empty())
        logOnce("bmglyph:" + std::to_string(cp), "bitmap font has no glyph U+%04X",
                static_cast<unsigned>(cp));
      continue;
    }
    // prev is -1 at the start of the text and after a newline, where there is no neighbour to kern
    // against.
    if (prev >= 0) pen += f.kerning(prev, g->id);
    // With a limit of 100, a pen at 90 and an advance of 15 reach 105, so the glyph starts a new
    // line. A glyph wider than the limit still gets placed, since an empty line is never wrapped.
    if (maxWidth > 0 && pen + g->xadvance > maxWidth && !lines.back().empty()) {
      lines.emplace_back();
      widths.push_back(0);
      pen = 0;
    }
    lines.back().push_back({g, pen});
    pen += g->xadvance;
    widths.back() = std::max(widths.back(), pen);
    prev = g->id;
  }
  float textW = 0;
  for (float w : widths) textW = std::max(textW, w);
  const float lineH = static_cast<float>(f.lineHeight);
  const float textH = lineH * lines.size();
  const float boxW = maxWidth > 0 ? maxWidth : textW;
  // Must come before textOrigin(), which reads the content size.
  setContentSize(Size(boxW, dimensions_.height > 0 ? dimensions_.height : textH));
  Vec2 origin = textOrigin(boxW, textH);
  for (size_t li = 0; li < lines.size(); ++li) {
    // Each line is aligned by its own width: a 60 wide line in a 100 wide box shifts by 20 when
    // centred and 40 when right-aligned.
    float shift = hAlign_ == TextHAlignment::CENTER  ? (boxW - widths[li]) / 2
                  : hAlign_ == TextHAlignment::RIGHT ? boxW - widths[li]
                                                     : 0;
    // y grows upwards, so later lines sit lower: with three lines of 20 and an origin of 0 the
    // tops are 60, 40 and 20. The glyph's yoffset counts down from that top.
    float top = origin.y + textH - lineH * li;
    for (const Placed& p : lines[li]) {
      Rect dst(origin.x + shift + p.x + p.g->xoffset, top - p.g->yoffset - p.g->height,
               static_cast<float>(p.g->width), static_cast<float>(p.g->height));
      glyphs_.push_back({dst, p.g});
    }
  }
}

// For bitmap fonts x stays 0, because layoutBMFont() shifts each line itself. Vertically, a 20
// high text in a 50 high box starts at 30 for TOP, 15 for CENTER and 0 for BOTTOM.
Vec2 Label::textOrigin(float textW, float textH) const {
  const Size& box = getContentSize();
  float x = 0;
  if (bmFont_ == nullptr) {
    x = hAlign_ == TextHAlignment::CENTER  ? (box.width - textW) / 2
        : hAlign_ == TextHAlignment::RIGHT ? box.width - textW
                                           : 0;
  }
  float y = vAlign_ == TextVAlignment::TOP      ? box.height - textH
            : vAlign_ == TextVAlignment::CENTER ? (box.height - textH) / 2
                                                : 0;
  return {x, y};
}

void Label::draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) {
  if (displayedOpacity == 0) return;
  RenderVertex tint = draw::tintOf(*this, displayedOpacity);
  if (bmFont_) {
    for (const Glyph& g : glyphs_) {
      if (static_cast<size_t>(g.glyph->page) >= bmFont_->pages.size()) continue;
      Texture* tex = bmFont_->pages[g.glyph->page].get();
      const float tw = tex->getWidth(), th = tex->getHeight();
      const float u0 = g.glyph->x / tw, u1 = (g.glyph->x + g.glyph->width) / tw;
      const float v0 = g.glyph->y / th, v1 = (g.glyph->y + g.glyph->height) / th;
      const float us[4] = {u0, u1, u1, u0}, vs[4] = {v1, v1, v0, v0};
      draw::textureRect(renderer, world, tex, g.dst, us, vs, tint, BlendMode::Alpha);
    }
    return;
  }
  if (rasterPending_) rasterize();
  if (!rendered_) return;
  Vec2 o = textOrigin(textSize_.width, textSize_.height);
  const Rect dst(o.x, o.y, textSize_.width, textSize_.height);
  Texture* tex = rendered_->texture.get();
  const float tw = static_cast<float>(tex->getWidth()), th = static_cast<float>(tex->getHeight());
  const float u0 = rendered_->x / tw, u1 = (rendered_->x + rendered_->width) / tw;
  const float v0 = rendered_->y / th, v1 = (rendered_->y + rendered_->height) / th;
  const float us[4] = {u0, u1, u1, u0}, vs[4] = {v1, v1, v0, v0};
  draw::textureRect(renderer, world, tex, dst, us, vs, tint, BlendMode::Alpha);
}

}  // namespace engine
