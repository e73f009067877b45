// Draws handed to the device in runs of one texture: the reordering rule, the picture it keeps,
// and the shared pages that texts are packed into.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/render/draw_order.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_pages.h"
#include "engine/testing/pixels.h"

namespace engine {
namespace {

using testing::Image;

TEST(DrawOrderRule, OverlappingDrawsKeepTheirOrder) {
  struct Draw {
    int key;
    DrawOrder::Box box;
  };
  struct Case {
    const char* what;
    std::vector<Draw> draws;
    std::vector<int> order;
  };
  const DrawOrder::Box left{0, 0, 10, 10}, overLeft{5, 5, 15, 15}, far{40, 40, 50, 50},
      touching{10, 0, 20, 10}, nearby{10.5f, 0, 20, 10}, apart{13, 0, 20, 10};
  const std::vector<Case> cases = {
      {"a draw apart from what came between joins its run",
       {{1, left}, {2, overLeft}, {1, far}},
       {0, 2, 1}},
      {"a draw over what came between stays after it",
       {{1, far}, {2, overLeft}, {1, left}},
       {0, 1, 2}},
      {"edges that touch count as overlapping", {{1, far}, {2, left}, {1, touching}}, {0, 1, 2}},
      {"so does a gap under a pixel", {{1, far}, {2, left}, {1, nearby}}, {0, 1, 2}},
      {"a gap of pixels does not", {{1, far}, {2, left}, {1, apart}}, {0, 2, 1}},
      {"one overlap among many blocks the move",
       {{1, far}, {2, {100, 100, 110, 110}}, {3, left}, {4, {200, 0, 210, 10}}, {1, overLeft}},
       {0, 1, 2, 3, 4}},
      {"it joins the latest run of its key it can reach",
       {{1, left}, {2, overLeft}, {1, overLeft}, {3, far}, {1, {60, 60, 70, 70}}},
       {0, 1, 2, 4, 3}},
      {"labels on buttons: two runs however many buttons",
       {{1, {0, 0, 30, 10}},
        {2, {5, 2, 25, 8}},
        {1, {0, 20, 30, 30}},
        {2, {5, 22, 25, 28}},
        {1, {0, 40, 30, 50}},
        {2, {5, 42, 25, 48}}},
       {0, 2, 4, 1, 3, 5}},
      {"boxes in any orientation", {{1, {10, 10, 0, 0}}, {2, {15, 15, 5, 5}}, {1, far}}, {0, 2, 1}},
  };
  for (const Case& c : cases) {
    DrawOrder order;
    for (const Draw& d : c.draws)
      order.add({reinterpret_cast<const void*>(static_cast<intptr_t>(d.key)), 0}, d.box);
    EXPECT_EQ(order.order(), c.order) << c.what;
  }
  // The same texture blended differently is another run.
  DrawOrder order;
  order.add({nullptr, 0}, left);
  order.add({nullptr, 1}, far);
  order.add({nullptr, 0}, overLeft);
  EXPECT_EQ(order.order(), (std::vector<int>{0, 2, 1}));
}

std::shared_ptr<Texture> solid(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t c[4] = {r, g, b, 255};
      std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4, c, 4);
    }
  auto t = Texture::createWithSurface(s, "solid");
  t->setWrap(Texture::Wrap::Repeat);  // a texture of its own, not a piece of a shared page
  return t;
}

void quad(Renderer& r, Texture* t, float x, float y, float w, float h, uint8_t alpha = 255) {
  RenderVertex q[4];
  const float xs[4] = {x, x + w, x + w, x}, ys[4] = {y, y, y + h, y + h};
  const float us[4] = {0, 1, 1, 0}, vs[4] = {1, 1, 0, 0};
  for (int i = 0; i < 4; ++i) q[i] = RenderVertex{xs[i], ys[i], 255, 255, 255, alpha, us[i], vs[i]};
  r.drawQuad(t, q, BlendMode::Alpha);
}

