#!/usr/bin/env python3
"""Draws the map pictures of the image folder from italia_ne110m.json.

ItaliaMini.svg (climate window) and ItaliaLocRifInv.svg (zoom window) cover exactly the area
the windows place the site on, in plain longitude/latitude (each degree the same width, as the
windows compute the marker): the pictures are stretched over the map area, so their edges must
be those degrees. RegioniVento.svg is the picture of the wind-region picker: Italy without
regions, since the region borders of UNI 10349 are not public data.

Run from this folder:  python3 genera_mappe.py  (writes into the parent folder).
"""
import json
import os

QUI = os.path.dirname(os.path.abspath(__file__))
DATI = json.load(open(os.path.join(QUI, "italia_ne110m.json"), encoding="utf-8"))


def percorso(sinistra, alto):
    parti = []
    for punti in DATI["poligoni"].values():
        p = " ".join("%.3f,%.3f" % (lon - sinistra, alto - lat) for lon, lat in punti)
        parti.append("M" + p + "Z")
    return " ".join(parti)


def mappa(nome, sinistra, larghezza, alto, altezza, pixel_grado):
    w, h = round(larghezza * pixel_grado), round(altezza * pixel_grado)
    testo = (
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %g %g" '
        'preserveAspectRatio="none">\n'
        "<!-- Italia: Natural Earth 1:110m (pubblico dominio). Bordi: longitudine %g-%g E, "
        "latitudine %g-%g N. -->\n"
        '<rect width="%g" height="%g" fill="#dcebf7"/>\n'
        '<path d="%s" fill="#f3efe0" stroke="#5d6d7e" stroke-width="0.04" stroke-linejoin="round"/>\n'
        "</svg>\n"
        % (w, h, larghezza, altezza, sinistra, sinistra + larghezza, alto - altezza, alto,
           larghezza, altezza, percorso(sinistra, alto))
    )
    open(os.path.join(QUI, "..", nome), "w", encoding="utf-8").write(testo)


def regioni_vento():
    # Italy on the left half (6.5-19 E, 47-36.6 N), the note on the right.
    sinistra, alto = 6.5, 47.0
    testo = (
        '<svg xmlns="http://www.w3.org/2000/svg" width="400" height="170" viewBox="0 0 400 170">\n'
        "<!-- Italia: Natural Earth 1:110m (pubblico dominio). Le regioni di vento UNI 10349 "
        "non sono disegnate. -->\n"
        '<rect width="400" height="170" fill="#ffffff"/>\n'
        '<g transform="translate(4,4) scale(15.7)">'
        '<path d="%s" fill="#e0e0e0" stroke="#555555" stroke-width="0.06" stroke-linejoin="round"/></g>\n'
        '<g font-family="sans-serif" font-size="12" fill="#333333">\n'
        '<text x="210" y="40">Regioni di vento UNI 10349:</text>\n'
        '<text x="210" y="58">i confini delle regioni</text>\n'
        '<text x="210" y="76">non sono disegnati.</text>\n'
        '<text x="210" y="104">Scegliere la regione con</text>\n'
        '<text x="210" y="122">un clic sul suo colore o</text>\n'
        '<text x="210" y="140">con il tasto della lettera.</text>\n'
        "</g>\n</svg>\n" % percorso(sinistra, alto)
    )
    open(os.path.join(QUI, "..", "RegioniVento.svg"), "w", encoding="utf-8").write(testo)


mappa("ItaliaMini.svg", 6.5, 12.5, 47.0, 10.4, 20)
mappa("ItaliaLocRifInv.svg", 6.5, 12.3, 47.0, 10.6, 40)
regioni_vento()
