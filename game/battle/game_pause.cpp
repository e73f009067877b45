// Pausing and resuming everything that moves, and the two buttons that do it.
#include "engine/physics/physics_world.h"
#include "engine/platform/director.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "game/app/audio_manager.h"
#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/state/data_manager.h"
#include "game/state/event_names.h"

// Freezes the battle by setting the physics speed to 0 and pausing the nodes named "pause_obj",
// and undoes both on resume. The paused flag lets nodes added in between be paused on arrival.
// tapPauseBtn and tapResumeBtn call pauseMain and resumeMain and then swap the pause button for
// the resume overlay or back. The buttons come from makeButton, which wraps one item in a menu.
engine::Node* Game::makeButton(engine::Node* parent, const std::string& frame,
                               const engine::Vec2& pos, int tag,
                               const std::function<void()>& onPress) {
  auto* pressed = engine::Sprite::createWithSpriteFrameName(frame);
  pressed->setColor(engine::Color3B(128, 128, 128));
  return makeButton(parent, engine::Sprite::createWithSpriteFrameName(frame), pressed, pos, tag,
                    onPress);
}

engine::Node* Game::makeButton(engine::Node* parent, engine::Node* image, engine::Node* pressed,
                               const engine::Vec2& pos, int tag,
                               const std::function<void()>& onPress) {
  auto* item = engine::MenuItemSprite::create(image, pressed, [onPress](engine::Ref*) {
    if (onPress) onPress();
  });
  item->setPosition(pos);
  // Tag 0 is how setButtonEnabled and the footer find the item; the caller's tag goes on the menu
  // around it.
  item->setTag(0);
  auto* menu = engine::Menu::create(item);
  // With the menu at the origin, the item's position reads as a position in the parent.
  menu->setPosition(engine::Vec2::ZERO);
  parent->addChild(menu, tag, tag);
  return menu;
}

void Game::setButtonEnabled(engine::Node* menu, bool enabled) {
  if (!menu) return;
  if (auto* item = dynamic_cast<engine::MenuItem*>(menu->getChildByTag(0)))
    item->setEnabled(enabled);
}

void Game::pauseMain(bool pauseMusic) {
  // Comes before the guards, so the music can still be stopped when the battle is already paused.
  if (pauseMusic) AudioManager::getInstance()->pause(true);
  auto* world = engine::PhysicsWorld::forNode(this);
  // With a physics world its speed tells whether the battle is paused; without one the flag does.
  // A second call ends here and posts no second event.
  if (world && world->getSpeed() == 0) return;
  if (!world && paused) return;
  pauseDescendantsNamed("pause_obj");
  paused = true;
  DataManager::postEvent(events::kGamePause);
  if (world) world->setSpeed(0);
}

void Game::resumeMain() {
  auto* world = engine::PhysicsWorld::forNode(this);
  if (world && world->getSpeed() != 0) return;
  if (!world && !paused) return;
  AudioManager::getInstance()->resume();
  resumeDescendantsNamed("pause_obj");
  paused = false;
  const int speed = DataManager::getInstance()->getTestSpeed();
  if (world && speed >= 0) world->setSpeed(static_cast<float>(speed));
  DataManager::postEvent(events::kGameResume);
}

void Game::tapPauseBtn(bool pauseMusic) {
  pauseMain(pauseMusic);
  showResumeBtn();
  removeChildByTag(tags::kPauseButton);
}

void Game::tapResumeBtn() {
  resumeMain();
  showPauseBtn();
  removeChildByTag(tags::kResumeOverlay);
  removeChildByTag(tags::kPlayStart);
}

void Game::showPauseBtn() {
  if (getChildByTag(tags::kPauseButton)) return;
  makeButton(this, "play_pause.png",
             engine::Vec2(visibleOrigin.x + visibleSize.width / 2,
                          visibleOrigin.y + visibleSize.height - 65),
             tags::kPauseButton, [this] {
               AudioManager::getInstance()->playSE("se/btn.mp3");
               tapPauseBtn(true);
             });
}

void Game::showResumeBtn() {
  // The early return also keeps a second start marker from being added.
  if (getChildByTag(tags::kResumeOverlay)) return;
  auto* cover = makeTiledCover(engine::Color3B(111, 120, 124), 200);
  const engine::Vec2 centre = cover->getPosition();
  cover->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  // The cover itself is the button's image, so a tap anywhere on it resumes. There is no pressed
  // picture.
  makeButton(this, cover, nullptr, centre, tags::kResumeOverlay, [this] {
    AudioManager::getInstance()->playSE("se/btn.mp3");
    tapResumeBtn();
  });
  const auto* camera = getChildByTag(tags::kCameraLayer);
  auto* start = engine::Sprite::createWithSpriteFrameName("play_start.png");
  // The marker follows the field's present height: 200 above the centre normally, 350 with the
  // field raised by 150, matching moveBaseLayer.
  start->setPosition(
      visibleOrigin.x + visibleSize.width / 2,
      visibleOrigin.y + visibleSize.height / 2 + 200 + (camera ? camera->getPositionY() : 0.0f));
  addChild(start, tags::kPlayStart, tags::kPlayStart);
}