// Buttons with a text each, a half-transparent plate across two of them, one button drawn under
// a clip, and a texture that is gone before the frame ends: the frame in runs is the frame drawn
// one draw at a time.
void drawPanel(SdlRenderer& r, bool oneAtATime) {
  auto button = solid(4, 4, 200, 40, 40), text = solid(4, 4, 40, 200, 40);
  r.beginFrame();
  auto draw = [&](Texture* t, float x, float y, float w, float h, uint8_t alpha = 255) {
    quad(r, t, x, y, w, h, alpha);
    if (oneAtATime) r.flush();
  };
  for (int i = 0; i < 4; ++i) {
    draw(button.get(), 2, 2 + i * 12.0f, 28, 10);
    draw(text.get(), 6, 4 + i * 12.0f, 12, 6);
  }
  draw(nullptr, 0, 20, 40, 8, 128);  // over the second and third buttons and their texts
  draw(button.get(), 34, 2, 10, 10);
  r.pushClip({34, 14, 10, 5});
  draw(button.get(), 34, 14, 10, 10);  // only its lower half shows
  r.popClip();
  {
    auto gone = solid(2, 2, 40, 40, 200);
    draw(gone.get(), 36, 30, 6, 6);
  }
  draw(text.get(), 36, 4, 6, 6);
  r.endFrame();
}

TEST(RenderBatching, RunsOfOneTextureDrawThePictureOfThePaintersOrder) {
  std::string error;
  auto painter = SdlRenderer::createHeadless(48, 52, error);
  auto batched = SdlRenderer::createHeadless(48, 52, error);
  ASSERT_TRUE(painter && batched) << error;
  drawPanel(*painter, true);
  const int painterSwitches = painter->getTextureSwitches();
  drawPanel(*batched, false);
  Image a = Image::grab(*painter), b = Image::grab(*batched);
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const auto p = a.at(x, y), q = b.at(x, y);
      ASSERT_TRUE(p.r == q.r && p.g == q.g && p.b == q.b) << x << "," << y;
    }
  // The plate shows over the texts it covers, the clip cuts the button, the gone texture shows.
  EXPECT_FALSE(b.at(8, 21).near(40, 200, 40));
  EXPECT_TRUE(b.at(8, 41).near(40, 200, 40));
  EXPECT_TRUE(b.at(38, 16).near(200, 40, 40));
  EXPECT_FALSE(b.at(38, 21).near(200, 40, 40));
  EXPECT_TRUE(b.at(38, 32).near(40, 40, 200));
  EXPECT_EQ(batched->getDrawCalls(), painter->getDrawCalls());
  EXPECT_LT(batched->getTextureSwitches(), painterSwitches);
  EXPECT_EQ(painterSwitches, 12);
  // Buttons (and the one at the side), texts, the plate, the clipped button (within a pixel of
  // the plate), the gone texture, the text on the side button.
  EXPECT_EQ(batched->getTextureSwitches(), 6);
}

TEST(RenderBatching, SmallPicturesAndFlatColourDrawFromOneSharedPage) {
  std::string error;
  auto r = SdlRenderer::createHeadless(40, 20, error);
  ASSERT_TRUE(r) << error;
  auto red = solid(3, 3, 255, 0, 0), blue = solid(5, 2, 0, 0, 255);
  red->setWrap(Texture::Wrap::Clamp);
  blue->setWrap(Texture::Wrap::Clamp);
  r->beginFrame();
  quad(*r, red.get(), 0, 0, 8, 8);
  r->fillRect(10, 0, 8, 8, 0, 255, 0, 255);
  quad(*r, blue.get(), 20, 0, 8, 8);
  quad(*r, red.get(), 30, 0, 8, 8);
  quad(*r, blue.get(), 30, 10, 8, 8);
  r->endFrame();
  EXPECT_EQ(r->getTextureSwitches(), 1);
  EXPECT_TRUE(red->hasDeviceCopy());
  Image img = Image::grab(*r);
  EXPECT_EQ(img.count(0, 0, 8, 8, 255, 0, 0, 0), 64);
  EXPECT_EQ(img.count(10, 0, 18, 8, 0, 255, 0, 0), 64);
  EXPECT_EQ(img.count(20, 0, 28, 8, 0, 0, 255, 0), 64);
  EXPECT_EQ(img.count(30, 0, 38, 8, 255, 0, 0, 0), 64);
  EXPECT_EQ(img.count(30, 10, 38, 18, 0, 0, 255, 0), 64);
  EXPECT_EQ(img.count(0, 0, 40, 20, 0, 0, 0, 0), 40 * 20 - 5 * 64);
}

