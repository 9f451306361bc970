#include "envelope/ScritturaStruttura.h"

#include "platform/db/Campo.h"
#include "platform/db/ComandoPronto.h"
#include "platform/db/Db.h"
#include "platform/db/Transazione.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

namespace bv {

namespace {

// A stored number: empty is Null; a value that is not finite is refused by the statement
// builder with its message.
using NumeroScritto = std::optional<double>;

// A value that is no number (an input read as no value) is stored as Null.
NumeroScritto nulloSeNonFinito(double v) { return std::isfinite(v) ? NumeroScritto(v) : std::nullopt; }

// The colour number of a structure: cycle of seven by its number.
int coloreStruttura(long numStr) {
    static const QString colori = QStringLiteral("05,06,07,08,09,12,01,03,");
    if (numStr < 1) return 0;
    return colori.mid(static_cast<int>(3 * ((numStr - 1) % 7)), 2).toInt();
}

// A wall toward the ground: its effective U values come from its basement floor.
bool muroSuolo(const DatiStrutturaVti& s) {
    return s.TipoTrasm == QLatin1String("G") && s.TipoStr == QLatin1String("M");
}

// The stored results of one structure; empty (Null) for a value not computed.
struct ValoriRisultato {
    int ChkVTI = 0;
    QString MotivoVTI;                     // Null (a null text) but for a check asked and not judged
    int ChkMassa = 0;
    NumeroScritto Upotenza, Uccr, Uvti;    // effective U values
    NumeroScritto Upot_O, Uccr_O, Uvti_O;  // own U values
    NumeroScritto YIE;
    NumeroScritto ResSupEst_P, ResSupEst_C;
    NumeroScritto Spessore, MassaAreica, MassaNoInt; // mm, kg/m2
};

ValoriRisultato valoriRisultato(const DatiStrutturaVti& s, const RisultatoStrutturaVti* r) {
    ValoriRisultato v;
    v.ChkVTI = r ? r->ChkVTI : VerdettoChkVTI(s.VerificaVti, false, false, false, false);
    const QString motivo = r ? r->MotivoVti : v.ChkVTI != 0 && s.TrasmNota ? MotivoVtiTrasmNota : QString();
    if (!motivo.isEmpty()) v.MotivoVTI = motivo;
    v.ChkMassa = r ? r->ChkMassa : 0;
    if (s.TrasmNota && r && r->DatiNonValidi) {
        // An input is no value: nothing is computed; the typed values that are numbers stay.
        v.Upot_O = nulloSeNonFinito(s.Upot_O);
        v.Uccr_O = nulloSeNonFinito(s.Uccr_O);
        v.YIE = s.YIE;
        v.Spessore = nulloSeNonFinito(s.Spessore);
        v.MassaAreica = s.MassaAreica ? nulloSeNonFinito(*s.MassaAreica) : std::nullopt;
    } else if (r && r->DatiNonValidi) {
        // Nothing computed: every result Null; a value missing leaves the layers' thickness and
        // masses, which do not depend on it (a value not valid leaves them not finite).
        if (std::isfinite(r->Spessore)) v.Spessore = r->Spessore * 1000.0;
        if (r->MassaNota && std::isfinite(r->MassaAreica) && std::isfinite(r->MassaNoInt)) {
            v.MassaAreica = r->MassaAreica;
            v.MassaNoInt = r->MassaNoInt;
        }
    } else if (s.TrasmNota) {
        // The typed values stand; the hygrothermal set follows the energy set.
        v.Upotenza = s.Upot_O;
        v.Uccr = s.Uccr_O;
        v.Uvti = s.Uccr_O;
        v.Upot_O = s.Upot_O;
        v.Uccr_O = s.Uccr_O;
        v.Uvti_O = s.Uccr_O;
        v.YIE = s.YIE;
        v.Spessore = s.Spessore;
        v.MassaAreica = s.MassaAreica;
        v.MassaNoInt = v.MassaAreica;
    } else if (r) {
        // The energy set's values without the job's wind are NaN: Null, as every value not computed.
        if (r->Ueffettive) {
            v.Upotenza = nulloSeNonFinito(r->Ueffettive->potenza);
            v.Uccr = nulloSeNonFinito(r->Ueffettive->energia);
            v.Uvti = nulloSeNonFinito(r->Ueffettive->igrometrica);
        }
        // A value not computed (the energy set's without the climate) is no value rather than 0;
        // layers that give no U values (none, or an air layer first) give none of the three.
        if (r->UCalcolate) {
            v.Upot_O = nulloSeNonFinito(r->Uproprie.potenza);
            v.Uccr_O = nulloSeNonFinito(r->Uproprie.energia);
            v.Uvti_O = nulloSeNonFinito(r->Uproprie.igrometrica);
        }
        v.YIE = r->YIE;
        v.Spessore = r->Spessore * 1000.0;
        // A mass not known is stored as Null, never as 0 (the mass check reads it).
        if (r->MassaNota) {
            v.MassaAreica = r->MassaAreica;
            v.MassaNoInt = r->MassaNoInt;
        }
    } else {
        v.YIE = s.YIE;
        v.Spessore = s.Spessore;
        v.MassaAreica = s.MassaAreica;
    }
    if (r && !r->DatiNonValidi) {
        v.ResSupEst_P = r->Struttura.RsePot;
        if (std::isfinite(r->Struttura.RseCcr)) v.ResSupEst_C = r->Struttura.RseCcr;
    }
    return v;
}

// The count of rows an UPDATE of one structure's row changed: one, or the error.
QString unaRiga(db::Database& lavoro, int righe) {
    if (righe == 1) return {};
    const QString errore =
        QStringLiteral("L'istruzione interessa %1 righe invece di %2: la modifica è stata annullata.").arg(righe).arg(1);
    lavoro.ImpostaErrore(errore);
    return errore;
}

// Runs an UPDATE of the row of one structure (by its key, so it changes one row or none): the
// statement's text is the same for every structure, so the connection keeps it prepared.
QString aggiornaRiga(db::Database& lavoro, const db::Istruzione& upd) {
    int righe = 0;
    const QString e = db::EseguiComando(lavoro, upd, 0, &righe);
    return e.isEmpty() ? unaRiga(lavoro, righe) : e;
}

// The fields of StrOpache that the results alone write (scriviRisultati), by number.
enum CampoRisultato : unsigned {
    cTempEsterna = 1,
    cChkVTI,
    cMotivoVTI,
    cChkMassa,
    cUpotenza,
    cUccr,
    cUvti,
    cUpot_O,
    cUccr_O,
    cUvti_O,
    cYIE,
    cResSupEst_P,
    cResSupEst_C,
};
const char* const nomiCampi[] = {nullptr,  "TempEsterna", "ChkVTI", "MotivoVTI", "ChkMassa",    "Upotenza",   "Uccr",
                                 "Uvti",   "Upot_O",      "Uccr_O", "Uvti_O",    "YIE",         "ResSupEst_P", "ResSupEst_C"};
static_assert(std::size(nomiCampi) == cResSupEst_C + 1 && cResSupEst_C < 16, "four bits a field");

// The fields and values of an UPDATE of StrOpache by Codice; numbers go in as the statement
// builder gives them (whole numbers for the verdict codes, reals as they are, Null for none).
// The same fields always come in the same order for the same kind of structure, so the same
// statement comes again and again: the recalculation keeps it prepared under the fields'
// numbers in their order (four bits each), its text made once.
class AggiornamentoStruttura {
public:
    void campo(CampoRisultato nome, const NumeroScritto& valore) {
        Valore& v = nuovo(nome, db::vbSingle);
        if (!valore) return;
        v.genere = Valore::Reale;
        v.reale = *valore;
        if (!std::isfinite(*valore)) m_nonFinito = true;
    }
    void intero(CampoRisultato nome, int valore) {
        Valore& v = nuovo(nome, db::vbInteger);
        v.genere = Valore::Intero;
        v.intero = valore;
    }
    // A null text is Null.
    void testo(CampoRisultato nome, const QString& valore) {
        Valore& v = nuovo(nome, db::vbString);
        if (valore.isNull()) return;
        v.genere = Valore::Testo;
        v.testo = &valore;
    }
    // True when a value is not a finite number: the statement builder then gives its message.
    bool nonFinito() const { return m_nonFinito; }
    bool vuota() const { return m_campi == 0; }
    db::Istruzione istruzione(long codice) const {
        QVariantList valori;
        for (int i = 0; i < m_campi; ++i) valori.append(m_valori[i].comeValore());
        valori.append(static_cast<qlonglong>(codice));
        return db::Istruzione(testoSql(), valori);
    }
    // Through the statement kept for this set of fields.
    QString esegui(db::Database& lavoro, ScrittureStrutture& ripetute, long codice) const {
        db::ComandoPronto* pronto = ripetute.Comando(m_forma);
        db::ComandoPronto& c = pronto ? *pronto : ripetute.NuovoComando(m_forma, testoSql(), m_campi + 1);
        for (int i = 0; i < m_campi; ++i) {
            const Valore& v = m_valori[i];
            switch (v.genere) {
            case Valore::Nullo: c.LegaNullo(i + 1); break;
            case Valore::Reale: c.LegaReale(i + 1, v.reale); break;
            case Valore::Intero: c.LegaIntero(i + 1, v.intero); break;
            case Valore::Testo: c.LegaTesto(i + 1, *v.testo); break;
            }
        }
        c.LegaIntero(m_campi + 1, codice);
        int righe = 0;
        const QString e = c.Esegui(&righe);
        return e.isEmpty() ? unaRiga(lavoro, righe) : e;
    }
    // The same fields from the first-th on through the statement builder, which refuses a value
    // that is not a finite number with its message.
    QString eseguiConCostruttore(db::Database& lavoro, long codice, int primo) const {
        db::CostruttoreSql b;
        for (int i = primo; i < m_campi; ++i)
            b.CampoSql(QLatin1String(nomiCampi[m_nomi[i]]), m_valori[i].comeValore(), m_tipi[i], i == primo);
        db::Istruzione upd = b.SqlAggiornamento(lavoro, QStringLiteral("StrOpache"));
        upd.Aggiungi(QStringLiteral(" WHERE Codice=?"), {static_cast<qlonglong>(codice)});
        return db::EseguiComando(lavoro, upd, 1);
    }

private:
    // One field's value as it is bound: no value object for each number.
    struct Valore {
        enum Genere { Nullo, Reale, Intero, Testo } genere = Nullo;
        double reale = 0;
        qint64 intero = 0;
        const QString* testo = nullptr; // the caller's, alive while the statement runs
        QVariant comeValore() const {
            switch (genere) {
            case Reale: return reale;
            case Intero: return static_cast<qlonglong>(intero);
            case Testo: return *testo;
            case Nullo: break;
            }
            return {};
        }
    };

