#!/usr/bin/env python3
"""Every source compiles on its own.

The unity build (BV_UNITY) compiles the sources of a target in batches: a source that forgot an
#include compiles there as long as a source before it in its batch includes what it needs, and
breaks the build source by source (-DBV_UNITY=OFF) or the day the batches change. This check
compiles each source of the build's compile_commands.json alone, with its own command and
-fsyntax-only (nothing is generated), and fails naming each source that does not compile.

Usage: sorgenti_da_soli.py BUILD_DIR [--jobs N] [--sotto DIR]... [--depuis REF]
  BUILD_DIR: a configured build folder (its compile_commands.json). With BV_UNITY the entries
  are the batches; each batch's sources are then compiled one by one, with the batch's command.
  --sotto: only the sources under these folders (relative to the source folder; default all).
  --depuis: only what the commits since REF (a git revision) can have broken: the sources they
  changed and every source that includes, directly or through other project headers, a header
  they changed. After a merge, HEAD~1 takes in the whole merged branch.
Exit status 1 when a source does not compile alone, 0 otherwise.
"""

import json
import os
import re
import resource
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor


def _argomenti():
    cartella, jobs, sotto, depuis = None, os.cpu_count() or 2, [], None
    a = sys.argv[1:]
    i = 0
    while i < len(a):
        if a[i] == "--jobs":
            jobs = int(a[i + 1])
            i += 2
        elif a[i] == "--sotto":
            sotto.append(a[i + 1].rstrip("/") + "/")
            i += 2
        elif a[i] == "--depuis":
            depuis = a[i + 1]
            i += 2
        else:
            cartella = a[i]
            i += 1
    if not cartella:
        sys.exit(__doc__)
    return cartella, jobs, sotto, depuis


def _toccati(radice, depuis, sorgenti):
    """The sources (relative paths) the commits since `depuis` can have broken: those changed,
    and those including a changed header through the project's own #include "..."."""
    r = subprocess.run(["git", "diff", "--name-only", depuis, "HEAD", "--"], cwd=radice, capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit(f"git diff {depuis}: {r.stderr.strip()}")
    cambiati = {f for f in r.stdout.split() if f.endswith((".cpp", ".h"))}
    # Who includes each project file, by the path as written (relative to src/, tests/ or the
    # includer's folder).
    inclusori = {}
    radici = [os.path.join(radice, d) for d in ("src", "tests", "bench")]
    for base in radici:
        for cartella, _, nomi in os.walk(base):
            for n in nomi:
                if not n.endswith((".cpp", ".h")):
                    continue
                f = os.path.join(cartella, n)
                with open(f, encoding="utf-8", errors="replace") as t:
                    for inc in _INCLUSO.findall(t.read()):
                        for b in [cartella] + radici:
                            c = os.path.normpath(os.path.join(b, inc))
                            if os.path.isfile(c):
                                inclusori.setdefault(os.path.relpath(c, radice), set()).add(os.path.relpath(f, radice))
                                break
    toccati, da_vedere = set(cambiati), list(cambiati)
    while da_vedere:
        for chi in inclusori.get(da_vedere.pop(), ()):
            if chi not in toccati:
                toccati.add(chi)
                da_vedere.append(chi)
    return {f for f in toccati if f in sorgenti}


_INCLUSO = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def _sorgenti(voce):
    """The sources an entry compiles: itself, or a unity batch's sources."""
    f = voce["file"]
    if "/CMakeFiles/" in f and os.path.basename(f).startswith("unity_"):
        with open(f, encoding="utf-8", errors="replace") as t:
            return [s for s in _INCLUSO.findall(t.read()) if s.endswith(".cpp")]
    if "_autogen/" in f:
        return []
    return [f]


def _comando(voce, sorgente):
    argomenti = voce["arguments"] if "arguments" in voce else shlex.split(voce["command"])
    fuori, salta = [], False
    for x in argomenti:
        if salta:
            salta = False
            continue
        if x in ("-o", "-c", "-MF", "-MT", "-MQ"):
            salta = True
            continue
        if x in ("-MD", "-MMD") or x == voce["file"]:
            continue
        fuori.append(x)
    # The compiler launcher (ccache) caches nothing here.
    if os.path.basename(fuori[0]) == "ccache":
        fuori = fuori[1:]
    return fuori + ["-fsyntax-only", sorgente]


def main():
    cartella, jobs, sotto, depuis = _argomenti()
    with open(os.path.join(cartella, "compile_commands.json"), encoding="utf-8") as f:
        voci = json.load(f)
    radice = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    lavori, visti = [], set()
    for v in voci:
        for s in _sorgenti(v):
            s = os.path.normpath(os.path.join(v["directory"], s))
            relativo = os.path.relpath(s, radice)
            if s in visti or (sotto and not any(relativo.startswith(d) for d in sotto)):
                continue
            visti.add(s)
            lavori.append((relativo, v["directory"], _comando(v, s)))
    if depuis:
        scelti = _toccati(radice, depuis, {l[0] for l in lavori})
        lavori = [l for l in lavori if l[0] in scelti]

    def compila(lavoro):
        relativo, directory, comando = lavoro
        r = subprocess.run(comando, cwd=directory, capture_output=True, text=True)
        return relativo, r.returncode, r.stderr

    falliti = []
    with ThreadPoolExecutor(max_workers=jobs) as ex:
        for relativo, rc, errori in ex.map(compila, lavori):
            if rc != 0:
                falliti.append(relativo)
                sys.stderr.write(f"--- {relativo} does not compile on its own:\n{errori}\n")
    uso = resource.getrusage(resource.RUSAGE_CHILDREN)
    print(f"{len(lavori)} sources compiled one by one ({uso.ru_utime + uso.ru_stime:.0f} s of processor time), "
          f"{len(falliti)} do not compile on their own")
    for f in falliti:
        print(f"  {f}")
    return 1 if falliti else 0


if __name__ == "__main__":
    sys.exit(main())