TEST(TexturePages, PiecesShareAPageAreGivenBackAndAnEmptyPageIsFreed) {
  auto picture = [](int w, int h, uint8_t shade) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t c[4] = {shade, static_cast<uint8_t>(x), static_cast<uint8_t>(y), 255};
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4, c, 4);
      }
    return s;
  };
  const int pagesBefore = texture_pages::pageCount();
  std::vector<std::shared_ptr<TexturePiece>> pieces;
  for (int i = 0; i < 40; ++i) pieces.push_back(texture_pages::pack(picture(60 + i, 20, 10)));
  std::set<const Texture*> textures;
  for (const auto& p : pieces) textures.insert(p->texture.get());
  EXPECT_EQ(textures.size(), 1u) << "forty small texts fit one page";
  // No two pieces overlap, gutters included; each holds its own pixels, its edge repeated around.
  for (size_t i = 0; i < pieces.size(); ++i)
    for (size_t j = i + 1; j < pieces.size(); ++j) {
      const auto &a = *pieces[i], &b = *pieces[j];
      const bool apart = a.x + a.width + 1 <= b.x - 1 || b.x + b.width + 1 <= a.x - 1 ||
                         a.y + a.height + 1 <= b.y - 1 || b.y + b.height + 1 <= a.y - 1;
      ASSERT_TRUE(apart) << i << " and " << j;
    }
  SDL_Surface* page = pieces[7]->texture->getSurface();
  auto texel = [&](int x, int y) {
    const uint8_t* p = static_cast<const uint8_t*>(page->pixels) + y * page->pitch + x * 4;
    return std::vector<int>{p[0], p[1], p[2], p[3]};
  };
  const TexturePiece& seven = *pieces[7];
  EXPECT_EQ(texel(seven.x + 5, seven.y + 9), (std::vector<int>{10, 5, 9, 255}));
  EXPECT_EQ(texel(seven.x - 1, seven.y - 1), texel(seven.x, seven.y));
  EXPECT_EQ(texel(seven.x + seven.width, seven.y + 3),
            texel(seven.x + seven.width - 1, seven.y + 3));
  // Space given back is used again: a counter changing every second stays on one page.
  const int x7 = seven.x, y7 = seven.y;
  pieces[7].reset();
  auto again = texture_pages::pack(picture(60, 20, 99));
  EXPECT_EQ(again->x, x7);
  EXPECT_EQ(again->y, y7);
  for (int second = 0; second < 2000; ++second) {
    again = texture_pages::pack(picture(60 + second % 50, 20, 1));
    ASSERT_EQ(again->texture.get(), pieces[0]->texture.get()) << second;
  }
  // A picture larger than a page's share gets a texture of its own.
  auto large = texture_pages::pack(picture(texture_pages::kLargestPacked + 1, 30, 3));
  EXPECT_EQ(large->page, -1);
  EXPECT_EQ(large->texture->getWidth(), texture_pages::kLargestPacked + 1);
  EXPECT_EQ(texture_pages::pack(nullptr), nullptr);
  // Pages that fill up spill to a new page, freed again once its pieces are gone.
  std::vector<std::shared_ptr<TexturePiece>> big;
  for (int i = 0; i < 10; ++i) big.push_back(texture_pages::pack(picture(500, 300, 5)));
  EXPECT_GT(texture_pages::pageCount(), std::max(pagesBefore, 1));
  big.clear();
  EXPECT_EQ(texture_pages::pageCount(), std::max(pagesBefore, 1));
}

}  // namespace
}  // namespace engine
