# -*- coding: utf-8 -*-
"""Story cast: figure number in the story atlas and the name plate text per locale."""

LOCALES = ['en', 'es', 'ko', 'ja', 'zh-tw', 'zh-cn']

# Frame names of the story figures in "images/story": body, face and emotion mark per figure.
BODY = 'story_chara_%02d.png'
FACE = 'story_look_%02d.png'
EMOTION = 'story_emotion_%02d.png'

# Emotion marks (index into the story emotion frames).
JOY, SWEAT, SPARKLE, ALARM, PUZZLED, DETERMINED = range(6)

CAST = {
    'hero': (0, ('Hero', 'Héroe', '영웅', '勇者', '英雄', '英雄')),
    'cog': (1, ('Dr. Cog', 'Dr. Cog', '코그 박사', 'コグ博士', '齒輪博士', '齿轮博士')),
    'pico': (2, ('Pico', 'Pico', '피코', 'ピコ', '皮可', '皮可')),
    'goddess': (3, ('Goddess', 'Diosa', '여신', '女神さま', '女神', '女神')),
    'bolt': (4, ('Bolt', 'Perno', '볼트', 'ボルト', '螺栓', '螺栓')),
    'gloom': (5, ('King Gloom', 'Rey Tiniebla', '글룸 왕', 'グルーム王', '幽暗王', '幽暗王')),
    'whiskers': (6, ('Whiskers', 'Bigotes', '위스커스', 'ヒゲ丸', '鬍鬚貓', '胡须猫')),
}
FIGURES = len(CAST)
EMOTIONS = 6
