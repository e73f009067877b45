#!/usr/bin/env python3
"""The layer check on small trees: each rule lets the allowed includes through and stops the rest."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_layers.py")

HEADERS = ("engine/scene/node.h", "host/desktop_host.h", "game/autoplay/autoplay.h",
           "game/panels/common/modal.h", "game/battle/mob.h", "game/state/data_manager.h")

# (file, include, allowed)
CASES = [
    ("engine/scene/sprite.cpp", "engine/scene/node.h", True),
    ("engine/scene/sprite.cpp", "game/battle/mob.h", False),
    ("engine/scene/sprite.cpp", "host/desktop_host.h", False),
    ("host/desktop_host.cpp", "game/state/data_manager.h", False),
    ("game/app/tour.cpp", "game/autoplay/autoplay.h", True),
    ("game/main.cpp", "game/autoplay/autoplay.h", True),
    ("bench/battle_bench.cpp", "game/autoplay/autoplay.h", True),
    ("tests/autoplay/bot_test.cpp", "game/autoplay/autoplay.h", True),
    ("game/autoplay/autoplay_tap_skill.cpp", "game/autoplay/autoplay.h", True),
    ("game/autoplay/autoplay_tap_skill.cpp", "game/panels/common/modal.h", True),
    ("game/battle/game.cpp", "game/autoplay/autoplay.h", False),
    ("game/panels/hero/hero_panel.cpp", "game/autoplay/autoplay.h", False),
    ("game/state/data_manager.cpp", "game/autoplay/autoplay.h", False),
    ("game/battle/game.cpp", "game/panels/common/modal.h", True),
    ("game/battle/game.h", "game/panels/common/modal.h", True),
    ("game/battle/game_shop.cpp", "game/panels/common/modal.h", True),
    ("game/battle/mob.cpp", "game/panels/common/modal.h", False),
    ("game/battle/mob.h", "game/panels/common/modal.h", False),
    ("game/battle/bonus_tour.cpp", "game/panels/common/modal.h", False),
    ("game/battle/gamepad.cpp", "game/panels/common/modal.h", False),
    ("game/battle/mob.cpp", "game/battle/mob.h", True),
]


def write(root, rel, text=""):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def run(root):
    return subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)


class LayerCheck(unittest.TestCase):
    def test_each_include_is_judged_by_its_rule(self):
        for rel, include, allowed in CASES:
            with self.subTest(file=rel, include=include), tempfile.TemporaryDirectory() as root:
                for h in HEADERS:
                    write(root, h)
                write(root, rel, f'#include <vector>\n#include "{include}"\n')
                result = run(root)
                self.assertEqual(result.returncode, 0 if allowed else 1, result.stdout)
                if not allowed:
                    self.assertIn(f"{rel}:2:", result.stdout)

    def test_a_relative_include_of_the_bot_is_caught(self):
        with tempfile.TemporaryDirectory() as root:
            for h in HEADERS:
                write(root, h)
            write(root, "game/battle/mob.cpp", '#include "../autoplay/autoplay.h"\n')
            result = run(root)
            self.assertEqual(result.returncode, 1, result.stdout)
            self.assertIn("game/autoplay", result.stdout)

    def test_an_empty_tree_is_an_error_not_a_pass(self):
        with tempfile.TemporaryDirectory() as root:
            self.assertEqual(run(root).returncode, 1)


if __name__ == "__main__":
    unittest.main()
