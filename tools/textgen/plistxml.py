"""Minimal XML property-list writer (plist 1.0 DTD form) for the committed text assets."""
from xml.sax.saxutils import escape

HEADER = ('<?xml version="1.0" encoding="UTF-8"?>\n'
          '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
          '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
          '<plist version="1.0">\n')


def _emit(value, depth, out):
    pad = '\t' * depth
    if isinstance(value, bool):
        out.append(pad + ('<true/>' if value else '<false/>'))
    elif isinstance(value, int):
        out.append('%s<integer>%d</integer>' % (pad, value))
    elif isinstance(value, float):
        out.append('%s<real>%r</real>' % (pad, value))
    elif isinstance(value, str):
        out.append('%s<string>%s</string>' % (pad, escape(value)))
    elif isinstance(value, dict):
        if not value:
            out.append(pad + '<dict/>')
            return
        out.append(pad + '<dict>')
        for key, item in value.items():
            out.append('%s\t<key>%s</key>' % (pad, escape(key)))
            _emit(item, depth + 1, out)
        out.append(pad + '</dict>')
    elif isinstance(value, (list, tuple)):
        if not value:
            out.append(pad + '<array/>')
            return
        out.append(pad + '<array>')
        for item in value:
            _emit(item, depth + 1, out)
        out.append(pad + '</array>')
    else:
        raise TypeError('cannot write %r' % (value,))


def dumps(root):
    out = []
    _emit(root, 0, out)
    return HEADER + '\n'.join(out) + '\n</plist>\n'


def write(path, root):
    with open(path, 'w', encoding='utf-8', newline='\n') as f:
        f.write(dumps(root))
