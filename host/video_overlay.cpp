// The stand-in reward video: a dimmed screen with a panel, a bar that runs out and the seconds left
// drawn as segment digits (no font needed, so it works in any renderer state).
#include <SDL.h>

#include <algorithm>
#include <string>

#include "host/desktop_host.h"

namespace host {

namespace {

// Segments a..g of each digit, bit 0 = a (top), clockwise, g = middle.
constexpr unsigned char kSegments[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66,
                                         0x6d, 0x7d, 0x07, 0x7f, 0x6f};

void fill(SDL_Renderer* r, int x, int y, int w, int h) {
  SDL_Rect rect{x, y, w, h};
  SDL_RenderFillRect(r, &rect);
}

void drawDigit(SDL_Renderer* r, int digit, int x, int y, int w, int h) {
  const int t = std::max(2, w / 6);  // stroke
  const int half = h / 2;
  const unsigned char s = kSegments[digit % 10];
  if (s & 0x01) fill(r, x, y, w, t);
  if (s & 0x02) fill(r, x + w - t, y, t, half);
  if (s & 0x04) fill(r, x + w - t, y + half, t, h - half);
  if (s & 0x08) fill(r, x, y + h - t, w, t);
  if (s & 0x10) fill(r, x, y + half, t, h - half);
  if (s & 0x20) fill(r, x, y, t, half);
  if (s & 0x40) fill(r, x, y + half - t / 2, w, t);
}

}  // namespace

void DesktopHost::renderOverlay(SDL_Renderer* renderer, int width, int height) const {
  if (!renderer || !isVideoPlaying() || width <= 0 || height <= 0) return;
  SDL_BlendMode oldMode;
  SDL_GetRenderDrawBlendMode(renderer, &oldMode);
  Uint8 oldR, oldG, oldB, oldA;
  SDL_GetRenderDrawColor(renderer, &oldR, &oldG, &oldB, &oldA);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 200);
  fill(renderer, 0, 0, width, height);

  const int panelW = width * 3 / 4, panelH = height / 4;
  const int px = (width - panelW) / 2, py = (height - panelH) / 2;
  SDL_SetRenderDrawColor(renderer, 40, 40, 60, 255);
  fill(renderer, px, py, panelW, panelH);

  // The bar runs out as the video plays.
  const int barH = std::max(4, panelH / 10);
  SDL_SetRenderDrawColor(renderer, 90, 90, 110, 255);
  fill(renderer, px + panelW / 10, py + panelH - 2 * barH, panelW * 8 / 10, barH);
  const double left = std::clamp(getVideoRemaining() / std::max(1e-6, getVideoLength()), 0.0, 1.0);
  SDL_SetRenderDrawColor(renderer, 240, 200, 60, 255);
  fill(renderer, px + panelW / 10, py + panelH - 2 * barH, static_cast<int>(panelW * 8 / 10 * left),
       barH);

  const std::string digits = std::to_string(getVideoCountdown());
  const int dh = panelH / 2, dw = dh / 2, gap = dw / 3;
  const int totalW = static_cast<int>(digits.size()) * (dw + gap) - gap;
  int x = (width - totalW) / 2;
  SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
  for (char c : digits) {
    drawDigit(renderer, c - '0', x, py + panelH / 8, dw, dh);
    x += dw + gap;
  }

  SDL_SetRenderDrawColor(renderer, oldR, oldG, oldB, oldA);
  SDL_SetRenderDrawBlendMode(renderer, oldMode);
}

}  // namespace host
