/*
 * Builds the planet book: a scrolling list with a row for each planet, holding its name, a picture
 * that serves as the travel button, and the hidden characters found there. open() adds the book to
 * the battle layer, has it built and then asks for the help page. createLayer() loads the frame
 * sheet before any row is made, because getSprite() looks the characters up in it. What is
 * unlocked, current or found is read from DataManager and never changed here. travel() leaves by
 * replacing the whole scene.
 */
#include "game/panels/windows/planet_book.h"

#include <algorithm>
#include <cstdio>

#include "engine/action/actions.h"
#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/label.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/sprite.h"
#include "engine/scene/sprite_frame.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/app/audio_manager.h"
#include "game/app/change_bg.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/state/data_manager.h"
#include "game/state/rule_book.h"
#include "game/state/translate_manager.h"
#include "game/state/utils.h"

namespace {

constexpr const char* kBookName = "book";
constexpr const char* kTotalsName = "totals";
constexpr float kFirstRowBelowTop = 100.0f;
constexpr float kRowSpacing = 130.0f;
constexpr float kSlotSpacing = 70.0f;
constexpr float kCharaBox = 100.0f;
constexpr float kPlanetScale = 0.75f;
// Planet 3 has tag 203; getPlanetButton() relies on the same sum.
constexpr int kPlanetButtonTagFirst = 200;  // + planet, in the scroll view
const engine::Color3B kInk(51, 51, 51);
const engine::Color3B kLockedBand(146, 146, 146);
const engine::Color3B kLockedPlanet(50, 50, 50);

// A format with a single number simply ignores b. Results longer than 63 characters are cut off.
std::string fmt(const char* format, int a, int b = 0) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, a, b);
  return buf;
}

engine::Label* inkLabel(const std::string& text, float size) {
  auto* label = TranslateManager::getInstance()->getLabel(text, size);
  label->setTextColor(engine::Color4B(kInk, 255));
  return label;
}

// "{a,b}" and "{{a,b},{c,d}}", the engine's text forms of points, sizes and rectangles.
bool parseFloats(const engine::ValueMap& map, const char* key, float* out, int count) {
  auto it = map.find(key);
  if (it == map.end()) return false;
  // Dropping braces and blanks makes nesting irrelevant: "{{2,4},{30,40}}" becomes "2,4,30,40",
  // which reads as four numbers.
  std::string text;
  for (char ch : it->second.asString())
    if (ch != '{' && ch != '}' && ch != ' ') text += ch;
  int read = 0;
  size_t start = 0;
  // Reading stops after count numbers, so extra ones are ignored. The <= lets a trailing comma
  // through with an empty last part, which then fails the number test below.
  while (read < count && start <= text.size()) {
    const size_t comma = text.find(',', start);
    // Without a further comma npos itself is the length, and the part runs to the end of the text.
    const std::string part = text.substr(start, comma == std::string::npos ? comma : comma - start);
    char* end = nullptr;
    out[read] = std::strtof(part.c_str(), &end);
    // strtof leaves end at the beginning when it converts nothing. Numbers read earlier are
    // already in out by then, so its contents count only when the result is true.
    if (end == part.c_str()) return false;
    ++read;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return read == count;
}

}  // namespace

PlanetBook* PlanetBook::create() {
  auto* book = new PlanetBook();
  if (!book->init()) {
    delete book;
    return nullptr;
  }
  book->autorelease();
  return book;
}

PlanetBook* PlanetBook::open(Game* game) {
  if (!game || game->getChildByTag(tags::kModalWindow)) return nullptr;
  AudioManager::getInstance()->playSE("se/btn.mp3");
  auto* book = create();
  if (!book) return nullptr;
  game->addChild(book, tags::kModalWindow, tags::kModalWindow);
  book->createLayer();
  // Asked for last, once the book stands complete on the battle layer.
  game->showHelp(rules::kHelpPlanetBook);
  return book;
}

void PlanetBook::createLayer() {
  auto* director = engine::Director::getInstance();
  engine::ValueMap sheet = director->getFileUtils()->getValueMapFromFile("images/hidden.plist");
  // Kept in a member, since getSprite() needs the map for each character found.
  frames = sheet["frames"].asValueMap();
  createWindow(engine::Size(director->getVisibleSize().width, 800), true);
  showScrollView();
}

