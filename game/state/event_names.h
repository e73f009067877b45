/*
 * Gives posters and listeners one shared constant per event, so a mistyped name fails to compile
 * instead of silently reaching nobody. Most are complete names, while the ones ending in Format
 * are patterns that need a number filled in first.
 */
#pragma once
// Names of the custom events that carry cross-screen notifications. Every name lives here.

namespace events {

inline constexpr const char* kRemoveMob = "removeMob";
inline constexpr const char* kRemoveGoddess = "removeGoddess";
inline constexpr const char* kRight = "right";
inline constexpr const char* kLeft = "left";
inline constexpr const char* kSelfCopy = "self_copy";
inline constexpr const char* kAllAttack = "all_attack";
inline constexpr const char* kStartGiant = "start_giant";
inline constexpr const char* kEndGiant = "end_giant";
inline constexpr const char* kStartGiantMercenary = "start_giant_mercenary";
inline constexpr const char* kEndGiantMercenary = "end_giant_mercenary";
inline constexpr const char* kSkillMercenaryCopy = "skill_mercenary_copy";
inline constexpr const char* kTogglePlayerNewBadge = "togglePlayerNewBadge";
// Posted by checkTrophy after the numbered event, for listeners that follow achievements as a
// whole.
inline constexpr const char* kReloadAchivement = "reloadAchivement";
// With type 3 this becomes "reloadAchivement_3". checkTrophy spells the same pattern out itself,
// so change both together.
inline constexpr const char* kReloadAchivementFormat = "reloadAchivement_%d";
inline constexpr const char* kToggleStoryNewBadge = "toggleStoryNewBadge";
inline constexpr const char* kShowEquipBtnChara = "showEquipBtnChara";
inline constexpr const char* kShowEquipBtnCharaMercenaryFormat = "showEquipBtnCharaMercenary_%d";
inline constexpr const char* kPlayerReload = "playerReload";
inline constexpr const char* kShowActiveSkillDetail = "showActiveSkillDetail";
inline constexpr const char* kGamePause = "game_pause";
inline constexpr const char* kGameResume = "game_resume";

}  // namespace events
