#!/usr/bin/env python3
"""Checks that includes point down the layers: engine/ includes nothing of host/ or game/, and
host/ nothing of game/. Usage: check_layers.py REPO_ROOT. Prints each offending line; exit 1."""
import os
import re
import sys

# Layer -> the top folders it must not reach.
FORBIDDEN = {"engine": ("host", "game"), "host": ("game",)}
SOURCE = (".h", ".hpp", ".c", ".cc", ".cpp", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')


def top_folder(root, including_file, target):
    """The top folder of the repository an include names, or None when it names none."""
    candidates = [os.path.join(root, target), os.path.join(os.path.dirname(including_file), target)]
    for path in candidates:
        parts = os.path.relpath(os.path.normpath(path), root).split(os.sep)
        if len(parts) > 1 and parts[0] != ".." and os.path.isdir(os.path.join(root, parts[0])):
            return parts[0]
    return None


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else ".")
    bad = []
    checked = 0
    for layer, forbidden in FORBIDDEN.items():
        for dirpath, _, files in os.walk(os.path.join(root, layer)):
            for name in sorted(files):
                if not name.endswith(SOURCE):
                    continue
                path = os.path.join(dirpath, name)
                checked += 1
                with open(path, encoding="utf-8", errors="replace") as f:
                    for lineno, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        folder = top_folder(root, path, m.group(1))
                        if folder in forbidden:
                            rel = os.path.relpath(path, root)
                            bad.append(f"{rel}:{lineno}: {layer}/ includes {folder}/: {line.strip()}")
    for b in bad:
        print(b)
    if checked == 0:
        print(f"no sources found under {root}")
        return 1
    print(f"{checked} files checked, {len(bad)} includes against the layers")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
