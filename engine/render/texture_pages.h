#pragma once
// Small pictures made in memory (the texts of labels) packed into shared page textures, so that a
// screen of texts draws from one or two textures instead of one each. A piece's space is given
// back when its last holder lets go, and a page left empty is freed, so counters whose text
// changes every second do not fill pages up.
#include <memory>

struct SDL_Surface;

namespace engine {

class Texture;

struct TexturePiece {
  std::shared_ptr<Texture> texture;         // a page, or a texture of its own for a large picture
  int x = 0, y = 0, width = 0, height = 0;  // in the texture's pixels
  int page = -1;                            // -1: a texture of its own
  ~TexturePiece();
};

namespace texture_pages {

// Pages are this many pixels square; a piece keeps a pixel of gutter around it (see pack).
constexpr int kPageSize = 1024;
// Larger pictures get a texture of their own.
constexpr int kLargestPacked = 512;

// A copy of `surface`'s pixels (taken over and freed) in a page; null on a null surface.
std::shared_ptr<TexturePiece> pack(SDL_Surface* surface);
// A white pixel in the first page, kept for good: flat colour drawn as that page's texture
// joins the runs of texts (null when no page could be made).
const TexturePiece* whitePixel();
// Pages alive now (for tests and figures).
int pageCount();

}  // namespace texture_pages
}  // namespace engine
