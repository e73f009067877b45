"""Writes the text tables of the six locales under assets/plist/:
strings_<locale>.plist (key -> text), relic_<locale>.plist and skill_<locale>.plist (arrays of
{"name", "unit", "detail"}). Run: python3 tools/textgen/gen_text.py
"""
import os

import plistxml
import strings_data
import tables_data

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), '..', '..'))
OUT = os.path.join(ROOT, 'assets', 'plist')


def entries(rows, locale):
    return [dict(zip(('name', 'unit', 'detail'), row[locale])) for row in rows]


def main(out=OUT):
    os.makedirs(out, exist_ok=True)
    for locale in strings_data.LOCALES:
        table = {key: texts[locale] for key, texts in sorted(strings_data.STRINGS.items())}
        plistxml.write(os.path.join(out, 'strings_%s.plist' % locale), table)
        plistxml.write(os.path.join(out, 'relic_%s.plist' % locale), entries(tables_data.RELICS, locale))
        plistxml.write(os.path.join(out, 'skill_%s.plist' % locale), entries(tables_data.SKILLS, locale))


if __name__ == '__main__':
    main()
