// The general data of the reports: job, client, site, building, dates, professionals, zone
// headings, the report's own check boxes and texts, the notes.

#include "report/relazione/Risolutore.h"
#include "report/relazione/RisolutoreRT.h"
#include "risultati/EnergiaZona.h"

#include "platform/core/ErroreRun.h"
#include "platform/db/Campo.h"
#include "platform/db/Dati.h"
#include "platform/files/File.h"
#include "report/relazione/AttestatoPiemonte.h"
#include "report/relazione/DatiPagineGenerali.h"
#include "report/relazione/FunzioniValore.h"
#include "report/rtf/FormatoClassico.h"
#include "site/clima/DatiClimaSito.h"
#include "site/clima/modUni10349.h"
#include "verify/IndiciPrestazione.h"

#include <QDate>

namespace bv::rt {

namespace {

// A date: "n.d." when there is none (Null, empty, or the 0 a page stores for an empty
// date field).
QString TestoDataRelazione(const QVariant& v) {
    if (Nullo(v) || v.toString().isEmpty()) return NonDisponibile();
    bool numero = false;
    const double n = v.toString().toDouble(&numero);
    if (numero && n == 0) return NonDisponibile();
    QDate d = v.toDate();
    if (!d.isValid()) d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : rtf::ValoreComeTesto(v);
}

// A date of the job's general data, by the field part of the name (only the "NL_" ones).
QString DataLavoro(Risolutore& x) {
    const QString campo = x.Campo.startsWith(QLatin1String("NL_")) ? x.Campo : QString();
    return TestoDataRelazione(x.S.JobData(campo));
}

// The professional of a role, as "title surname name".
QString DenominazioneProfessionista(Risolutore& x, const char* ruolo) {
    return db::NonNullo(db::LeggiValore(x.Job(),
                                        db::Istruzione(QStringLiteral(
                                                           "SELECT TRIM(IFNULL(Titolo || ' ','') || IFNULL(Cognome,'') || ' ' || IFNULL(Nome,'')) "
                                                           "FROM RT_Profess WHERE TipoProf=? LIMIT 1"),
                                                       {QString::fromLatin1(ruolo)})),
                        false)
        .toString();
}

} // namespace

void RegoleGenerali(TabellaRegole& t) {
    // General data and site.
    t.Aggiungi({"DataStampa"}, [](Risolutore& x) { return Risolutore::Testo(x.St.RsGenerale, QStringLiteral("I_Data")); });
    // The job's name, as its window and its exported files carry it: the file name without
    // folder and extension ("Lavoro 1" for a job never saved).
    t.Aggiungi({"NomeLavoro"}, [](Risolutore& x) {
        QString cartella, nome, estensione;
        files::DividiPercorso(x.D.NomeLavoro, cartella, nome, estensione);
        return nome;
    });
    // The national documents name their decree (RisolutoreNazionale.cpp).
    t.Aggiungi({"DP.Norma"}, [](Risolutore&) { return QString(); });
    t.Aggiungi({"DP.COMMITTENTE"}, [](Risolutore& x) { return x.D.COMMITTENTE; });
    t.Aggiungi({"DP.IND_COMMITT"}, [](Risolutore& x) { return x.D.IND_COMMITT; });
    t.Aggiungi({"DP.EDIFICIO"}, [](Risolutore& x) { return x.D.EDIFICIO_DESCR; });
    t.Aggiungi({"DP.INDIRIZZO"}, [](Risolutore& x) { return x.D.INDIRIZZO; });
    t.Aggiungi({"DP.Studio"}, [](Risolutore& x) { return x.D.Studio; });
    t.Aggiungi({"DP.Recapito"}, [](Risolutore& x) { return x.D.IndStudio; });
    t.Aggiungi({"DP.Metodologia_Uni"}, [](Risolutore& x) { return x.D.Metodologia_Uni; });
    t.Aggiungi({"CM.Comune"}, [](Risolutore& x) { return x.D.COMUNE; });
    t.Aggiungi({"CM.Provincia"}, [](Risolutore& x) { return x.D.PROVINCIA; });
    t.Aggiungi({"CM.GRADI_GIORNO"},
               [](Risolutore& x) { return x.D.GRADI_GIORNO > 0 ? QString::number(x.D.GRADI_GIORNO) : NonDisponibile(); });
    t.Aggiungi({"CM.ZONA_CLIMATICA"},
               [](Risolutore& x) { return x.D.ZONA_CLIMATICA.trimmed().isEmpty() ? NonDisponibile() : x.D.ZONA_CLIMATICA; });
    // Numbers of the site: "n.d." while the job holds none, never 0 (a name that is no field
    // of the general data prints nothing).
    t.Aggiungi({"CM.TEMP_OUT_BA", "CM.ESCURS_TERM_GIORN", "CM.UMIDITA_REL", "CM.TEMP_INT_EST"}, [](Risolutore& x) {
        const QVariant v = x.S.JobData(x.Campo);
        if (!v.isValid()) return QString();
        return x.S.JobNumero(x.Campo) ? rtf::ValoreComeTesto(v) : NonDisponibile();
    });
    t.Aggiungi({"ED.NL_NumCertificatore", "ED.NL_Costruttore", "ED.NL_Organismo"},
               [](Risolutore& x) { return rtf::ValoreComeTesto(db::NonNullo(x.S.JobData(x.Campo), false)); });
    // The place of issue: "n.d." while the job holds none (the Lombardia type kept in the
    // same field is no place).
    t.Aggiungi({"ED.NL_LuogoCert"}, [](Risolutore& x) {
        const QString luogo = LuogoCertificatoPiem(db::NonNullo(x.S.JobData(x.Campo), false).toString()).trimmed();
        return luogo.isEmpty() ? NonDisponibile() : luogo;
    });
    t.Aggiungi({"CL.IRRAD_ORIZ"}, [](Risolutore& x) {
        // Missing while the horizontal irradiation lacks a month.
        const auto h = MesiCompleti(MesiClimaLavoro(x.Job(), QStringLiteral("H_000")));
        return h ? Fmt(static_cast<float>(IrradMaxOrizzMese(*h)), "0.0") : NonDisponibile();
    });
    // Where the monthly climate comes from: a weather file by its name, or the standard.
    t.Aggiungi({"CL.FONTE_CLIMA"}, [](Risolutore& x) { return FonteDatiClimatici(x.Job()); });
    // The adopted temperature as the job holds it (a new job's adopted 0 without a design
    // temperature is no temperature).
    t.Aggiungi({"CP.TEMP_OUT_ADOTTATA"},
               [](Risolutore& x) { return x.D.TEMP_OUT_ADOTTATA ? PianoSingle(*x.D.TEMP_OUT_ADOTTATA) : NonDisponibile(); });
    // Building.
    t.Aggiungi({"ED.CATEG_DPR412"}, [](Risolutore& x) { return x.D.CATEG_DPR412; });
    t.Aggiungi({"ED.TEMP_INT"}, [](Risolutore& x) { return x.D.TEMP_INT ? PianoSingle(*x.D.TEMP_INT) : NonDisponibile(); });
    // The building's totals are computed by the calculation program: not above 0, not computed.
    t.Aggiungi({"ED.VOLUME_LORDO"},
               [](Risolutore& x) { return x.D.VOLUME_LORDO > 0 ? FormattaFigura(Figura::Volume, x.D.VOLUME_LORDO) : NonDisponibile(); });
    t.Aggiungi({"ED.SUPERF_EST_LORDA"},
               [](Risolutore& x) { return x.D.SUPERF_EST_LORDA > 0 ? FormattaFigura(Figura::Superficie, x.D.SUPERF_EST_LORDA) : NonDisponibile(); });
    t.Aggiungi({"ED.SUPERF_PIANTA_NETTA"},
               [](Risolutore& x) { return x.D.SUPERF_PIANTA_NETTA > 0 ? FormattaFigura(Figura::Superficie, x.D.SUPERF_PIANTA_NETTA) : NonDisponibile(); });
    t.Aggiungi({"ED.SV"}, [](Risolutore& x) {
        return x.D.VOLUME_LORDO > 0 && x.D.SUPERF_EST_LORDA > 0 ? Fmt(x.D.SUPERF_EST_LORDA / x.D.VOLUME_LORDO, "0.00")
                                                                : NonDisponibile();
    });
    // The regional kind of intervention (the national one: RisolutoreNazionale.cpp).
    t.Aggiungi({"ED.TipoDL192"}, [](Risolutore& x) {
        if (x.Tipo() >= 1 && x.Tipo() <= 7) return x.D.TipoDL192Reg();
        return QString();
    });
    // Dates.
    t.Aggiungi({"RE.NL_RT_DataAbil"},
               [](Risolutore& x) { return TestoDataRelazione(x.St.RsZona.Valore(QStringLiteral("NL_RT_DataAbil"))); });
    // The achievable performance is only plausible above 0 (0 is the field left empty).
    t.Aggiungi({"ZN.NL_PrestRagg"},
               [](Risolutore& x) { return Nd(Positivo(x.St.RsZona.Valore(QStringLiteral("NL_PrestRagg"))), Figura::Indice); });
    t.Aggiungi({"ED.NL_DataQual", "ED.NL_DataCert", "ED.NL_DataCert_Exp"}, DataLavoro);
    t.Aggiungi({"DataEmissQual"}, [](Risolutore& x) {
        x.Campo = QStringLiteral("NL_DataQual");
        return DataLavoro(x);
    });
    t.Aggiungi({"DataEmissCert"}, [](Risolutore& x) {
        x.Campo = QStringLiteral("NL_DataCert");
        return DataLavoro(x);
    });
    // Professionals.
    t.Aggiungi({"PR.Titolo"}, [](Risolutore& x) {
        const QString& tab = x.St.TabellaCorrente;
        if (tab == QLatin1String("RT_DirImp")) return QStringLiteral("Direttori lavori degli impianti termici");
        if (tab == QLatin1String("RT_DirIso")) return QStringLiteral("Direttori lavori dell'isolamento termico");
        if (tab == QLatin1String("RT_PrgImp")) return QStringLiteral("Progettisti degli impianti termici");
        if (tab == QLatin1String("RT_PrgIso")) return QStringLiteral("Progettisti dell'isolamento termico");
        if (tab == QLatin1String("RT_Profess WHERE TipoProf='NL_CERT'")) return QStringLiteral("Certificatore");
        return QString();
    });
    t.Aggiungi({"PR.PDenom"}, [](Risolutore& x) { return DenominazioneProfessionista(x, "RT_PrgIso"); });
    t.Aggiungi({"PR.DDenom"}, [](Risolutore& x) { return DenominazioneProfessionista(x, "RT_DirIso"); });
    t.Aggiungi({"PR.RTitolo", "PR.RCognome", "PR.RNome", "PR.RLuogoN", "PR.RDataN", "PR.RCitta", "PR.RCF"},
               [](Risolutore& x) { return Risolutore::Testo(x.St.RsTabella, x.Campo.mid(1)); });
    // Pumps and fans.
    t.Aggiungi({"PO.Marca_Modello_Velocit\\'e0"},
               [](Risolutore& x) { return Risolutore::Testo(x.St.RsTabella, QStringLiteral("Marca_Modello_Velocit\u00e0")); });
    t.Aggiungi({"PO.Titolo"}, [](Risolutore& x) { return x.St.GruppoCorrente; });
    t.Aggiungi({"PO.UnitaMis"}, [](Risolutore& x) {
        if (x.St.GruppoCorrente == QLatin1String("Pompe")) return QStringLiteral("kg");
        if (x.St.GruppoCorrente == QLatin1String("Ventilatori")) return QStringLiteral("m\u00b3");
        return QString();
    });
    // Zone descriptions.
    // A heading without a description prints nothing (no empty parentheses, no bare colon).
    t.Aggiungi({"ZN.Descrizione"}, [](Risolutore& x) {
        const QString descrizione = x.Zona0() ? x.D.EDIFICIO_DESCR : x.ZT("Descrizione");
        if (descrizione.trimmed().isEmpty()) return QString();
        return x.Zona0() ? QStringLiteral("DELL'EDIFICIO (") + descrizione + QLatin1Char(')')
                         : QStringLiteral("DELLA ZONA : ") + descrizione;
    });
    // The zone a certificate's cover names under the building: nothing for the building itself.
    t.Aggiungi({"ZN.Zona"}, [](Risolutore& x) {
        const QString descrizione = x.ZT("Descrizione");
        if (x.Zona0() || descrizione.trimmed().isEmpty()) return QString();
        return QStringLiteral("Zona: ") + descrizione;
    });
    t.Aggiungi({"ZN.SV"}, [](Risolutore& x) {
        const auto sv = RapportoSVNoto(x.St.RsZona, x.D);
        return sv ? Fmt(*sv, "0.00") : NonDisponibile();
    });
    t.Aggiungi({"ZN.SUP_EST_LORDA_PR"},
               [](Risolutore& x) { return Nd(x.ZonaOEdificio("SUP_EST_LORDA_PR", x.D.SUPERF_EST_LORDA), Figura::Superficie); });
    t.Aggiungi({"ZN.VOLUME_LORDO"}, [](Risolutore& x) { return Nd(x.ZonaOEdificio("VOLUME_LORDO", x.D.VOLUME_LORDO), Figura::Volume); });
    t.Aggiungi({"ZN.TipoDL192"}, [](Risolutore& x) { return x.D.TipoDL192Reg(); });
    t.Aggiungi({"ZN.CATEG_DPR412"}, [](Risolutore& x) {
        if (x.Zona0()) return x.D.CATEG_DPR412;
        const QVariant v = x.St.RsZona.Valore(QStringLiteral("CATEG_DPR412"));
        if (Nullo(v)) throw ErroreRun(94, QStringLiteral("Uso non valido di Null: CATEG_DPR412"));
        return v.toString();
    });
    t.Aggiungi({"ZN.SUPERF_EST_LORDA"}, [](Risolutore& x) {
        if (x.Zona0()) return x.D.SUPERF_EST_LORDA > 0 ? FormattaFigura(Figura::Superficie, x.D.SUPERF_EST_LORDA) : NonDisponibile();
        return Nd(Positivo(x.St.RsZona.Valore(QStringLiteral("SUP_EST_LORDA_PR"))), Figura::Superficie);
    });
    t.Aggiungi({"ZN.SUPERF_PIANTA_NETTA"}, [](Risolutore& x) {
        if (x.Zona0()) return x.D.SUPERF_PIANTA_NETTA > 0 ? FormattaFigura(Figura::Superficie, x.D.SUPERF_PIANTA_NETTA) : NonDisponibile();
        return Nd(Positivo(x.St.RsZona.Valore(QStringLiteral("SUPERF_PIANTA_NETTA"))), Figura::Superficie);
    });
    t.Aggiungi({"ZN.Descr"}, [](Risolutore& x) { return x.Zona0() ? x.D.EDIFICIO_DESCR : x.ZT("Descrizione"); });
    t.Aggiungi({"DP.LBL_ZONA"}, [](Risolutore& x) { return x.Zona0() ? QString() : QStringLiteral("ZONA "); });
    t.Aggiungi({"DP.ZONA"}, [](Risolutore& x) { return x.IdZona() > 0 ? x.ZT("Descrizione") : QString(); });
    t.Aggiungi({"ZN.Nota"}, [](Risolutore& x) { return x.St.GruppoCorrente; });
    t.Aggiungi({"NL_NotaEd"},
               [](Risolutore& x) { return x.IdZona() > 0 ? QStringLiteral("(dati riferiti all'intero edificio)") : QString(); });
    // Data-sheet lines.
    t.Aggiungi({"LN.Scheda", "LN.Titolo"}, [](Risolutore& x) { return x.St.RigaScheda[0]; });
    t.Aggiungi({"LN.Valore"}, [](Risolutore& x) { return x.St.RigaScheda[1]; });
    t.Aggiungi({"LN.UM"}, [](Risolutore& x) { return x.St.RigaScheda[2]; });
    // RT_Generale check boxes and texts.
    // The public-building box: the flag the limits of the report used (page 1 shows the same).
    t.Aggiungi({"A8_Edificio_pubblico"}, [](Risolutore& x) {
        const bool spuntato = db::SiNoCampo(x.St.RsGenerale.Valore(QStringLiteral("A8_Edificio_pubblico")));
        return CheckX(QVariant(EdificioPubblicoRelazione(x.D, spuntato)), x.Suffisso);
    });
    t.Aggiungi({"B1_Piante_num", "B2_Prospetti_num", "B3_Elaborati_graf_num"}, [](Risolutore& x) {
        const QString testo = Risolutore::Testo(x.St.RsGenerale, x.Nome);
        if (x.Suffisso < 0) return testo;
        return CheckX(!testo.isEmpty(), x.Suffisso);
    });
    t.Aggiungi({"E4-1_Tipo_conduzione"}, [](Risolutore& x) {
        const QVariant v0 = x.St.RsGenerale.Valore(QStringLiteral("E4-1_Tipo_conduzione"));
        const QString v = Nullo(v0) ? QString() : v0.toString();
        switch (x.Suffisso) {
        case 0: return v == QLatin1String("I") ? QStringLiteral("X") : QStringLiteral(" ");
        case 1: return v == QLatin1String("C") ? QStringLiteral("X") : QStringLiteral(" ");
        case 2: return v == QLatin1String("C") || v == QLatin1String("I") ? QString() : v;
        default: return v;
        }
    });
    for (int i = 1; i <= 10; ++i) {
        const QString n = QStringLiteral("I_Allegato%1").arg(i);
        t.Aggiungi(n, [n](Risolutore& x) { return CheckX(x.St.RsGenerale.Valore(n), 1); });
    }
    t.Aggiungi({"E1-1_Tipologia_impianto"},
               [](Risolutore& x) { return Risolutore::Testo(x.St.RsGenerale, QStringLiteral("E1-1_Tipologia_impianto")); });
    t.Aggiungi({"RE.E1-1_Tipologia_impianto"}, [](Risolutore& x) {
        return db::NonNullo(db::LeggiValore(x.Job(), QStringLiteral("SELECT \"E1-1_Tipologia_impianto\" FROM RT_GENERALE")),
                            false)
            .toString();
    });
    // Certificate texts of the zone row.
    t.Aggiungi({"RE.NL_RT_Descr", "RE.NL_QL_FontiRinn", "RE.NL_QL_Telerisc", "RE.NL_RT_BACS", "RE.NL_RT_Catasto",
                "RE.NL_RT_MiglPrest", "RE.NL_CR_Codice", "RE.NL_CR_TipoEd", "RE.NL_CR_Altro", "RE.NL_CR_Origine", "RE.DatiAnnoC",
                "RE.NL_AnnoRistr", "ZN.NL_CR_Codice", "RE.NL_RT_Motivo", "RE.NL_RT_Obblighi", "RE.DatiPiano", "RE.NL_RT_TotPiani"},
               [](Risolutore& x) { return rtf::ValoreComeTesto(db::NonNullo(x.St.RsZona.Valore(x.Campo), false)); });
    // The zone's thousandths as every figure takes them, and which they are (typed or the
    // calculation's share).
    t.Aggiungi({"RE.DatiMill"}, [](Risolutore& x) {
        const MillesimiRiscaldamento m = x.Calcolato().Millesimi(x.IdZona());
        if (!m.valore) return NonDisponibile() + QStringLiteral(" (calcolo non eseguito)");
        const QString nota = m.Nota();
        return Fmt(*m.valore, "0.00") + (nota.isEmpty() ? QString() : QStringLiteral(" (") + nota + QLatin1Char(')'));
    });
    // Notes: printed once, at the first note placeholder after the rows that need them.
    t.Aggiungi({"Fa_NotaA"}, [](Risolutore& x) {
        QString testo;
        if (x.St.NotaOndaT)
            testo = QStringLiteral("(*) La struttura risulta in una classe prestazionale per il benessere estivo inferiore "
                                   "alla III, avendo uno sfasamento dell'onda termica superiore ad 8 ore ed un fattore di "
                                   "attenuazione inferiore a 0,40.");
        else if (x.St.NotaNR) testo = TestoNotaNR(x.Tipo());
        x.St.NotaNR = false;
        x.St.NotaOndaT = false;
        return testo;
    });
    t.Aggiungi({"Fa_NotaApm"}, [](Risolutore& x) {
        const QString testo =
            x.St.NotaNR
                ? TestoNotaNR(x.Tipo())
                : QStringLiteral(
                      "Ai sensi della Deliberazione della Giunta Regionale  n. 45-11967 del 4 agosto 2009, la verifica "
                      "dell\u2019indice di copertura del fabbisogno di energia per la produzione di acqua calda sanitaria "
                      "viene richiesta anche per gli interventi di ristrutturazione dell'impianto termico o di nuova "
                      "installazione di impianto termico in edifici esistenti; ai sensi del medesimo regolamento "
                      "l\u2019obbligo di installazione dei sistemi solari termici viene esteso anche agli edifici con "
                      "destinazione d\u2019uso E3 ed E5.");
        x.St.NotaNR = false;
        return testo;
    });
    t.Aggiungi({"Fa_NotaB"}, [](Risolutore& x) {
        const QString testo = x.St.NotaNRB ? TestoNotaNR(x.Tipo()) : QString();
        x.St.NotaNRB = false;
        return testo;
    });
    t.Aggiungi({"Fa_NotaC"}, [](Risolutore& x) {
        const QString testo = x.St.NotaNRC ? TestoNotaNR(x.Tipo()) : QString();
        x.St.NotaNRC = false;
        return testo;
    });
}

} // namespace bv::rt
