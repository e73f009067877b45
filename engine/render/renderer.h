#pragma once
// The drawing surface the scene graph renders into. Coordinates are design units with the origin
// at the bottom left and y up, relative to the current target (the screen, or a render texture).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture;

struct RenderVertex {
  float x = 0, y = 0;
  uint8_t r = 255, g = 255, b = 255, a = 255;
  float u = 0, v = 0;  // normalised texture coordinates, v = 0 at the top of the image
};

enum class BlendMode { Alpha, Additive, Opaque };

struct ClipRect {
  float x = 0, y = 0, width = 0, height = 0;
};

class Renderer {
 public:
  virtual ~Renderer();

  virtual void beginFrame() = 0;
  virtual void endFrame() = 0;

  // Size of the design area (the screen target).
  virtual int getWidth() const = 0;
  virtual int getHeight() const = 0;
  // Size of what is drawn into now: the screen or the innermost off-screen target.
  virtual int getTargetWidth() const = 0;
  virtual int getTargetHeight() const = 0;

  // Triangles, three indices each; a null texture draws flat colour.
  virtual void drawTriangles(Texture* texture, const RenderVertex* vertices, int vertexCount,
                             const int* indices, int indexCount, BlendMode blend) = 0;
  // Corners bottom-left, bottom-right, top-right, top-left.
  virtual void drawQuad(Texture* texture, const RenderVertex quad[4], BlendMode blend);
  void fillRect(float x, float y, float w, float h, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
  // Makes `texture` ready to draw (decoded and handed to the device) now instead of at its first
  // draw, so that a loading screen takes the wait rather than the first frame showing it.
  virtual void prepare(Texture* texture);

  // Axis-aligned clipping in the current target's space; nested clips intersect.
  virtual void pushClip(const ClipRect& rect) = 0;
  virtual void popClip() = 0;

  // Redirects drawing into an off-screen target of the given size, cleared to transparent;
  // endTarget returns its pixels as a texture (null when the backend could not make one), top
  // row first like any picture. Targets nest, and work outside beginFrame/endFrame too.
  virtual bool beginTarget(int width, int height) = 0;
  virtual std::shared_ptr<Texture> endTarget() = 0;

  // Writes the last drawn frame as a PNG. False (and logged) when it could not.
  virtual bool screenshot(const std::string& path) = 0;
  // The last drawn frame as R, G, B, A bytes, top row first.
  virtual bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
};

}  // namespace engine
