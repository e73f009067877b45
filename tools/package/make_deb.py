#!/usr/bin/env python3
"""Builds the Debian package of korvel from a build tree: the game and the time server in
/usr/games, the generated assets in /usr/share/games/korvel, a desktop entry with its icon and a
man page made from the README's command-line table.

  make_deb.py --build DIR --out FILE.deb
"""
import argparse
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), '..', '..'))
ICON_SIZE = 256

DESKTOP = """[Desktop Entry]
Type=Application
Name=Korvel
GenericName=Idle tapping RPG
Comment=Tap, hire mercenaries and climb through the areas
Exec=korvel
Icon=korvel
Terminal=false
Categories=Game;RolePlaying;
Keywords=idle;tap;rpg;
"""


def version():
    with open(os.path.join(ROOT, 'CMakeLists.txt')) as f:
        match = re.search(r'project\(korvel VERSION ([0-9.]+)', f.read())
    if not match:
        sys.exit('make_deb: no project version in CMakeLists.txt')
    return match.group(1)


def architecture():
    return subprocess.check_output(['dpkg', '--print-architecture'], text=True).strip()


def command_line_table(readme):
    """The rows (option, meaning) of the README's table of korvel's options."""
    lines = readme.splitlines()
    start = next(i for i, line in enumerate(lines) if line.startswith('### Command line of `korvel`'))
    rows, in_table = [], False
    for line in lines[start + 1:]:
        if line.startswith('|'):
            in_table = True
            cells = [c.strip().replace('\\|', '|')
                     for c in re.split(r'(?<!\\)\|', line.strip().strip('|'))]
            if len(cells) == 2 and not set(cells[0]) <= set('-') and cells[0] != 'option':
                rows.append((cells[0], cells[1]))
        elif in_table:
            break
    if not rows:
        sys.exit('make_deb: the README has no command-line table')
    return rows


def roff(text):
    """Markdown code spans and emphasis as roff fonts; roff's own characters escaped."""
    text = text.replace('\\', '\\e').replace('-', '\\-')
    text = re.sub(r'`([^`]*)`', r'\\fB\1\\fR', text)
    text = re.sub(r'\*\*([^*]*)\*\*', r'\\fB\1\\fR', text)
    lines = text.split('\n')
    # A line may not start with a dot or an apostrophe.
    return '\n'.join(('\\&' + l) if l[:1] in ('.', "'") else l for l in lines)


def man_page(rows, ver):
    out = [
        '.TH KORVEL 6 "" "korvel %s" "Games"' % ver,
        '.SH NAME',
        'korvel \\- an idle tapping role\\-playing game',
        '.SH SYNOPSIS',
        '.B korvel',
        '[\\fIoptions\\fR]',
        '.SH DESCRIPTION',
        'Tap the battle field: the hero jumps at the monsters, hired mercenaries fight on their own,',
        'and coins buy levels. Without options the game opens in a window; the save lives in',
        '\\fI$XDG_DATA_HOME/korvel/\\fR. Space taps, 1 to 5 open the tabs, Q W E R T fire stocked',
        'skills, Escape is the back key and F11 switches to full screen.',
        '.SH OPTIONS',
    ]
    for option, meaning in rows:
        out += ['.TP', roff(option), roff(meaning)]
    out += [
        '.TP',
        '\\fB\\-\\-help\\fR',
        'prints the usage, then exits',
        '.SH FILES',
        '.TP',
        '\\fI/usr/share/games/korvel/\\fR',
        'the game\'s assets',
        '.SH SEE ALSO',
        '\\fBkorvel\\-timeserver\\fR(6)',
    ]
    return '\n'.join(out) + '\n'


def timeserver_man_page(ver):
    return '\n'.join([
        '.TH KORVEL\\-TIMESERVER 6 "" "korvel %s" "Games"' % ver,
        '.SH NAME',
        'korvel\\-timeserver \\- the time server korvel checks its clock against',
        '.SH SYNOPSIS',
        '.B korvel\\-timeserver',
        '[\\fB\\-\\-host\\fR \\fIADDR\\fR] [\\fB\\-\\-port\\fR \\fIN\\fR] '
        '[\\fB\\-\\-clock\\-offset\\fR \\fIS\\fR] [\\fB\\-\\-threads\\fR \\fIN\\fR] '
        '[\\fB\\-\\-request\\-timeout\\fR \\fIMS\\fR]',
        '.SH DESCRIPTION',
        'Answers \\fBGET /game/serverTime\\fR with the milliseconds since the epoch. It binds',
        '127.0.0.1 unless \\fB\\-\\-host\\fR says otherwise; \\fB\\-\\-port 0\\fR takes a free port.',
        '.SH SEE ALSO',
        '\\fBkorvel\\fR(6)',
    ]) + '\n'


