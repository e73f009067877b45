#include "engine/render/texture_pages.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

namespace {

// A row of pieces of at most one height; slots cover its width from the left, used or free.
struct Shelf {
  int y = 0, height = 0;
  struct Slot {
    int x, width;
    bool used;
  };
  std::vector<Slot> slots;
};

struct Page {
  std::shared_ptr<Texture> texture;
  std::vector<Shelf> shelves;  // top to bottom
  int pieces = 0;
  int usedHeight() const { return shelves.empty() ? 0 : shelves.back().y + shelves.back().height; }
};

// Never destroyed: labels may outlive static teardown.
std::vector<std::unique_ptr<Page>>& pages() {
  static auto* list = new std::vector<std::unique_ptr<Page>>();
  return *list;
}

std::shared_ptr<Texture> blankPage() {
  const int n = texture_pages::kPageSize;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  SDL_memset(s->pixels, 0, static_cast<size_t>(s->pitch) * n);
  return Texture::createWithSurface(s, "text page");
}

// A free run of at least `width` in the shelf, split off and marked used; its x or -1.
int takeSlot(Shelf& shelf, int width) {
  for (size_t i = 0; i < shelf.slots.size(); ++i) {
    Shelf::Slot& s = shelf.slots[i];
    if (s.used || s.width < width) continue;
    const int x = s.x;
    if (s.width > width)
      shelf.slots.insert(shelf.slots.begin() + i + 1, {x + width, s.width - width, false});
    shelf.slots[i] = {x, width, true};
    return x;
  }
  return -1;
}

// Room for a cell of w x h (gutter included): its page, x and y; false when no page has room.
bool findRoom(Page& page, int w, int h, int& x, int& y) {
  for (Shelf& shelf : page.shelves) {
    const bool empty = shelf.slots.size() == 1 && !shelf.slots[0].used;
    // A shelf much taller than the piece would waste its height; an empty one takes anything.
    if (shelf.height < h || (!empty && shelf.height > h + h / 2 + 2)) continue;
    if ((x = takeSlot(shelf, w)) >= 0) {
      y = shelf.y;
      return true;
    }
  }
  const int top = page.usedHeight();
  if (top + h > texture_pages::kPageSize) return false;
  Shelf shelf;
  shelf.y = top;
  shelf.height = h;
  shelf.slots.push_back({0, texture_pages::kPageSize, false});
  page.shelves.push_back(shelf);
  x = takeSlot(page.shelves.back(), w);
  y = top;
  return true;
}

void giveBack(int pageIndex, int x, int y) {
  auto& list = pages();
  if (pageIndex < 0 || static_cast<size_t>(pageIndex) >= list.size() || !list[pageIndex]) return;
  Page& page = *list[pageIndex];
  for (Shelf& shelf : page.shelves) {
    if (shelf.y != y) continue;
    auto& slots = shelf.slots;
    for (size_t i = 0; i < slots.size(); ++i) {
      if (slots[i].x != x || !slots[i].used) continue;
      slots[i].used = false;
      if (i + 1 < slots.size() && !slots[i + 1].used) {
        slots[i].width += slots[i + 1].width;
        slots.erase(slots.begin() + i + 1);
      }
      if (i > 0 && !slots[i - 1].used) {
        slots[i - 1].width += slots[i].width;
        slots.erase(slots.begin() + i);
      }
      break;
    }
    break;
  }
  // Empty shelves at the bottom give their height back.
  while (!page.shelves.empty() && page.shelves.back().slots.size() == 1 &&
         !page.shelves.back().slots[0].used)
    page.shelves.pop_back();
  if (--page.pieces == 0 && pageIndex > 0) list[pageIndex].reset();
}

}  // namespace

TexturePiece::~TexturePiece() {
  if (page >= 0) giveBack(page, x - 1, y - 1);
}

namespace texture_pages {

std::shared_ptr<TexturePiece> pack(SDL_Surface* surface) {
  if (!surface) return nullptr;
  SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (rgba != surface) SDL_FreeSurface(surface);
  if (!rgba) return nullptr;
  auto piece = std::make_shared<TexturePiece>();
  piece->width = rgba->w;
  piece->height = rgba->h;
  const int cellW = rgba->w + 2, cellH = rgba->h + 2;
  if (rgba->w > kLargestPacked || rgba->h > kLargestPacked || rgba->w <= 0 || rgba->h <= 0) {
    piece->texture = Texture::createWithSurface(rgba, "label");
    return piece->texture ? piece : nullptr;
  }
  auto& list = pages();
  int x = -1, y = -1;
  size_t at = 0;
  for (; at < list.size(); ++at)
    if (list[at] && findRoom(*list[at], cellW, cellH, x, y)) break;
  if (at == list.size()) {
    // A freed page's place first, so page numbers stay few.
    at = std::find(list.begin(), list.end(), nullptr) - list.begin();
    auto page = std::make_unique<Page>();
    page->texture = blankPage();
    if (!page->texture || !findRoom(*page, cellW, cellH, x, y)) {
      piece->texture = Texture::createWithSurface(rgba, "label");
      return piece->texture ? piece : nullptr;
    }
    if (at == list.size())
      list.push_back(std::move(page));
    else
      list[at] = std::move(page);
  }
  Page& page = *list[at];
  ++page.pieces;
  // The cell with its gutter: the picture's edge pixels repeated, so filtering at the edge reads
  // what it would read at the edge of a texture of its own.
  SDL_Surface* cell = SDL_CreateRGBSurfaceWithFormat(0, cellW, cellH, 32, SDL_PIXELFORMAT_RGBA32);
  if (cell) {
    for (int row = 0; row < cellH; ++row) {
      const int from = std::clamp(row - 1, 0, rgba->h - 1);
      const auto* src = reinterpret_cast<const uint32_t*>(
          static_cast<const uint8_t*>(rgba->pixels) + from * rgba->pitch);
      auto* dst =
          reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(cell->pixels) + row * cell->pitch);
      dst[0] = src[0];
      std::memcpy(dst + 1, src, static_cast<size_t>(rgba->w) * 4);
      dst[cellW - 1] = src[rgba->w - 1];
    }
    page.texture->update(cell, x, y);
    SDL_FreeSurface(cell);
  }
  SDL_FreeSurface(rgba);
  piece->texture = page.texture;
  piece->page = static_cast<int>(at);
  piece->x = x + 1;
  piece->y = y + 1;
  return piece;
}

const TexturePiece* whitePixel() {
  static const std::shared_ptr<TexturePiece>* white = [] {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    if (s) SDL_memset(s->pixels, 255, 4);
    auto piece = pack(s);
    if (piece && piece->page < 0) piece.reset();
    return new std::shared_ptr<TexturePiece>(piece);  // never freed, like the pages
  }();
  return white->get();
}

int pageCount() {
  int n = 0;
  for (const auto& p : pages()) n += p != nullptr;
  return n;
}

}  // namespace texture_pages
}  // namespace engine
