#!/usr/bin/env python3
"""Checks that includes point down the layers. Usage: check_layers.py REPO_ROOT. Prints each
offending line; exit 1 when there is one.

- engine/ includes nothing of host/ or game/, and host/ nothing of game/;
- the bot (game/autoplay/) stands above everything it plays: only the app layer (game/app/),
  game/main.cpp, the benches, the tests and the bot itself include it;
- in game/battle/ the field knows nothing of the panels: only the Game composition files
  (game.h, game.cpp, game_*.cpp) include game/panels/.
"""
import os
import re
import sys

# Layer -> the top folders it must not reach.
FORBIDDEN = {"engine": ("host", "game"), "host": ("game",)}
SOURCE = (".h", ".hpp", ".c", ".cc", ".cpp", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')

# Where the bot may be included from (paths relative to the root, folders end with a slash).
AUTOPLAY = "game/autoplay/"
AUTOPLAY_USERS = ("game/autoplay/", "game/app/", "game/main.cpp", "bench/", "tests/")
# The composition of the battle scene: the only files of game/battle/ that open panels.
BATTLE = "game/battle/"
PANELS = "game/panels/"
COMPOSITION = re.compile(r"^game(_[a-z0-9_]+)?\.(h|cpp)$")


def resolve(root, including_file, target):
    """The path relative to the root that an include names, or None when it names nothing here."""
    candidates = [os.path.join(os.path.dirname(including_file), target), os.path.join(root, target)]
    for path in candidates:
        rel = os.path.relpath(os.path.normpath(path), root)
        parts = rel.split(os.sep)
        if len(parts) > 1 and parts[0] != ".." and os.path.exists(path):
            return "/".join(parts)
    # A header that does not exist (yet) still names its folder when written from the root.
    parts = os.path.normpath(target).split(os.sep)
    if len(parts) > 1 and os.path.isdir(os.path.join(root, parts[0])):
        return "/".join(parts)
    return None


def sources(root):
    for dirpath, dirnames, files in os.walk(root):
        dirnames[:] = sorted(d for d in dirnames if not d.startswith(".") and not d.startswith("build"))
        for name in sorted(files):
            if name.endswith(SOURCE):
                path = os.path.join(dirpath, name)
                yield path, "/".join(os.path.relpath(path, root).split(os.sep))


def violation(rel, included):
    """Why the file at rel must not include the path included, or None."""
    layer = rel.split("/")[0]
    top = included.split("/")[0]
    if top in FORBIDDEN.get(layer, ()):
        return f"{layer}/ includes {top}/"
    if included.startswith(AUTOPLAY) and not rel.startswith(AUTOPLAY_USERS):
        return "only game/app/, game/main.cpp, bench/ and tests/ include the bot (game/autoplay/)"
    if rel.startswith(BATTLE) and included.startswith(PANELS):
        name = rel[len(BATTLE):]
        if "/" in name or not COMPOSITION.match(name):
            return "a field file of game/battle/ includes game/panels/ (only game.cpp and game_*.cpp may)"
    return None


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else ".")
    bad = []
    checked = 0
    for path, rel in sources(root):
        if not rel.startswith(("engine/", "host/", "game/", "bench/", "tests/", "timeserver/", "tools/")):
            continue
        checked += 1
        with open(path, encoding="utf-8", errors="replace") as f:
            for lineno, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                included = resolve(root, path, m.group(1))
                why = violation(rel, included) if included else None
                if why:
                    bad.append(f"{rel}:{lineno}: {why}: {line.strip()}")
    for b in bad:
        print(b)
    if checked == 0:
        print(f"no sources found under {root}")
        return 1
    print(f"{checked} files checked, {len(bad)} includes against the layers")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
