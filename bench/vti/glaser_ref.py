#!/usr/bin/env python3
"""Independent, straightforward Python/NumPy implementation of the hygrothermal calculation
of one opaque structure, used by bench_vti as the reference for speed and for results.

It computes, for a wall described layer by layer from the inside (thickness mm, conductivity,
vapour resistance factor mu, density, specific heat kJ/(kg K); a code "A1".."A3" is an
unventilated air layer), with the monthly climate given, constant internal relative humidity
and the heating season October to April:
  - the U values of the hygrothermal, power and energy set (UNI EN ISO 6946: surface
    resistances 0.25/0.04, 0.13/0.04, 0.13/energy Rse from the winter mean temperature and
    the wind; air layers after the standard's table);
  - the surface check (fRsi of the critical month, UNI EN ISO 13788);
  - the Glaser balance month by month on planes 1 cm apart, with the months split where a
    plane dries out (UNI EN ISO 13788): condensate at the end of each month, its maximum and
    month, the number of periods, the admissible condensate of the layers that condense;
  - the periodic thermal transmittance and its time shift (UNI EN ISO 13786).

Input (stdin, JSON): {"clima": {"Tmed": [12], "Pvap": [12]}, "vento": 4, "umidita": 55,
"ti": 20, "rsi": 0.25, "rse": 0.04, "pareti": [[[code, mm, lambda, mu, rho, c], ...], ...],
"ripetizioni": n}
Output (stdout, JSON): {"secondi": s, "risultati": [{...} per wall]}; the walls are computed
`ripetizioni` times and `secondi` is the time of all of them.
"""
import json
import math
import sys
import time

import numpy as np

PERMEABILITA_ARIA_GIORNO = 1.728e-5  # kg/(m day Pa): 2e-10 kg/(m s Pa) times 86400 s


def psat(t):
    """Saturation vapour pressure (Pa) over water (t >= 0) and ice (Magnus)."""
    t = np.asarray(t, dtype=float)
    return np.where(t >= 0, 610.5 * np.exp(17.269 * t / (237.3 + t)),
                    610.5 * np.exp(21.875 * t / (265.5 + t)))


def tsat(p):
    b = math.log(p / 610.5)
    if p > 610.5:
        return 237.3 * b / (17.269 - b)
    return 265.5 * b / (21.875 - b)


def r_intercapedine(spessore_mm):
    """Thermal resistance of an unventilated horizontal-flow air layer (UNI EN ISO 6946)."""
    t = spessore_mm
    if t <= 5:
        return 0.11 * t / 5.0
    if t <= 7:
        return 0.11 + 0.02 * (t - 5.0) / 2.0
    if t <= 10:
        return 0.13 + 0.02 * (t - 7.0) / 3.0
    xs = [10, 15, 25, 50, 100, 300]
    ys = [0.15, 0.17, 0.18, 0.18, 0.18, 0.18]
    for i in range(1, len(xs)):
        if t <= xs[i]:
            return ys[i - 1] + (ys[i] - ys[i - 1]) * (t - xs[i - 1]) / (xs[i] - xs[i - 1])
    return ys[-1]


def matrice_strato(d, lam, rho, c):
    """Heat transfer matrix of a homogeneous layer, 24 h period (UNI EN ISO 13786)."""
    delta = math.sqrt(lam * 86400.0 / (math.pi * rho * c * 1000.0))
    k = complex(1, 1) * (d / delta)
    z11 = np.cosh(k)
    z12 = -delta / (2 * lam) * (1 - 1j) * np.sinh(k)
    z21 = -lam / delta * (1 + 1j) * np.sinh(k)
    return np.array([[z11, z12], [z21, z11]])


def matrice_resistenza(r):
    return np.array([[1, -r], [0, 1]], dtype=complex)


