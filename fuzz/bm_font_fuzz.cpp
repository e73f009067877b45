// The bitmap-font reader on any text.
#include "engine/scene/bm_font.h"
#include "fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto font = engine::BMFontConfiguration::parse(fuzz::text(data, size), "fuzz.fnt", error);
  if (font) {
    // Codes 0 to 255 are all asked for, whether or not the accepted text defines a glyph for them.
    for (int c = 0; c < 256; ++c) font->glyph(c);
  }
  return 0;
}
