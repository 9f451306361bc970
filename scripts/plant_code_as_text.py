#!/usr/bin/env python3
"""The plant code is compared as the method library's enum, never as its text.

The five plant codes ("Rc+Ac", "Rc-Ac", "Rc-Aa", "Ra+Aa", "Ra-Aa") are one enum of the method
library (src/metodo/CodiceImpianto.h) with one text conversion. A string literal that is exactly
one of them anywhere else in the sources is the text used as the code (a compare, a table of
its own), which the enum replaces; this check fails on it. Comments may name the codes; a
literal that only contains one inside a longer text (a message) is not a code.

Usage: plant_code_as_text.py SRC
  SRC is the sources' folder; its metodo/ folder, the library, is skipped. Exit status 1 with
  one line per literal found ("file:line: text"), 0 when there is none.
"""

import os
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from one_type_per_name import _in_numero  # noqa: E402  (a digit separator, 1'000, is no quote)

CODICI = {"Rc+Ac", "Rc-Ac", "Rc-Aa", "Ra+Aa", "Ra-Aa"}
ESTENSIONI = (".cpp", ".h", ".hpp", ".cc")


def letterali(testo):
    """The string literals of C++ code, as (line, content), outside comments. Raw strings are
    read up to their closing delimiter; character literals are skipped."""
    trovati = []
    i, riga, n = 0, 1, len(testo)
    while i < n:
        c = testo[i]
        if c == "\n":
            riga += 1
            i += 1
        elif testo.startswith("//", i):
            j = testo.find("\n", i)
            i = n if j < 0 else j
        elif testo.startswith("/*", i):
            j = testo.find("*/", i + 2)
            j = n if j < 0 else j + 2
            riga += testo.count("\n", i, j)
            i = j
        elif c == "R" and testo.startswith('R"', i) and (i == 0 or not (testo[i - 1].isalnum() or testo[i - 1] == "_")):
            k = testo.find("(", i + 2)
            delimitatore = ")" + testo[i + 2:k] + '"'
            j = testo.find(delimitatore, k + 1)
            j = n if j < 0 else j
            trovati.append((riga, testo[k + 1:j]))
            riga += testo.count("\n", i, j)
            i = j + len(delimitatore)
        elif c == '"':
            j = i + 1
            while j < n and testo[j] != '"' and testo[j] != "\n":
                j += 2 if testo[j] == "\\" else 1
            trovati.append((riga, testo[i + 1:j]))
            i = j + 1
        elif c == "'":
            # A digit separator (1'000) is not a character literal.
            if _in_numero(testo, i):
                i += 1
                continue
            j = i + 1
            while j < n and testo[j] != "'" and testo[j] != "\n":
                j += 2 if testo[j] == "\\" else 1
            i = j + 1
        else:
            i += 1
    return trovati


def codici_come_testo(percorso):
    with open(percorso, encoding="utf-8", errors="replace") as f:
        testo = f.read()
    return [(riga, t) for riga, t in letterali(testo) if t in CODICI]


def main(argv):
    if len(argv) != 2:
        print("usage: plant_code_as_text.py SRC", file=sys.stderr)
        return 2
    radice = argv[1]
    libreria = os.path.join(radice, "metodo")
    trovati = []
    for cartella, sottocartelle, file in os.walk(radice):
        sottocartelle.sort()
        if os.path.normpath(cartella).startswith(os.path.normpath(libreria)):
            continue
        for nome in sorted(file):
            if nome.endswith(ESTENSIONI):
                p = os.path.join(cartella, nome)
                trovati += [f"{os.path.relpath(p, radice)}:{riga}: \"{t}\"" for riga, t in codici_come_testo(p)]
    for t in trovati:
        print(t)
    if trovati:
        print(f"{len(trovati)} plant code(s) written as text outside src/metodo: use metodo::CodiceImpianto "
              "(metodo/CodiceImpianto.h) and its text conversion.", file=sys.stderr)
    return 1 if trovati else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
