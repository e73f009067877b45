"""Writes the four parameter tables under assets/plist/.

The numbers are tuned by hand; assets/README.md explains what each one drives and why it has
the value it has. Run from anywhere: python3 tools/textgen/gen_params.py
"""
import os

import plistxml

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), '..', '..'))
OUT = os.path.join(ROOT, 'assets', 'plist')

HERO_AVATARS = 63
MERCENARIES = 5
ARMOURS = 15
BACKGROUNDS = 14
ORDINARY_MOBS = 8
BOSSES = 4


def player_params():
    # Body types 0 (heavy, long jumps), 1 (bouncy), 2 (grippy, short hops), mixed so that
    # neighbouring avatars in the draw grid feel different. Avatar 0, the starter, is type 0.
    return [{'type': (i + i // 3) % 3} for i in range(HERO_AVATARS)]


# Passive slots per mercenary, in opening order (unlock levels 10, 25, 50, 100, 200, 300, 600,
# 10000000). Slots 0-6 are what the windows show; slot 7 sits behind the unreachable unlock level
# and is only there so that a read of "the next slot" after all seven are open stays inside the
# table. Types: 0 own damage, 1 all mercenaries, 2 tap damage, 3 tap gains % of mercenary damage,
# 4 critical chance, 5 critical damage, 6 coins, 7 box coins, 8 tap damage against bosses.
# The damage slots (types 0 and 1) are what pace the first run: team-wide percents add up over all
# five mercenaries, so they are kept small (assets/README.md has the measured run).
# The taps keep a real share of the damage through one early link (mercenary 0's first slot: taps
# gain 1 % of the mercenaries' damage) and the tap slots at level 50 that multiply it; the link
# stays small because the hero avatars' developments multiply it again online.
PASSIVES = [
    [(3, 1), (0, 100), (2, 300), (1, 200), (0, 1000), (6, 50), (1, 600), (0, 2000)],
    [(0, 100), (1, 20), (2, 300), (1, 200), (0, 1000), (8, 100), (1, 600), (1, 1000)],
    [(0, 100), (1, 20), (6, 25), (1, 200), (0, 1000), (7, 100), (4, 5), (6, 100)],
    [(0, 100), (1, 20), (2, 200), (1, 200), (0, 1000), (2, 200), (1, 600), (2, 500)],
    [(0, 100), (1, 20), (4, 3), (1, 200), (0, 1000), (2, 200), (1, 600), (5, 200)],
]


def armour_type(m, a):
    # Armour 0 is the plain starting outfit (type 0: no armour skill). The others cycle through
    # the five armour skills, shifted per mercenary so each one gets every skill three times.
    if a == 0:
        return 0
    return (a - 1 + m) % 5 + 1


def mercenary_params():
    table = []
    for m in range(MERCENARIES):
        table.append({
            'armor': [{'type': armour_type(m, a)} for a in range(ARMOURS)],
            'passive': [{'type': t, 'percent': p} for t, p in PASSIVES[m]],
        })
    return table


# (cost step in crystals, effect per level, highest level), by relic number. A cost step of 0
# makes every level cost one crystal: the relics that speed a run up (mercenary damage, coins and
# mercenary costs, hit points, bosses, mercenary crits) take all of a prestige's crystals at once,
# whichever of them the draws bring.
RELICS = [
    (0, 30, 500),   # 0 mercenary damage +30 % per level
    (2, 30, 500),   # 1 tap damage +30 % per level
    (5, 1, 30),     # 2 critical chance +1 point per level
    (3, 20, 100),   # 3 critical damage +20 points per level
    (0, 50, 200),   # 4 coins +50 % per level
    (2, 50, 20),    # 5 offline earnings +50 % per level
    (2, 20, 50),    # 6 box coins +20 % per level
    (10, 1, 8),     # 7 areas start one stage later per level (stage 8 at most: the boss stays)
    (0, 2, 25),     # 8 boss hit points -2 % per level (half at most)
    (0, 10, 100),   # 9 damage to bosses +10 % per level
    (0, 1, 30),     # 10 boss time +1 s per level
    (5, 1, 95),     # 11 cat boss chance +1 point per level (always at 95)
    (4, 1, 50),     # 12 box drop chance +1 point per level
    (3, 24, 19),    # 13 bonus pig up to 24 s sooner per level (the wait must stay positive)
    (3, 100, 10),   # 14 skill item pull zone +1 item width per level
    (3, 100, 10),   # 15 box pull zone +1 box width per level
    (3, 3, 50),     # 16 fever charge -3 taps per level
    (4, 10, 50),    # 17 longest skill time +10 % (1.5 s) per level
    (3, 1, 50),     # 18 development time -1 % per level
    (0, 2, 45),     # 19 mercenary level and passive costs -2 % per level
    (0, 75, 200),   # 20 coins +75 % per level
    (0, 2, 40),     # 21 mercenary critical chance +2 points per level
    (0, 100, 100),  # 22 mercenary critical damage +100 points per level
    (0, 2, 25),     # 23 monster hit points -2 % per level (half at most)
]


def relic_params():
    return [{'cost': c, 'upnum': u, 'maxlv': m} for c, u, m in RELICS]


# Monster body rows: light hoppers for ordinary monsters, heavy rows for bosses.
ORDINARY_ROWS = [0, 3, 8, 2, 9, 1, 0, 3]
BOSS_ROWS = [4, 5, 6, 7]
FEVER_ROW = 10    # quick, light: fever monsters pop in and out
CAT_BOSS_ROW = 5  # heaviest row: the cat boss shoves hard


def mob_physics_type():
    table = {}
    for bg in range(BACKGROUNDS):
        for no in range(ORDINARY_MOBS):
            table['bg_%d_m_z_%d_0.png' % (bg, no)] = ORDINARY_ROWS[(no + bg) % len(ORDINARY_ROWS)]
        for no in range(BOSSES):
            table['bg_%d_m_b_%d_0.png' % (bg, no)] = BOSS_ROWS[(no + bg) % len(BOSS_ROWS)]
    table['enemy_s_00_0.png'] = FEVER_ROW
    table['enemy_s_01_0.png'] = CAT_BOSS_ROW
    return table


def main(out=OUT):
    os.makedirs(out, exist_ok=True)
    plistxml.write(os.path.join(out, 'player_params.plist'), player_params())
    plistxml.write(os.path.join(out, 'mercenary_params.plist'), mercenary_params())
    plistxml.write(os.path.join(out, 'relic_params.plist'), relic_params())
    plistxml.write(os.path.join(out, 'mob_physics_type.plist'), mob_physics_type())


if __name__ == '__main__':
    main()
