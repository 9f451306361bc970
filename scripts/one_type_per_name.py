#!/usr/bin/env python3
"""One definition per type name in each program.

Two classes, structs, unions or enums of the same fully qualified name, defined in two files
that end up in one executable, break the one-definition rule: the linker keeps one copy of
their inline members (constructors, destructors, assignments) for both, and the code built
against the other definition works on the wrong layout. Neither the compiler nor the linker
says so. This check reads the sources and fails when a name is defined twice.

Usage: one_type_per_name.py ELENCO [--include DIR]...
  ELENCO lists, one a line, "<executable>\t<source file>" (written by the build, see
  cmake/TipiUnici.cmake). Each source's project headers, followed through #include "..." and
  looked up in the source's folder and in each --include folder, belong to the executable too.

A type counts where it is defined at namespace scope outside an unnamed namespace (nested
types are named by their enclosing type, which is checked; local types and those of an unnamed
namespace cannot clash across files). Explicit and partial specializations are not names of
their own. Exit status 1 with one line per clash, 0 when every name has one definition.
"""

import os
import re
import sys
from collections import defaultdict

_PAROLA = re.compile(r"[A-Za-z_][A-Za-z_0-9]*")
_CHIAVI_CLASSE = {"class", "struct", "union", "enum"}


def _in_numero(testo, i):
    """The quote at i separates digits (1'000, 0xFF'FF): the word it ends begins with a digit."""
    j = i
    while j > 0 and (testo[j - 1].isalnum() or testo[j - 1] in "_'."):
        j -= 1
    return j < i and testo[j].isdigit()


def _testo_pulito(testo):
    """The code without comments, string and character literals and preprocessor lines."""
    fuori = []
    i, n = 0, len(testo)
    inizio_riga = True
    while i < n:
        c = testo[i]
        if inizio_riga:
            j = i
            while j < n and testo[j] in " \t":
                j += 1
            if j < n and testo[j] == "#":
                # A directive, with its continuation lines; a comment opened in it is skipped whole.
                while j < n and testo[j] != "\n":
                    if testo.startswith("/*", j):
                        fine = testo.find("*/", j + 2)
                        j = n if fine < 0 else fine + 2
                        continue
                    if testo[j] == "\\" and j + 1 < n and testo[j + 1] == "\n":
                        j += 2
                        continue
                    j += 1
                i = j
                continue
            inizio_riga = False
        if c == "\n":
            fuori.append(c)
            inizio_riga = True
            i += 1
        elif testo.startswith("//", i):
            fine = testo.find("\n", i)
            i = n if fine < 0 else fine
        elif testo.startswith("/*", i):
            fine = testo.find("*/", i + 2)
            i = n if fine < 0 else fine + 2
            fuori.append(" ")
        elif c == 'R' and testo.startswith('R"', i) and (i == 0 or not (testo[i - 1].isalnum() or testo[i - 1] == "_")):
            aperta = testo.find("(", i + 2)
            delimitatore = testo[i + 2:aperta]
            fine = testo.find(")" + delimitatore + '"', aperta)
            i = n if fine < 0 else fine + len(delimitatore) + 2
            fuori.append(' "" ')
        elif c == '"' or (c == "'" and not _in_numero(testo, i)):
            # A string or character literal (u'x' and L'x' included).
            j = i + 1
            while j < n and testo[j] != c and testo[j] != "\n":
                j += 2 if testo[j] == "\\" else 1
            i = j + 1
            fuori.append(' "" ')
        else:
            fuori.append(c)
            i += 1
    return "".join(fuori)


_TOKEN = re.compile(r"[A-Za-z_][A-Za-z_0-9]*|::|\[\[|\]\]|\S")


def _salta_angolari(t, k):
    """Index after the balanced <...> starting at t[k] == '<'."""
    livello = 0
    while k < len(t):
        if t[k] == "<":
            livello += 1
        elif t[k] == ">":
            livello -= 1
            if livello == 0:
                return k + 1
        elif t[k] in ("{", ";"):
            return k
        k += 1
    return k


def _salta_attributi(t, k):
    while k < len(t):
        if t[k] == "[[":
            while k < len(t) and t[k] != "]]":
                k += 1
            k += 1
        elif t[k] == "alignas" and k + 1 < len(t) and t[k + 1] == "(":
            livello = 0
            while k < len(t):
                if t[k] == "(":
                    livello += 1
                elif t[k] == ")":
                    livello -= 1
                    if livello == 0:
                        break
                k += 1
            k += 1
        else:
            return k
    return k


