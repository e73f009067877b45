"""Fails when a committed text or parameter table under assets/ differs from what its generator
writes, so that a hand edit of a generated file cannot be lost by the next regeneration.
Run: python3 tools/textgen/check_generated.py
"""
import filecmp
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gen_params  # noqa: E402
import gen_stories  # noqa: E402
import gen_text  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))


def check(generator, committed_dir):
    faults = []
    with tempfile.TemporaryDirectory() as out:
        generator.main(out)
        for name in sorted(os.listdir(out)):
            committed = os.path.join(committed_dir, name)
            rel = os.path.relpath(committed, ROOT)
            if not os.path.exists(committed):
                faults.append('%s: generated but not committed' % rel)
            elif not filecmp.cmp(os.path.join(out, name), committed, shallow=False):
                faults.append('%s: differs from its generator (%s)' % (rel, generator.__name__))
    return faults


def main():
    faults = (check(gen_text, gen_text.OUT) + check(gen_params, gen_params.OUT) +
              check(gen_stories, gen_stories.OUT))
    for fault in faults:
        print(fault)
    if faults:
        print('edit the generator\'s data under tools/textgen/ and run it, not the generated file')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