engine::Sprite* PlanetBook::getSprite(const std::string& frameName) const {
  auto it = frames.find(frameName);
  auto texture = engine::TextureCache::getInstance()->addImage("images/hidden.png");
  // An unknown frame, a missing texture or an unreadable rectangle gives an empty sprite and not
  // null, so showRow() can use the result without a test.
  if (it == frames.end() || !texture) return engine::Sprite::create();
  const engine::ValueMap& frame = it->second.asValueMap();
  float rect[4];
  if (!parseFloats(frame, "textureRect", rect, 4)) return engine::Sprite::create();
  // Only the trimmed picture: the frames are trimmed out of a whole background, and their offset
  // and source size place a character on the battle field, not in a slot of the book.
  auto rotated = frame.find("textureRotated");
  auto* spriteFrame =
      engine::SpriteFrame::create(texture, engine::Rect(rect[0], rect[1], rect[2], rect[3]),
                                  rotated != frame.end() && rotated->second.asBool(),
                                  engine::Vec2::ZERO, engine::Size(rect[2], rect[3]));
  return engine::Sprite::createWithSpriteFrame(spriteFrame);
}

void PlanetBook::showScrollView() {
  auto* director = engine::Director::getInstance();
  const engine::Size size = director->getVisibleSize();
  const engine::Vec2 origin = director->getVisibleOrigin();
  const engine::Vec2 c(origin.x + size.width / 2, origin.y + size.height / 2);
  auto* layer = getChildLayer();
  auto* data = DataManager::getInstance();

  auto* title = inkLabel(TranslateManager::getInstance()->getString("planet_book"), 40);
  title->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  title->setPosition(c.x - size.width / 2 + 30, c.y + 355);
  layer->addChild(title);

  int found = 0;
  for (int p = 0; p < kPlanetCount; ++p)
    for (int k = 0; k < kCharasPerPlanet; ++k) found += data->isOpenHiddenChara(p, k) ? 1 : 0;
  const int all = kPlanetCount * kCharasPerPlanet;
  char totals[64];
  // Multiplying before dividing keeps the whole-number percentage from staying at 0: 7 of 40 gives
  // 700 / 40 = 17. It rounds down, so 100% appears only when all have been found.
  std::snprintf(totals, sizeof totals, ":%d/%d(%d%%)", found, all, found * 100 / all);
  auto* total = inkLabel(TranslateManager::getInstance()->getString("complete") + totals, 18);
  total->setName(kTotalsName);
  total->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
  total->setPosition(c.x + 250, c.y + 318);
  layer->addChild(total);
  auto* note = engine::Label::createWithSystemFont(
      TranslateManager::getInstance()->getString("planet_book_detail"),
      TranslateManager::getInstance()->getFontName(), 12, engine::Size(size.width / 2 - 40, 0));
  note->setTextColor(engine::Color4B(kInk, 255));
  note->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  note->setPosition(c.x - size.width / 2 + 30, c.y + 318);
  layer->addChild(note);

  auto* book = engine::ui::ScrollView::create();
  book->setName(kBookName);
  book->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
  book->setContentSize(engine::Size(size.width, 680));
  book->setInnerContainerSize(engine::Size(size.width, kInnerHeight));
  book->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  // 680 tall and centred 40 below the middle, the list ends 300 above it, under the header texts
  // at 318 and 355.
  book->setPosition(engine::Vec2(c.x, c.y - 40));
  book->setScrollBarWidth(5);
  book->setScrollBarColor(engine::Color3B(255, 255, 255));
  book->setScrollBarOpacity(200);
  layer->addChild(book);
  for (int p = 0; p < kPlanetCount; ++p) showRow(book, p, size.width);
}

