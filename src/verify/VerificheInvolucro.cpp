#include "verify/VerificheInvolucro.h"

#include "metodo/CategorieEdificio.h"
#include "metodo/LimitiNazionali.h"
#include "verify/ValoriVerifica.h"

#include <cmath>

namespace bv {

namespace {
using valori::Numero;

// Gathers the judgements of one verdict.
class Giudizio {
public:
    explicit Giudizio(bool vuota) : m_vuota(vuota) {}
    // One value against its scaled limit; a limit of 0 (or below) is not judged, an unknown
    // one (Null) cannot be.
    void Valuta(const QString& codice, std::optional<double> valore, std::optional<double> limiteNoto, double fattore = 1) {
        if (limiteNoto && !(*limiteNoto > 0)) return;
        if (!valore || !limiteNoto) {
            if (!m_mancante) {
                m_primoMancante = codice;
                m_motivo = !limiteNoto ? QStringLiteral("Limite di trasmittanza di %1 non disponibile (zona climatica "
                                                        "mancante).")
                                             .arg(codice)
                                       : QStringLiteral("Trasmittanza di %1 non calcolata.").arg(codice);
            }
            m_mancante = true;
            return;
        }
        const double limite = *limiteNoto * fattore;
        const double rapporto = *valore / limite;
        if (*valore > limite) m_fallito = true;
        if (!m_critico || rapporto > m_rapporto) {
            m_critico = true;
            m_rapporto = rapporto;
            m_out.codice = codice;
            m_out.calcolato = valore;
            m_out.ammissibile = limite;
        }
    }
    EsitoInvolucro Risultato(bool esente = false) const {
        EsitoInvolucro r = m_out;
        if (m_vuota) {
            r.esito = Esito::NonVerificabile;
            r.motivo = QStringLiteral("Nessun componente dell'involucro.");
        } else if (esente) r.esito = Esito::Positiva;
        else if (m_fallito) r.esito = Esito::Negativa;
        else if (m_mancante) {
            r.esito = Esito::NonVerificabile;
            r.codice = m_primoMancante;
            r.calcolato.reset();
            r.ammissibile.reset();
            r.motivo = m_motivo;
        } else if (!m_critico) {
            // No component with a limit: nothing was verified.
            r.esito = Esito::NonVerificabile;
            r.motivo = QStringLiteral("Nessun componente soggetto a un limite di trasmittanza.");
        } else r.esito = Esito::Positiva;
        return r;
    }

private:
    bool m_vuota;
    bool m_fallito = false, m_mancante = false, m_critico = false;
    double m_rapporto = 0;
    QString m_primoMancante, m_motivo;
    EsitoInvolucro m_out;
};

bool VersoAltreUnita(const QString& tipo) {
    return tipo.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0 ||
           tipo.compare(QLatin1String("E"), Qt::CaseInsensitive) == 0;
}

} // namespace

std::array<EsitoInvolucro, 5> DL192VerFinestre(bool pubblico, const QString& categoria, const TabellaRecord& opache,
                                               const TabellaRecord& trasparenti) {
    const bool e8 = CodiceCategoria(categoria).startsWith(QLatin1String("E.8"));
    const double fPubblico = pubblico ? 0.9 : 1.0;
    Giudizio g0(trasparenti.Righe() == 0), g2(trasparenti.Righe() == 0);
    for (int r = 0; r < trasparenti.Righe(); ++r) {
        const QString codice = trasparenti.Valore(QStringLiteral("Codice"), r).toString();
        const std::optional<double> ui = Numero(trasparenti.Valore(QStringLiteral("TrasmI"), r));
        const std::optional<double> uv = Numero(trasparenti.Valore(QStringLiteral("TrasmV"), r));
        const std::optional<double> li = Numero(trasparenti.Valore(QStringLiteral("TrAmmI"), r));
        const std::optional<double> lv = Numero(trasparenti.Valore(QStringLiteral("TrAmmV"), r));
        g0.Valuta(codice, ui, li, fPubblico);
        g0.Valuta(codice, uv, lv, fPubblico);
        g2.Valuta(codice, ui, li, 1.3);
        g2.Valuta(codice, uv, lv, 1.3);
    }
    const bool vuota = opache.Righe() == 0;
    Giudizio g1(vuota), g3(vuota), g4(vuota);
    for (int r = 0; r < opache.Righe(); ++r) {
        const QString codice = opache.Valore(QStringLiteral("Codice"), r).toString();
        const QString tipo = opache.Valore(QStringLiteral("Tipo"), r).toString();
        const std::optional<double> u = Numero(opache.Valore(QStringLiteral("Trasm"), r));
        const std::optional<double> l = Numero(opache.Valore(QStringLiteral("TrAmm"), r));
        const bool altre = VersoAltreUnita(tipo);
        if (!e8 || codice.startsWith(QLatin1Char('M'))) g1.Valuta(codice, u, l, pubblico && !altre ? 0.9 : 1.0);
        g3.Valuta(codice, u, l, altre ? 1.0 : 1.3);
        if (!altre) g4.Valuta(codice, u, l);
    }
    return {g0.Risultato(e8), g1.Risultato(), g2.Risultato(), g3.Risultato(), g4.Risultato(e8)};
}

EsitoInvolucro DL192VerMassa(const TabellaRecord& massa) {
    EsitoInvolucro out;
    if (massa.Righe() == 0) {
        out.motivo = QStringLiteral("Nessuna struttura dell'involucro.");
        return out;
    }
    bool giudicata = false;
    QString primoMancante;
    for (int r = 0; r < massa.Righe(); ++r) {
        const QVariant valore = massa.Valore(QStringLiteral("Massa"), r);
        const std::optional<double> m = Numero(valore);
        // Massa 0: no check asked, or facing north. A Null (or unreadable) mass is a checked
        // structure whose mass is not known.
        if (m && !(*m > 0)) continue;
        giudicata = true;
        const QString codice = massa.Valore(QStringLiteral("Codice"), r).toString();
        const std::optional<double> yie = Numero(massa.Valore(QStringLiteral("YIE"), r));
        const bool parete = codice.startsWith(QLatin1Char('M'));
        const std::optional<bool> conforme = metodo::MassaConformeNota(parete, m, yie);
        if (!conforme) {
            if (primoMancante.isEmpty()) primoMancante = codice;
            continue;
        }
        if (!*conforme) {
            out.esito = Esito::Negativa;
            out.codice = codice;
            out.calcolato = parete ? m : yie;
            out.ammissibile = parete ? metodo::MassaSuperficialeMinima : metodo::TrasmPeriodicaCoperture;
            return out;
        }
    }
    if (!primoMancante.isEmpty()) {
        out.esito = Esito::NonVerificabile;
        out.codice = primoMancante;
        out.motivo = QStringLiteral("Massa superficiale o trasmittanza periodica di %1 mancante.").arg(primoMancante);
    } else if (!giudicata) {
        // Every structure without a mass check or facing north: nothing was verified.
        out.esito = Esito::NonVerificabile;
        out.motivo = QStringLiteral("Nessuna struttura soggetta alla verifica di massa.");
    } else {
        out.esito = Esito::Positiva;
    }
    return out;
}

} // namespace bv
