#pragma once
// The rule book's numbers: indexes of the numbered families (relics, skills, passive types,
// achievements, armour types, help pages), the language codes and the shape of an area. Every
// place in the game that means one of these says it by name. One name per line, grouped by
// family; add new names at the end of their group.

namespace rules {

// ---- areas and stages ----
inline constexpr int kStageNum = 10;      // stages 0..9 in every area
inline constexpr int kLastFarmStage = 8;  // the last stage of ordinary monsters
inline constexpr int kBossStage = 9;      // the area's boss

// ---- relics: indexes of _relicLv_%d ----
inline constexpr int kRelicNum = 24;
inline constexpr int kRelicMercenaryDamage = 0;
inline constexpr int kRelicTapDamage = 1;
inline constexpr int kRelicCriticalChance = 2;
inline constexpr int kRelicCriticalDamage = 3;
inline constexpr int kRelicCoin = 4;
inline constexpr int kRelicSleepCoin = 5;
inline constexpr int kRelicBoxCoin = 6;
inline constexpr int kRelicStageSkip = 7;
inline constexpr int kRelicBossHpCut = 8;
inline constexpr int kRelicBossDamage = 9;
inline constexpr int kRelicBossTime = 10;
inline constexpr int kRelicCatBossChance = 11;
inline constexpr int kRelicBoxChance = 12;
inline constexpr int kRelicBonusPig = 13;
inline constexpr int kRelicSkillItemRange = 14;
inline constexpr int kRelicBoxRange = 15;
inline constexpr int kRelicFeverCharge = 16;
inline constexpr int kRelicSkillTime = 17;
inline constexpr int kRelicDevelopTime = 18;
inline constexpr int kRelicMercenaryCost = 19;
inline constexpr int kRelicCoinMore = 20;
inline constexpr int kRelicMercenaryCriticalChance = 21;
inline constexpr int kRelicMercenaryCriticalDamage = 22;
inline constexpr int kRelicHpCut = 23;

// ---- active skills: indexes of _skillLvs_%d and of the skill timers ----
inline constexpr int kSkillNum = 10;
inline constexpr int kSkillTapDamage = 0;
inline constexpr int kSkillMercenaryDamage = 1;
inline constexpr int kSkillSummon = 2;
inline constexpr int kSkillSelfCopy = 3;
inline constexpr int kSkillAllAttack = 4;
inline constexpr int kSkillGiant = 5;
inline constexpr int kSkillGiantMercenary = 6;
inline constexpr int kSkillMeteor = 7;
inline constexpr int kSkillMercenaryCopy = 8;
inline constexpr int kSkillTapCoin = 9;
// Notice plates numbered past the skills.
inline constexpr int kNoticeCoinGet = 102;
inline constexpr int kNoticeAutoTap = 103;
inline constexpr int kNoticeAutoFinger = 104;

// ---- passive-skill types: what a passive slot's percent acts on ----
inline constexpr int kPassiveTypeNum = 9;
inline constexpr int kPassiveOwnMercenaryDamage = 0;  // only the slot owner's damage
inline constexpr int kPassiveMercenaryDamage = 1;
inline constexpr int kPassiveTapDamage = 2;
inline constexpr int kPassiveTapFromMercenary = 3;  // tap damage gains a share of mercenary damage
inline constexpr int kPassiveCriticalChance = 4;
inline constexpr int kPassiveCriticalDamage = 5;
inline constexpr int kPassiveCoin = 6;
inline constexpr int kPassiveBoxCoin = 7;
inline constexpr int kPassiveBossDamage = 8;

// ---- achievements (TrophyType): indexes of _achievementLvs_%d ----
inline constexpr int kTrophyNum = 19;
inline constexpr int kTrophyZakoKill = 0;
inline constexpr int kTrophyBossKill = 1;
inline constexpr int kTrophyTotalCoin = 2;
inline constexpr int kTrophyClearArea = 3;
inline constexpr int kTrophyMercenaryDps = 4;
inline constexpr int kTrophyPassiveOpen = 5;
inline constexpr int kTrophyTotalLevel = 6;
inline constexpr int kTrophyPlayerLv = 7;
inline constexpr int kTrophySkillLvUp = 8;
inline constexpr int kTrophyLvUp = 9;
inline constexpr int kTrophyCritical = 10;
inline constexpr int kTrophyUseSkill = 11;
inline constexpr int kTrophyTap = 12;
inline constexpr int kTrophyGoddessTap = 13;
inline constexpr int kTrophyCrystalGet = 14;
inline constexpr int kTrophyPrestige = 15;
inline constexpr int kTrophyHiddenChara = 16;
inline constexpr int kTrophyUpgrade = 17;
inline constexpr int kTrophyDailyLogin = 18;

// ---- armour types: the skill a mercenary's armour may fire ----
inline constexpr int kArmorTypeNum = 6;
inline constexpr int kArmorNone = 0;  // no skill
inline constexpr int kArmorCriticalChance = 1;
inline constexpr int kArmorPlain = 2;  // stacks and a time, no formula reads it
inline constexpr int kArmorCriticalDamage = 3;
inline constexpr int kArmorMercenaryDamage = 4;
inline constexpr int kArmorCoin = 5;

// ---- language codes (_languageType) ----
inline constexpr int kLanguageEnglish = 0;
inline constexpr int kLanguageSpanish = 5;
inline constexpr int kLanguageKorean = 8;
inline constexpr int kLanguageJapanese = 9;
inline constexpr int kLanguageChineseTraditional = 19;
inline constexpr int kLanguageChineseSimplified = 20;

// ---- help pages: indexes of _help_%d, page n plays "_help_<nn>_%s.plist" ----
inline constexpr int kHelpNum = 15;
inline constexpr int kHelpLostBoss = 0;
inline constexpr int kHelpSleepingPig = 1;
inline constexpr int kHelpGoddessReward = 2;
inline constexpr int kHelpPlayerEquip = 3;
inline constexpr int kHelpAchievement = 4;
inline constexpr int kHelpSkillUp = 5;
inline constexpr int kHelpPassiveSkill = 6;
inline constexpr int kHelpMercenaryEquip = 7;
inline constexpr int kHelpRelic = 8;
inline constexpr int kHelpUpgradeWindow = 9;
inline constexpr int kHelpPlanetBook = 10;
inline constexpr int kHelpPrestige = 11;
inline constexpr int kHelpPrestigeReturn = 12;
inline constexpr int kHelpHeroBalloon = 13;
inline constexpr int kHelpMercenaryBalloon = 14;

// ---- hero, skill and mercenary levels ----
inline constexpr int kMaxPlayerLv = 20000;      // the hero's last level
inline constexpr int kMaxSkillLv = 10;          // an active skill's last level
inline constexpr int kMaxMercenaryLv = 10000;   // a mercenary's last level
inline constexpr int kEvolutionStep = 1000;     // a mercenary evolves at every multiple of this
inline constexpr int kPassiveSlotShownMax = 7;  // passive slots shown per mercenary
// The buy selector's last value, after x1, x10 and x100: as many levels as the currency pays for,
// up to where a step stops a multiple anyway. Its quantity is "no limit" to the tabs' counts.
inline constexpr int kUnitMax = 3;
// The quickest a finger keeps tapping, and so a held or repeated key: eight times a second.
inline constexpr double kFingerTapInterval = 0.125;
inline constexpr int kUnitMaxNum = 1 << 20;

// ---- prestige ----
inline constexpr int kPrestigeLastLockedArea = 49;  // prestige opens past this area index

// ---- tutorial states the upgrade tabs advance ----
inline constexpr int kTutorialHeroLevelState = 10;
// The states at which the tutorial waits for the player: the tapping lesson's last kill, opening
// the hero tab, the first hero level, opening the mercenary tab, the first hire.
inline constexpr int kTutorialTapLessonState = 9;
inline constexpr int kTutorialHeroTabState = 11;
inline constexpr int kTutorialHeroLevelUpState = 12;
inline constexpr int kTutorialMercenaryTabState = 20;
inline constexpr int kTutorialHireState = 21;

}  // namespace rules
