#pragma once
// Menu entries: pictures for normal, selected and disabled, and a callback run when a press is
// released on the item.
#include <functional>
#include <string>

#include "engine/scene/sprite.h"

namespace engine {

class MenuItem : public Node {
 public:
  using Callback = std::function<void(Ref*)>;

  void setCallback(Callback cb) { callback_ = std::move(cb); }
  virtual void activate();
  virtual void selected() { selected_ = true; }
  virtual void unselected() { selected_ = false; }
  bool isSelected() const { return selected_; }
  virtual void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  // The item's box in its parent's space.
  Rect rect() const { return getBoundingBox(); }

 protected:
  MenuItem() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

  Callback callback_;
  bool selected_ = false;
  bool enabled_ = true;
};

class MenuItemSprite : public MenuItem {
 public:
  // Null pictures are allowed: a missing selected picture shows the normal one.
  static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                Callback cb = nullptr);
  static MenuItemSprite* create(Node* normal, Node* selected, Callback cb);

  void setNormalImage(Node* image);
  void setSelectedImage(Node* image);
  void setDisabledImage(Node* image);
  Node* getNormalImage() const { return normal_; }
  Node* getSelectedImage() const { return selected_image_; }
  Node* getDisabledImage() const { return disabled_; }

  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;

 protected:
  MenuItemSprite() = default;
  void replace(Node*& slot, Node* image);
  void refresh();

  Node* normal_ = nullptr;
  Node* selected_image_ = nullptr;
  Node* disabled_ = nullptr;
};

class MenuItemImage : public MenuItemSprite {
 public:
  // Each name is a sprite frame when the frame cache holds it, else an image file; "" for none.
  static MenuItemImage* create(const std::string& normal, const std::string& selected,
                               const std::string& disabled = "", Callback cb = nullptr);
  static MenuItemImage* create(const std::string& normal, const std::string& selected, Callback cb);

 protected:
  MenuItemImage() = default;
};

}  // namespace engine
