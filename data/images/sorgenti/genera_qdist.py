#!/usr/bin/env python3
"""Draws the schematic pictures of the pipe types of the distribution-loss window (QDist/):
a cross-section of each type with the quantities its fields ask for. Run from data/images."""
import os

TITOLI = {
    "QDist_non_isol": "Tubazioni non isolate correnti in aria",
    "QDist_A3": "Tubazioni isolate correnti in aria",
    "QDist_A4": "Tubazioni singole incassate o interrate",
    "QDist_A5": "Tubazioni in coppia incassate o interrate",
    "QDist_412_93": "Tubazioni isolate secondo all. B DPR 412/93",
}


def punta(x, y, dx, dy):
    # A filled arrow head at (x, y) pointing along (dx, dy), a unit axis direction.
    px, py = -dy, dx
    a = (x - 6 * dx + 3 * px, y - 6 * dy + 3 * py)
    b = (x - 6 * dx - 3 * px, y - 6 * dy - 3 * py)
    return f'<path d="M{x} {y}L{a[0]} {a[1]}L{b[0]} {b[1]}z" fill="#333"/>'


def freccia(x1, y1, x2, y2, testo, tx, ty):
    dx = (x2 > x1) - (x2 < x1)
    dy = (y2 > y1) - (y2 < y1)
    return (f'<path d="M{x1} {y1}L{x2} {y2}" fill="none" stroke="#333" stroke-width="1"/>'
            + punta(x2, y2, dx, dy) + punta(x1, y1, -dx, -dy)
            + f'<text x="{tx}" y="{ty}" font-style="italic">{testo}</text>')


def tubo(cx, cy, r, isolante=0):
    s = ""
    if isolante:
        s += f'<circle cx="{cx}" cy="{cy}" r="{r + isolante}" fill="#fff3b0" stroke="#b59a2a"/>'
    s += f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#9ecae1" stroke="#444" stroke-width="3"/>'
    return s


def muro(y):
    # Short hatching strokes, all inside the material.
    righe = "".join(f"M{x} {yy + 10}L{x + 10} {yy}" for x in range(0, 320, 14) for yy in range(y + 2, 190, 14))
    return (f'<rect x="0" y="{y}" width="320" height="{200 - y}" fill="#d9c3a0"/>'
            f'<path d="{righe}" fill="none" stroke="#a8895c" stroke-width="1"/>'
            f'<path d="M0 {y}h320" fill="none" stroke="#6d3b22" stroke-width="1.5"/>')


def disegno(nome):
    c = ""
    if nome == "QDist_non_isol":
        c += tubo(160, 110, 30) + freccia(130, 160, 190, 160, "d", 155, 176)
        c += '<text x="30" y="60">aria (θa)</text><text x="146" y="114">θw</text>'
    elif nome == "QDist_A3":
        c += tubo(160, 110, 22, 30) + freccia(108, 180, 212, 180, "D", 155, 196)
        c += freccia(182, 110, 212, 110, "s", 198, 104)
        c += '<text x="30" y="60">aria (θa)</text><text x="220" y="70">isolante λ</text>'
    elif nome == "QDist_A4":
        c += muro(40) + tubo(160, 130, 16, 12) + freccia(110, 40, 110, 130, "z", 96, 90)
        c += '<text x="20" y="30">superficie</text><text x="200" y="180">λG</text>'
    elif nome == "QDist_A5":
        c += muro(40) + tubo(110, 130, 16, 12) + tubo(210, 130, 16, 12)
        c += freccia(60, 40, 60, 130, "z", 46, 90) + freccia(110, 175, 210, 175, "E", 156, 192)
        c += '<text x="20" y="30">superficie</text><text x="260" y="180">λG</text>'
    else:
        c += tubo(160, 110, 22, 30) + freccia(108, 180, 212, 180, "D", 155, 196)
        c += '<text x="20" y="60">spessore isolante</text><text x="20" y="76">prospetto 1, all. B</text>'
    return c


def svg(nome, larghezza, altezza, titolo):
    testa = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{larghezza}" height="{altezza}" viewBox="0 0 320 200">'
             '<rect width="320" height="200" fill="#ffffff"/><g font-family="sans-serif" font-size="11" fill="#222">')
    corpo = disegno(nome)
    if titolo:
        corpo += f'<text x="6" y="14" font-weight="bold" font-size="10">{TITOLI[nome]}</text>'
    return testa + corpo + "</g></svg>\n"


os.makedirs("QDist", exist_ok=True)
for nome in TITOLI:
    grande = nome + ("_big" if nome == "QDist_non_isol" else "big")
    with open(f"QDist/{nome}.svg", "w", encoding="utf-8") as f:
        f.write(svg(nome, 160, 100, False))
    with open(f"QDist/{grande}.svg", "w", encoding="utf-8") as f:
        f.write(svg(nome, 640, 400, True))