def calcola(parete, clima, vento, umidita, ti_progetto, rsi, rse):
    tmed = np.array(clima["Tmed"], dtype=float)
    pvap = np.array(clima["Pvap"], dtype=float)
    te_inverno = tmed[:7].sum() / 7.0
    stagione = np.arange(12) < 7  # October to April
    ti = np.maximum(tmed, np.where(stagione, float(ti_progetto), 18.0))
    te = tmed.copy()
    psat_ti = psat(ti)
    psat_te = psat(te)
    pi = psat_ti * (umidita + 5.0) / 100.0
    pe = pvap.copy()

    # Layers: thickness in whole micrometres, thermal and vapour resistance.
    strati = []
    for codice, mm, lam, mu, rho, cap in parete:
        s6 = int(round(mm * 1000.0))
        d = s6 / 1e6
        aria = codice[0] == "A"
        mu = mu if mu != 0 else 1.0
        if aria:
            r = r_intercapedine(s6 / 1000.0)
            z = matrice_resistenza(r)
        else:
            r = d / (lam if lam != 0 else 1.0)
            z = matrice_strato(d, lam, rho, cap)
        strati.append(dict(s6=s6, r=r, mu=mu, aria=aria, qamm=20.0 * rho * mm / 1000.0, z=z))

    tk = te_inverno + 273.0
    rse_energia = 1.0 / (2.0412e-7 * tk * tk * tk + 4.0 + 4.0 * vento)
    somma_r = sum(l["r"] for l in strati)
    r_vti = rsi + rse + somma_r
    r_pot = 0.13 + 0.04 + somma_r
    r_ccr = 0.13 + rse_energia + somma_r
    u = [1.0 / r_vti, 1.0 / r_pot, 1.0 / r_ccr]

    # Planes: the inner surface, then every centimetre of each layer and its outer face.
    strato_di, dist_in_strato, deq = [0], [0.0], [0.0]
    for k, l in enumerate(strati):
        w = l["s6"]
        b = 0
        while True:
            ultima = b + 10000 >= w
            if ultima:
                dist = w / 1e6
                resto = w % 10000
                f = 0.01 if resto == 0 else resto / 1e6
            else:
                b += 10000
                dist = b / 1e6
                f = 0.01
            strato_di.append(k)
            dist_in_strato.append(dist)
            deq.append(deq[-1] + (0.01 if l["aria"] else f * l["mu"]))
            if ultima:
                break
    n = len(deq)
    deq = np.array(deq)

    # Temperatures of the layer faces and of the planes, saturation pressures, per month.
    q = (te - ti) / r_vti
    facce = np.empty((len(strati) + 1, 12))
    theta = ti.copy()
    r = rsi
    for k, l in enumerate(strati):
        theta = theta + r * q
        facce[k] = theta
        r = l["r"]
    facce[-1] = theta + r * q
    t_piani = np.empty((n, 12))
    t_piani[0] = facce[0]
    for j in range(1, n):
        k = strato_di[j]
        t_piani[j] = facce[k] + (facce[k + 1] - facce[k]) * dist_in_strato[j] * 1e6 / strati[k]["s6"]
    ps = psat(t_piani)

    # Surface check, October to April.
    frsi_max = 0.0
    for i in range(7):
        if te[i] != ti[i]:
            tsi_min = tsat(pi[i] / 80.0 * 100.0)
            frsi_max = max(frsi_max, (tsi_min - te[i]) / (ti[i] - te[i]))
    pi = np.minimum(np.minimum(pi, ps[0]), psat_ti)
    pe = np.minimum(np.minimum(pe, psat_te), ps[-1])

    # Glaser balance.
    condensa = np.zeros(n)
    ma_mese = np.zeros(12)
    periodi = []  # (month, condensate per plane at its end)
    for m in range(12):
        inizio = np.float32(0)
        while True:
            p = np.empty(n)
            p[0] = pi[m]
            da_valutare = []
            # The pressure line: the lowest envelope from the inner to the outer surface
            # that stays below saturation and passes through the planes holding condensate.
            tappe = [0] + [i for i in range(1, n - 1) if condensa[i] > 0] + [n - 1]
            for a, b in zip(tappe[:-1], tappe[1:]):
                j = a
                while j < b:
                    obiettivo = pe[m] if b == n - 1 else ps[b, m]
                    div = deq[b] - deq[j] or 1e-6
                    migliore, pend = b, (obiettivo - p[j]) / div
                    for i in range(j + 1, b + 1):
                        div = deq[i] - deq[j] or 1e-6
                        s = (ps[i, m] - p[j]) / div
                        if pend > s:
                            migliore, pend = i, s
                    obiettivo = pe[m] if migliore == n - 1 else ps[migliore, m]
                    div = deq[migliore] - deq[j] or 1e-6
                    pend = (obiettivo - p[j]) / div
                    p[j + 1:migliore + 1] = p[j] + pend * (deq[j + 1:migliore + 1] - deq[j])
                    da_valutare = [i for i in da_valutare if i <= j or i > migliore]
                    if migliore < n - 1:
                        da_valutare.append(migliore)
                    j = migliore
            # Condensation or evaporation rate at the planes where the line touches saturation.
            tasso = np.zeros(n)
            for i in da_valutare:
                div = deq[i + 1] - deq[i] or 1e-6
                obiettivo = pe[m] if i + 1 == n - 1 else p[i + 1]
                uscente = (obiettivo - p[i]) / div
                div = deq[i] - deq[i - 1] or 1e-6
                entrante = (p[i] - p[i - 1]) / div
                g = PERMEABILITA_ARIA_GIORNO * (uscente - entrante)
                tasso[i] = 0.0 if (g < 0 and condensa[i] <= 0) else g
            # The month is split where a plane dries out.
            giorni, piano = 30.0, -1
            for i in range(n):
                if tasso[i] < 0:
                    t = condensa[i] / -tasso[i]
                    if t < giorni:
                        giorni, piano = t, i
            fine = np.float32(30) if giorni + float(inizio) >= 30 else np.float32(float(inizio) + giorni)
            if fine == 30:
                piano = -1
            condensa = condensa + (float(fine) - float(inizio)) * tasso
            condensa[condensa < 1e-12] = 0.0
            if piano >= 0:
                condensa[piano] = 0.0
            periodi.append((m, condensa.copy()))
            if piano >= 0 and len(periodi) <= 99:
                inizio = fine
                continue
            break
        ma_mese[m] = float(np.float32(condensa.sum()))

    ma_per = [float(np.float32(c.sum())) for _, c in periodi]
    ma_max, mese_ma_max, k_max = 0.0, 3, -1
    for k, v in enumerate(ma_per):
        if v > ma_max:
            ma_max, mese_ma_max, k_max = v, periodi[k][0], k
    if k_max < 0:
        k_max = next(k for k, (m, _) in enumerate(periodi) if m == mese_ma_max)
    per_strato = np.zeros(len(strati))
    np.add.at(per_strato, strato_di, periodi[k_max][1])
    qamm = min([100.0] + [l["qamm"] for k, l in enumerate(strati) if per_strato[k] > 0]) / 1000.0

    # Periodic transmittance: outside resistance, layers from outside in, inside resistance.
    z = matrice_resistenza(rse_energia)
    for l in reversed(strati):
        z = z @ l["z"]
    z = z @ matrice_resistenza(0.13)
    y = -1.0 / z[0, 1]
    ore = 12.0 * math.atan2(y.imag, y.real) / math.pi
    if ore > 0:
        ore -= 24.0

    return dict(u=u, qamm=qamm, frsiMax=frsi_max, maMax=ma_max, meseMaMax=mese_ma_max, periodi=len(periodi),
                maMese=list(ma_mese), yie=abs(y), sfasamento=ore)


def main():
    dati = json.load(sys.stdin)
    argomenti = (dati["clima"], dati["vento"], dati["umidita"], dati["ti"], dati["rsi"], dati["rse"])
    risultati = []
    inizio = time.perf_counter()
    for _ in range(dati.get("ripetizioni", 1)):
        risultati = [calcola(p, *argomenti) for p in dati["pareti"]]
    secondi = time.perf_counter() - inizio
    json.dump({"secondi": secondi, "risultati": risultati}, sys.stdout)


if __name__ == "__main__":
    main()
