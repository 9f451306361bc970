#!/usr/bin/env python3
"""Fails when a program needs a graphical library at load time.

The recalculation program is started once per calculation by the building program and runs
without windows: loading Qt Gui or Widgets (and the font and display libraries they bring)
would cost it more than the calculation of a small job. Its windows live in a program of their
own. A Gui call slipping into one of its libraries brings them back silently; this check reads
the program's dynamic section (readelf -d) and names what it needs that it should not.

usage: needs_no_gui.py <readelf> <program>
"""
import re
import subprocess
import sys

VIETATE = re.compile(r"^(libQt6(Gui|Widgets|OpenGL|DBus|XcbQpa)|libfontconfig|libfreetype|libX|libxcb|libGL|libEGL)")


def necessarie(readelf, programma):
    uscita = subprocess.run([readelf, "-d", programma], check=True, capture_output=True, text=True).stdout
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", uscita)


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    librerie = necessarie(sys.argv[1], sys.argv[2])
    if not librerie:
        print(f"{sys.argv[2]}: no NEEDED entries read", file=sys.stderr)
        return 2
    vietate = [l for l in librerie if VIETATE.match(l)]
    for l in vietate:
        print(f"{sys.argv[2]} needs {l}", file=sys.stderr)
    return 1 if vietate else 0


if __name__ == "__main__":
    sys.exit(main())