def _testa_di_tipo(t):
    """The name a statement's tokens define when they open a class, struct, union or enum
    body: (name, specialization) or None when the brace opens anything else."""
    k = 0
    if k < len(t) and t[k] == "template":
        k += 1
        if k < len(t) and t[k] == "<":
            k = _salta_angolari(t, k)
    k = _salta_attributi(t, k)
    if k >= len(t) or t[k] not in _CHIAVI_CLASSE:
        return None
    enum = t[k] == "enum"
    k += 1
    if enum and k < len(t) and t[k] in ("class", "struct"):
        k += 1
    k = _salta_attributi(t, k)
    nome = []
    while k < len(t) and _PAROLA.fullmatch(t[k]) and t[k] not in ("final",):
        nome.append(t[k])
        k += 1
        if k < len(t) and t[k] == "::":
            nome.append("::")
            k += 1
            continue
        break
    if not nome:
        return None  # an unnamed type: nothing to clash
    speciale = k < len(t) and t[k] == "<"
    if speciale:
        k = _salta_angolari(t, k)
    if k < len(t) and t[k] == "final":
        k += 1
    if k < len(t) and t[k] not in (":", "{"):
        return None  # "struct stat st {}": a variable of that type
    return "".join(nome), speciale


def definizioni(percorso):
    """[(qualified name, line)] of the types the file defines at namespace scope."""
    with open(percorso, encoding="utf-8", errors="replace") as f:
        testo = _testo_pulito(f.read())
    trovate = []
    # Scopes: ("ns", name) with name "" for a transparent one (extern "C"), ("anonimo",),
    # ("tipo",) for a class body, ("blocco",) for anything else.
    pila = []
    istruzione = []
    riga = 1
    for m in re.finditer(r"\n|" + _TOKEN.pattern, testo):
        tok = m.group(0)
        if tok == "\n":
            riga += 1
            continue
        if tok == ";":
            istruzione = []
        elif tok == "}":
            if not pila:
                raise ValueError(f"{percorso}:{riga}: a brace closes nothing")
            pila.pop()
            istruzione = []
        elif tok == "{":
            dentro_namespace = all(s[0] == "ns" or s[0] == "anonimo" for s in pila)
            if not dentro_namespace:
                pila.append(("blocco",))
            elif istruzione[:1] == ["namespace"] or istruzione[:2] == ["inline", "namespace"]:
                nome = "".join(x for x in istruzione if x not in ("inline", "namespace"))
                pila.append(("ns", nome) if nome else ("anonimo",))
            elif istruzione[:1] == ["extern"]:
                pila.append(("ns", ""))
            else:
                testa = _testa_di_tipo(istruzione)
                if testa is None:
                    pila.append(("blocco",))
                else:
                    nome, speciale = testa
                    if not speciale and all(s[0] == "ns" for s in pila):
                        prefisso = [s[1] for s in pila if s[1]]
                        trovate.append(("::".join(prefisso + [nome]), riga))
                    pila.append(("tipo",))
            istruzione = []
        else:
            istruzione.append(tok)
    if pila:
        raise ValueError(f"{percorso}: the braces do not balance ({len(pila)} left open)")
    return trovate


_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def inclusi(percorso, cartelle, memo):
    """The project files percorso includes, directly or not."""
    visti = set()
    da_fare = [percorso]
    while da_fare:
        p = da_fare.pop()
        if p in visti:
            continue
        visti.add(p)
        if p not in memo:
            trovati = []
            try:
                with open(p, encoding="utf-8", errors="replace") as f:
                    testo = f.read()
            except OSError:
                testo = ""
            for nome in _INCLUDE.findall(testo):
                for base in [os.path.dirname(p)] + cartelle:
                    candidato = os.path.normpath(os.path.join(base, nome))
                    if os.path.isfile(candidato):
                        trovati.append(candidato)
                        break
            memo[p] = trovati
        da_fare.extend(memo[p])
    return visti


def main(argv):
    cartelle = []
    elenchi = []
    i = 0
    while i < len(argv):
        if argv[i] == "--include":
            cartelle.append(os.path.abspath(argv[i + 1]))
            i += 2
        else:
            elenchi.append(argv[i])
            i += 1
    programmi = defaultdict(set)
    for elenco in elenchi:
        with open(elenco, encoding="utf-8") as f:
            for r in f:
                r = r.rstrip("\n")
                if not r:
                    continue
                programma, sorgente = r.split("\t", 1)
                programmi[programma].add(os.path.normpath(sorgente))
    memo_inclusi = {}
    memo_definizioni = {}
    illeggibili = 0
    scontri = defaultdict(list)  # (name, places) -> the executables
    for programma in sorted(programmi):
        file = set()
        for s in programmi[programma]:
            file |= inclusi(s, cartelle, memo_inclusi)
        dove = defaultdict(list)
        for p in sorted(file):
            if p not in memo_definizioni:
                try:
                    memo_definizioni[p] = definizioni(p)
                except (ValueError, OSError) as e:
                    # A file this reader cannot follow is a failure, not a file passed unread.
                    print(e)
                    memo_definizioni[p] = []
                    illeggibili += 1
            for nome, riga in memo_definizioni[p]:
                dove[nome].append((p, riga))
        for nome, luoghi in dove.items():
            luoghi = tuple(sorted(set(luoghi)))
            if len({p for p, _ in luoghi}) > 1:
                scontri[(nome, luoghi)].append(programma)
    for (nome, luoghi), eseguibili in sorted(scontri.items()):
        elenco = ", ".join(f"{os.path.relpath(p)}:{r}" for p, r in luoghi)
        print(f"{nome} is defined more than once in {', '.join(eseguibili)}: {elenco}")
    return 1 if scontri or illeggibili else 0

if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
