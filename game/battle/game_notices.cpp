// The stack of timed notice plates in the upper left.
#include <algorithm>

#include "game/battle/battle_tags.h"
#include "game/battle/game.h"
#include "game/battle/notice.h"
#include "game/state/data_manager.h"
#include "game/state/event_names.h"
#include "game/state/rule_book.h"

namespace {

constexpr float kFirstPlateBelowTop = 90.0f;
constexpr float kPlateSpacing = 25.0f;

}  // namespace

// Position 0 is 90 below the top of the visible area and each further plate 25 lower, so position
// 2 is 140 below it.
float Game::noticeY(std::size_t position) const {
  return visibleOrigin.y + visibleSize.height - kFirstPlateBelowTop -
         kPlateSpacing * static_cast<float>(position);
}

void Game::showNotice(int kind, const std::string& text) {
  // A skill that already has a plate on this layer only restarts that plate's time; the new text
  // is not used. Other kinds get a new plate on every call.
  if (Notice::isSkillKind(kind)) {
    for (auto& notice : notices) {
      if (notice->getSkillNo() == kind && notice->getParent() == this) {
        notice->startSkillTime();
        return;
      }
    }
  }
  auto* notice = Notice::create(kind, text);
  notice->startSkillTime();
  notice->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  // The size is read before the plate joins the list, so it is the next free position.
  notice->setPosition(visibleOrigin.x, noticeY(notices.size()));
  addChild(notice, tags::kNotice, tags::kNotice);
  if (paused) notice->pauseTree();
  notices.emplace_back(notice);
  if (kind == rules::kSkillTapDamage) showTapDamage();
  if (kind == rules::kSkillMercenaryDamage) showDps();
}

// The kind only selects the refreshes and events. Which plates go is decided by their time.
void Game::removeNotice(int kind) {
  if (kind == rules::kSkillTapDamage) showTapDamage();
  if (kind == rules::kSkillMercenaryDamage) showDps();
  if (kind == rules::kSkillGiant) DataManager::postEvent(events::kEndGiant);
  if (kind == rules::kSkillGiantMercenary) DataManager::postEvent(events::kEndGiantMercenary);
  // A plate at exactly zero stays. The stable split keeps the rest in order, so they close up:
  // when the second of three ends, the third moves from 140 to 115 below the top.
  auto ended = std::stable_partition(notices.begin(), notices.end(),
                                     [](const auto& n) { return n->getTime() >= 0.0f; });
  for (auto it = ended; it != notices.end(); ++it) (*it)->removeFromParent();
  notices.erase(ended, notices.end());
  for (std::size_t i = 0; i < notices.size(); ++i) {
    notices[i]->setPositionY(noticeY(i));
  }
}
