#pragma once
// A push button: normal, pressed and disabled pictures, an optional title label, and a zoom of
// the pictures while pressed.
#include <string>

#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "engine/ui/widget.h"

namespace engine::ui {

class Button : public Widget {
 public:
  // LOCAL: image files; PLIST: sprite frame names.
  enum class TextureResType { LOCAL, PLIST };

  // Without pictures: an empty button whose size the caller sets.
  static Button* create();
  // Missing pictures are logged once; the button then has no look but still works.
  static Button* create(const std::string& normal, const std::string& pressed = "",
                        const std::string& disabled = "",
                        TextureResType type = TextureResType::LOCAL);

  void loadTextures(const std::string& normal, const std::string& pressed,
                    const std::string& disabled, TextureResType type = TextureResType::LOCAL);
  void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
  void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
  void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);

  void setTitleText(const std::string& text);
  std::string getTitleText() const;
  void setTitleFontSize(float size);
  float getTitleFontSize() const;
  void setTitleFontName(const std::string& font);
  void setTitleColor(const Color3B& color);
  Color3B getTitleColor() const;
  // Null until a title is set.
  Label* getTitleLabel() const { return title_; }
  Label* getTitleRenderer() const { return title_; }

  // While pressed the pictures grow by this fraction (default 0.1) when the pressed action is
  // enabled, or when there is no pressed picture.
  void setZoomScale(float scale) { zoomScale_ = scale; }
  float getZoomScale() const { return zoomScale_; }
  void setPressedActionEnabled(bool on) { pressedAction_ = on; }
  bool isPressedActionEnabled() const { return pressedAction_; }

  void setEnabled(bool enabled) override;
  void setBright(bool bright) override;
  void setContentSize(const Size& size) override;
  Size getVirtualRendererSize() const;
  // Which picture shows now (for tests and tools): 0 normal, 1 pressed, 2 disabled.
  int getShownState() const;
  float getRendererScale() const;

 protected:
  Button();
  void setHighlighted(bool on) override;

 private:
  Sprite* makeRenderer(const std::string& name, TextureResType type, Sprite* old);
  void refreshLook();
  void layout();

  Sprite* normal_ = nullptr;
  Sprite* pressed_ = nullptr;
  Sprite* disabled_ = nullptr;
  Label* title_ = nullptr;
  float zoomScale_ = 0.1f;
  bool pressedAction_ = false;
  bool sizeFromPicture_ = true;
};

}  // namespace engine::ui