void PlanetBook::showRow(engine::Node* book, int planet, float innerWidth) {
  auto* data = DataManager::getInstance();
  auto* text = TranslateManager::getInstance();
  // Measured from the top of the inner container, which has the highest value: planet 0 lies 100
  // below it, planet 2 lies 100 + 260 = 360 below.
  const float y = kInnerHeight - kFirstRowBelowTop - kRowSpacing * planet;
  const float x0 = innerWidth / 2 - 110;
  // Planet 0 is open with no prestige at all, and three prestiges open planets 0 to 3.
  const bool unlocked = planet <= data->getTotalPrestigeNum();
  const bool current = planet == data->getCurrentBgNo();

  auto* band = engine::LayerColor::create(
      engine::Color4B(unlocked ? data->getPlanetColor(planet) : kLockedBand, 128), innerWidth, 80);
  // A colour layer is placed by its lower left corner, so half its height of 80 is taken off to
  // centre the band on the row.
  band->setPosition(0, y - 40);
  book->addChild(band, 0);

  auto* name = engine::Label::createWithSystemFont(text->getString(fmt("bg_name_%d", planet)),
                                                   text->getFontName(), 18, engine::Size(420, 0),
                                                   engine::TextHAlignment::LEFT);
  name->setTextColor(engine::Color4B(kInk, 255));
  name->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  name->setPosition(x0 - 30, y + 42);
  book->addChild(name, 1);

  auto* button = engine::ui::Button::create(fmt("planet_area_%02d.png", planet), "", "",
                                            engine::ui::Button::TextureResType::PLIST);
  button->setPosition(engine::Vec2(x0 - 110, y + 20));
  // The planet pictures are drawn larger than a row: shrunk, they stay clear of their neighbours.
  button->setScale(kPlanetScale);
  // Disabled unless the last case below applies: a locked planet is darkened, the current one
  // keeps its colours but cannot be tapped, and any other unlocked one gets the "go" sign and a
  // listener.
  button->setEnabled(false);
  button->setCascadeColorEnabled(true);
  book->addChild(button, 2, kPlanetButtonTagFirst + planet);
  if (!unlocked) {
    button->setColor(kLockedPlanet);
  } else if (!current) {
    auto* go = engine::Sprite::createWithSpriteFrameName("planet_go.png");
    go->setPosition(button->getContentSize().width / 2, 10);
    auto* moving = TranslateManager::getInstance()->getTLabel("moving", 16);
    moving->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    moving->setPosition(go->getContentSize().width / 2, go->getContentSize().height / 2);
    go->addChild(moving);
    button->addChild(go);
    button->setEnabled(true);
    button->addTouchEventListener(
        [this, planet, button](engine::Ref*, engine::ui::Widget::TouchEventType type) {
          if (type != engine::ui::Widget::TouchEventType::ENDED) return;
          // Disabled before travelling, so that a second tap cannot replace the scene again.
          button->setEnabled(false);
          travel(planet);
        });
  }

  int foundHere = 0;
  for (int k = 0; k < kCharasPerPlanet; ++k) {
    const engine::Vec2 at(x0 + kSlotSpacing * k, y);
    auto* slot = engine::Sprite::createWithSpriteFrameName("planet_obj_bg.png");
    slot->setPosition(at);
    book->addChild(slot, 1);
    // A character not yet found shows a question mark in its slot and is left out of the row's
    // count.
    if (!data->isOpenHiddenChara(planet, k)) {
      auto* unknown = inkLabel("?", 20);
      unknown->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
      unknown->setPosition(at);
      book->addChild(unknown, 2);
      continue;
    }
    ++foundHere;
    slot->setOpacity(100);
    auto* chara = getSprite(fmt("bg_%d_obj_%d.png", planet, k));
    // Fitted to its slot (the slot picture is smaller than the 100 points of the original art).
    const engine::Size s = chara->getContentSize();
    const float longer = std::max(s.width, s.height);
    const float box = std::min(kCharaBox, slot->getContentSize().width);
    // The longer side is scaled to the box, which keeps the proportions: with a slot 60 wide, a
    // picture of 120 by 90 gets 60 / 120 = 0.5 and becomes 60 by 45. The test avoids a division by
    // zero for the empty sprite from getSprite().
    if (longer > 0) chara->setScale(box / longer);
    auto* stencil = engine::Sprite::createWithSpriteFrameName("planet_obj_bg.png");
    auto* clip = engine::ClippingNode::create(stencil);
    // With a threshold the stencil's transparent pixels cut as well, so the character is clipped
    // to the shape of the slot picture and not to its rectangle.
    clip->setAlphaThreshold(0.1f);
    // Stencil and character both stay at the clipping node's own origin, so placing the node
    // centres the two on the slot together.
    clip->setPosition(at);
    clip->addChild(chara);
    book->addChild(clip, 2);
  }
  auto* count = inkLabel(std::to_string(foundHere) + "/5", 20);
  count->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  // Starts 40 to the right of the last slot's centre.
  count->setPosition(x0 + kSlotSpacing * (kCharasPerPlanet - 1) + 40, y);
  book->addChild(count, 1);
}

engine::Node* PlanetBook::getPlanetButton(int planet) const {
  auto* book = getChildLayer()->getChildByName(kBookName);
  return book ? book->getChildByTag(kPlanetButtonTagFirst + planet) : nullptr;
}

// An empty text while the totals label does not exist yet. The window must have been created,
// because its child layer is used directly.
std::string PlanetBook::getTotalsText() const {
  auto* total = getChildLayer()->getChildByName(kTotalsName);
  return total ? total->getDescriptionText() : "";
}

// The scene change takes the battle and this book with it, so close() is not called. The chosen
// planet travels on as the argument of the new scene.
void PlanetBook::travel(int planet) {
  engine::Director::getInstance()->replaceScene(ChangeBg::scene(planet));
}
