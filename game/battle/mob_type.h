#pragma once
// The kinds of monster; Mob::MobType names this type, and the battle layer spawns by it without
// knowing the Mob class.

enum class MobType : int { Zako = 0, Boss = 1, Fever = 2, CatBoss = 3 };
