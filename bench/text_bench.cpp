// Breaking a long paragraph into even lines, as a story or help page lays out its text the first
// time (later layouts of the same text are remembered). Goal: at most 1 ms a paragraph.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/font.h"
#include "engine/testing/harness.h"

namespace {

void breakParagraph(benchmark::State& state, const char* locale, const std::string& text) {
  engine::testing::HarnessOptions options;
  options.setUpFiles = false;
  engine::testing::Harness harness(options);
  engine::fonts::setLocale(locale);
  engine::fonts::TextStyle style;
  style.size = 20;
  style.wrapWidth = 440;
  for (auto _ : state) benchmark::DoNotOptimize(engine::fonts::breakLines(style, text));
  engine::fonts::setLocale("en");
}

void BM_BreakLinesEnglishParagraph(benchmark::State& state) {
  breakParagraph(state, "en",
                 "Relics are ancient treasures with lasting power. They stay with you through "
                 "every prestige, so each crystal you spend on them makes every later run "
                 "quicker. Draw a new relic with R, or level the ones you own; some raise your "
                 "tap damage, some your mercenaries, and some let you skip the first stages of "
                 "each area or bring the bonus pig sooner after a fever.");
}
BENCHMARK(BM_BreakLinesEnglishParagraph)->Unit(benchmark::kMicrosecond);

void BM_BreakLinesJapaneseParagraph(benchmark::State& state) {
  breakParagraph(state, "ja",
                 "レリックは永遠の力を持つ古代の宝物じゃ。転生しても消えないから、レリックに使った"
                 "クリスタルはこの先の冒険をずっと楽にしてくれる。Rで新しいレリックを引くか、持って"
                 "いるものを強化しよう。タップダメージを上げるもの、傭兵を強くするもの、各エリアの"
                 "最初のステージをスキップするものもあるぞ。");
}
BENCHMARK(BM_BreakLinesJapaneseParagraph)->Unit(benchmark::kMicrosecond);

}  // namespace
