"""Fails when a word drawn into the language atlases' pictures names an idea by another word than
the text tables do: a window showing the prestige banner beside its texts must say one term.
Run: python3 tools/textgen/check_terms.py
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from strings_data import LOCALES, STRINGS  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
PICTURES = os.path.join(ROOT, 'tools', 'assetgen', 'manifest_text.cpp')

# The fields of a locale's row of picture words, in order, and the string key each must match.
FIELDS = ['boss', 'warning', 'retry', 'prestige', 'complete', 'type', 'next', 'fresh', 'tap',
          'colour']
SAME_TERM = {'prestige': 'prestige'}

ROW = re.compile(r'\{"(%s)",\s*Script::\w+,((?:\s*"[^"]*",?){%d})' %
                 ('|'.join(re.escape(code) for code in LOCALES), len(FIELDS)))


def main():
    with open(PICTURES, encoding='utf-8') as f:
        source = f.read()
    rows = {m.group(1): re.findall(r'"([^"]*)"', m.group(2)) for m in ROW.finditer(source)}
    faults = []
    missing = [code for code in LOCALES if code not in rows]
    if missing:
        faults.append('%s: no row of picture words for %s (the table of LocaleText rows changed?)'
                      % (os.path.relpath(PICTURES, ROOT), ', '.join(missing)))
    for code, words in sorted(rows.items()):
        for field, key in SAME_TERM.items():
            drawn = words[FIELDS.index(field)]
            term = STRINGS[key][code]
            if drawn != term.upper():
                faults.append('%s: the %s picture says "%s", the texts say "%s" (key %s)'
                              % (code, field, drawn, term, key))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
