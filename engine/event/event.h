#pragma once
// Events handed to listeners.
#include <any>
#include <string>

#include "engine/base/ref.h"

namespace engine {

class Node;

class Event {
 public:
  enum class Type { Custom, Touch, Keyboard };

  explicit Event(Type type) : type_(type) {}
  virtual ~Event() = default;

  Type getType() const { return type_; }
  // Listeners after this one are not called.
  void stopPropagation() { stopped_ = true; }
  bool isStopped() const { return stopped_; }
  // The node the current listener is bound to (null for unbound listeners).
  Node* getCurrentTarget() const { return currentTarget_; }
  void setCurrentTarget(Node* n) { currentTarget_ = n; }

 private:
  Type type_;
  bool stopped_ = false;
  Node* currentTarget_ = nullptr;
};

// A named notification with an optional payload: a raw pointer the poster owns, or any value.
class EventCustom : public Event {
 public:
  explicit EventCustom(std::string name, void* userData = nullptr)
      : Event(Type::Custom), name_(std::move(name)), userData_(userData) {}

  const std::string& getEventName() const { return name_; }
  void* getUserData() const { return userData_; }
  void setUserData(void* data) { userData_ = data; }
  const std::any& getData() const { return data_; }
  void setData(std::any data) { data_ = std::move(data); }

 private:
  std::string name_;
  void* userData_;
  std::any data_;
};

class EventTouch : public Event {
 public:
  enum class Code { Began, Moved, Ended, Cancelled };
  explicit EventTouch(Code code) : Event(Type::Touch), code_(code) {}
  Code getEventCode() const { return code_; }

 private:
  Code code_;
};

// The digits and letters are in order, so `Digit0 + n` and `A + n` name the others.
enum class KeyCode {
  None,
  Back,
  Escape,
  Enter,
  Space,
  Menu,
  F11,
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z
};

class EventKeyboard : public Event {
 public:
  EventKeyboard(KeyCode key, bool pressed, bool repeat = false)
      : Event(Type::Keyboard), key_(key), pressed_(pressed), repeat_(repeat) {}
  KeyCode getKeyCode() const { return key_; }
  bool isPressed() const { return pressed_; }
  // A press the keyboard repeats while the key is held.
  bool isRepeat() const { return repeat_; }

 private:
  KeyCode key_;
  bool pressed_;
  bool repeat_;
};

}  // namespace engine
