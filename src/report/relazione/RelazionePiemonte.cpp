/*
 * Writes the three Piedmont documents: the regional technical report (rule 3, 5 or 7), the energy
 * certificate, and the on-line data sheets. Each goes into the session's RTF engine zone by zone
 * and is handed to ConsegnaRelazione, which checks the templates, saves the result and opens it.
 * Each writer resets the report state, starts through AvvioRelazione and adds its head template.
 * Then, for every zone row, it loads the zone's verification record and writes templates whose
 * placeholders read the session's current rows (RsZona, RsTabella, RsRaccom, GruppoCorrente).
 * GuardiaDatiRelTec puts the report data back however a run ends. A stop breaks the zone loop, and
 * the delivery lambdas then return false so nothing is saved.
 */
#include "report/relazione/RelazionePiemonte.h"
#include "report/relazione/AvvioRelazione.h"

#include "metodo/CategorieEdificio.h"
#include "platform/db/Campo.h"
#include "platform/db/Dati.h"
#include "platform/db/Transazione.h"
#include "platform/ui/Ui.h"
#include "report/relazione/AttestatoPiemonte.h"
#include "report/relazione/SchedePiemonte.h"
#include "report/relazione/TabelleInvolucro.h"
#include "risultati/EnergiaZona.h"
#include "shell/clsBvMain.h"
#include "shell/modBvMain.h"
#include "verify/CodiciVerifica.h"
#include "verify/ClassiZona.h"
#include "verify/Prescrizioni.h"
#include "verify/RegolePiemonte.h"

#include <QDir>

#include <cmath>

