#pragma once
// Draws nodes off-screen into a texture. Between begin() and end(), render(node) (or
// node->visit(*renderer, AffineTransform::IDENTITY)) draws into it, in its own space: (0, 0) is
// its bottom-left corner.
//
// Like a GPU render target, the texture is stored bottom row first: a frame made straight from
// getTexture() shows the drawing upside down (draw flipped sprites to get it upright), while
// getSprite() shows it upright.
#include <memory>
#include <string>

#include "engine/scene/sprite.h"

namespace engine {

class RenderTexture : public Node {
 public:
  static RenderTexture* create(int width, int height);

  void begin();
  void beginWithClear(float r, float g, float b, float a);
  void render(Node* node);
  void end();

  // Null until the first end().
  const std::shared_ptr<Texture>& getTexture() const { return texture_; }
  Sprite* getSprite() const { return sprite_.get(); }
  // A frame covering the whole texture (as stored).
  SpriteFrame* newSpriteFrame() const;
  bool saveToFile(const std::string& path) const;

  void draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) override;

 protected:
  RenderTexture();

 private:
  int width_ = 0, height_ = 0;
  bool drawing_ = false;
  uint8_t clear_[4] = {0, 0, 0, 0};
  bool clearSet_ = false;
  std::shared_ptr<Texture> texture_;
  RefPtr<Sprite> sprite_;
};

}  // namespace engine
