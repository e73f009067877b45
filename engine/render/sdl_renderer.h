#pragma once
// The Renderer on SDL_Renderer, in two modes:
//  - window: a resizable window with an accelerated, vsynced renderer whose logical size is the
//    design size (the whole design area shows, letterboxed);
//  - headless: the software renderer on an off-screen surface; needs no video device.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/draw_order.h"
#include "engine/render/renderer.h"

namespace engine {

class SdlRenderer : public Renderer {
 public:
  static std::unique_ptr<SdlRenderer> createHeadless(int designWidth, int designHeight,
                                                     std::string& error);
  // Opens the window at `windowWidth` x `windowHeight` pixels (0 = fit the design size on screen).
  static std::unique_ptr<SdlRenderer> createWindow(const std::string& title, int designWidth,
                                                   int designHeight, int windowWidth,
                                                   int windowHeight, std::string& error);
  ~SdlRenderer() override;

  bool isHeadless() const { return window_ == nullptr; }
  SDL_Window* getWindow() const { return window_; }
  SDL_Renderer* getSdlRenderer() const { return renderer_; }

  // Changes the design size (headless: a new surface of that size; window: the logical size).
  bool setDesignSize(int width, int height);
  void setClearColor(uint8_t r, uint8_t g, uint8_t b) { clear_ = {r, g, b, 255}; }

  // An input event's point, as SDL delivers it, to design coordinates, y up. False when the point
  // is in the letterbox bars. The renderer's logical size already makes SDL map mouse points
  // through the letterbox into design pixels (y down), so only y is turned here.
  bool eventToDesign(float eventX, float eventY, float& designX, float& designY) const;
  // The same for a point SDL leaves in window pixels (the mouse wheel's pointer).
  bool windowToDesign(int windowX, int windowY, float& designX, float& designY) const;

  void beginFrame() override;
  void endFrame() override;
  int getWidth() const override { return width_; }
  int getHeight() const override { return height_; }
  int getTargetWidth() const override { return targets_.back().width; }
  int getTargetHeight() const override { return targets_.back().height; }
  void drawTriangles(Texture* texture, const RenderVertex* vertices, int vertexCount,
                     const int* indices, int indexCount, BlendMode blend) override;
  // Rectangles (turned or mirrored, one colour) go through SDL's copy, which samples exactly;
  // anything else through geometry.
  void drawQuad(Texture* texture, const RenderVertex quad[4], BlendMode blend) override;
  void prepare(Texture* texture) override;
  void pushClip(const ClipRect& rect) override;
  void popClip() override;
  bool beginTarget(int width, int height) override;
  std::shared_ptr<Texture> endTarget() override;
  // Headless: writes the surface now. Window: reads the frame being drawn, or the next one drawn.
  bool screenshot(const std::string& path) override;
  bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

  // Hands the draws kept so far to the device. Draws are kept, each with the clip it was drawn
  // under, until the target changes, pixels are read, a texture they use changes, or the frame
  // ends, and are handed over in runs of one texture (see DrawOrder).
  void flush();
  // Flushes the renderer that owns `renderer`, if any: a device texture is about to change.
  static void flushDrawsOf(SDL_Renderer* renderer);

  int getFramesDrawn() const { return framesDrawn_; }
  // Since the frame began: draw calls, and those handed to the device whose texture (or none, for
  // a flat colour) is not the one of the draw before; each such switch ends a batch the device
  // could draw at once.
  int getDrawCalls() const { return drawCalls_; }
  int getTextureSwitches() const { return textureSwitches_; }
  bool hasPendingScreenshots() const { return !pendingShots_.empty(); }

  // Drawn straight onto each finished screen frame, in window pixels, before it is shown
  // (the host's own windows, such as the reward-video overlay).
  using Overlay = std::function<void(SDL_Renderer* renderer, int width, int height)>;
  void setOverlay(Overlay overlay) { overlay_ = std::move(overlay); }

 private:
  SdlRenderer() = default;
  struct Target {
    SDL_Texture* texture = nullptr;  // null: the screen
    int width = 0, height = 0;
    std::vector<SDL_Rect> clips;
    bool clippedOut = false;
  };
  Target& top() { return targets_.back(); }
  bool copyQuad(Texture* texture, const RenderVertex quad[4], BlendMode blend);
  void applyClip();
  SDL_Surface* capture();  // the current target's pixels as an RGBA32 surface (caller frees)

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // headless only
  int width_ = 0, height_ = 0;
  SDL_Color clear_{0, 0, 0, 255};
  std::vector<Target> targets_;
  bool inFrame_ = false;
  int framesDrawn_ = 0;
  int drawCalls_ = 0;
  int textureSwitches_ = 0;
  int drawsHanded_ = 0;
  bool exactFills_ = true;  // the software rasteriser: fills on fractional edges stay fills
  const SDL_Texture* lastTexture_ = nullptr;
  // A draw kept for the next flush.
  struct Kept {
    enum class Kind { Geometry, Copy, Fill } kind;
    SDL_Texture* texture;
    SDL_BlendMode blend;
    SDL_Color color;
    SDL_Rect src;
    SDL_FRect dst;
    double angle;
    SDL_RendererFlip flip;
    int firstVertex, vertexCount, firstIndex, indexCount;
    bool clipped = false;  // the target's clip when it was drawn
    SDL_Rect clip{};
  };
  void keep(const Kept& draw, const DrawOrder::Box& box);
  std::vector<Kept> kept_;
  std::vector<SDL_Vertex> keptVertices_;
  std::vector<int> keptIndices_;
  DrawOrder order_;
  std::vector<std::string> pendingShots_;
  Overlay overlay_;
};

// Starts SDL_image and SDL_ttf once per process (video is started only by the window mode).
bool initSdlLibraries(std::string& error);

}  // namespace engine