    Valore& nuovo(CampoRisultato nome, int tipo) {
        m_forma |= static_cast<std::uint64_t>(nome) << (4 * m_campi);
        m_nomi[m_campi] = nome;
        m_tipi[m_campi] = tipo;
        m_valori[m_campi] = Valore();
        return m_valori[m_campi++];
    }

    QString testoSql() const {
        QString sql = QStringLiteral("UPDATE StrOpache SET ");
        for (int i = 0; i < m_campi; ++i) {
            if (i > 0) sql += QLatin1Char(',');
            sql += QLatin1String(nomiCampi[m_nomi[i]]) + QStringLiteral("=?");
        }
        return sql + QStringLiteral(" WHERE Codice=?");
    }

    std::array<CampoRisultato, 16> m_nomi{};
    std::array<int, 16> m_tipi{};
    std::array<Valore, 16> m_valori{};
    std::uint64_t m_forma = 0; // the fields' numbers in their order
    int m_campi = 0;
    bool m_nonFinito = false;
};

bool conMotivoVti(const db::Database& lavoro) {
    return lavoro.Campo(QStringLiteral("StrOpache"), QStringLiteral("MotivoVTI")).has_value();
}

// The results alone (the recalculation); tempEsterna, when given, goes into TempEsterna in the
// same statement. conserva: the results not computed are left as stored (the fields left out
// are counted in conservati).
QString scriviRisultati(db::Database& lavoro, const DatiStrutturaVti& s, const ValoriRisultato& v,
                        const double* tempEsterna, bool conserva, bool verdettoNonCalcolato, int& conservati,
                        ScrittureStrutture* ripetute) {
    // The effective values of a wall toward the ground come from its basement floor, in the
    // ground pass of the recalculation.
    const bool suolo = muroSuolo(s);
    const bool tieniVerdetto = conserva && verdettoNonCalcolato;
    // A job still on its way through the release steps (their recalculation of release 10) has
    // no MotivoVTI yet: the step that adds it gives the reason.
    const bool motivo = ripetute ? ripetute->ConMotivoVti() : conMotivoVti(lavoro);
    AggiornamentoStruttura a;
    const auto campo = [&](CampoRisultato nome, const NumeroScritto& valore) {
        if (conserva && !valore) ++conservati;
        else a.campo(nome, valore);
    };
    if (tempEsterna) a.campo(cTempEsterna, *tempEsterna);
    if (tieniVerdetto) {
        ++conservati;
    } else {
        a.intero(cChkVTI, v.ChkVTI);
        if (motivo) a.testo(cMotivoVTI, v.MotivoVTI);
    }
    a.intero(cChkMassa, v.ChkMassa);
    if (!suolo) {
        campo(cUpotenza, v.Upotenza);
        campo(cUccr, v.Uccr);
        campo(cUvti, v.Uvti);
    }
    if (s.TrasmNota) {
        // The typed values stay as they are stored.
        campo(cUvti_O, v.Uvti_O);
    } else {
        campo(cUpot_O, v.Upot_O);
        campo(cUccr_O, v.Uccr_O);
        campo(cUvti_O, v.Uvti_O);
        campo(cYIE, v.YIE);
    }
    campo(cResSupEst_P, v.ResSupEst_P);
    campo(cResSupEst_C, v.ResSupEst_C);
    if (!a.nonFinito()) return ripetute ? a.esegui(lavoro, *ripetute, s.Codice) : aggiornaRiga(lavoro, a.istruzione(s.Codice));
    // A value that is not a finite number: the new outside temperature is stored on its own,
    // then the statement builder refuses the results with its message.
    if (tempEsterna) {
        AggiornamentoStruttura c;
        c.campo(cTempEsterna, *tempEsterna);
        const QString e = aggiornaRiga(lavoro, c.istruzione(s.Codice));
        if (!e.isEmpty()) return e;
    }
    return a.eseguiConCostruttore(lavoro, s.Codice, tempEsterna ? 1 : 0);
}

// The values of the calculation's inputs that decide which results are stored: a missing
// typed number is not finite, and is stored as Null.
DatiStrutturaVti datiScrittura(const RigaStruttura& r) {
    const double nd = std::numeric_limits<double>::quiet_NaN();
    DatiStrutturaVti s;
    s.Codice = r.Codice;
    s.TipoStr = r.TipoStr;
    s.NumStr = r.NumStr;
    s.TipoTrasm = r.TipoTrasm;
    s.VerificaVti = r.VerificaVti;
    s.VerificaMassa = r.VerificaMassa;
    s.TrasmNota = r.TrasmNota;
    s.Upot_O = r.Upot_O.value_or(nd);
    s.Uccr_O = r.Uccr_O.value_or(nd);
    s.Spessore = r.Spessore.value_or(nd);
    s.MassaAreica = r.MassaAreica;
    s.YIE = r.YIE;
    return s;
}

// A result that is not a finite number (a typed value missing) is stored as Null.
QVariant finitoONullo(const NumeroScritto& v) { return v && std::isfinite(*v) ? QVariant(*v) : QVariant(); }

// The whole row (the structure editor).
EsitoScritturaStruttura scriviRiga(db::Database& lavoro, const RigaStruttura& r, const ValoriRisultato& v, bool nuova) {
    const auto n = [](const std::optional<double>& x) { return db::ValoreCampo(x); };
    const auto ris = [](const NumeroScritto& x) { return finitoONullo(x); };
    db::CostruttoreSql b;
    b.CampoSql(QStringLiteral("TipoStr"), r.TipoStr, db::vbString, true);
    b.CampoSql(QStringLiteral("NumStr"), r.NumStr, db::vbInteger);
    b.CampoSql(QStringLiteral("Descr"), r.Descr, db::vbString);
    b.CampoSql(QStringLiteral("TipoTrasm"), r.TipoTrasm, db::vbString);
    b.CampoSql(QStringLiteral("Spessore"), ris(v.Spessore), db::vbSingle);
    b.CampoSql(QStringLiteral("MassaAreica"), ris(v.MassaAreica), db::vbSingle);
    b.CampoSql(QStringLiteral("MassaNoInt"), ris(v.MassaNoInt), db::vbSingle);
    b.CampoSql(QStringLiteral("Upotenza"), ris(v.Upotenza), db::vbSingle);
    b.CampoSql(QStringLiteral("Uccr"), ris(v.Uccr), db::vbSingle);
    b.CampoSql(QStringLiteral("Uvti"), ris(v.Uvti), db::vbSingle);
    b.CampoSql(QStringLiteral("Upot_O"), ris(v.Upot_O), db::vbSingle);
    b.CampoSql(QStringLiteral("Uccr_O"), ris(v.Uccr_O), db::vbSingle);
    b.CampoSql(QStringLiteral("Uvti_O"), ris(v.Uvti_O), db::vbSingle);
    b.CampoSql(QStringLiteral("SuperficieDefault"), n(r.SuperficieDefault), db::vbSingle);
    b.CampoSql(QStringLiteral("Inclinazione"), n(r.Inclinazione), db::vbSingle);
    b.CampoSql(QStringLiteral("TempAttiguo"), n(r.TempAttiguo), db::vbSingle);
    b.CampoSql(QStringLiteral("ResSupInterna"), n(r.ResSupInterna), db::vbSingle);
    b.CampoSql(QStringLiteral("ResSupEsterna"), n(r.ResSupEsterna), db::vbSingle);
    b.CampoSql(QStringLiteral("TempInterna"), n(r.TempInterna), db::vbSingle);
    b.CampoSql(QStringLiteral("TempEsterna"), n(r.TempEsterna), db::vbSingle);
    b.CampoSql(QStringLiteral("TempOutEnEst"), n(r.TempOutEnEst), db::vbSingle);
    b.CampoSql(QStringLiteral("UmiditaRelAmm"), n(r.UmiditaRelAmm), db::vbSingle);
    b.CampoSql(QStringLiteral("TempEstVTI"), n(r.TempEstVTI), db::vbSingle);
    b.CampoSql(QStringLiteral("UmiditaRelVTI"), n(r.UmiditaRelVTI), db::vbSingle);
    b.CampoSql(QStringLiteral("ClasseConcVap"), n(r.ClasseConcVap), db::vbSingle);
    b.CampoSql(QStringLiteral("UmiditaCost"), n(r.UmiditaCost), db::vbSingle);
    b.CampoSql(QStringLiteral("PortataVap"), n(r.PortataVap), db::vbSingle);
    b.CampoSql(QStringLiteral("VolumeVap"), n(r.VolumeVap), db::vbSingle);
    b.CampoSql(QStringLiteral("RicambioCost"), n(r.RicambioCost), db::vbSingle);
    b.CampoSql(QStringLiteral("RicambioVar"), n(r.RicambioVar), db::vbSingle);
    b.CampoSql(QStringLiteral("QammRifer"), r.QammRifer, db::vbString);
    b.CampoSql(QStringLiteral("dbcColor"), coloreStruttura(r.NumStr), db::vbInteger);
    b.CampoSql(QStringLiteral("Colore"), r.Colore, db::vbInteger);
    b.CampoSql(QStringLiteral("ContributoInvEst"), r.ContributoInvEst, db::vbInteger);
    b.CampoSql(QStringLiteral("TrasmNota"), r.TrasmNota ? 1 : 0, db::vbInteger);
    b.CampoSql(QStringLiteral("Sottrarre"), r.Sottrarre ? 1 : 0, db::vbInteger);
    b.CampoSql(QStringLiteral("TempAttiguoCost"), r.TempAttiguoCost ? 1 : 0, db::vbInteger);
    b.CampoSql(QStringLiteral("PortaOpaca"), r.PortaOpaca ? 1 : 0, db::vbInteger);
    b.CampoSql(QStringLiteral("ChkVTI"), v.ChkVTI, db::vbInteger);
    if (conMotivoVti(lavoro))
        b.CampoSql(QStringLiteral("MotivoVTI"), v.MotivoVTI.isNull() ? QVariant() : QVariant(v.MotivoVTI), db::vbString);
    b.CampoSql(QStringLiteral("ChkMassa"), v.ChkMassa, db::vbInteger);
    b.CampoSql(QStringLiteral("ChkEsiste"), r.ChkEsiste ? 1 : 0, db::vbInteger);
    b.CampoSql(QStringLiteral("QammUtente"), n(r.QammUtente), db::vbSingle);
    b.CampoSql(QStringLiteral("TipoTeURest"), r.TipoTeURest, db::vbInteger);
    b.CampoSql(QStringLiteral("AumentoUmid"), r.AumentoUmid ? QVariant(*r.AumentoUmid) : QVariant(), db::vbInteger);
    b.CampoSql(QStringLiteral("ResSupEst_P"), ris(v.ResSupEst_P), db::vbSingle);
    b.CampoSql(QStringLiteral("ResSupEst_C"), ris(v.ResSupEst_C), db::vbSingle);
    b.CampoSql(QStringLiteral("YIE"), ris(v.YIE), db::vbSingle);
    b.CampoSql(QStringLiteral("TipoGround"), r.TipoGround, db::vbInteger);
    b.CampoSql(QStringLiteral("Posizione_Iso"), r.Posizione_Iso, db::vbInteger);
    b.CampoSql(QStringLiteral("Area"), n(r.Area), db::vbSingle);
    b.CampoSql(QStringLiteral("Perimetro"), n(r.Perimetro), db::vbSingle);
    b.CampoSql(QStringLiteral("Spess_Perim"), n(r.Spess_Perim), db::vbSingle);
    b.CampoSql(QStringLiteral("Condut_Terreno"), n(r.Condut_Terreno), db::vbSingle);
    b.CampoSql(QStringLiteral("Largh_Iso"), n(r.Largh_Iso), db::vbSingle);
    b.CampoSql(QStringLiteral("Spessore_Iso"), n(r.Spessore_Iso), db::vbSingle);
    b.CampoSql(QStringLiteral("Condut_Iso"), n(r.Condut_Iso), db::vbSingle);
    b.CampoSql(QStringLiteral("Altezza"), n(r.Altezza), db::vbSingle);
    b.CampoSql(QStringLiteral("Trasmittanza"), n(r.Trasmittanza), db::vbSingle);
    b.CampoSql(QStringLiteral("Area_Aperture"), n(r.Area_Aperture), db::vbSingle);
    b.CampoSql(QStringLiteral("Protezione_Vento"), n(r.Protezione_Vento), db::vbSingle);
    b.CampoSql(QStringLiteral("Profondita"), n(r.Profondita), db::vbSingle);
    b.CampoSql(QStringLiteral("CodiceM"), static_cast<qlonglong>(r.CodiceM), db::vbLong);

    db::Istruzione sql;
    if (nuova) {
        sql = b.SqlInserimento(lavoro, QStringLiteral("StrOpache"));
    } else {
        sql = b.SqlAggiornamento(lavoro, QStringLiteral("StrOpache"));
        sql.Aggiungi(QStringLiteral(" WHERE Codice=?"), {static_cast<qlonglong>(r.Codice)});
    }
    EsitoScritturaStruttura esito;
    esito.Errore = db::EseguiComando(lavoro, sql, 1);
    if (!esito.Errore.isEmpty()) {
        esito.Istruzione = db::TestoIstruzione(sql);
        return esito;
    }
    esito.Codice = nuova ? static_cast<long>(db::LeggiNumero(lavoro, QStringLiteral("SELECT MAX(Codice) FROM StrOpache")))
                         : r.Codice;
    return esito;
}

} // namespace

ScrittureStrutture::ScrittureStrutture(db::Database& lavoro) : m_lavoro(lavoro) {}

ScrittureStrutture::~ScrittureStrutture() = default;

bool ScrittureStrutture::ConMotivoVti() {
    if (!m_motivo) m_motivo = conMotivoVti(m_lavoro);
    return *m_motivo;
}

db::ComandoPronto* ScrittureStrutture::Comando(std::uint64_t forma) const {
    for (const auto& [f, c] : m_comandi)
        if (f == forma) return c.get();
    return nullptr;
}

db::ComandoPronto& ScrittureStrutture::NuovoComando(std::uint64_t forma, const QString& sql, int segnaposto) {
    m_comandi.emplace_back(forma, std::make_unique<db::ComandoPronto>(m_lavoro, sql, segnaposto));
    return *m_comandi.back().second;
}

EsitoScritturaStruttura ScriviStruttura(db::Database& lavoro, const DatiStrutturaVti& struttura,
                                        const RisultatoStrutturaVti* risultato, const ScritturaStruttura& modo) {
    const ValoriRisultato v = valoriRisultato(struttura, risultato);
    EsitoScritturaStruttura esito;
    esito.Codice = struttura.Codice;
    // A verdict asked that the climate or a missing value kept from being computed.
    const bool verdettoNonCalcolato = struttura.VerificaVti && risultato && !risultato->Calcolata &&
                                      (risultato->SenzaClima || risultato->DatiNonValidi);
    int conservati = 0;
    esito.Errore = scriviRisultati(lavoro, struttura, v, modo.TempEsterna, modo.ConservaNonCalcolati,
                                   verdettoNonCalcolato, conservati, modo.Ripetute);
    esito.Conservati = esito.Errore.isEmpty() && conservati > 0;
    return esito;
}

EsitoScritturaStruttura SalvaRigaStruttura(db::Database& lavoro, const RigaStruttura& riga,
                                           const RisultatoStrutturaVti* risultato, bool nuova) {
    EsitoScritturaStruttura esito;
    db::Transazione t(lavoro);
    if (!t.Attiva()) {
        esito.Errore = t.Errore();
        return esito;
    }
    esito = scriviRiga(lavoro, riga, valoriRisultato(datiScrittura(riga), risultato), nuova);
    if (!esito.Errore.isEmpty()) return esito;
    esito.Errore = t.Conferma();
    if (!esito.Errore.isEmpty()) esito.Codice = 0;
    return esito;
}

QString ScriviUMuroSuolo(db::Database& lavoro, long codice, const EsitoGround& u, QString* istruzione, bool conserva,
                         bool* conservati, ScrittureStrutture* ripetute) {
    if (ripetute) {
        // Through the statement kept for these fields: the values are numbers or Null.
        if (conservati) *conservati = false;
        if (istruzione) istruzione->clear();
        AggiornamentoStruttura a;
        const auto campo = [&](CampoRisultato nome, std::size_t insieme) {
            const NumeroScritto v = u.Valido ? nulloSeNonFinito(u.U[insieme]) : std::nullopt;
            if (conserva && !v) {
                if (conservati) *conservati = true;
                return;
            }
            a.campo(nome, v);
        };
        campo(cUpotenza, 1);
        campo(cUccr, 2);
        campo(cUvti, 0);
        return a.vuota() ? QString() : a.esegui(lavoro, *ripetute, codice);
    }
    db::CostruttoreSql b;
    bool primo = true;
    if (conservati) *conservati = false;
    // A set not computed (NaN: the energy set without the climate) is Null.
    const auto campo = [&](const char* nome, std::size_t insieme) {
        const QVariant v = u.Valido ? finitoONullo(u.U[insieme]) : QVariant();
        if (conserva && !v.isValid()) {
            if (conservati) *conservati = true;
            return;
        }
        b.CampoSql(QLatin1String(nome), v, db::vbSingle, primo);
        primo = false;
    };
    campo("Upotenza", 1);
    campo("Uccr", 2);
    campo("Uvti", 0);
    if (primo) {
        if (istruzione) istruzione->clear();
        return {};
    }
    db::Istruzione upd = b.SqlAggiornamento(lavoro, QStringLiteral("StrOpache"));
    upd.Aggiungi(QStringLiteral(" WHERE Codice=?"), {static_cast<qlonglong>(codice)});
    const QString errore = db::EseguiComando(lavoro, upd, 1);
    if (istruzione) *istruzione = errore.isEmpty() ? QString() : db::TestoIstruzione(upd);
    return errore;
}

} // namespace bv
