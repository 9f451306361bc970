/*
 * Writes the Emilia-Romagna technical report and the two certificates, qualification and
 * certification, as RTF built from the templates of the folder that matches the rule (NormaL 2 or
 * 6). Each Rtf… entry point gives ConsegnaRelazione the templates it requires and a writer. Each
 * writer resets the session's report state, starts the report, then loads every zone row through
 * CaricaZonaEmRom before adding that zone's templates. Loading fills the shared session state
 * (Stato, Verifica, StatoEmRom, Energia) that the templates' placeholders read, so a template must
 * come after its zone's load. The two certificates share ScriviAttestatoEmRom and differ only in
 * the per-zone block they pass to it.
 */
#include "report/relazione/RelazioneEmilia.h"
#include "report/relazione/SchedaEmilia.h"
#include "platform/db/Campo.h"
#include "report/relazione/AvvioRelazione.h"

#include "metodo/CategorieEdificio.h"
#include "metodo/CodiceImpianto.h"
#include "platform/db/Dati.h"
#include "platform/db/Transazione.h"
#include "platform/ui/Ui.h"
#include "report/motore/MotoreReport.h"
#include "report/relazione/ScalaClassiImmagine.h"
#include "report/relazione/SessioneRelazione.h"
#include "report/relazione/TabelleInvolucro.h"
#include "shell/clsBvMain.h"
#include "verify/ClassiZona.h"
#include "verify/CodiciVerifica.h"
#include "verify/RegoleEmilia.h"
#include "verify/ValoriVerifica.h"

#include <QDir>
#include <QLocale>

#include <cmath>

