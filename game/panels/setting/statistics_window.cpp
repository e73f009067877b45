// The statistics window.
#include "game/panels/setting/statistics_window.h"

#include "engine/platform/director.h"
#include "engine/scene/label.h"
#include "engine/scene/layer_color.h"
#include "game/state/data_manager.h"
#include "game/state/translate_manager.h"
#include "game/state/utils.h"

namespace {

constexpr float kWindowHeight = 720.0f;
constexpr float kAboveCentre = 30.0f;
constexpr float kRowHeight = 26.0f;
constexpr float kBarHeight = 36.0f;
// Labels start 210 left of the centre and values end 210 right of it, so the table is 420 wide on
// any screen.
constexpr float kColumn = 210.0f;
const engine::Color3B kText(51, 51, 51);
const engine::Color3B kNowBar(146, 146, 146);
const engine::Color3B kTotalBar(93, 93, 93);

// percent(35, true) gives "+35%" and percent(150, false) gives "150%". The plus marks a bonus on
// top of a base.
std::string percent(int value, bool plus) {
  return (plus ? "+" : "") + std::to_string(value) + "%";
}

}  // namespace

StatisticsWindow* StatisticsWindow::create() {
  auto* window = new StatisticsWindow();
  window->init();
  window->autorelease();
  return window;
}

std::vector<std::pair<std::string, std::string>> StatisticsWindow::nowRows() {
  auto* data = DataManager::getInstance();
  return {
      {"status_now_0", std::to_string(data->getTotalLevel())},
      {"status_now_1", Utils::formatNumberShort(data->getTotalMercenaryDps())},
      {"status_now_2", Utils::formatNumberShort(data->getPlayerTdmg(data->getPlayerLv()))},
      {"status_now_3", data->getTapNum().toString()},
      {"status_now_4", percent(data->getCriticalPer(), true)},
      {"status_now_5", percent(data->getCriticalDmgPer(), false)},
      {"status_now_6", percent(data->getHeroUpTDmg(), true)},
      {"status_now_7", "+" + data->getCoinUpPer().toString() + "%"},
  };
}

std::vector<std::pair<std::string, std::string>> StatisticsWindow::totalRows() {
  auto* data = DataManager::getInstance();
  const int started = data->getShowStoryFileDate("_tutorial_00_%s.plist");
  return {
      {"status_total_0", Utils::formatNumberShort(data->getTotalCoin())},
      {"status_total_1", Utils::formatNumberShort(data->getMaxTotalCoin())},
      {"status_total_2", std::to_string(data->getMaxArea() + 1)},
      {"status_total_3", Utils::formatNumberShort(data->getTotalTapNum())},
      {"status_total_4", Utils::formatNumberShort(BigInt(data->getZakoKillNum()))},
      {"status_total_5", Utils::formatNumberShort(BigInt(data->getBossKillNum()))},
      {"status_total_6", std::to_string(data->getMaxPlayerLv())},
      {"status_total_7", std::to_string(data->getMaxTotalLevel())},
      {"status_total_8", Utils::formatNumberShort(data->getMaxDmg())},
      {"status_total_9", Utils::formatNumberShort(data->getTotalCriticalNum())},
      {"status_total_10", Utils::formatNumberShort(BigInt(data->getTotalPrestigeNum()))},
      {"status_total_11", Utils::intToDate(started, TranslateManager::getInstance()->getLocale())},
  };
}

bool StatisticsWindow::init() {
  Modal::init();
  // Nearly opaque: twenty rows of small text must not mix with the battle behind.
  setWindowOpacity(240);
  auto* director = engine::Director::getInstance();
  const engine::Size size = director->getVisibleSize();
  const engine::Vec2 origin = director->getVisibleOrigin();
  // Everything in the window is placed from this raised centre, so changing kAboveCentre moves the
  // frame, the title and the rows together.
  const engine::Vec2 c(origin.x + size.width / 2, origin.y + size.height / 2 + kAboveCentre);
  createWindow(engine::Size(size.width, kWindowHeight), c, true);

  auto* title = TranslateManager::getInstance()->getTLabel("status", 40);
  title->setColor(kText);
  title->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
  title->setPosition(c.x, c.y + kWindowHeight / 2 - 14);
  getChildLayer()->addChild(title);

  // Centre of the first bar, c.y + 264. The eight rows below it run from c.y + 229 to c.y + 47,
  // the second bar lands on c.y + 8, and its twelve rows end at c.y - 313, inside the bottom edge
  // at c.y - 360. A further row takes 26 from that margin.
  float y = c.y + kWindowHeight / 2 - 96;
  y = addSection(y, kNowBar, "now", nowRows());
  addSection(y - 8, kTotalBar, "total", totalRows());
  return true;
}

// `y` is the centre of the heading bar, both on the way in and in the result, so sections can be
// chained.
float StatisticsWindow::addSection(float y, const engine::Color3B& color, const std::string& key,
                                   const std::vector<std::pair<std::string, std::string>>& rows) {
  auto* director = engine::Director::getInstance();
  const float width = director->getVisibleSize().width;
  const float cx = director->getVisibleOrigin().x + width / 2;
  auto* tm = TranslateManager::getInstance();
  auto* bar = engine::LayerColor::create(engine::Color4B(color, 255), width, kBarHeight);
  // The bar is placed by its lower left corner, hence the half width and half height taken off.
  bar->setPosition(cx - width / 2, y - kBarHeight / 2);
  getChildLayer()->addChild(bar);
  auto* heading = tm->getTLabel(key, 26);
  heading->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  heading->setPosition(cx, y);
  getChildLayer()->addChild(heading);
  // From the bar's centre to the first row's centre: 18 + 13 + 4 = 35, the 4 being a gap under the
  // bar.
  y -= kBarHeight / 2 + kRowHeight / 2 + 4;
  for (const auto& [label, value] : rows) {
    auto* name = tm->getTLabel(label, 16);
    name->setColor(kText);
    name->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    name->setPosition(cx - kColumn, y);
    getChildLayer()->addChild(name);
    auto* figure = tm->getLabel(value, 16);
    figure->setColor(kText);
    figure->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    figure->setPosition(cx + kColumn, y);
    getChildLayer()->addChild(figure);
    y -= kRowHeight;
  }
  // The loop leaves y one row past the last. Half a row up is the last row's lower edge, and half
  // a bar down from there is the centre of a bar that touches it; the caller adds its own gap.
  return y + kRowHeight / 2 - kBarHeight / 2;
}
