/*
 * Keeps the state of one zone's load and derives the envelope's mean transmittances from its
 * component tables. A load runs in a fixed order: IniziaCaricamento resets the record, Incompleto
 * records each gap, and ConcludiCaricamento sets the zone and the completion flag.
 * MedieTrasmittanza sums area-weighted U per group of components, and ImpostaMedieInvolucro then
 * copies those means into the record as floats.
 */
#include "verify/DatiVerifica.h"

#include "verify/CodiciVerifica.h"
#include "verify/ValoriVerifica.h"

namespace bv {

void DatiVerifica::IniziaCaricamento() {
    *this = DatiVerifica{};
    ID_ZONA = -1;
}

void DatiVerifica::ConcludiCaricamento(std::int32_t idZona) {
    ID_ZONA = idZona;
    // The result comes from the private flag, so a single call to Incompleto anywhere in the load
    // makes the whole load incomplete.
    caricamentoCompleto = m_caricamentoSenzaMancanze;
}

void DatiVerifica::Incompleto(const QString& avviso) {
    m_caricamentoSenzaMancanze = false;
    caricamentoCompleto = false;
    // The same warning raised by several fields is listed only once.
    if (!avvisi.contains(avviso)) avvisi.append(avviso);
}

bool DatiVerifica::VerificaAbilitata(const QString& codici) const { return VerificaInMask(NL_Abil, codici); }

MedieInvolucro MedieTrasmittanza(const TabellaRecord& opache, const TabellaRecord& trasparenti) {
    struct Somma {
        double ua = 0, a = 0;
        bool nota = true;
        std::optional<double> Media() const { return nota && a > 0 ? std::optional<double>(ua / a) : std::nullopt; }
    };
    Somma pareti, finestre;
    // Each Somma in the list loses its mean as soon as one row lacks a readable area or U; the
    // other rows still add to it, but Media returns nothing.
    const auto aggiungi = [](const TabellaRecord& t, int r, const QString& campoU, std::initializer_list<Somma*> somme) {
        const std::optional<double> a = valori::Numero(t.Valore(QStringLiteral("Sup"), r));
        const std::optional<double> u = valori::Numero(t.Valore(campoU, r));
        for (Somma* s : somme) {
            if (!a || !u) {
                s->nota = false;
                continue;
            }
            s->ua += *u * *a;
            s->a += *a;
        }
    };
    // Rows whose boundary kind, trimmed and upper-cased, is "N", "E" or "A" are excluded from
    // every mean.
    const auto verso = [](const TabellaRecord& t, int r) {
        const QString tipo = t.Valore(QStringLiteral("Tipo"), r).toString().trimmed().toUpper();
        return tipo != QLatin1String("N") && tipo != QLatin1String("E") && tipo != QLatin1String("A");
    };
    for (int r = 0; r < opache.Righe(); ++r) {
        if (!verso(opache, r)) continue;
        // Only opaque rows whose code starts with "M" are counted. For example, walls of U 0.3
        // over 10 m² and U 0.5 over 30 m² give (3 + 15) / 40 = 0.45.
        const bool parete = opache.Valore(QStringLiteral("Codice"), r).toString().startsWith(QLatin1Char('M'));
        if (parete) aggiungi(opache, r, QStringLiteral("Trasm"), {&pareti});
    }
    for (int r = 0; r < trasparenti.Righe(); ++r)
        if (verso(trasparenti, r)) aggiungi(trasparenti, r, QStringLiteral("TrasmI"), {&finestre});
    // The envelope's mean is the one its limit (0.33) and its caption ("chiusure verticali
    // opache") name: the vertical opaque closures', never roofs, floors or windows with them.
    return {pareti.Media(), pareti.Media(), finestre.Media()};
}

void ImpostaMedieInvolucro(const MedieInvolucro& m, DatiVerifica& d) {
    const auto singolo = [](const std::optional<double>& v) {
        // Narrows each mean to float and keeps an unknown mean empty, never 0.
        return v ? std::optional<float>(static_cast<float>(*v)) : std::nullopt;
    };
    d.UmInvolucro = singolo(m.involucro);
    d.UmOpache = singolo(m.opache);
    d.UmFinestre = singolo(m.finestre);
}

} // namespace bv