namespace bv {

namespace {

// The classes of the scale, best first, as the pictures draw them.
const QStringList& ClassiScalaEmRom() {
    // The position in this list is the class index drawn by the scale picture, with 0 the best
    // class.
    static const QStringList classi{QStringLiteral("A+"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                    QStringLiteral("D"),  QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G")};
    return classi;
}

long IdDellaRiga(const RecordDati& r) {
    // ID_ZONA goes through a double and is truncated to long.
    return static_cast<long>(db::NonNullo(r.Valore(QStringLiteral("ID_ZONA")), true).toDouble());
}

QString ColonneZonaEmRom() {
    // The trailing space lets callers append a WHERE clause. The LEFT JOIN keeps Rendimenti rows
    // that have no Zone row, with their Zone columns null.
    return QStringLiteral("SELECT Rendimenti.*,Zone.Descrizione,Zone.CATEG_DPR412,Zone.VOLUME_LORDO,"
                          "Zone.SUPERF_PIANTA_NETTA,Zone.SUP_EST_LORDA_PR,Zone.SUPERF_EST_LORDA "
                          "FROM Rendimenti LEFT JOIN Zone ON Rendimenti.ID_ZONA=Zone.ID_ZONA ");
}

// The rows of a certificate: the building row of the query given, or the zones of the range
// in their numbering.
std::vector<RecordDati> RigheCertificato(db::Database& lavoro, int prima, int ultima, const QString& sqlEdificio) {
    // A start of 0 selects the building row from the caller's query instead of any zones.
    if (prima == 0) return LeggiRecord(lavoro, sqlEdificio);
    // BETWEEN includes both ends: a range of 2 to 4 prints zones 2, 3 and 4.
    return LeggiRecord(lavoro, db::Istruzione(ColonneZonaEmRom() + QStringLiteral("WHERE Zone.NR_ZONA BETWEEN ? AND ? "
                                                                                  "ORDER BY Zone.NR_ZONA"),
                                              {prima, ultima}));
}

// What the documents of a zone share once its row is current: the Emilia-Romagna load of its
// record, and for the certificates the building plant's share of the zone and its class.
struct ZonaEmRom {
    long id = 0;
    // This is only a default until CaricaZonaEmRom sets the plant code from the computed results.
    metodo::CodiceImpianto codice = metodo::CodiceImpianto::RcPiuAc;
    StatoEmilia stato;
};

ZonaEmRom CaricaZonaEmRom(SessioneRelazione& s, const RecordDati& riga) {
    ZonaEmRom z;
    db::Database& lavoro = *s.Lavoro();
    const DatiRelTec& d = s.Dati;
    z.id = IdDellaRiga(riga);
    std::optional<risultati::LavoroCalcolato> letto;
    const risultati::LavoroCalcolato& calcolato = s.Risultati(letto);
    // The plant code comes from the computed job results for this zone id.
    z.codice = calcolato.Codice(z.id);
    s.Stato.RsZona = riga;
    // The checks are cleared before the load, so no value of the zone written before survives into
    // this one.
    s.Verifica = DatiVerifica();
    // The plant argument is 0 for a centralised plant and 1 otherwise.
    z.stato = EmRom_CaricaVerifiche(z.id, d.ZONA_CLIMATICA, d.GRADI_GIORNO, z.codice, d.ImpiantoCentralizzato ? 0 : 1,
                                    d.NormaL, lavoro, &s.App.Config, s.Onda(), s.Verifica, s.ArchivioComponenti, calcolato);
    // A zone served by the building's plant shows the building's envelope and checks.
    EmRom_VerTrasmRelazione(z.id, d.ImpiantoCentralizzato, d.ZONA_CLIMATICA, lavoro, s.Onda(), s.Verifica,
                            z.stato, s.ArchivioComponenti);
    // A zone the load cannot find prints every value "n.d.", never the zone before's.
    s.VerificaCaricata = z.stato.trovato;
    s.StatoEmRom = z.stato;
    // The zone's energy comes from the same computed results as the plant code.
    s.Energia = CaricaEnergiaZona(calcolato, z.id);
    // The class note is cleared here; only the certificate writers fill it again, through
    // ClasseZonaEmRom.
    s.Stato.NotaClasse.clear();
    return z;
}

// Why the certificate's class of the zone loaded is not available ("" when it is).
void ClasseZonaEmRom(SessioneRelazione& s) {
    // Without energy data the note stays empty.
    s.Stato.NotaClasse = s.Energia ? ClasseEmiliaZona(*s.Energia).motivo : QString();
}

// The summary of the checks without the generator's efficiency rows that the regional
// window hides for the zone (the heat pump's for a plant without one, the boiler's for a heat
// pump): a row of a generator the zone does not have is no check of it. Every other row is
// printed, "NR*" when the intervention does not require it. A row left out loses its table
// line and the line of its cells ("«ER.Titn»" the row n).
QByteArray RiepilogoMostrato(const QByteArray& modello, const QString& mostrate) {
    // The template is handled as lines split on newline; join then puts them back the same way.
    QList<QByteArray> righe = modello.split('\n');
    for (int n = RigheEmilia; n >= 1; --n) {
        const QString codice = CarVerifica(n);
        // Only the generator rows with codes 7, 8, 9, A, B, C and D can be dropped, and only when
        // the rule's list of shown codes lacks them.
        if (!QStringLiteral("789ABCD").contains(codice) || mostrate.contains(codice)) continue;
        // The placeholder is searched for in its RTF-escaped form, where \'ab and \'bb are the
        // escapes for « and ».
        const QByteArray segnaposto = QByteArrayLiteral("\\'abER.Tit") + QByteArray::number(n) + QByteArrayLiteral("\\'bb");
        for (int i = 0; i < righe.size(); ++i) {
            if (!righe[i].contains(segnaposto)) continue;
            righe.removeAt(i);
            // The \trowd line just before the placeholder starts that table row, so it is removed
            // too; otherwise an empty row definition would stay.
            if (i > 0 && righe[i - 1].startsWith("\\trowd")) righe.removeAt(i - 1);
            // Only the first line with that placeholder is removed for each row number.
            break;
        }
    }
    return righe.join('\n');
}

} // namespace

void PreparaZonaEmRom(SessioneRelazione& s, const RecordDati& riga) {
    // The class needs the energy that loading sets, so the load must come first.
    CaricaZonaEmRom(s, riga);
    ClasseZonaEmRom(s);
}

QString CartellaRptRT_R08(int normaL) {
    // Rule 2 uses its own folder; every other rule uses the 2010 folder.
    return normaL == 2 ? QStringLiteral("RptRT_R08") : QStringLiteral("RptRT_R08-2010");
}

QString SuffissoRelazioneEmRom(int normaL) {
    return normaL == 2 ? QStringLiteral(" - Relazione tecnica DAL 8-156 EmiliaR")
                       : QStringLiteral(" - Relazione tecnica DGR 1362-10 EmiliaR");
}
QString SuffissoQualificazioneEmRom(int normaL) {
    return normaL == 2 ? QStringLiteral(" - Att_Qualificazione EmiliaR") : QStringLiteral(" - 2010-Att_Qualificazione EmiliaR");
}
QString SuffissoCertificazioneEmRom(int normaL) {
    return normaL == 2 ? QStringLiteral(" - Att_Certificazione EmiliaR") : QStringLiteral(" - OnLine EmiliaR");
}

QImage ImmagineClasseEmRom(const std::optional<QString>& classe, const std::optional<double>& ep, bool perVolume) {
    // The picture's class stays unset unless the given class is one of the scale's labels.
    ScalaClassiDisegno d;
    d.etichette = ClassiScalaEmRom();
    if (classe) {
        const int i = static_cast<int>(d.etichette.indexOf(*classe));
        if (i >= 0) d.classe = i;
    }
    // The value is printed only when a class is marked, so an unknown class gets neither a
    // highlight nor a number.
    if (d.classe && ep) {
        QLocale it(QLocale::Italian);
        it.setNumberOptions(QLocale::OmitGroupSeparator);
        // Uses the Italian locale without grouping: an EP of 1234.5 prints as "1234,50 kWh/m²a".
        d.testoValore = it.toString(*ep, 'f', 2) + (perVolume ? QStringLiteral(" kWh/m³a") : QStringLiteral(" kWh/m²a"));
    }
    return ImmagineScalaClassi(d);
}

QByteArray RtfImmagineClasseEmRom(SessioneRelazione& s) {
    // Without energy data there is no class and no value, so the picture shows the bare scale.
    const std::optional<QString> classe = s.Energia ? ClasseEmiliaZona(*s.Energia).classe : std::nullopt;
    const QImage immagine = ImmagineClasseEmRom(classe, s.Energia ? s.Energia->EP : std::nullopt,
                                                s.Energia && s.Energia->perVolume);
    // At 96 dpi: 15 twips a pixel.
    return RtfImmagine(immagine, immagine.width() * 15, immagine.height() * 15);
}

// ---- The technical report ------------------------------------------------------------------

bool ScriviRelazioneEmRom(SessioneRelazione& s, const QString& cartella, const AvanzamentoRelazione& av) {
    db::Database* lavoro = s.Lavoro();
    // Without a job database nothing is written.
    if (!lavoro) return false;
    DatiRelTec& d = s.Dati;
    const int norma = d.NormaL;
    // Only rules 2 and 6 have a technical report here.
    if (norma != 2 && norma != 6) return false;
    const db::LetturaUnica lettura(*lavoro);
    StatoRelazione& st = s.Stato;
    GuardiaDatiRelTec guardia(d);
    // The report state is reset before the run, so nothing from an earlier report leaks into this
    // one.
    st = StatoRelazione();
    st.TipoRelazione = norma;
    s.StatoEmRom.reset();

    AvvioRelazione avvio(s, cartella, av);
    if (!avvio.Avviata()) return false;
    // Adds a named template of the folder to the report.
    const auto add = [&](const char* n) { ReportAddRpt(s.Rtf, QString::fromLatin1(n), true); };
    const auto tabella = [&](const char* h, const char* r, const char* ruolo) {
        RtfTable(s, QString::fromLatin1(h), QString::fromLatin1(r), QString::fromLatin1(ruolo));
    };
    const auto array = [&](const char* tipo, const char* h, const char* r) {
        // The category is read when each call runs, so every table uses the category of the zone
        // loaded at that moment.
        RtfArray(s, QString::fromLatin1(tipo), s.Verifica.CATEG_DPR412, QString::fromLatin1(h), QString::fromLatin1(r));
    };

    AperturaRelazione(s);
    // The page-10 template is added only under rule 2.
    if (norma == 2) add("68_Pag10");

    // A centralised plant prints the single building row (ID_ZONA 0); otherwise each zone row
    // above 0 is printed in zone-number order.
    const std::vector<RecordDati> righeZone =
        d.ImpiantoCentralizzato
            ? LeggiRecord(*lavoro, QStringLiteral("SELECT * FROM Rendimenti WHERE ID_ZONA=0"))
            : LeggiRecord(*lavoro, ColonneZonaEmRom() + QStringLiteral("WHERE Rendimenti.ID_ZONA>0 ORDER BY Zone.NR_ZONA"));
    int numeroZona = 0;
    for (const RecordDati& riga : righeZone) {
        // Progress reads, for example, "zona 2 di 5", counting from 1.
        avvio.Passo(QStringLiteral("Relazione tecnica in corso: zona %1 di %2").arg(++numeroZona).arg(righeZone.size()));
        // Interruption is checked before each zone, so a stopped report ends after the last
        // complete zone.
        if (ReportInterrotto(s.Rtf)) break;
        const ZonaEmRom z = CaricaZonaEmRom(s, riga);
        // The NR notes are reset for each zone, so a note raised for one zone is not printed for
        // the next.
        st.NotaNR = st.NotaNRB = st.NotaNRC = false;

        add("70_TitoloRisCalcoli");
        array("Opache", "75_Int1TabPag11", "76_Dati1TabPag11");
        array("Divisori", "75_Int1TabPag11", "76_Dati1TabPag11");
        if (norma == 2) add("76a_Ante2TabPag11");
        RtfVTI(s, z.id, QString());
        array("Trasparenti", "75_Int1TabPag11", "76_Dati1TabPag11");
        array("Vetri", "75_Int1TabPag11", "76_Dati1TabPag11");
        add("80_Pag12");
        if (norma == 6) {
            // The structures the zone uses, numbered from 1.
            st.TabellaCorrente = QStringLiteral("VTI");
            st.RigaCorrente = 1;
            const QByteArray modello = RtfGetRpt(s.Rtf, QStringLiteral("81_VTI"));
            for (const RecordDati& r : LeggiRecord(
                     *lavoro, QStringLiteral("SELECT TipoStr || CAST(NumStr AS TEXT) AS Codice, Descr, ChkVTI, MotivoVTI, ChkMassa, "
                                             "MassaNoInt, MassaAreica, YIE FROM StrOpache ORDER BY TipoStr, NumStr"))) {
                // Only the structures listed in the zone's opaque table are printed; a code that
                // SeekRec does not find is skipped without using a row number.
                if (SeekRec(s.Verifica.TabOpache, QStringLiteral("Codice"), r.Valore(QStringLiteral("Codice"))) < 0) continue;
                st.RsTabella = r;
                ReportAdd(s.Rtf, RtfCicloLink(s.Rtf, modello, false), true);
                // RigaCorrente counts printed rows only, so the structures are numbered 1, 2, 3
                // without gaps.
                ++st.RigaCorrente;
            }
            // The current table and row are cleared, so templates after the loop do not see the
            // last structure.
            st.RsTabella = RecordDati();
            st.TabellaCorrente.clear();
        }
        tabella("85_IntRicambi", "86_DatiRicambi", "");
        tabella("87_IntPortate", "88_DatiPortate", "");
        add("89a_FineCalc");
        // The extra closing block is added only when VerificaAbilitata answers true for the codes
        // 7ABCD.
        if (s.Verifica.VerificaAbilitata(QStringLiteral("7ABCD"))) add("89b_FineCalc");
        add("89c_FineCalc");
        // The summary template is filtered before its placeholders are resolved, keeping only the
        // generator rows that the intervention's rule shows.
        ReportAdd(s.Rtf,
                  RtfCicloLink(s.Rtf,
                               RiepilogoMostrato(RtfGetRpt(s.Rtf, QStringLiteral("89cA1_FineCalc")),
                                                 EmRom_ApplicNorma(EmRom_ChiaveIntervento(s.Verifica.NL_Appl), s.Verifica).mostrate),
                               false),
                  true);

        // Hot water per dwelling with one heating plant: the block once per zone that is not
        // E.8, with that zone's index and limits; the zone's own record is put back after, so
        // that what follows speaks of the zone being written, not of the last one listed.
        const QByteArray acs = RtfGetRpt(s.Rtf, QStringLiteral("89cA2_FineCalc"));
        // Only this plant code prints hot water per dwelling; any other code prints the block once
        // for the loaded zone.
        const bool perAlloggio = z.codice == metodo::CodiceImpianto::RcMenoAa;
        if (!perAlloggio) {
            ReportAdd(s.Rtf, RtfCicloLink(s.Rtf, acs, false), true);
        } else {
            // The loaded zone's hot-water values are saved here, to be put back after the loop.
            const std::optional<float> epacs = s.Verifica.EPacsRegionale, limA = s.Verifica.EPacsLimA,
                                       limB = s.Verifica.EPacsLimB;
            const QString unitaEpacs = s.Verifica.UM_EPacs, baseEpacs = s.Verifica.BaseEPacs;
            std::vector<RecordDati> impianti =
                LeggiRecord(*lavoro, QStringLiteral("SELECT * FROM Rendimenti INNER JOIN Zone ON Rendimenti.ID_ZONA=Zone.ID_ZONA "
                                                    "WHERE Rendimenti.ID_ZONA>0 ORDER BY NR_ZONA"));
            // With no zone rows, the block is printed once with the loaded zone's own values.
            if (impianti.empty()) {
                ReportAdd(s.Rtf, RtfCicloLink(s.Rtf, acs, false), true);
            }
            for (const RecordDati& r : impianti) {
                // E.8 zones are left out of the hot-water blocks.
                if (CodiceCategoria(db::NonNullo(r.Valore(QStringLiteral("CATEG_DPR412")), false).toString()) ==
                    QLatin1String("E.8"))
                    continue;
                std::optional<risultati::LavoroCalcolato> letto;
                const AcsZona a = EmRom_DatiEP(norma, IdDellaRiga(r), *lavoro, &s.App.Config, s.Risultati(letto));
                // Each zone's index, unit, base and limits are written into Verifica, because that
                // is where the block's placeholders read them.
                s.Verifica.EPacsRegionale = valori::Come<float>(a.epacs);
                s.Verifica.UM_EPacs = a.unitaEpacs;
                s.Verifica.BaseEPacs = a.baseEpacs;
                s.Verifica.EPacsLimA = valori::Come<float>(a.limiteA);
                s.Verifica.EPacsLimB = valori::Come<float>(a.limiteB);
                // The listed zone becomes the current table row for the block's placeholders.
                st.RsTabella = r;
                ReportAdd(s.Rtf, RtfCicloLink(s.Rtf, acs, false), true);
            }
            // The saved values are restored, so the templates that follow speak of the zone being
            // written.
            st.RsTabella = RecordDati();
            s.Verifica.EPacsRegionale = epacs;
            s.Verifica.UM_EPacs = unitaEpacs;
            s.Verifica.BaseEPacs = baseEpacs;
            s.Verifica.EPacsLimA = limA;
            s.Verifica.EPacsLimB = limB;
        }
        add("89cA3_FineCalc");
        add("89d_FineCalc");
        // The plant closing block is told whether hot water was printed per dwelling.
        RtfChiusuraImpianti(s, QStringLiteral("89dZ_FineCalc"), perAlloggio);
        add("89e_FineCalc");
    }
    // Rule 6: the certifier of page 10 (one at most) stands current for the declaration's header.
    const auto certificatore = [&] {
        const std::vector<RecordDati> cert = LeggiRecord(
            *lavoro, db::Istruzione(QStringLiteral("SELECT * FROM RT_Profess WHERE TipoProf=?"), {QStringLiteral("NL_CERT")}));
        // With no certifier the current row is empty; with several, the first row read is used.
        st.RsTabella = cert.empty() ? RecordDati() : cert.front();
    };
    // The certifier step is passed only under rule 6; under rule 2 an empty function is passed.
    return ChiusuraRelazione(s, av, QString(), norma == 6 ? std::function<void()>(certificatore) : std::function<void()>());
}

// ---- The certificates ----------------------------------------------------------------------

namespace {

// What both certificates share: the rows of the range (a message when there is none), the
// report started, one block per row with a page break between zones, the closing brace.
bool ScriviAttestatoEmRom(SessioneRelazione& s, const QString& cartella, int prima, int ultima, const AvanzamentoRelazione& av,
                          const char* testa, const QString& sqlEdificio, const std::function<void(const ZonaEmRom&)>& blocco) {
    db::Database* lavoro = s.Lavoro();
    // Without a job database nothing is written.
    if (!lavoro) return false;
    DatiRelTec& d = s.Dati;
    const int norma = d.NormaL;
    // Only rules 2 and 6 are handled.
    if (norma != 2 && norma != 6) return false;
    const db::LetturaUnica lettura(*lavoro);
    StatoRelazione& st = s.Stato;
    GuardiaDatiRelTec guardia(d);
    st = StatoRelazione();
    st.TipoRelazione = norma;
    s.StatoEmRom.reset();

    // The rows are read before the report starts, so an empty range opens no report.
    const std::vector<RecordDati> righe = RigheCertificato(*lavoro, prima, ultima, sqlEdificio);
    if (righe.empty()) {
        ui::Messaggio(QStringLiteral("Niente da stampare."), QLatin1Char('x'));
        return false;
    }
    AvvioRelazione avvio(s, cartella, av);
    if (!avvio.Avviata()) return false;
    // The header template opens the RTF document that the closing brace below ends.
    ReportAddRpt(s.Rtf, QString::fromLatin1(testa), false);
    int numero = 0;
    for (const RecordDati& riga : righe) {
        avvio.Passo(QStringLiteral("Attestato in corso: %1 di %2").arg(++numero).arg(righe.size()));
        if (ReportInterrotto(s.Rtf)) break;
        // Every zone after the first starts on a new page.
        if (numero > 1) ReportAdd(s.Rtf, QByteArrayLiteral("\\pard\\page\\par"), false);
        // The zone is loaded before its first template: every placeholder of its block speaks
        // of it.
        const ZonaEmRom z = CaricaZonaEmRom(s, riga);
        // The loaded zone's category replaces the job data's category for the rest of this zone's
        // block.
        d.CATEG_DPR412 = s.Verifica.CATEG_DPR412;
        st.NotaNR = st.NotaNRB = st.NotaNRC = false;
        // Runs the certificate's own templates for this zone.
        blocco(z);
    }
    // The current zone is cleared once all zones are written.
    st.RsZona = RecordDati();
    // Closes the RTF group opened by the header template.
    ReportAdd(s.Rtf, QByteArrayLiteral("}"), false);
    // Each progress callback is reset only when the caller supplied it.
    if (av.Pannello) av.Pannello(QString());
    if (av.Massimo) av.Massimo(0);
    // An interrupted run returns false, even though a partial document was written.
    return !ReportInterrotto(s.Rtf);
}

} // namespace

bool ScriviQualificazioneEmRom(SessioneRelazione& s, const QString& cartella, int prima, int ultima,
                               const AvanzamentoRelazione& av) {
    const int norma = s.Dati.NormaL;
    const auto add = [&](const char* n) { ReportAddRpt(s.Rtf, QString::fromLatin1(n), true); };
    const auto tabella = [&](const char* h, const char* r, const char* ruolo) {
        RtfTable(s, QString::fromLatin1(h), QString::fromLatin1(r), QString::fromLatin1(ruolo));
    };
    const auto array = [&](const char* tipo, const char* h, const char* r) {
        RtfArray(s, QString::fromLatin1(tipo), s.Verifica.CATEG_DPR412, QString::fromLatin1(h), QString::fromLatin1(r));
    };
    return ScriviAttestatoEmRom(
        s, cartella, prima, ultima, av, "Q00_IntPiePag", QStringLiteral("SELECT * FROM Rendimenti,Dati_Edificio WHERE ID_ZONA=0"),
        [&](const ZonaEmRom& z) {
            // The class note is set before the cover page, so the cover's placeholders can read
            // it.
            ClasseZonaEmRom(s);
            add("Q05_Copertina");
            // The cover lists the designers and the works directors of insulation and plant.
            for (const char* ruolo : {"RT_PrgIso", "RT_PrgImp", "RT_DirIso", "RT_DirImp"})
                tabella("Q15_TitoloProf", "Q16_DatiProf", ruolo);
            add("Q20_Costrutt");
            for (const char* ruolo : {"RT_PrgIso", "RT_PrgImp"}) tabella("Q15_TitoloProf", "Q16_DatiProf", ruolo);
            add("Q30_ParD-H");
            // The millesimal paragraph is printed only for a zone, not for the building.
            if (z.id > 0) add("Q32_ParH-Mill");
            add("Q34_ParH-I");
            const auto tab = [&](const char* tipo) {
                array(tipo, "Q75_Int1TabPag11", "Q76_Dati1TabPag11");
                add("Q77_NotaTabPag11");
            };
            tab("Opache");
            tab("Divisori");
            add("Q50_NotaTrasm");
            tab("Trasparenti");
            tab("Vetri");
            // Rule 6 prints the VTI structures with the "Q" prefix and the air tables; any other
            // rule prints the performance-class table instead.
            if (norma == 6) {
                RtfVTI(s, z.id, QStringLiteral("Q"));
                tabella("Q60_Estivo", "Q62_NRicambi", "");
                tabella("Q64_IntAria", "Q66_PRicambi", "");
            } else {
                array("ClsPrest", "Q60_ClsPrest", "Q76_Dati1TabPag11");
            }
            add("Q70_ParJ-X");
            for (const char* ruolo : {"RT_PrgIso", "RT_PrgImp"}) tabella("Q80_TitoloProf", "Q82_DatiProf", ruolo);
            add("Q90_ParY-Z");
            for (const char* ruolo : {"RT_PrgIso", "RT_PrgImp"}) tabella("Q80_TitoloProf", "Q84_DatiFirmaProf", ruolo);
            add("Q95_ParAA");
            for (const char* ruolo : {"RT_DirIso", "RT_DirImp"}) tabella("Q80_TitoloProf", "Q84_DatiFirmaProf", ruolo);
        });
}

bool ScriviCertificazioneEmRom(SessioneRelazione& s, const QString& cartella, int prima, int ultima,
                               const AvanzamentoRelazione& av) {
    const int norma = s.Dati.NormaL;
    const auto add = [&](const char* n) { ReportAddRpt(s.Rtf, QString::fromLatin1(n), true); };
    const auto tabella = [&](const char* h, const char* r, const char* ruolo) {
        RtfTable(s, QString::fromLatin1(h), QString::fromLatin1(r), QString::fromLatin1(ruolo));
    };
    const QString sqlEdificio =
        norma == 2 ? QStringLiteral("SELECT * FROM Rendimenti WHERE ID_ZONA=0")
                   : QStringLiteral("SELECT Rendimenti.*,CATEG_DPR412,VOLUME_LORDO,SUPERF_EST_LORDA AS SUP_EST_LORDA_PR,"
                                    "SUPERF_PIANTA_NETTA FROM Rendimenti,Dati_Edificio WHERE ID_ZONA=0");
    // Rule 2 opens with the C templates; rule 6 opens with the online header.
    return ScriviAttestatoEmRom(s, cartella, prima, ultima, av, norma == 2 ? "C00_IntPiePag" : "O00_Head", sqlEdificio,
                                [&](const ZonaEmRom& z) {
                                    ClasseZonaEmRom(s);
                                    // Under rule 6 each zone gets its zone template and the
                                    // regional sheets, and nothing more.
                                    if (norma != 2) {
                                        add("O05_Zona");
                                        RtfSchede_EmRom(s, z.id);
                                        return;
                                    }
                                    add("C05_Copertina");
                                    for (const char* ruolo : {"RT_PrgIso", "RT_PrgImp"})
                                        tabella("C15_TitoloProf", "C16_DatiProf", ruolo);
                                    add("C20_ParD");
                                    // The certifier's details follow paragraph D.
                                    tabella("C15_TitoloProf", "C16_DatiProf", "NL_CERT");
                                    add("C30_ParE-G");
                                    if (z.id > 0) add("C32_ParG-Mill");
                                    add("C34_ParG-K");
                                    for (const char* ruolo : {"RT_PrgIso", "RT_PrgImp", "NL_CERT"})
                                        tabella("", "C36_DatiFirmaProf", ruolo);
                                    add("C40_AllegIniz");
                                    for (const char* ruolo : {"RT_DirIso", "RT_DirImp", "RT_PrgIso", "RT_PrgImp"})
                                        tabella("C15_TitoloProf", "C16_DatiProf", ruolo);
                                    add("C50_AllegFine");
                                });
}

// ---- Delivery ------------------------------------------------------------------------------

QString RtfRelaz_EmRom(SessioneRelazione& s, const AvanzamentoRelazione& av, QWidget* proprietario) {
    const int norma = s.Dati.NormaL;
    // The templates come from the folder for the rule, under the archive path.
    const QString cartella = QDir(s.App.PathArchBV).filePath(CartellaRptRT_R08(norma));
    return ConsegnaRelazione(
        s, cartella,
        {QStringLiteral("00_IntPiePag"), QStringLiteral("05_Copertina"), QStringLiteral("10_InfoGen"), QStringLiteral("99_NoteFinali")},
        [&] { return ScriviRelazioneEmRom(s, cartella, av); }, SuffissoRelazioneEmRom(norma), proprietario);
}

QString RtfAttQual_EmRom(SessioneRelazione& s, int prima, int ultima, const AvanzamentoRelazione& av, QWidget* proprietario) {
    const int norma = s.Dati.NormaL;
    const QString cartella = QDir(s.App.PathArchBV).filePath(CartellaRptRT_R08(norma));
    return ConsegnaRelazione(s, cartella, {QStringLiteral("Q00_IntPiePag"), QStringLiteral("Q05_Copertina")},
                             [&] { return ScriviQualificazioneEmRom(s, cartella, prima, ultima, av); },
                             SuffissoQualificazioneEmRom(norma), proprietario);
}

QString RtfAttCert_EmRom(SessioneRelazione& s, int prima, int ultima, const AvanzamentoRelazione& av, QWidget* proprietario) {
    const int norma = s.Dati.NormaL;
    const QString cartella = QDir(s.App.PathArchBV).filePath(CartellaRptRT_R08(norma));
    // Rule 2 requires the header and the cover; rule 6 requires only the online header.
    const QStringList necessari = norma == 2 ? QStringList{QStringLiteral("C00_IntPiePag"), QStringLiteral("C05_Copertina")}
                                             : QStringList{QStringLiteral("O00_Head")};
    return ConsegnaRelazione(s, cartella, necessari, [&] { return ScriviCertificazioneEmRom(s, cartella, prima, ultima, av); },
                             SuffissoCertificazioneEmRom(norma), proprietario);
}

} // namespace bv
