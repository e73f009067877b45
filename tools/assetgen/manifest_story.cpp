// The story view: balloon, name plate and the cast the scripts name.
#include <cmath>
#include <cstdio>

#include "tools/assetgen/manifest_parts.h"

namespace assetgen {

void addStory(Builder& b) {
  // ---- story: balloons, plates and the figures the scripts name ----
  b.add(kStory, "story_balloon.png", 560, 220, [](cairo_t* cr, double w, double h) {
    roundRect(cr, 4, 20, w - 8, h - 24, 30);
    fillStroke(cr, {1, 1, 1}, rgb(120, 120, 120), 4);
    cairo_move_to(cr, w * 0.7, 22);
    cairo_line_to(cr, w * 0.8, 2);
    cairo_line_to(cr, w * 0.82, 22);
    fillStroke(cr, {1, 1, 1}, rgb(120, 120, 120), 4);
  });
  b.add(kStory, "story_line.png", 700, 12, bar(rgb(255, 220, 150), {}, false));
  b.add(kStory, "story_name.png", 220, 44, plate(rgb(60, 60, 80), rgb(200, 200, 220), 14));
  for (int n = 0; n < 8; ++n) {
    b.add(kStory, fmt("story_chara_%02d.png", n), 300, 460, storyFigure(n, 0)).trim = 1;
    b.add(kStory, fmt("story_look_%02d.png", n), 300, 460, storyFigure(n, 1)).trim = 1;
  }
  for (int n = 0; n < 6; ++n)
    b.add(kStory, fmt("story_emotion_%02d.png", n), 300, 460, storyFigure(n, 2)).trim = 1;
}

}  // namespace assetgen
