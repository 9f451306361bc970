#!/usr/bin/env python3
"""Every source compiles on its own.

The unity build (BV_UNITY) compiles the sources of a target in batches: a source that forgot an
#include compiles there as long as a source before it in its batch includes what it needs, and
breaks the build source by source (-DBV_UNITY=OFF) or the day the batches change. This check
compiles each source of the build's compile_commands.json alone, with its own command and
-fsyntax-only (nothing is generated), and fails naming each source that does not compile.

A source the build itself compiles alone is not compiled again: the first source of each batch
(the batch's file includes nothing before it) and a source outside the batches (cmake/unity-skip.txt,
or a build with -DBV_UNITY=OFF, which this check then has nothing to add to).

The compiles go through the build's compiler launcher: ccache (4 and later) keeps the outcome of a
syntax-only compile that succeeds, so a source whose text and headers are unchanged since it last
passed costs a look-up, and a pass over the whole tree costs, once the cache holds it, about what
the changed sources cost. A source that fails is never kept and is compiled, and named, every time.

A whole pass compiles each source of the tree with all its headers, about sixteen times what the
batches compile: about 30 minutes on two cores over a cold cache (ARCHITECTURE.md).
The pass the tests run (scripts/test.sh) is therefore bounded by a time limit (--secondi), the
sources taken by how likely the last commits are to have broken them: first those they changed
(always compiled, whatever the limit), then those including a header they changed, then the rest
of the tree, in an order that changes with the commit, so that successive runs go round the
tree; once ccache holds a source that passed, it costs a look-up, and the limit reaches further.

Usage: sorgenti_da_soli.py BUILD_DIR [--jobs N] [--sotto DIR]... [--depuis REF | --prima REF]
                           [--secondi S] [--tutti]
  BUILD_DIR: a configured build folder (its compile_commands.json). With BV_UNITY the entries
  are the batches; each batch's sources are then compiled one by one, with the batch's command.
  --sotto: only the sources under these folders (relative to the source folder; default all).
  --depuis: only what the commits since REF (a git revision) can have broken: the sources they
  changed and every source that includes, directly or through other project headers, a header
  they changed. After a merge, HEAD~1 takes in the whole merged branch.
  --prima: every source, those --depuis REF would take first (the changed ones before the others).
  --secondi: start no compile after S seconds, but of a source the commits since REF changed;
  the sources left are counted, not failed (default: no limit).
  --tutti: also the sources the build compiles alone.
Exit status 1 when a source does not compile alone, 0 otherwise.
"""

import hashlib
import json
import os
import re
import resource
import shlex
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor


def _argomenti():
    cartella, jobs, sotto, depuis, tutti = None, os.cpu_count() or 2, [], None, False
    prima, secondi = None, None
    a = sys.argv[1:]
    i = 0
    while i < len(a):
        if a[i] == "--tutti":
            tutti = True
            i += 1
        elif a[i] == "--prima":
            prima = a[i + 1]
            i += 2
        elif a[i] == "--secondi":
            secondi = float(a[i + 1])
            i += 2
        elif a[i] == "--jobs":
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
    if not cartella or (depuis and prima):
        sys.exit(__doc__)
    return cartella, jobs, sotto, depuis, tutti, prima, secondi


def _toccati(radice, depuis, sorgenti):
    """The sources (relative paths) the commits since `depuis` changed, and those they can have
    broken: those changed and those including a changed header through the project's own
    #include "..."."""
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
    return {f for f in cambiati if f in sorgenti}, {f for f in toccati if f in sorgenti}


_INCLUSO = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def _sorgenti(voce):
    """The sources an entry compiles, each with True when the build compiles it alone: itself,
    or a unity batch's sources, the first of which has nothing before it."""
    f = voce["file"]
    if "/CMakeFiles/" in f and os.path.basename(f).startswith("unity_"):
        with open(f, encoding="utf-8", errors="replace") as t:
            sorgenti = [s for s in _INCLUSO.findall(t.read()) if s.endswith(".cpp")]
        return [(s, i == 0) for i, s in enumerate(sorgenti)]
    if "_autogen/" in f:
        return []
    return [(f, True)]


