"""Rough estimate of the time a first run needs to reach area 51, from the game's fixed formulas
and the committed parameter tables. Not exact play: a greedy buyer, a steady tap rate, one strike
per mercenary per second, no skills, relics, fever, goddess or offline earnings.

Run: python3 tools/textgen/balance.py [taps_per_second] [mercenary_hits_per_second]
"""
import math
import sys

import gen_params

TAPS = float(sys.argv[1]) if len(sys.argv) > 1 else 5.0
MERC_HITS = float(sys.argv[2]) if len(sys.argv) > 2 else 1.0
MERC_DMG = [5, 50, 222, 5429, 186000]
MERC_COST = [50, 500, 3000, 200000, 15000000]
PASSIVE_COST = [515, 5150, 30900, 2060000, 154500000]
UNLOCK = [10, 25, 50, 100, 200, 300, 600, 10000000]
ORD_K = [5, 6, 10, 12, 15]
BOSS_K = [150, 300, 450, 600, 1000]
PER_STAGE = [[3, 4, 5], [6, 7, 8], [8, 9, 10], [10, 13, 15], [15, 17, 20]]
DEVELOP_SEC = [60, 300, 1800, 7200, 14400, 21600, 28800, 43200, 57600, 86400, 86400]
WALK = 2.0  # seconds between waves: spawning, walking in, the stage banner


def hp(a, boss):
    k = BOSS_K if boss else ORD_K
    total = 0
    for i in range(a + 1):
        base = 4 if i <= 50 else 3
        total += k[i % 5] * base ** (i // 5)
    return total


def coin(a):
    return int((a + 1) * 1.5 ** (a // 5) * 50 ** (a // 50))


def hero_cost(level):
    return math.ceil(5 * 1.0299999713897705 ** (level - 1)) + (level - 1)


def merc_cost(m, level):
    return math.ceil(MERC_COST[m] * 1.0499999523162842 ** level)


class Run:
    def __init__(self):
        self.coins = 0
        self.hero = 1
        self.merc = [0] * 5
        self.slots = [0] * 5
        self.time = 0.0
        self.avatar = 0       # upgrade level of the equipped hero avatar
        self.armour = [0] * 5  # upgrade level of each mercenary's worn armour
        self.dev_end = 0.0     # the one mercenary-side development slot
        self.dev_merc = -1
        self.hero_dev_end = 0.0

    def develop(self):
        # Hero side: keep the equipped avatar in development while coins allow (5 x 6 x 7^level).
        if self.time >= self.hero_dev_end and self.avatar < 10:
            if self.hero_dev_end > 0:
                self.avatar += 1
                self.hero_dev_end = 0.0
            cost = math.ceil(5 * 6 * 7 ** self.avatar)
            if cost <= self.coins:
                self.coins -= cost
                self.hero_dev_end = self.time + DEVELOP_SEC[self.avatar]
        # Mercenary side: the strongest hired mercenary's worn armour.
        if self.time >= self.dev_end:
            if self.dev_merc >= 0:
                self.armour[self.dev_merc] += 1
                self.dev_merc = -1
            hired = [m for m in range(5) if self.merc[m] > 0]
            if hired:
                m = max(hired, key=lambda i: self.merc_dmg(i))
                cost = math.ceil(MERC_COST[m] * 6 * 5 ** self.armour[m])
                if self.armour[m] < 10 and cost <= self.coins:
                    self.coins -= cost
                    self.dev_merc = m
                    self.dev_end = self.time + DEVELOP_SEC[self.armour[m]]

    def passive(self, t):
        total = 0
        for m in range(5):
            for s in range(self.slots[m]):
                typ, pct = gen_params.PASSIVES[m][s]
                if typ == t:
                    total += pct
        return total

    def merc_dmg(self, m, level=None):
        level = self.merc[m] if level is None else level
        x = MERC_DMG[m] * level
        own = sum(p for s, (t, p) in enumerate(gen_params.PASSIVES[m]) if t == 0 and s < self.slots[m])
        x += x * 200 * self.armour[m] // 100
        x += x * self.passive(1) // 100
        x += x * own // 100
        return x

    def merc_dps(self):
        return sum(self.merc_dmg(m) for m in range(5)) * MERC_HITS

    def tap(self, boss=False):
        x = 3 * (self.hero - 1) + 2
        x += sum(self.merc_dmg(m) for m in range(5)) * self.passive(3) // 100
        x += x * (200 * self.avatar + self.passive(2)) // 100
        if boss:
            x += x * self.passive(8) // 100
        crit = min(100, 2 + self.passive(4)) / 100.0
        return x * (1 + crit * (100 + self.passive(5)) / 100.0)

    def dps(self, boss=False):
        return self.tap(boss) * TAPS + self.merc_dps()

    def buy(self):
        # Greedy: the purchase with the best damage gain per coin, while affordable.
        while True:
            options = []
            base = self.dps()
            c = hero_cost(self.hero)
            self.hero += 1
            options.append(((self.dps() - base) / c, c, ('hero',)))
            self.hero -= 1
            for m in range(5):
                if m > 0 and self.merc[m - 1] == 0:
                    break
                if self.slots[m] < 7 and self.merc[m] >= UNLOCK[self.slots[m]]:
                    c = PASSIVE_COST[m] if self.slots[m] == 0 else math.ceil(
                        PASSIVE_COST[m] * 1.0499999523162842 ** UNLOCK[self.slots[m]])
                    self.slots[m] += 1
                    options.append(((self.dps() - base) / c, c, ('slot', m)))
                    self.slots[m] -= 1
                c = merc_cost(m, self.merc[m])
                self.merc[m] += 1
                options.append(((self.dps() - base) / c, c, ('merc', m)))
                self.merc[m] -= 1
            gain, cost, what = max(options)
            if cost > self.coins:
                return
            self.coins -= cost
            if what[0] == 'hero':
                self.hero += 1
            elif what[0] == 'merc':
                self.merc[what[1]] += 1
            else:
                self.slots[what[1]] += 1

    def play_area(self, a):
        v = coin(a)
        for stage in range(9):
            n = PER_STAGE[a % 5][stage // 3]
            for _ in range(n):
                self.time += hp(a, False) / self.dps() + 0.3
                self.coins += v
                self.develop()
                self.buy()
            self.time += WALK
        # Boss: 30 s; farm the last stage until the hero can win.
        while hp(a, True) / self.dps(True) > 30.0:
            n = PER_STAGE[a % 5][2]
            self.time += n * (hp(a, False) / self.dps() + 0.3) + WALK
            self.coins += n * v
            self.buy()
            if self.time > 3600 * 200:
                return False
        self.time += hp(a, True) / self.dps(True) + WALK
        self.coins += 20 * v
        self.buy()
        return True


def main():
    run = Run()
    for a in range(51):
        if not run.play_area(a):
            print('stuck at area %d' % a)
            break
        if a % 5 == 0 or a == 50:
            print('area %2d reached after %6.1f min  hero %4d  mercenaries %s  slots %s' %
                  (a + 1, run.time / 60, run.hero, run.merc, run.slots))


if __name__ == '__main__':
    main()
