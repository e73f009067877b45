"""Writes the tutorial, help and story scripts of the six locales under assets/story/.

A script is {"title": text, "scenario": [step, ...]}. The first step sets the tint, the frame
line and both figures; every line after that names its speaker, shows the speaker lit and the
listener shaded, and points the balloon at the speaker. Run: python3 tools/textgen/gen_stories.py
"""
import os

import plistxml
import story_cast
import story_data

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), '..', '..'))
OUT = os.path.join(ROOT, 'assets', 'story')


def figure_keys(side, who, shaded, emotion):
    number = story_cast.CAST[who][0]
    keys = {
        side + '_chara': story_cast.BODY % number,
        side + '_look': story_cast.FACE % number,
        side + '_emotion': '' if emotion is None else story_cast.EMOTION % emotion,
    }
    if shaded:
        keys[side + '_shade'] = 1
    return keys


def build(scene, locale):
    index = story_cast.LOCALES.index(locale)
    steps = []
    for n, (speaker, texts, emotion) in enumerate(scene['lines']):
        assert speaker in (scene['left'], scene['right']), speaker
        step = {}
        if n == 0:
            r, g, b = scene['tint']
            step.update({'color_r': r, 'color_g': g, 'color_b': b, 'line': 0})
        left_speaks = speaker == scene['left']
        step.update(figure_keys('l', scene['left'], not left_speaks, emotion if left_speaks else None))
        step.update(figure_keys('r', scene['right'], left_speaks, None if left_speaks else emotion))
        step['name'] = story_cast.CAST[speaker][1][index]
        step['text'] = texts[index]
        step['balloon'] = 1 if left_speaks else 0
        steps.append(step)
    return {'title': scene['title'][index], 'scenario': steps}


def main(out=OUT):
    os.makedirs(out, exist_ok=True)
    for pattern in story_data.CATALOGUE:
        for locale in story_cast.LOCALES:
            plistxml.write(os.path.join(out, pattern % locale), build(story_data.SCENES[pattern], locale))


if __name__ == '__main__':
    main()
