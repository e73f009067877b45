/*
 * Runs an item's callback and shows the picture that fits its state. The normal, selected and
 * disabled pictures are all children of the item, and refresh() makes at most one of them visible.
 * Changing a picture, the selection or the enabled flag ends in refresh(). MenuItemImage adds just
 * the step from names to pictures.
 */
#include "engine/scene/menu_item.h"

#include "engine/scene/sprite_frame_cache.h"

namespace engine {

void MenuItem::activate() {
  if (!enabled_ || !callback_) return;
  RefPtr<MenuItem> hold(this);  // the callback may remove the item
  callback_(this);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback cb) {
  auto* m = new MenuItemSprite();
  m->autorelease();
  m->setNormalImage(normal);
  m->setSelectedImage(selected);
  m->setDisabledImage(disabled);
  m->setCallback(std::move(cb));
  return m;
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback cb) {
  return create(normal, selected, nullptr, std::move(cb));
}

// Swaps the child held in one slot. The slots are plain pointers, so the slot is overwritten right
// after the old child is removed and does not keep pointing at it.
void MenuItemSprite::replace(Node*& slot, Node* image) {
  if (slot == image) return;
  if (slot) removeChild(slot);
  slot = image;
  if (image) {
    image->setAnchorPoint(Vec2(0, 0));
    image->setPosition(0, 0);
    addChild(image);
  }
  refresh();
}

void MenuItemSprite::setNormalImage(Node* image) {
  replace(normal_, image);
  // The item's size, and with it the touch area, follows the normal picture alone. Setting a null
  // picture keeps the previous size.
  if (normal_) setContentSize(normal_->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) {
  replace(selected_image_, image);
}
void MenuItemSprite::setDisabledImage(Node* image) {
  replace(disabled_, image);
}

void MenuItemSprite::selected() {
  MenuItem::selected();
  refresh();
}

void MenuItemSprite::unselected() {
  MenuItem::unselected();
  refresh();
}

void MenuItemSprite::setEnabled(bool enabled) {
  MenuItem::setEnabled(enabled);
  refresh();
}

// A disabled or selected item without its own picture falls back to the normal one; if that is
// null too, nothing is shown.
void MenuItemSprite::refresh() {
  Node* shown = normal_;
  if (!enabled_ && disabled_)
    shown = disabled_;
  else if (enabled_ && selected_ && selected_image_)
    shown = selected_image_;
  for (Node* n : {normal_, selected_image_, disabled_})
    if (n) n->setVisible(n == shown);
}

namespace {
Node* pictureFor(const std::string& name) {
  // Null leaves the slot empty, which replace() and refresh() accept.
  if (name.empty()) return nullptr;
  auto* cache = SpriteFrameCache::getInstance();
  if (cache->hasSpriteFrame(name)) return Sprite::createWithSpriteFrameName(name);
  return Sprite::create(name);
}
}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback cb) {
  auto* m = new MenuItemImage();
  m->autorelease();
  m->setNormalImage(pictureFor(normal));
  m->setSelectedImage(pictureFor(selected));
  m->setDisabledImage(pictureFor(disabled));
  m->setCallback(std::move(cb));
  return m;
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     Callback cb) {
  return create(normal, selected, "", std::move(cb));
}

}  // namespace engine
