#include "game/panels/common/warning_mark.h"

namespace warning_mark {

engine::Sprite* create(const char* sign, const engine::Color3B& pigTint) {
  auto* pig = engine::Sprite::createWithSpriteFrameName("main_pig_0.png");
  pig->setColor(pigTint);
  auto* mark = engine::Sprite::createWithSpriteFrameName(sign);
  mark->setPosition(pig->getContentSize().width / 2, pig->getContentSize().height / 2);
  pig->addChild(mark);
  return pig;
}

}  // namespace warning_mark
