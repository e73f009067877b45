#pragma once
// Text: TrueType through SDL_ttf (the system font or a font file) or a BMFont bitmap font.
#include <memory>
#include <string>

#include "engine/render/font.h"
#include "engine/render/texture.h"
#include "engine/render/texture_pages.h"
#include "engine/scene/bm_font.h"
#include "engine/scene/node.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Node {
 public:
  // `dimensions` (0 = fit the text) fixes the box the text is aligned in; a width alone wraps.
  static Label* createWithSystemFont(const std::string& text, const std::string& font,
                                     float fontSize, const Size& dimensions = Size::ZERO,
                                     TextHAlignment hAlign = TextHAlignment::LEFT,
                                     TextVAlignment vAlign = TextVAlignment::TOP);
  static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                              const Size& dimensions = Size::ZERO,
                              TextHAlignment hAlign = TextHAlignment::LEFT,
                              TextVAlignment vAlign = TextVAlignment::TOP);
  // A missing or bad font is logged (naming the file) and gives a label that draws nothing.
  static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                 TextHAlignment hAlign = TextHAlignment::LEFT,
                                 int maxLineWidth = 0);

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  std::string getDescriptionText() const override { return text_; }

  void setSystemFontSize(float size);
  float getSystemFontSize() const { return static_cast<float>(style_.size); }
  void setSystemFontName(const std::string& font);
  void setTextColor(const Color4B& color);
  Color4B getTextColor() const { return {style_.r, style_.g, style_.b, style_.a}; }
  void enableOutline(const Color4B& color, int size = 1);
  void disableEffect();

  void setDimensions(float width, float height);
  void setWidth(float width) { setDimensions(width, dimensions_.height); }
  void setMaxLineWidth(float width) { setDimensions(width, dimensions_.height); }
  const Size& getDimensions() const { return dimensions_; }
  void setHorizontalAlignment(TextHAlignment a);
  void setVerticalAlignment(TextVAlignment a);
  void setAlignment(TextHAlignment h) { setHorizontalAlignment(h); }
  void setAlignment(TextHAlignment h, TextVAlignment v);
  TextHAlignment getHorizontalAlignment() const { return hAlign_; }

  bool isBMFont() const { return bmFont_ != nullptr; }

  void draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) override;

 protected:
  Label();

 private:
  void refresh();
  void rasterize();
  void layoutBMFont();
  Vec2 textOrigin(float textW, float textH) const;  // bottom-left of the text in the box

  std::string text_;
  fonts::TextStyle style_;
  Size dimensions_;
  TextHAlignment hAlign_ = TextHAlignment::LEFT;
  TextVAlignment vAlign_ = TextVAlignment::TOP;
  std::shared_ptr<TexturePiece> rendered_;  // TrueType text
  Size textSize_;
  bool rasterPending_ = false;  // measured only; the picture is made when first drawn

  std::shared_ptr<BMFontConfiguration> bmFont_;
  struct Glyph {
    Rect dst;  // in node space
    const BMFontGlyph* glyph;
  };
  std::vector<Glyph> glyphs_;
};

}  // namespace engine