def write_icon(portrait, out):
    """A square around the hero of the start picture, ICON_SIZE wide."""
    import matplotlib
    matplotlib.use('Agg')
    import matplotlib.image as mpimg
    import numpy as np
    picture = mpimg.imread(portrait)
    h, w = picture.shape[:2]
    side = min(w, h) * 11 // 20
    left, top = (w - side) // 2, int(h * 0.42) - side // 2
    top = max(0, min(top, h - side))
    square = picture[top:top + side, left:left + side]
    # Nearest samples: the picture is flat colour, so this stays clean.
    idx = (np.arange(ICON_SIZE) * side // ICON_SIZE)
    mpimg.imsave(out, np.ascontiguousarray(square[idx][:, idx]))


def shlib_depends(binaries):
    """The run-time library packages of the binaries, as dpkg-shlibdeps finds them."""
    with tempfile.TemporaryDirectory() as tmp:
        os.makedirs(os.path.join(tmp, 'debian'))
        with open(os.path.join(tmp, 'debian', 'control'), 'w') as f:
            f.write('Source: korvel\n\nPackage: korvel\nArchitecture: any\n')
        out = subprocess.check_output(['dpkg-shlibdeps', '-O'] + ['-e' + b for b in binaries],
                                      cwd=tmp, text=True, stderr=subprocess.DEVNULL)
    for line in out.splitlines():
        if line.startswith('shlibs:Depends='):
            return line.split('=', 1)[1]
    return ''


def install(src, dst, mode=0o644):
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    shutil.copyfile(src, dst)
    os.chmod(dst, mode)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--build', required=True, help='the build tree')
    parser.add_argument('--out', required=True, help='the .deb to write')
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    ver = version()
    game = os.path.join(build, 'korvel')
    server = os.path.join(build, 'korvel-timeserver')
    assets = os.path.join(build, 'assets')
    for path in (game, server, os.path.join(assets, 'data', 'data.sql')):
        if not os.path.exists(path):
            sys.exit('make_deb: %s is missing: build first' % path)
    with open(os.path.join(ROOT, 'README.md')) as f:
        rows = command_line_table(f.read())

    with tempfile.TemporaryDirectory() as tmp:
        root = os.path.join(tmp, 'root')
        for binary in (game, server):
            dst = os.path.join(root, 'usr', 'games', os.path.basename(binary))
            install(binary, dst, 0o755)
            subprocess.check_call(['strip', '--strip-unneeded', dst])
        share = os.path.join(root, 'usr', 'share')
        shutil.copytree(assets, os.path.join(share, 'games', 'korvel'),
                        ignore=shutil.ignore_patterns('manifest.txt'))
        for dirpath, dirnames, filenames in os.walk(os.path.join(share, 'games', 'korvel')):
            for d in dirnames:
                os.chmod(os.path.join(dirpath, d), 0o755)
            for name in filenames:
                os.chmod(os.path.join(dirpath, name), 0o644)
        os.makedirs(os.path.join(share, 'applications'))
        with open(os.path.join(share, 'applications', 'korvel.desktop'), 'w') as f:
            f.write(DESKTOP)
        icon = os.path.join(share, 'icons', 'hicolor', '%dx%d' % (ICON_SIZE, ICON_SIZE), 'apps',
                            'korvel.png')
        os.makedirs(os.path.dirname(icon))
        write_icon(os.path.join(assets, 'portrait.png'), icon)
        man = os.path.join(share, 'man', 'man6')
        os.makedirs(man)
        for name, text in (('korvel.6.gz', man_page(rows, ver)),
                           ('korvel-timeserver.6.gz', timeserver_man_page(ver))):
            with gzip.GzipFile(os.path.join(man, name), 'wb', mtime=0) as f:
                f.write(text.encode())
        doc = os.path.join(share, 'doc', 'korvel')
        os.makedirs(doc)
        install(os.path.join(ROOT, 'README.md'), os.path.join(doc, 'README.md'))

        size_kib = sum(os.path.getsize(os.path.join(d, n))
                       for d, _, names in os.walk(root) for n in names) // 1024
        os.makedirs(os.path.join(root, 'DEBIAN'))
        control = [
            'Package: korvel',
            'Version: %s' % ver,
            'Architecture: %s' % architecture(),
            'Maintainer: Korvel developers <korvel@localhost>',
            'Installed-Size: %d' % size_kib,
            'Depends: %s' % shlib_depends([game, server]),
            'Section: games',
            'Priority: optional',
            'Description: idle tapping role-playing game',
            ' Tap the battle field: the hero jumps at the monsters, hired mercenaries fight',
            ' on their own, coins buy levels, and a prestige starts the run again stronger.',
            ' Includes korvel-timeserver, the time server the game checks its clock against.',
        ]
        with open(os.path.join(root, 'DEBIAN', 'control'), 'w') as f:
            f.write('\n'.join(control) + '\n')
        out = os.path.abspath(args.out)
        os.makedirs(os.path.dirname(out), exist_ok=True)
        subprocess.check_call(['dpkg-deb', '--root-owner-group', '-Zgzip', '--build', root, out],
                              stdout=subprocess.DEVNULL)
    print(out)


if __name__ == '__main__':
    main()