def _lanciatore(cartella):
    """The build's compiler launcher (ccache), which compile_commands.json leaves out: [] without one."""
    try:
        with open(os.path.join(cartella, "CMakeCache.txt"), encoding="utf-8", errors="replace") as f:
            for riga in f:
                # The top CMakeLists.txt sets the launcher to the ccache it finds (CCACHE_PROGRAM).
                if riga.startswith(("CMAKE_CXX_COMPILER_LAUNCHER:", "CCACHE_PROGRAM:")):
                    valore = riga.split("=", 1)[1].strip()
                    if valore and not valore.endswith("-NOTFOUND"):
                        return [valore]
    except OSError:
        pass
    return []


def _comando(voce, sorgente, lanciatore):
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
    # Through the build's launcher: ccache keeps a syntax-only compile that succeeds.
    if lanciatore and os.path.basename(fuori[0]) != os.path.basename(lanciatore[0]):
        fuori = lanciatore + fuori
    return fuori + ["-fsyntax-only", sorgente]


def main():
    cartella, jobs, sotto, depuis, tutti, prima, secondi = _argomenti()
    inizio = time.monotonic()
    with open(os.path.join(cartella, "compile_commands.json"), encoding="utf-8") as f:
        voci = json.load(f)
    radice = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    lanciatore = _lanciatore(cartella)
    lavori, visti, gia_soli = [], set(), 0
    for v in voci:
        for s, solo in _sorgenti(v):
            s = os.path.normpath(os.path.join(v["directory"], s))
            relativo = os.path.relpath(s, radice)
            if s in visti or (sotto and not any(relativo.startswith(d) for d in sotto)):
                continue
            visti.add(s)
            if solo and not tutti:
                gia_soli += 1
                continue
            lavori.append((relativo, v["directory"], _comando(v, s, lanciatore)))
    # Each source with its rank: 0 changed by the commits since the revision (never left out by
    # the time limit), 1 including a header they changed, 2 the rest.
    rango = {}
    if depuis or prima:
        cambiati, toccati = _toccati(radice, depuis or prima, {l[0] for l in lavori})
        if depuis:
            lavori = [l for l in lavori if l[0] in toccati]
        rango = {f: 1 for f in toccati}
        rango.update({f: 0 for f in cambiati})
    # The rest in an order of the commit's own: each run starts its round somewhere else.
    giro = subprocess.run(["git", "rev-parse", "HEAD"], cwd=radice, capture_output=True, text=True).stdout.strip()
    lavori.sort(key=lambda l: (rango.get(l[0], 2), hashlib.sha1((giro + l[0]).encode()).hexdigest()))

    def compila(lavoro):
        relativo, directory, comando = lavoro
        if secondi is not None and rango.get(relativo, 2) > 0 and time.monotonic() - inizio > secondi:
            return relativo, None, ""
        r = subprocess.run(comando, cwd=directory, capture_output=True, text=True)
        return relativo, r.returncode, r.stderr

    falliti, lasciati = [], 0
    with ThreadPoolExecutor(max_workers=jobs) as ex:
        for relativo, rc, errori in ex.map(compila, lavori):
            if rc is None:
                lasciati += 1
            elif rc != 0:
                falliti.append(relativo)
                sys.stderr.write(f"--- {relativo} does not compile on its own:\n{errori}\n")
    uso = resource.getrusage(resource.RUSAGE_CHILDREN)
    print(f"{len(lavori) - lasciati} sources compiled one by one in {time.monotonic() - inizio:.0f} s "
          f"({uso.ru_utime + uso.ru_stime:.0f} s of processor time), {len(falliti)} do not compile on their own; "
          f"{gia_soli} compiled alone by the build"
          + (f"; {lasciati} left for a later run (limit of {secondi:.0f} s)" if lasciati else ""))
    for f in falliti:
        print(f"  {f}")
    return 1 if falliti else 0


if __name__ == "__main__":
    sys.exit(main())