namespace bv {

namespace {

// The zone id of a row, truncated toward zero by the cast; the building row of a central plant
// carries ID_ZONA 0.
long IdZonaPiemRiga(const RecordDati& r) {
    return static_cast<long>(db::NonNullo(r.Valore(QStringLiteral("ID_ZONA")), true).toDouble());
}

// The zone's verification record under the rule, and what its load could not fill.
void CaricaZonaRelazionePiem(SessioneRelazione& s, long idZona, int norma) {
    // Cleared before the load so that a zone the load cannot find keeps no field of the zone
    // before. VerificaCaricata also stays false when no job is open.
    s.Verifica = DatiVerifica();
    s.VerificaCaricata = false;
    db::Database* lavoro = s.Lavoro();
    if (!lavoro) return;
    std::optional<risultati::LavoroCalcolato> letto;
    const StatoPiemonte stato =
        Piem_CaricaVerificheLavoro(idZona, norma, *lavoro, s.Verifica, s.ArchivioComponenti, s.Risultati(letto));
    // The load fills s.Verifica in place; only its found flag is kept here.
    s.VerificaCaricata = stato.trovato;
}

// The prescriptions of the zone's intervention under the 2007 rules, one piece per note.
QStringList NotePrescrizioniPiem(SessioneRelazione& s) {
    // The intervention key is "i" plus NL_Appl padded to two digits: 3 gives "i03", 12 gives
    // "i12".
    const QString chiave = QStringLiteral("i%1").arg(s.Verifica.NL_Appl, 2, 10, QLatin1Char('0'));
    const std::optional<double> interna = s.JobNumero(QStringLiteral("Temp_Int"));
    const std::optional<double> esterna = s.JobNumero(QStringLiteral("Temp_Out_Adottata"));
    // The coefficient needs both temperatures; when either is missing, the prescriptions get
    // NonDisponibile's text instead.
    const QString coeff = interna && esterna ? CoeffPiemonte(*interna, *esterna) : NonDisponibile();
    const TabellaStringhe& t = s.App.Stringhe;
    // The pieces are joined with a blank line, the same separator the split below uses. A
    // string-table number without text yields an empty string rather than failing.
    const QString testo = Piem_Prescrizioni(chiave, s.Verifica.CATEG_DPR412, s.Verifica.NL_Uso, coeff,
                                            QString::fromUtf8(PuntoElenco), QStringLiteral("\r\n\r\n"),
                                            [&t](int n) { return t.testo(n).value_or(QString()); });
    // A piece that is only its bullet (a text the string table lacks) is no note.
    QStringList note;
    for (const QString& pezzo : testo.split(QStringLiteral("\r\n\r\n"))) {
        QString resto = pezzo;
        // Both bullet marks are removed only for the test; the note kept is the piece as written.
        // A piece "• " with no text becomes empty here and is dropped.
        resto.remove(QString::fromUtf8(PuntoElenco)).remove(QString::fromUtf8(SottoPunto));
        if (!resto.trimmed().isEmpty()) note.append(pezzo);
    }
    return note;
}

// A positive finite number, or nothing: Null, text that is not a number, NaN, 0 and -5 all give
// nullopt, while 120.5 gives 120.5.
std::optional<double> PositivoPiemRiga(const RecordDati& r, const char* campo) {
    const QVariant v = r.Valore(QString::fromLatin1(campo));
    if (!v.isValid() || v.isNull()) return std::nullopt;
    bool ok = false;
    const double x = v.toDouble(&ok);
    if (!ok || !std::isfinite(x) || !(x > 0)) return std::nullopt;
    return x;
}

// After a certificate or the data sheets are written: "Niente da stampare." when nothing was
// (false: nothing to save), else the notice that names the zones without the reference results.
bool EsitoDocumentoPiem(bool scritto, const QStringList& senzaTorino, const QString& didascalia) {
    // Nothing written shows the 'x' message and returns false, so ConsegnaRelazione saves nothing.
    if (!scritto) {
        ui::Messaggio(QStringLiteral("Niente da stampare."), QLatin1Char('x'));
        return false;
    }
    // One notice for all zones: the warning text, a carriage return, the caption, then the names
    // joined by ", ", as in "Edificio, zona 3".
    if (!senzaTorino.isEmpty())
        ui::Messaggio(AvvisoTorinoPiem() + QLatin1Char('\r') + didascalia + senzaTorino.join(QStringLiteral(", ")), QLatin1Char('!'));
    return true;
}

} // namespace

// Rule 3 names the DCR; every other rule (5 and 7 here) names the DGR.
QString SuffissoRelazionePiem(int normaL) {
    return QStringLiteral(" - Relazione tecnica ") + (normaL == 3 ? QStringLiteral("DCR 98-1247") : QStringLiteral("DGR 46-11968")) +
           QStringLiteral(" Piemonte");
}

// Built once on first use, best class first: index 0 is "A+" and index 7 is "G".
const QStringList& EtichetteClassiPiem() {
    static const QStringList etichette{QStringLiteral("A+"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                       QStringLiteral("D"),  QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G")};
    return etichette;
}

// Exact, case-sensitive match: "B" gives 2, while "b" or any label outside the list gives nullopt.
std::optional<int> PosizioneClassePiem(const QString& classe) {
    const qsizetype i = EtichetteClassiPiem().indexOf(classe);
    if (i < 0) return std::nullopt;
    return static_cast<int>(i);
}

// ---- The technical report ---------------------------------------------------------------------

bool ScriviRelazionePiem(SessioneRelazione& s, const QString& cartellaModelli, const AvanzamentoRelazione& av) {
    db::Database* lavoro = s.Lavoro();
    if (!lavoro) return false;
    DatiRelTec& d = s.Dati;
    const int norma = d.NormaL;
    // Only rules 3, 5 and 7 have a Piedmont report; any other rule writes nothing.
    if (norma != 3 && norma != 5 && norma != 7) return false;
    const db::LetturaUnica lettura(*lavoro);
    StatoRelazione& st = s.Stato;
    // The guard is taken before the state is reset, so the report data are restored on every
    // return path below.
    GuardiaDatiRelTec guardia(d);
    // The state starts empty so no row, table or note of an earlier run reaches the placeholders.
    st = StatoRelazione();
    st.TipoRelazione = norma;

    AvvioRelazione avvio(s, cartellaModelli, av);
    // When the start fails (no temporary file, missing templates, Cancel), nothing is written and
    // the result is false.
    if (!avvio.Avviata()) return false;
    const auto add = [&](const char* n) { ReportAddRpt(s.Rtf, QString::fromLatin1(n), true); };

    add("00_IntPiePag");
    add(norma == 3 ? "10_Copertina" : "11_Copertina");

    // A central plant gives the single building row (ID_ZONA 0). Otherwise there is one row per
    // zone in NR_ZONA order, with the zone's fields joined; the LEFT JOIN keeps a Rendimenti row
    // even when its zone has no Zone record.
    const std::vector<RecordDati> righeZone =
        d.ImpiantoCentralizzato
            ? LeggiRecord(*lavoro, QStringLiteral("SELECT * FROM Rendimenti WHERE ID_ZONA=0"))
            : LeggiRecord(*lavoro, QStringLiteral("SELECT Rendimenti.*,ZONE.Descrizione,ZONE.CATEG_DPR412,ZONE.VOLUME_LORDO,"
                                                  "ZONE.SUPERF_PIANTA_NETTA,ZONE.SUP_EST_LORDA_PR,ZONE.SUPERF_EST_LORDA FROM "
                                                  "Rendimenti LEFT JOIN Zone ON Rendimenti.ID_ZONA=Zone.ID_ZONA WHERE "
                                                  "Rendimenti.ID_ZONA>0 ORDER BY Zone.NR_ZONA"));
    for (size_t i = 0; i < righeZone.size(); ++i) {
        // The stop is tested at the start of each zone, after its progress step: zones already
        // written stay complete and the rest are skipped.
        avvio.Passo(QStringLiteral("Relazione tecnica in corso: zona %1 di %2").arg(i + 1).arg(righeZone.size()));
        if (ReportInterrotto(s.Rtf)) break;
        const RecordDati& zona = righeZone[i];
        // The zone row is made current before any template of the zone reads it.
        st.RsZona = zona;
        const long id = IdZonaPiemRiga(zona);
        // The zone's record from nothing: a zone the load cannot find prints "n.d." and no
        // table, never the zone before's.
        CaricaZonaRelazionePiem(s, id, norma);
        // The note flags belong to one zone; they start false for each.
        st.NotaNR = st.NotaNRB = st.NotaNRC = false;
        add("20_TitoloRisCalcoli");
        // Taken from the freshly loaded record, so a zone the load did not find passes the reset
        // record's category.
        const QString categoria = s.Verifica.CATEG_DPR412;
        // One component table: header and row templates through RtfArray for the type and
        // category, then the table's closing template.
        const auto tabella = [&](const char* tipo) {
            RtfArray(s, QString::fromLatin1(tipo), categoria, QStringLiteral("75_Int1TabPag11"), QStringLiteral("76_Dati1TabPag11"));
            add("80_Fine1TabPag11");
        };
        const auto igrometrica = [&] {
            RtfVTI(s, id, QString());
            add("80_Fine1TabPag11");
        };
        // Rule 3 always prints glazed, opaque and hygrothermal tables. Rules 5 and 7 print each
        // group only when the zone's record enables one of its check codes.
        if (norma == 3) {
            tabella("Trasparenti");
            tabella("Opache");
            igrometrica();
        } else {
            // The mass table is copied into the state for the templates of rules 5 and 7; it is
            // cleared after the loop so it does not outlive the run.
            st.TabMassa = s.Verifica.TabMassa;
            const auto richiesta = [&](const char* codici) { return s.Verifica.VerificaAbilitata(QString::fromLatin1(codici)); };
            if (richiesta("34")) tabella("Trasparenti");
            if (richiesta("5")) tabella("Vetri");
            if (richiesta("789A")) tabella("Opache");
            if (richiesta("B")) tabella("Divisori");
            if (richiesta("CDE")) igrometrica();
        }
        add(norma == 3 ? "90_FineCalc" : "91_FineCalc");
        if (norma == 3) {
            // The prescriptions of the intervention, one note per piece.
            const QByteArray modello = RtfGetRpt(s.Rtf, QStringLiteral("92_NoteFinali"));
            QStringList note = NotePrescrizioniPiem(s);
            // The notes section is never empty: without prescriptions it shows "Nessuna nota".
            if (note.isEmpty()) note.append(QStringLiteral("Nessuna nota"));
            for (const QString& n : note) {
                st.GruppoCorrente = n;
                ReportAdd(s.Rtf, RtfCicloLink(s.Rtf, modello, false), true);
            }
            // Cleared so that later templates do not see the last note.
            st.GruppoCorrente.clear();
            add("95_FineZona");
        }
        // A page break separates zones; none follows the last, so the closing pages follow
        // directly.
        if (i + 1 < righeZone.size()) ReportAdd(s.Rtf, QByteArrayLiteral("{\\page}"), true);
    }
    st.TabMassa = TabellaRecord();
    // The attached documents, the declaration and the signatures close the report whatever
    // the zones held, a job without zones too.
    return ChiusuraRelazione(s, av);
}

QString RtfRelaz_Piem(SessioneRelazione& s, const AvanzamentoRelazione& av, QWidget* proprietario) {
    // The Piedmont templates sit in their own folder below the maker archive folder.
    const QString cartella = QDir(s.App.PathArchBV).filePath(CartellaRptRT_R01());
    const int norma = s.Dati.NormaL;
    // These are the head and the cover that ScriviRelazionePiem adds for the same rule; without
    // them no report is attempted.
    const QStringList necessari{QStringLiteral("00_IntPiePag"), norma == 3 ? QStringLiteral("10_Copertina") : QStringLiteral("11_Copertina")};
    return ConsegnaRelazione(s, cartella, necessari, [&] { return ScriviRelazionePiem(s, cartella, av); },
                             SuffissoRelazionePiem(norma), proprietario);
}

// ---- The certificate and the data sheets ------------------------------------------------------

// A zone as the notices name it: by its description; one without gets "Edificio" or its id.
QString NomeZonaAvvisoPiem(const RecordDati& riga) {
    // Example: a blank description with ID 0 gives "Edificio", and with ID 4 gives "zona 4".
    QString nome = db::NonNullo(riga.Valore(QStringLiteral("Descrizione")), false).toString().trimmed();
    if (nome.isEmpty()) {
        const long id = static_cast<long>(riga.Valore(QStringLiteral("ID_ZONA")).toLongLong());
        nome = id == 0 ? QStringLiteral("Edificio") : QStringLiteral("zona %1").arg(id);
    }
    return nome;
}

// primo 0 selects only the building row, joined with Dati_Edificio, and ultimo is not used. Its
// SUPERF_EST_LORDA is aliased to SUP_EST_LORDA_PR so both queries expose the same field. Otherwise
// zones with NR_ZONA from primo to ultimo inclusive are selected in that order; primo above ultimo
// selects none.
std::vector<RecordDati> ZoneAttestatoPiem(db::Database& lavoro, int primo, int ultimo) {
    if (primo == 0)
        return LeggiRecord(lavoro, QStringLiteral("SELECT Rendimenti.*,Dati_Edificio.Descrizione,CATEG_DPR412,VOLUME_LORDO,"
                                                  "SUPERF_EST_LORDA AS SUP_EST_LORDA_PR,SUPERF_PIANTA_NETTA FROM Rendimenti,"
                                                  "Dati_Edificio WHERE Rendimenti.ID_ZONA=0"));
    return LeggiRecord(lavoro, db::Istruzione(QStringLiteral("SELECT Rendimenti.*,ZONE.Descrizione,ZONE.CATEG_DPR412,"
                                                             "ZONE.VOLUME_LORDO,ZONE.SUPERF_PIANTA_NETTA,ZONE.SUP_EST_LORDA_PR,"
                                                             "ZONE.SUPERF_EST_LORDA FROM Rendimenti LEFT JOIN Zone ON "
                                                             "Rendimenti.ID_ZONA=Zone.ID_ZONA WHERE Zone.NR_ZONA BETWEEN ? AND ? "
                                                             "ORDER BY Zone.NR_ZONA"),
                                              {primo, ultimo}));
}

// The class is computed from the zone's energy with the reference municipality as source. When
// ClassePiemonteZona gives no class, the class stays empty and the motive carries its cause.
ClasseCertificato ClassePiemZona(SessioneRelazione& s, const RecordDati& riga) {
    ClasseCertificato c;
    db::Database* lavoro = s.Lavoro();
    if (!lavoro) {
        c.motivo = QStringLiteral("nessun lavoro aperto");
        return c;
    }
    std::optional<risultati::LavoroCalcolato> letto;
    const EnergiaZona e = CaricaEnergiaZona(s.Risultati(letto), IdZonaPiemRiga(riga), FonteEnergia::ComuneRiferimento);
    c.unita = e.UnitaEP() + QStringLiteral("anno");
    c.ep = e.EP;
    c.epRiscaldamento = e.EPi;
    c.epAcs = e.EPacs;
    const ClasseZona classe = ClassePiemonteZona(e);
    c.classe = classe.classe.value_or(QString());
    c.motivo = classe.causa;
    return c;
}

ClasseCertificato PreparaZonaAttestatoPiem(SessioneRelazione& s, const RecordDati& riga, int norma) {
    StatoRelazione& st = s.Stato;
    DatiRelTec& d = s.Dati;
    st.RsZona = riga;
    // The category is set on the report data here; the run's guard puts the earlier value back.
    d.CATEG_DPR412 = db::NonNullo(riga.Valore(QStringLiteral("CATEG_DPR412")), false).toString();
    const long id = IdZonaPiemRiga(riga);
    CaricaZonaRelazionePiem(s, id, norma);
    DatiVerifica& v = s.Verifica;
    db::Database* lavoro = s.Lavoro();
    if (d.ImpiantoCentralizzato) {
        // With one plant for the building, the zone uses the building's generator choice.
        v.GEN_SCELTO = d.GEN_SCELTO;
        // The certificate's heating need is the stored QSTOT_CCR with a Null read as 0, as the
        // certificate takes it; nothing judges or prints it.
        if (lavoro) {
            std::optional<risultati::LavoroCalcolato> letto;
            const risultati::RigaRendimenti* edificio = s.Risultati(letto).Rendimenti(0);
            v.QhAtt = edificio ? edificio->QSTOT_CCR.value_or(0) : 0.0;
        }
    } else {
        v.QhAtt = db::NonNullo(riga.Valore(QStringLiteral("QSTOT_CCR")), true).toDouble();
    }
    // The reference results as stored, missing (Null until the calculation at the reference
    // runs) where not stored, so that they print "n.d.", never 0.
    const auto risultato = [&](const char* campo) { return db::NumeroNoto(riga.Valore(QString::fromLatin1(campo))); };
    v.NL_Qs = risultato("NL_Qs");
    v.NL_Qw = risultato("NL_Qw");
    v.NL_Qp = risultato("NL_Qp");
    // QwAtt is the same optional as NL_Qw, so it is missing exactly when NL_Qw is.
    v.QwAtt = v.NL_Qw;
    // The check mask depends only on the generator choice: choice 3 adds "2" to the codes.
    st.VerificheRichieste = MaskVerifiche(v.GEN_SCELTO == 3 ? QStringLiteral("0B2") : QStringLiteral("0B"));
    const ClasseCertificato classe = ClassePiemZona(s, riga);
    // Kept in the state for the certificate's templates; the writer resets it after the last zone.
    st.Classe = classe;
    return classe;
}

EsitoAttestatoPiem ScriviAttestatoPiem(SessioneRelazione& s, const QString& cartellaModelli, int primo, int ultimo,
                                       const AvanzamentoRelazione& av) {
    EsitoAttestatoPiem esito;
    db::Database* lavoro = s.Lavoro();
    if (!lavoro) return esito;
    DatiRelTec& d = s.Dati;
    const db::LetturaUnica lettura(*lavoro);
    StatoRelazione& st = s.Stato;
    // The category, the EP-limit stage and the public flag are put back however the run ends.
    GuardiaDatiRelTec guardia(d);
    // The certificate runs with EP-limit stage 2 and a non-public building whatever the job says;
    // the guard restores both.
    d.EnergiaAmm = 2;
    d.EdPubblico = 0;
    st = StatoRelazione();
    // Type -3 is shared with the on-line data sheets.
    st.TipoRelazione = -3;

    AvvioRelazione avvio(s, cartellaModelli, av);
    if (!avvio.Avviata()) return esito;
    ReportAddRpt(s.Rtf, QStringLiteral("C00_Head"), false);

    // The certifier: the row of the certifier's placeholders for the whole run.
    const std::vector<RecordDati> certificatore = LeggiRecord(*lavoro, SqlCertificatorePiem());
    // A job without a certifier row uses an empty row for the whole run.
    const RecordDati rigaCertificatore = certificatore.empty() ? RecordDati() : certificatore.front();

    const std::vector<RecordDati> righe = ZoneAttestatoPiem(*lavoro, primo, ultimo);
    for (size_t i = 0; i < righe.size(); ++i) {
        avvio.Passo(QStringLiteral("Attestato in corso: zona %1 di %2").arg(i + 1).arg(righe.size()));
        if (ReportInterrotto(s.Rtf)) break;
        const RecordDati& riga = righe[i];
        // The certificate always loads the zones under rule 5, whatever the job's rule.
        const ClasseCertificato classe = PreparaZonaAttestatoPiem(s, riga, 5);
        const QString nome = NomeZonaAvvisoPiem(riga);
        // A zone missing either reference result is still printed, and its name is collected for
        // the notice.
        if (!db::NumeroNoto(riga.Valore(QStringLiteral("NL_Qs"))) || !db::NumeroNoto(riga.Valore(QStringLiteral("NL_Qw"))))
            esito.senzaTorino.append(nome);
        if (classe.classe.isEmpty()) esito.senzaClasse.append(nome);
        st.RsTabella = rigaCertificatore;
        ReportAddRpt(s.Rtf, QStringLiteral("C10_Pag1"), true);
        // The recommendations have their own row: the report's general row stays as it is.
        const long id = IdZonaPiemRiga(riga);
        // Two passes over the zone's recommendations: type 0 uses the C20 templates and type 1 the
        // C30 ones.
        for (int tipo = 0; tipo <= 1; ++tipo) {
            const std::vector<RecordDati> raccomandazioni = LeggiRecord(*lavoro, SqlRaccomandazioniPiem(tipo, id));
            for (size_t k = 0; k < raccomandazioni.size(); ++k) {
                st.RsRaccom = raccomandazioni[k];
                st.RaccomProgr = static_cast<long>(k + 1);
                // The engine keeps the templates it read: each is read from disk once, and the
                // marker of each row names its template.
                const char* modello = tipo == 0 ? (k == 0 ? "C20_IntEd1" : "C20_IntEd2") : (k == 0 ? "C30_IntIm1" : "C30_IntIm2");
                ReportAdd(s.Rtf, RtfCicloLink(s.Rtf, RtfGetRpt(s.Rtf, QString::fromLatin1(modello)), false), true);
            }
            // Cleared after each type so the next pass and page 2 see no recommendation.
            st.RsRaccom = RecordDati();
            st.RaccomProgr = 0;
        }
        // "PM" is the group current only while page 2 is written.
        st.GruppoCorrente = QStringLiteral("PM");
        ReportAddRpt(s.Rtf, QStringLiteral("C40_Pag2"), true);
        st.GruppoCorrente.clear();
        st.RsTabella = RecordDati();
        // A page break between zones, none after the last.
        if (i + 1 < righe.size()) ReportAdd(s.Rtf, QByteArrayLiteral("\\pard\\page\\par"), false);
    }
    st.RsZona = RecordDati();
    st.Classe.reset();
    // The closing brace is added after a stop too; a stopped run still reports nothing written.
    ReportAdd(s.Rtf, QByteArrayLiteral("}"), false);
    // Clears the status text and hides the bar, since a maximum of 0 hides it.
    if (av.Pannello) av.Pannello(QString());
    if (av.Massimo) av.Massimo(0);
    // Written only when the run was not stopped and the engine holds content.
    esito.scritto = !ReportInterrotto(s.Rtf) && !ReportEmpty(s.Rtf);
    return esito;
}

QString RtfAttCert_Piem(SessioneRelazione& s, int primo, int ultimo, const AvanzamentoRelazione& av, QWidget* proprietario) {
    const QString cartella = QDir(s.App.PathArchBV).filePath(CartellaRptRT_R01());
    // The head and both certificate pages are required; the recommendation templates are not.
    const QStringList necessari{QStringLiteral("C00_Head"), QStringLiteral("C10_Pag1"), QStringLiteral("C40_Pag2")};
    return ConsegnaRelazione(
        s, cartella, necessari,
        [&] {
            const EsitoAttestatoPiem esito = ScriviAttestatoPiem(s, cartella, primo, ultimo, av);
            // A stopped run returns false without any message, so nothing is saved or announced.
            if (ReportInterrotto(s.Rtf)) return false;
            // The zones are printed, those without results with class "n.d." and the reason.
            return EsitoDocumentoPiem(esito.scritto, esito.senzaTorino, QStringLiteral("Zone senza classe energetica: "));
        },
        SuffissoAttestatoPiem(), proprietario);
}

// ---- The on-line data sheets ----------------------------------------------------------------

EsitoOnLinePiem ScriviOnLinePiem(SessioneRelazione& s, const QString& cartellaModelli, int primo, int ultimo,
                                 const AvanzamentoRelazione& av) {
    EsitoOnLinePiem esito;
    db::Database* lavoro = s.Lavoro();
    if (!lavoro) return esito;
    DatiRelTec& d = s.Dati;
    const db::LetturaUnica lettura(*lavoro);
    StatoRelazione& st = s.Stato;
    GuardiaDatiRelTec guardia(d);
    st = StatoRelazione();
    st.TipoRelazione = -3;

    AvvioRelazione avvio(s, cartellaModelli, av);
    if (!avvio.Avviata()) return esito;
    ReportAddRpt(s.Rtf, QStringLiteral("O00_Head"), false);

    const std::vector<RecordDati> righe = ZoneAttestatoPiem(*lavoro, primo, ultimo);
    // Becomes true only when at least one zone passes both reference checks and gets its sheet.
    bool scheda = false;
    for (size_t i = 0; i < righe.size(); ++i) {
        avvio.Passo(QStringLiteral("Dati per compilazione on line in corso: zona %1 di %2").arg(i + 1).arg(righe.size()));
        if (ReportInterrotto(s.Rtf)) break;
        const RecordDati& riga = righe[i];
        const QString nome = NomeZonaAvvisoPiem(riga);
        // The volume is tested first, so a zone lacking both volume and floor area reports only
        // the volume. A skipped zone writes no sheet.
        if (!PositivoPiemRiga(riga, "VOLUME_LORDO")) {
            esito.senzaRiferimento.append(nome + QStringLiteral(" : manca il Volume Lordo"));
        } else if (!PositivoPiemRiga(riga, "SUPERF_PIANTA_NETTA")) {
            esito.senzaRiferimento.append(nome + QStringLiteral(" : manca la Superficie in Pianta Netta"));
        } else {
            // A zone without the reference results is written all the same: those lines
            // print "n.d." and the user is told which zones they are.
            if (!db::NumeroNoto(riga.Valore(QStringLiteral("NL_Qs")))) esito.senzaTorino.append(nome);
            const DatiSchedaPiem dati = DatiSchedaPiemLavoro(s, riga);
            RtfSchedePiem(s, RigheSchedePiem(dati));
            scheda = true;
        }
        // The page break follows skipped zones too, so a skipped zone leaves a blank page.
        if (i + 1 < righe.size()) ReportAdd(s.Rtf, QByteArrayLiteral("\\pard\\page\\par"), false);
    }
    st.RsZona = RecordDati();
    st.Classe.reset();
    ReportAdd(s.Rtf, QByteArrayLiteral("}"), false);
    if (av.Pannello) av.Pannello(QString());
    if (av.Massimo) av.Massimo(0);
    // Unlike the certificate, content from the head alone is not enough: at least one sheet must
    // have been written.
    esito.scritto = scheda && !ReportInterrotto(s.Rtf) && !ReportEmpty(s.Rtf);
    return esito;
}

QString RtfOnLine_Piem(SessioneRelazione& s, int primo, int ultimo, const AvanzamentoRelazione& av, QWidget* proprietario) {
    const QString cartella = QDir(s.App.PathArchBV).filePath(CartellaRptRT_R01());
    const QStringList necessari{QStringLiteral("O00_Head"), QStringLiteral("O01_Scheda"), QStringLiteral("O10_ValS"),
                                QStringLiteral("O20_ValM")};
    return ConsegnaRelazione(
        s, cartella, necessari,
        [&] {
            const EsitoOnLinePiem esito = ScriviOnLinePiem(s, cartella, primo, ultimo, av);
            if (ReportInterrotto(s.Rtf)) return false;
            // Each skipped zone's reason is its own message, shown before the summary notice.
            for (const QString& m : esito.senzaRiferimento) ui::Messaggio(m, QLatin1Char('!'));
            return EsitoDocumentoPiem(esito.scritto, esito.senzaTorino, QStringLiteral("Zone senza i dati riferiti a TORINO: "));
        },
        SuffissoOnLinePiem(), proprietario);
}

} // namespace bv
