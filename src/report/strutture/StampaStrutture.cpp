/*
 * Prints the opaque structures as RTF. RtfPrint walks every chosen type and number range and, for
 * each structure, every chosen module 1 to 8: it asks RtfStrutt for the module's text and appends
 * it to the report with the content flag. RtfStrutt computes the structure once through the VTI
 * engine (ElaboraVti fills m_r, which all its modules share) and builds the module from layout
 * sections and grids through MotoreReport. That engine calls back OnText, OnColumn and OnPicBox
 * for each field, grid cell and picture, which hand them to testo, colonna and immagine. These
 * read m_r, Modulo (the current module, or in module 5 the quantity of the grid), m_tabella,
 * MeseGrafico and the job data that LeggiLavoro reads.
 */
#include "report/strutture/StampaStrutture.h"

#include "envelope/modVTI.h"
#include "platform/core/ErroreRun.h"
#include "platform/db/Campo.h"
#include "platform/db/Db.h"
#include "platform/num/Formato.h"
#include "platform/ui/Ui.h"
#include "report/rtf/FormatoClassico.h"
#include "report/rtf/modRtfPublic.h"
#include "shell/GestioneErrore.h"

#include <QDataStream>
#include <QPainter>

#include <cmath>
#include <exception>

namespace bv {

namespace {

// Printed for every value that is not known; computed once, at static initialisation.
const QString ND = NonDisponibile();

// Every report, link and grid name is matched through this, so a layout that writes them in
// another case still matches; b is read as Latin-1.
bool Uguale(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// "x" when true, "o" when false.
QString Segno(bool c) { return c ? QStringLiteral("x") : QStringLiteral("o"); }

// The layout's text with its first "?" replaced by the value.
QString Modello(const QVariant& testo, const QString& valore) {
    QString t = testo.toString();
    // Only the first "?" is replaced: a caption "n = ?" with "12" gives "n = 12". A caption
    // without "?" comes back unchanged, and the value is not shown.
    const qsizetype i = t.indexOf(QLatin1Char('?'));
    if (i < 0) return t;
    return t.replace(i, 1, valore);
}

double Num(const QVariant& v) { return NumeroMemorizzato(v); }

// A stored number printed in the format; "n.d." when the row holds none (Null, a text).
QString Fn(const QVariant& v, const QString& formato) {
    return FormattaNd(db::NumeroNoto(v), formato);
}

// An optional number printed in the format; "n.d." when missing.
QString Fo(const std::optional<double>& v, const QString& formato) { return FormattaNd(v, formato); }

bool Esterno(const QString& tipoTrasm) {
    // Transmission types "G", "T" and "E" in any case; rptMod2Iniz shows its wind rows only for
    // these.
    return Uguale(tipoTrasm, "G") || Uguale(tipoTrasm, "T") || Uguale(tipoTrasm, "E");
}

// Decimals of a pattern "0.00 E+00" (those between the point and the blank or the E).
int DecimaliEsponente(const QString& formato) {
    const qsizetype punto = formato.indexOf(QLatin1Char('.'));
    if (punto < 0) return 0;
    int n = 0;
    // Counting stops at the first character after the point that is not "0": "0.00 E+00" gives 2,
    // "0.000E+00" gives 3, and a pattern with no point gives 0.
    for (qsizetype i = punto + 1; i < formato.size() && formato.at(i) == QLatin1Char('0'); ++i) ++n;
    return n;
}

// Scientific notation built by hand. The exponent is the floor of log10 of the magnitude, and the
// mantissa is v/10^e printed with the pattern's decimals. The exponent follows as " E+nn" or "
// E-nn".
QString Esponenziale(double v, const QString& formato) {
    const int decimali = DecimaliEsponente(formato);
    const QString mantissa = QStringLiteral("0.") + QString(decimali, QLatin1Char('0'));
    // Zero is kept apart because log10(0) is minus infinity. For 0.0042 the floor of log10 is -3,
    // so the mantissa is 4.2.
    int e = v == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(v))));
    double m = v / std::pow(10.0, e);
    QString testo = FormattaNumero(m, decimali > 0 ? mantissa : QStringLiteral("0"));
    // A mantissa that rounds up to 10 at the pattern's decimals takes the next exponent.
    if (std::round(std::fabs(m) * std::pow(10.0, decimali)) / std::pow(10.0, decimali) >= 10.0) {
        // Example: 9.996 at two decimals gives e = 0 and m = 9.996, which rounds to 10.00. So e
        // becomes 1 and m = 0.9996, which the pattern prints as 1.00 with " E+01", never 10.00
        // with " E+00".
        ++e;
        m = v / std::pow(10.0, e);
        testo = FormattaNumero(m, decimali > 0 ? mantissa : QStringLiteral("0"));
    }
    const QString segno = e < 0 ? QStringLiteral("-") : QStringLiteral("+");
    // rightJustified pads to two digits but never cuts: e = -3 gives " E-03", and e = 120 gives "
    // E+120".
    return testo + QStringLiteral(" E") + segno + QString::number(std::abs(e)).rightJustified(2, QLatin1Char('0'));
}

// What the mass verdict of a structure lacks, for "Non verificabile (...)": the mass without
// plasters (walls only: a wall passes on either), the periodic transmittance (a value not
// above 0 is none), and the sunniest month's irradiance that decides whether the check applies.
QString MancantiVerificaMassa(bool parete, const RisultatoStrutturaVti& r, bool irradianzaNota) {
    QStringList l;
    if (parete && !(r.MassaNota && std::isfinite(r.MassaNoInt))) l << QStringLiteral("massa superficiale");
    if (!(r.YIE && *r.YIE > 0)) l << QStringLiteral("trasmittanza periodica");
    if (!irradianzaNota) l << QStringLiteral("irradianza del mese di massima insolazione");
    // Nothing missing gives an empty text.
    if (l.isEmpty()) return QString();
    // Two or more items are joined with commas and a final " e ". All three missing give "massa
    // superficiale, trasmittanza periodica e irradianza del mese di massima insolazione non
    // disponibili".
    const QString elenco = l.size() == 1 ? l.front() : l.mid(0, l.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + l.back();
    return elenco + (l.size() == 1 ? QStringLiteral(" non disponibile") : QStringLiteral(" non disponibili"));
}

} // namespace

// ---- Free helpers --------------------------------------------------------------------------------

void FiltroNumeri(db::Istruzione& query, long da, long a) {
    // A bound of 0 is no bound: (3, 8) adds BETWEEN 3 AND 8 with both ends included, (5, 0) adds
    // NumStr>=5, (0, 9) adds NumStr<=9, and (0, 0) adds nothing.
    if (da != 0 && a != 0) query.Aggiungi(QStringLiteral(" AND NumStr BETWEEN ? AND ?"), {qlonglong(da), qlonglong(a)});
    else if (da != 0) query.Aggiungi(QStringLiteral(" AND NumStr>=?"), {qlonglong(da)});
    else if (a != 0) query.Aggiungi(QStringLiteral(" AND NumStr<=?"), {qlonglong(a)});
}

QImage ImmagineTesto(const QString& testo, QSize dimensione) {
    // The image is at least 1×1 pixel, so an empty size still gives an image. The font is a
    // fourteenth of the requested height but never under 10 pixels: a 280-pixel box gets 20.
    QImage img(dimensione.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QFont f = p.font();
    f.setPixelSize(std::max(10, dimensione.height() / 14));
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRect(QPoint(0, 0), dimensione), Qt::AlignCenter, testo);
    return img;
}

// ---- Formats ---------------------------------------------------------------------------------------

QString StampaStrutture::F(double valore, const QString& formato) {
    // A NaN or infinite value, which is a quantity not computed, prints "n.d." instead of a
    // number.
    if (!std::isfinite(valore)) return ND;
    return FormattaNumero(valore, formato);
}

QString StampaStrutture::FmtExp(double valore, const QString& fmtE, const QString& fmtNE, double maxExp) {
    if (!std::isfinite(valore)) return ND;
    const double a = std::fabs(valore);
    // Only a magnitude above 0 and below maxExp takes the exponential form. Zero and magnitudes at
    // or above maxExp use the fixed pattern fmtNE.
    if (a > 0 && a < maxExp) return Esponenziale(valore, fmtE);
    return FormattaNumero(valore, fmtNE);
}

QString StampaStrutture::FmtDec(double valore, int tipo, const QString& fmtE, const QString& fmtNE, double maxExp) {
    const double a = std::fabs(valore);
    switch (tipo) {
    case 1:
        // Type 1 picks the decimals by magnitude: 5.2 gets "0.000", 42 gets "0.00", 420 gets "0.0"
        // and 4200 gets "0". The test is on the absolute value, so -42 also gets two decimals.
        return F(valore, a < 10 ? QStringLiteral("0.000") : a < 100 ? QStringLiteral("0.00")
                                                          : a < 1000 ? QStringLiteral("0.0")
                                                                     : QStringLiteral("0"));
    // Type 2 gives three decimals below 100 and none from 100 up. Every other type goes to FmtExp
    // with the given patterns.
    case 2: return F(valore, a < 100 ? QStringLiteral("0.000") : QStringLiteral("0"));
    default: return FmtExp(valore, fmtE, fmtNE, maxExp);
    }
}

// The engine's month name with its first character kept as given and the rest lower-cased; a month
// without a name gives an empty text.
QString StampaStrutture::MeseD(int mese) {
    const QString n = modVTI::VtiNomeMese(mese);
    if (n.isEmpty()) return {};
    return n.left(1) + n.mid(1).toLower();
}

// ---- Printing ------------------------------------------------------------------------------------

StampaStrutture::StampaStrutture(modVTI& motore, db::Database& lavoro, PittoreReport* pittore)
    : m_motore(motore), m_lavoro(lavoro), m_pittore(pittore) {
    // The job is read here and again at every RtfPrint, so a print sees changes made to the job
    // after the object was built.
    LeggiLavoro();
}

void StampaStrutture::LeggiLavoro() {
    m_datiLavoro = LeggiDatiLavoroVti(m_lavoro);
    // No wind stored is no wind of 0 m/s: the report prints "n.d.".
    m_ventoMax = db::NumeroNoto(db::LeggiValore(m_lavoro, QStringLiteral("SELECT Vento_Max FROM Dati_Comune")));
}

StampaStrutture::Esito StampaStrutture::RtfPrint(ModRtf& rtf, db::Database& layout, const QString& titolo,
                                                 const SceltaStampaStrutture& scelta) {
    // The engine is handed this object, whose event handlers below fill the fields, cells and
    // pictures of every section built during the print.
    MotoreReport rpt(this);
    rpt.ImpostaCodifica(Immagini);
    // The results of the structure printed last are dropped, so RtfStrutt cannot reuse them for a
    // structure of this print.
    m_r = RisultatiStampa{};
    // Without a reserved temporary file nothing is written; the caller learns it through
    // SenzaFile.
    if (!ReportNew(rtf)) {
        ui::Messaggio(QStringLiteral("Problemi in creazione temporaneo di stampa."), QLatin1Char('x'));
        return Esito::SenzaFile;
    }
    LeggiLavoro();
    MeseGrafico = scelta.MeseGrafico;
    rtf.ModelloCorrente = QStringLiteral("rptOpachi");
    // The document start and the header/footer go in without the content flag. They alone never
    // make the report full, so a print with no structure text still ends with "Niente da
    // stampare".
    ReportAdd(rtf, rpt.IniziaDocumento(layout, titolo, true, 11906, 16838, 720, 720, 720, 720, 0), false);
    ReportAdd(rtf, rpt.SezioneReport(QStringLiteral("rptIntestPiePag"), m_lavoro, db::Istruzione(), 0), false);
    int moduli = 0;
    // moduli counts the ticked modules and is used only for the progress total.
    for (bool m : scelta.Moduli) moduli += m ? 1 : 0;
    for (std::size_t k = 0; k < TipiStampa.size(); ++k) {
        if (!scelta.Tipi[k]) continue;
        // k indexes TipiStampa, scelta.Tipi, scelta.Da and scelta.A alike.
        const QString tipo = QString::fromLatin1(TipiStampa[k]);
        db::Istruzione conta(QStringLiteral("SELECT COUNT(*) FROM StrOpache WHERE TipoStr=?"), {tipo});
        FiltroNumeri(conta, scelta.Da[k], scelta.A[k]);
        // The total counts one step per structure and ticked module, plus one. For example, 3
        // structures with 2 modules give massimo 7, and the loop raises valore to 6 at most. With
        // no structure, massimo is still 1.
        const int massimo = static_cast<int>(db::LeggiNumero(m_lavoro, conta)) * moduli + 1;
        int valore = 0;
        if (Avanzamento) Avanzamento(valore, massimo);
        db::Istruzione codici(QStringLiteral("SELECT Codice FROM StrOpache WHERE TipoStr=?"), {tipo});
        FiltroNumeri(codici, scelta.Da[k], scelta.A[k]);
        // The filter is the same as in the count, so the codes read are the ones counted. They are
        // ordered by number within the type.
        codici.Aggiungi(QStringLiteral(" ORDER BY TipoStr, NumStr"));
        const QList<QVariantList> righe = db::LeggiRighe(codici, m_lavoro);
        // LeggiRighe is indexed column first (ElaboraVti reads its three columns the same way), so
        // righe[0] holds every Codice. No rows gives an empty list and the type prints nothing.
        const QVariantList elenco = righe.isEmpty() ? QVariantList() : righe[0];
        for (const QVariant& c : elenco) {
            const long codice = static_cast<long>(c.toLongLong());
            // All the ticked modules of a structure are appended one after the other, before the
            // next structure.
            for (int m = 1; m <= 8; ++m) {
                if (!scelta.Moduli[static_cast<std::size_t>(m - 1)]) continue;
                // Modulo is read by condizioneModulo, RtfStrutt and the event handlers while this
                // module's sections are built.
                Modulo = m;
                const QByteArray testo = RtfStrutt(codice, tipo, rpt);
                // This is set after RtfStrutt and right before the append, so the marker names
                // structure and module whatever value RtfStrutt left. Type "P", code 12 and module
                // 3 give "P12-Mod3".
                rtf.ModelloCorrente = QStringLiteral("%1%2-Mod%3").arg(tipo).arg(codice).arg(m);
                // An empty text appends nothing. That covers a module that does not apply, a
                // structure not found and a failure. The progress still advances.
                if (!testo.isEmpty()) ReportAdd(rtf, testo, true);
                if (Avanzamento) Avanzamento(++valore, massimo);
            }
        }
    }
    // Only structure texts carry the content flag, so this is true when no module of any structure
    // produced text.
    if (ReportEmpty(rtf)) {
        ui::Messaggio(QStringLiteral("Niente da stampare."), QLatin1Char('x'));
        return Esito::NienteDaStampare;
    }
    // The closing fragment's marker names "Fine".
    rtf.ModelloCorrente = QStringLiteral("Fine");
    ReportAdd(rtf, rpt.ChiudiDocumento(0), false);
    return Esito::Stampato;
}

// Modules 1 and 2 print for every structure. Module 8 prints only for type "P" with TipoTrasm "G",
// in any case. Modules 3 to 7 need m_r to hold a judged and calculated verdict, so RtfStrutt
// computes the structure before asking.
bool StampaStrutture::condizioneModulo(int modulo, const QString& tipo, const RecordDati& struttura) const {
    switch (modulo) {
    case 1:
    case 2: return true;
    case 8: return Uguale(tipo, "P") && Uguale(struttura.Valore(QStringLiteral("TipoTrasm")).toString(), "G");
    default: return m_r.Vti.Giudicata() && m_r.VtiCalcolata;
    }
}

QByteArray StampaStrutture::RtfStrutt(long codice, const QString& tipo, MotoreReport& rpt) {
    QByteArray out;
    try {
        // One calculation per structure: every module of it reads the same results.
        if (m_r.Codice != codice) ElaboraVti(codice);
        // CodStr joins type and number, so "P" and 12 give "P12". The same statement feeds every
        // section of the module.
        const db::Istruzione riga(QStringLiteral("SELECT TipoStr||NumStr AS CodStr, * FROM StrOpache WHERE Codice=?"),
                                  {qlonglong(codice)});
        RecordDati struttura;
        {
            // The block ends the recordset before the sections run their own statements; the row's
            // names and values are copied, in column order, into a RecordDati that outlives it.
            db::Recordset rs;
            if (db::ApriRecordset(rs, riga, m_lavoro) == db::RecordsetConRiga) {
                QStringList nomi;
                QVariantList valori;
                for (int i = 0; i < rs.ContaCampi(); ++i) {
                    nomi << rs.Campo(i).nome;
                    valori << rs.Valore(i);
                }
                struttura = RecordDati(nomi, valori);
            }
        }
        // A missing row, or a module that does not apply, gives an empty text, so RtfPrint appends
        // nothing.
        if (struttura.Vuoto() || !condizioneModulo(Modulo, tipo, struttura)) return {};
        const db::Istruzione strati(QStringLiteral("SELECT * FROM StrStrati WHERE Codice=? ORDER BY Strato"),
                                    {qlonglong(codice)});
        // mesi(n) builds the rows 0 to n in one column MESE: mesi(6) gives 7 rows and mesi(11)
        // gives 12.
        auto mesi = [](int ultimo) {
            QString sql = QStringLiteral("SELECT 0 AS MESE");
            for (int i = 1; i <= ultimo; ++i) sql += QStringLiteral(" UNION SELECT %1").arg(i);
            return db::Istruzione(sql + QStringLiteral(" ORDER BY 1"));
        };
        switch (Modulo) {
        case 1:
            out += rpt.SezioneReport(QStringLiteral("rptOpachiIniz"), m_lavoro, riga);
            out += rpt.GrigliaReport(QStringLiteral("grdStrati"), m_lavoro, strati, -10);
            out += rpt.SezioneReport(QStringLiteral("rptOpachiFine"), m_lavoro, riga);
            break;
        case 2:
            out += rpt.SezioneReport(QStringLiteral("rptMod2Iniz"), m_lavoro, riga);
            out += rpt.GrigliaReport(QStringLiteral("grdMod2"), m_lavoro, strati, -10);
            out += rpt.SezioneReport(QStringLiteral("rptMod2Fine"), m_lavoro, riga);
            break;
        case 3: out += rpt.SezioneReport(QStringLiteral("rptMod3"), m_lavoro, riga); break;
        case 4:
            out += rpt.SezioneReport(QStringLiteral("rptMod4Iniz"), m_lavoro, riga);
            // The first grid lists months 0 to 6 and the second 0 to 11; colonna prints Tmin and
            // fRsi only up to month 6.
            out += rpt.GrigliaReport(QStringLiteral("grdMod4a"), m_lavoro, mesi(6));
            out += rpt.SezioneReport(QStringLiteral("rptMod4Meta"), m_lavoro, riga);
            out += rpt.GrigliaReport(QStringLiteral("grdMod4b"), m_lavoro, mesi(11));
            out += rpt.SezioneReport(QStringLiteral("rptMod4Fine"), m_lavoro, riga);
            break;
        case 5: {
            // The monthly table is taken once per module 5 and read by colonna for every grdMod5
            // cell.
            m_tabella = m_motore.VtiTabMensile();
            out += rpt.SezioneReport(QStringLiteral("rptMod5Iniz"), m_lavoro, riga);
            // The layer numbers plus -1, 0 and 99, all sorted. The grid thus runs from the ambient
            // row and the inside row through the layers to the outside row.
            const db::Istruzione posizioni(
                QStringLiteral("SELECT Strato FROM StrStrati WHERE Codice=? UNION SELECT -1 UNION SELECT 0 "
                               "UNION SELECT 99 ORDER BY 1"),
                {qlonglong(codice)});
            // The same grid prints three times, with Modulo standing for the quantity (1, 2, then
            // 0) that testo and colonna read for grdMod5. Modulo must be back at 5 before the next
            // module is asked for.
            for (int grandezza : {1, 2, 0}) {
                Modulo = grandezza;
                out += rpt.GrigliaReport(QStringLiteral("grdMod5"), m_lavoro, posizioni);
                out += rpt.SezioneReport(QStringLiteral("rptMod5DopoGrd"), m_lavoro, db::Istruzione());
            }
            Modulo = 5;
            break;
        }
        case 6:
        case 7: out += rpt.SezioneReport(QStringLiteral("rptGraph"), m_lavoro, riga); break;
        case 8:
            // The extra condition repeats condizioneModulo's test in SQL, appended to the same
            // bound values.
            out += rpt.SezioneReport(QStringLiteral("rptControTerra"), m_lavoro,
                                     db::Istruzione(riga.Sql() + QStringLiteral(" AND TipoTrasm='G'"), riga.Valori()));
            break;
        default: break;
        }
    } catch (const std::exception& e) {
        // The failure is reported and the text built up to it is returned, so part of a module can
        // still be appended.
        GestioneErrore(e, QStringLiteral("RtfStrutt"));
    }
    return out;
}

void StampaStrutture::ElaboraVti(long codice) {
    // Every field of the previous structure is cleared first, so a field not set below keeps its
    // default value.
    m_r = RisultatiStampa{};
    m_r.Codice = codice;
    AvvisiRicalcolo avvisi; // the report says itself what could not be computed
    const EsitoVtiElabora esito =
        VtiElaboraStruttura(m_motore, false, m_lavoro, codice, m_datiLavoro, m_datiLavoro.Norma, &avvisi);
    const RisultatoStrutturaVti& r = esito.Risultato;
    m_r.Calcolo = r;
    m_r.MotoreValido = esito.Esiste && !r.SenzaClima && !r.DatiNonValidi; // the engine was run
    // Without the climate the engine still holds the layers of a structure made of them.
    m_r.StratiValidi = m_r.MotoreValido || (esito.Esiste && r.ClimaNonImpostato);
    // The condensation values and chart scales below are taken only when the engine ran and the
    // result says the check was computed.
    m_r.VtiCalcolata = m_r.MotoreValido && r.VerificaVtiCalcolata();
    m_r.Vti = LeggiVerdettoVti(r.ChkVTI, r.MotivoVti);
    m_r.ChkMassa = r.ChkMassa;
    m_r.Permeanza = r.Permeanza;
    const QList<QVariantList> ric = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT RicambioCost, RicambioVar, TrasmNota FROM StrOpache WHERE Codice=?"),
                       {qlonglong(codice)}),
        m_lavoro, 1);
    // RicambioCost and RicambioVar stay unset when not stored, so the air change prints "n.d.".
    // TrasmNota is true for any stored non-zero value.
    if (!ric.isEmpty() && !ric[0].isEmpty()) {
        m_r.RicCost = db::NumeroNoto(ric[0][0]);
        // The rows come back indexed column first, so [1][0] is RicambioVar of the single row.
        m_r.RicVar = db::NumeroNoto(ric[1][0]);
        m_r.TrasmNota = Num(ric[2][0]) != 0;
    }
    if (m_r.MotoreValido) {
        // The result's copy carries the energy set's values not computed without the job's wind.
        m_r.Struttura = r.EnergiaSenzaVento ? r.Struttura : m_motore.VtiGetStruttura();
        m_r.Mensili = m_motore.VtiGetMensili();
    } else if (m_r.StratiValidi) {
        m_r.Struttura = r.Struttura;
    }
    if (m_r.VtiCalcolata) {
        // Of these outputs only maMax is kept; MinDP and SupMinDP go straight into m_r. The return
        // value is true when the condensate evaporates.
        double fRsiMax = 0, fRsiComp = 0, maMax = 0;
        QString meseCritico, meseMaMax;
        const bool evaporata =
            m_motore.VtiDatiCond(fRsiMax, fRsiComp, meseCritico, maMax, meseMaMax, m_r.MinDP, m_r.SupMinDP);
        // Both amounts are stored multiplied by 1000, the scale they print in: 0.35 becomes 350.
        m_r.Qamm = r.Qamm * 1000.0;
        m_r.Qmax = maMax * 1000.0;
        m_r.CondRis = !evaporata;
        // CondInt is true when the maximum does not exceed the admissible amount: 200 against 350
        // is true, and 400 against 350 is false.
        m_r.CondInt = !(m_r.Qmax > m_r.Qamm);
        // The chart scales are kept for immagine, which draws after this call.
        const VtiScale s = m_motore.VtiScaleGrafici();
        m_r.ScalaX.assign(s.Confini.begin(), s.Confini.end());
        m_r.GminT = s.TMin;
        m_r.GmaxT = s.TMax;
        m_r.GmaxP = s.PMax;
        m_r.GmaxC = s.MaMax;
        m_r.GmaxEv = s.EvapMax;
    }
}

// ---- Engine events -------------------------------------------------------------------------------

void StampaStrutture::Error(const QString& vstrRoutine, long vlngErrore, int& rintResult) {
    // The engine's error becomes an ErroreRun whose text joins routine and number with "-". The
    // handler's true answer makes the engine ignore the error; false makes it retry.
    const ErroreRun e(static_cast<int>(vlngErrore), vstrRoutine + QStringLiteral("-") + QString::number(vlngErrore));
    rintResult = GestioneErrore(e, QStringLiteral("MotoreReport")) ? ui::Ignora : ui::Riprova;
}

void StampaStrutture::OnText(const CampoLayout& recRpt, const RecordDati& recData, QVariant& rvntCaption) {
    // The handler runs again after each failure for which GestioneErrore answers false. It stops
    // once the handler succeeds or GestioneErrore answers true. A field left unset keeps the
    // caption the engine gave.
    for (;;) {
        try {
            testo(recRpt, recData, rvntCaption);
            return;
        } catch (const std::exception& e) {
            if (GestioneErrore(e, QStringLiteral("Rpt_OnText - Report:") + recRpt.Report + QStringLiteral(" - Campo:") +
                                      recRpt.Link))
                return;
        }
    }
}

void StampaStrutture::OnColumn(const QString& vstrReport, const QString& vstrColumn, const RecordDati& recData,
                               QVariant& rvntCaption) {
    // Same retry loop as OnText; the message names grid and column.
    for (;;) {
        try {
            colonna(vstrReport, vstrColumn, recData, rvntCaption);
            return;
        } catch (const std::exception& e) {
            if (GestioneErrore(e, QStringLiteral("Rpt_OnColumn - Report:") + vstrReport + QStringLiteral(" - Col:") +
                                      vstrColumn))
                return;
        }
    }
}

void StampaStrutture::OnPicBox(MotoreReport& motore, const CampoLayout& recRpt, const RecordDati& recData) {
    // Same retry loop as OnText, for a picture box.
    for (;;) {
        try {
            immagine(motore, recRpt, recData);
            return;
        } catch (const std::exception& e) {
            if (GestioneErrore(e, QStringLiteral("Rpt_OnPicBox - Report:") + recRpt.Report + QStringLiteral(" - Campo:") +
                                      recRpt.Link))
                return;
        }
    }
}

// ---- Text fields -----------------------------------------------------------------------------------

void StampaStrutture::testo(const CampoLayout& campo, const RecordDati& riga, QVariant& c) {
    const QString& rep = campo.Report;
    const QString& link = campo.Link;
    const RisultatoStrutturaVti& calc = m_r.Calcolo;
    const VtiDatiStruttura& st = m_r.Struttura;
    const VtiDatiMensili& me = m_r.Mensili;
    const bool valoriU = calc.UCalcolate || m_r.TrasmNota; // the structure's own values are known
    auto is = [&](const char* l) { return Uguale(link, l); };

    // The report name picks the branch and the link picks the field. A link that no branch knows
    // leaves c as the engine gave it.
    if (Uguale(rep, "rptIntestPiePag")) {
        if (is("IntestPag")) c = Intestazione;
    } else if (Uguale(rep, "rptOpachiIniz")) {
        // This is matched on the field name, not the link; a stored temperature keeps the value
        // the layout prints.
        if (Uguale(campo.Campo, "TempEsterna") && db::NumeroNoto(c) == std::nullopt) {
            c = ND; // a temperature never typed is no blank
        } else if (is("Order")) {
            // Walls ("M") keep the layout's caption; every other type gets the note on layer
            // order.
            if (!Uguale(riga.Valore(QStringLiteral("TipoStr")).toString(), "M")) c = QStringLiteral("(dall'alto verso il basso)");
        } else if (is("NonCalcolata")) {
            // A reason prints when the effective U is missing, or when the structure has neither
            // computed U nor a stored transmittance. Otherwise the missing humidity inputs print,
            // and failing those an empty text.
            if (!calc.Ueffettive || !valoriU) {
                QString motivo = calc.MotivoNonCalcolata;
                if (motivo.isEmpty() && calc.SenzaClima) motivo = QStringLiteral("dati climatici del lavoro non impostati");
                c = QStringLiteral("Trasmittanza non calcolata") + (motivo.isEmpty() ? QString() : QStringLiteral(": ") + motivo);
            } else if (m_r.MotoreValido && !calc.UmiditaMancante.isEmpty()) {
                c = MotivoUmiditaMancante(calc.UmiditaMancante);
            } else {
                c = QString();
            }
        }
    } else if (Uguale(rep, "rptOpachiFine")) {
        const bool resistenze = m_r.StratiValidi;
        // A value not computed (the energy set without the job's wind is NaN) is "n.d.".
        auto numero = [](bool noto, double v) { return noto && std::isfinite(v) ? QVariant(v) : QVariant(ND); };
        if (is("Cond_I")) {
            if (!resistenze) c = ND;
            else if (st.RsiCcr != 0) c = numero(true, 1.0 / st.RsiCcr);
        } else if (is("ResT_I")) {
            c = numero(resistenze, st.RsiCcr);
        } else if (is("Cond_E")) {
            if (!resistenze) c = ND;
            else if (st.RseCcr != 0) c = numero(true, 1.0 / st.RseCcr);
        } else if (is("ResT_E")) {
            c = numero(resistenze, st.RseCcr);
        } else if (is("Cond_T")) {
            c = numero(valoriU, calc.Uproprie.energia);
        } else if (is("ResT_T")) {
            // ResT_T is 1/U of the energy set: U = 0.25 gives 4.
            if (!valoriU || calc.Uproprie.energia == 0) c = ND;
            else c = numero(true, 1.0 / calc.Uproprie.energia);
        } else if (is("Massa")) {
            // A mass not known (a known transmittance without its typed mass, layers without
            // density) is no 0; the layers' mass stands when the structure is refused for another
            // input.
            c = calc.MassaNota && std::isfinite(calc.MassaAreica) ? QVariant(calc.MassaAreica) : QVariant(ND);
        } else if (is("YIE")) {
            c = calc.YIE ? QVariant(*calc.YIE) : QVariant(ND);
        } else if (link.size() == 3 && (link.startsWith(QLatin1String("Ti")) || link.startsWith(QLatin1String("Te")) ||
                                        link.startsWith(QLatin1String("Pi")) || link.startsWith(QLatin1String("Pe")))) {
            // A link such as "Te4" reads month index 4. Only one digit fits in three characters,
            // so the indices are 0 to 9.
            const int m = link.right(1).toInt();
            // The inside pressure without its humidity inputs is not known (NonCalcolata says
            // which are missing).
            if (!m_r.MotoreValido || (link.startsWith(QLatin1String("Pi")) && !calc.UmiditaMancante.isEmpty())) {
                c = ND;
            } else {
                const VtiMesi& v = link.startsWith(QLatin1String("Ti"))   ? me.TiMese
                                   : link.startsWith(QLatin1String("Te")) ? me.TeMese
                                   : link.startsWith(QLatin1String("Pi")) ? me.PiMese
                                                                          : me.PeMese;
                c = v[static_cast<std::size_t>(m)];
            }
        } else if (link.startsWith(QLatin1String("chkC"), Qt::CaseInsensitive)) {
            // The condensation marks print only for a judged, calculated verdict; otherwise they
            // are blanked.
            if (!m_r.Vti.Giudicata() || !m_r.VtiCalcolata) {
                c = QString();
                return;
            }
            // cond is true when some condensate forms (Qmax above 0). The paired links fill the
            // caption's "?" with the value or with "______".
            const bool cond = m_r.Qmax > 0;
            const bool sup = m_r.Vti.SuperficieOk;
            const QString vuoto = QStringLiteral("______");
            if (is("chkCintNO")) c = Segno(!cond);
            else if (is("chkCintNO2")) c = Modello(c, cond ? vuoto : E(m_r.MinDP));
            else if (is("chkCintSI")) c = Segno(cond);
            else if (is("chkCintSI1")) c = Modello(c, cond ? E(m_r.Qmax) : vuoto);
            else if (is("chkCintSI2")) c = Modello(c, !m_r.Vti.EvaporazioneCompleta ? QStringLiteral("non") : QString());
            else if (is("chkCsup")) c = Segno(sup);
            else if (is("chkCsup2")) c = Modello(c, sup ? E(m_r.SupMinDP) : vuoto);
        } else if (is("Esito")) {
            // The verdict as the structure's row stores it.
            const VerdettoVti& vti = m_r.Vti;
            QString t;
            // Not required and not verifiable keep the verdict text's case; every other state
            // prints in capitals.
            if (vti.Stato == StatoVti::NonRichiesta) t = QStringLiteral("Verifica termoigrometrica non richiesta");
            else if (vti.Stato == StatoVti::NonVerificabile) t = QStringLiteral("Verifica termoigrometrica: ") + vti.Testo();
            else t = QStringLiteral("Verifica termoigrometrica: ") + vti.Testo().toUpper();
            // The verdict the verifications give: on the mass without plasters or the periodic
            // transmittance; not verifiable while one it needs is not known.
            if (m_r.ChkMassa > 0) {
                const QString tipoStr = riga.Valore(QStringLiteral("TipoStr")).toString();
                // An empty optional means not verifiable, and the inputs it lacks are listed; only
                // a wall ("M") is asked for the mass without plasters.
                const std::optional<bool> massa = VerdettoMassaStruttura(tipoStr, calc);
                t += QStringLiteral(" - Verifica massa superficiale: ") +
                     (!massa ? QStringLiteral("Non verificabile (") +
                                   MancantiVerificaMassa(Uguale(tipoStr, "M"), calc, m_datiLavoro.IrradianzaMax.has_value()) +
                                   QLatin1Char(')')
                      : *massa ? QStringLiteral("POSITIVA")
                               : QStringLiteral("NEGATIVA"));
            }
            c = t;
        }
    } else if (Uguale(rep, "rptMod2Iniz")) {
        const bool ok = m_r.StratiValidi;
        // The wind rows print only for the types Esterno accepts; for the others they are blanked.
        const bool esterno = Esterno(riga.Valore(QStringLiteral("TipoTrasm")).toString());
        // Without valid layers every resistance prints "n.d.".
        if (is("ResTermSupEstPOT")) c = ok ? F(st.RsePot, QStringLiteral("0.000")) : ND;
        else if (is("ResTermSupEstCCR")) c = ok ? F(st.RseCcr, QStringLiteral("0.000")) : ND;
        else if (is("ResTermSupIntPOT") || is("ResTermSupIntCCR")) c = ok ? F(st.RsiPot, QStringLiteral("0.000")) : ND;
        else if (is("VentoP")) c = esterno ? Fo(m_ventoMax, QStringLiteral("0.000")) : QString();
        else if (is("VentoE")) c = esterno ? Fo(m_datiLavoro.Vento_Med, QStringLiteral("0.000")) : QString();
        else if (is("VentoVis1")) c = esterno ? QStringLiteral("Vento") : QString();
        else if (is("VentoVis2")) c = esterno ? QStringLiteral("m/s") : QString();
        // The job's fields are the share of each material's declared increase that is applied
        // (100 % as declared, 0 % none): said as such, never a bare "100%" that reads as a
        // doubled conductivity.
        else if (is("MaggIsol"))
            c = F(m_datiLavoro.Magg_Isolanti / 100.0, QStringLiteral("0%")) + QStringLiteral(" / ") +
                F(m_datiLavoro.Magg_NonIsolanti / 100.0, QStringLiteral("0%")) +
                QStringLiteral(" della maggiorazione dei materiali");
    } else if (Uguale(rep, "rptMod2Fine")) {
        const long codice = static_cast<long>(riga.Valore(QStringLiteral("Codice")).toLongLong());
        // Whether the structure has layer rows at all decides, in ru, between the layers' result
        // and the stored U.
        const bool strati = db::LeggiNumero(m_lavoro, db::Istruzione(QStringLiteral("SELECT COUNT(*) FROM StrStrati WHERE Codice=?"),
                                                                   {qlonglong(codice)})) > 0;
        const QString f3 = QStringLiteral("0.000");
        // R and U of a set: from the layers when computed, else from the effective U (not
        // computed, or 0: "n.d.", never a division by zero).
        auto ru = [&](double rtot, int set, bool resistenza) -> QString {
            if (strati && calc.UCalcolate) {
                if (resistenza) return F(rtot, f3);
                return rtot > 0 ? F(1.0 / rtot, f3) : ND;
            }
            if (strati && !m_r.TrasmNota) return ND;
            if (!calc.Ueffettive) return ND;
            const double u = (*calc.Ueffettive)[static_cast<std::size_t>(set)];
            if (resistenza) return u > 0 ? F(1.0 / u, f3) : ND;
            return F(u, f3);
        };
        // Rpot and Upot read set 1; Rene and Uene read set 2. The stored U = 0.25 gives R = 4.000.
        if (is("Rpot")) c = ru(st.RtotPot, 1, true);
        else if (is("Upot")) c = ru(st.RtotPot, 1, false);
        else if (is("Rene")) c = ru(st.RtotCcr, 2, true);
        else if (is("Uene")) c = ru(st.RtotCcr, 2, false);
        else if (is("Uperiod")) c = calc.YIE ? F(*calc.YIE, f3) : ND;
        // The decrement factor and the time shift come only from the layers' calculation: a
        // typed periodic transmittance has neither.
        else if (is("fAttenua")) c = calc.YIE && !m_r.TrasmNota ? F(calc.FattoreAttenuazione, f3) : ND;
        // Stored signed (a lag): printed as its length in hours.
        else if (is("SfasamOnda")) c = calc.YIE && !m_r.TrasmNota ? F(std::abs(calc.Sfasamento), f3) : ND;
    } else if (Uguale(rep, "rptMod3")) {
        // tipoTe 0, 1 and 2 pair with TURVar, TURAnnuale and TURFisse. The temperature and
        // humidity values fill only the caption of the matching kind; the others get "____".
        const int tipoTe = static_cast<int>(Num(riga.Valore(QStringLiteral("TipoTeURest"))));
        const int aumento = static_cast<int>(Num(riga.Valore(QStringLiteral("AumentoUmid"))));
        // The structure's inputs as stored: one not entered prints "n.d.", never 0.
        const QString tEst = Fn(riga.Valore(QStringLiteral("TempEstVTI")), QStringLiteral("0.00"));
        const QString urEst = Fn(riga.Valore(QStringLiteral("UmiditaRelVTI")), QStringLiteral("0.00"));
        const QString ricCost = Fn(riga.Valore(QStringLiteral("RicambioCost")), QStringLiteral("0.00"));
        const QString ricVar = Fn(riga.Valore(QStringLiteral("RicambioVar")), QStringLiteral("0.00"));
        const QString portata = Fn(riga.Valore(QStringLiteral("PortataVap")), QStringLiteral("0.00"));
        const QString volume = Fn(riga.Valore(QStringLiteral("VolumeVap")), QStringLiteral("0.00"));
        const bool qmax = m_r.Qmax > 0;
        if (is("TURVar")) c = Segno(tipoTe == 0);
        else if (is("TURAnnuale")) c = Segno(tipoTe == 1);
        else if (is("TURFisse")) c = Segno(tipoTe == 2);
        else if (is("TMedia")) c = Modello(c, tipoTe == 1 ? tEst : QStringLiteral("____"));
        else if (is("TFissa")) c = Modello(c, tipoTe == 2 ? tEst : QStringLiteral("____"));
        else if (is("UMedia")) c = Modello(c, tipoTe == 1 ? urEst : QStringLiteral("____"));
        else if (is("UFissa")) c = Modello(c, tipoTe == 2 ? urEst : QStringLiteral("____"));
        else if (is("UmidInt1")) c = Segno(aumento == 0);
        else if (is("UmidInt2")) c = Segno(aumento == 2);
        else if (is("UmidInt3")) c = Segno(aumento == 1);
        else if (is("UmidInt4")) c = Segno(aumento == 3);
        else if (is("DatiUmidInt1")) {
            if (aumento == 0)
                c = Fn(riga.Valore(QStringLiteral("ClasseConcVap")), QStringLiteral("0.000")) + QStringLiteral(" kg/m³ x1.1");
        } else if (is("DatiUmidInt2")) {
            if (aumento == 2)
                c = QStringLiteral("n=") + ricCost + QStringLiteral(" 1/h    G=") + portata + QStringLiteral(" kg/h    V=") +
                    volume + QStringLiteral(" m³");
        } else if (is("DatiUmidInt3")) {
            if (aumento == 1) c = Fn(riga.Valore(QStringLiteral("UmiditaCost")), QStringLiteral("0.0")) + QStringLiteral("% + 5%");
        } else if (is("DatiUmidInt4")) {
            // The air change depends on the outside temperature: n = a + b·Te.
            if (aumento == 3)
                c = QStringLiteral("n=(") + ricCost + QStringLiteral("+") + ricVar + QStringLiteral(" Te) 1/h    G=") + portata +
                    QStringLiteral(" kg/h    V=") + volume + QStringLiteral(" m³");
        } else if (is("Permeanza")) c = F(st.Permeanza, QStringLiteral("0.000"));
        else if (is("RSIRSE")) c = F(st.RsiVti, QStringLiteral("0.000")) + QStringLiteral(" / ") + F(st.RseVti, QStringLiteral("0.000"));
        // The surface check passes when the structure's factor reaches the required one.
        else if (is("PosNeg")) c = me.FRsiComp >= me.FRsiMax ? QStringLiteral("Positiva") : QStringLiteral("Negativa");
        else if (is("RUsup")) c = F(static_cast<double>(me.UmiditaRelAmm), QStringLiteral("0.0")) + QStringLiteral("%");
        else if (is("MeseCritico")) c = me.MeseCritico >= 0 ? MeseD(me.MeseCritico) : QStringLiteral("-");
        else if (is("FmaxRsi")) c = F(me.FRsiMax, QStringLiteral("0.000"));
        else if (is("FRsi")) c = F(me.FRsiComp, QStringLiteral("0.000"));
        else if (is("Rischio")) c = m_r.CondInt ? QStringLiteral("Positiva") : QStringLiteral("Negativa");
        else if (is("LblMaxCond")) {
            // Without condensation only LblMaxCond gets a text. The other labels and units are
            // blanked, and the value links keep the caption the layout gives them.
            if (!qmax) c = QStringLiteral("Nessuna condensazione");
        } else if (is("LblCondAmm") || is("LblCondMax") || is("LblEvap") || is("UmCondAmm") || is("UmCondMax")) {
            if (!qmax) c = QString();
        } else if (is("MeseMaxCond")) {
            if (qmax) c = MeseD(me.MeseMaMax);
        } else if (is("CondAmm")) {
            if (qmax) c = E(m_r.Qamm);
        } else if (is("CondMax")) {
            if (qmax) c = E(m_r.Qmax);
        } else if (is("Evaporazione")) {
            if (qmax) c = m_r.CondRis ? QStringLiteral("Incompleta") : QStringLiteral("Completa");
        }
    } else if (Uguale(rep, "rptMod4Iniz")) {
        // This matches the ×1.1 that DatiUmidInt1 shows for AumentoUmid 0.
        if (is("Etichetta")) c = me.AumentoUmid == 0 ? QStringLiteral("p x 1.1") : QStringLiteral("p");
    } else if (Uguale(rep, "rptGraph")) {
        // Modulo here is the 6 or 7 set by RtfPrint: 6 titles the pressure charts, and any other
        // value the temperature ones.
        if (is("Title"))
            c = Modulo == 6 ? QStringLiteral("GRAFICI MENSILI DELLE PRESSIONI DI SATURAZIONE e PARZIALI DEL VAPORE (Pa)")
                            : QStringLiteral("GRAFICI DELLE TEMPERATURE (°C)");
        else if (is("Model")) c = QStringLiteral("Mod.") + QString::number(Modulo);
    } else if (Uguale(rep, "rptControTerra")) {
        const int tipo = static_cast<int>(Num(riga.Valore(QStringLiteral("TipoGround"))));
        auto v = [&](const char* nome) { return Fn(riga.Valore(QString::fromLatin1(nome)), QStringLiteral("0.000")); };
        // Ueq prints for any TipoGround; every other link needs a type from 1 to 3.
        if (is("Ueq")) {
            c = calc.Ueffettive ? F(calc.Ueffettive->energia, QStringLiteral("0.000")) : ND;
            return;
        }
        if (tipo < 1 || tipo > 3) return;
        const long codiceM = static_cast<long>(Num(riga.Valore(QStringLiteral("CodiceM"))));
        // This reads a column of the wall "M" whose number is CodiceM. CodiceM 0 or below gives an
        // empty text; a failed read or a Null value gives "n.d.".
        auto muro = [&](const char* campoU) -> QString {
            if (codiceM <= 0) return QString();
            db::EsitoLettura esito;
            const QVariant u = db::LeggiValore(
                m_lavoro,
                db::Istruzione(QStringLiteral("SELECT %1 FROM StrOpache WHERE TipoStr='M' AND NumStr=?").arg(QLatin1String(campoU)),
                               {qlonglong(codiceM)}),
                &esito);
            if (!esito.riuscita() || u.isNull()) return ND;
            return F(Num(u), QStringLiteral("0.000"));
        };
        struct Riga3 {
            const char* c;
            const char* u;
        };
        // Five rows per type, the last one empty for types 1 and 2; the link's digit picks the
        // row.
        static const Riga3 t1[5] = {{"Posizione isolante", ""},
                                    {"Larghezza dell'isolamento di bordo", "m"},
                                    {"Spessore dello strato isolante", "m"},
                                    {"Conduttività termica dell'isolante", "W/mK"},
                                    {"", ""}};
        static const Riga3 t2[5] = {{"Altezza del pavimento dal terreno", "m"},
                                    {"Trasmittanza termica pareti dello spazio aerato", "W/m²K"},
                                    {"Area aperture ventilazione per metro di perimetro", "m²/m"},
                                    {"Coefficiente di protezione dal vento", ""},
                                    {"", ""}};
        static const Riga3 t3[5] = {{"Profondità interramento", "m"},
                                    {"Codice parete controterra", ""},
                                    {"-    Trasm.U Potenza  (controterra)", "W/m²K"},
                                    {"-    Trasm.U Energia  (controterra)", "W/m²K"},
                                    {"-    Trasm.UNI 10344  (controterra)", "W/m²K"}};
        const Riga3* t = tipo == 1 ? t1 : tipo == 2 ? t2 : t3;
        if (is("Title")) {
            c = tipo == 1 ? QStringLiteral("Pavimento appoggiato su terreno")
                : tipo == 2 ? QStringLiteral("Pavimento su spazio aerato")
                            : QStringLiteral("Piano interrato");
            return;
        }
        // Links are one letter and one digit: "C3" gives row 3's caption, "U3" its unit and "V3"
        // its value. Other lengths, digits outside 1 to 5 and other letters leave c unchanged.
        if (link.size() != 2) return;
        const int n = link.right(1).toInt();
        if (n < 1 || n > 5) return;
        const QChar q = link.at(0).toUpper();
        if (q == QLatin1Char('C')) c = QString::fromUtf8(t[n - 1].c);
        else if (q == QLatin1Char('U')) c = QString::fromUtf8(t[n - 1].u);
        else if (q == QLatin1Char('V')) {
            QString val;
            if (tipo == 1) {
                if (n == 1) {
                    const int pos = static_cast<int>(Num(riga.Valore(QStringLiteral("Posizione_Iso"))));
                    // Any value of Posizione_Iso other than 1 or 2, 0 included, prints "Assente".
                    val = pos == 1 ? QStringLiteral("Orizzontale") : pos == 2 ? QStringLiteral("Verticale") : QStringLiteral("Assente");
                } else if (n == 2) val = v("Largh_Iso");
                else if (n == 3) val = v("Spessore_Iso");
                else if (n == 4) val = v("Condut_Iso");
            } else if (tipo == 2) {
                if (n == 1) val = v("Altezza");
                else if (n == 2) val = v("Trasmittanza");
                else if (n == 3) val = v("Area_Aperture");
                else if (n == 4) val = Fn(riga.Valore(QStringLiteral("Protezione_Vento")), QStringLiteral("0.00"));
            } else {
                if (n == 1) val = v("Profondita");
                else if (n == 2) val = QStringLiteral("M") + QString::number(codiceM);
                else if (n == 3) val = muro("Upotenza");
                else if (n == 4) val = muro("Uccr");
            }
            // A row with no value branch, which is V5 of every type, prints an empty text.
            c = val;
        }
    } else if (Uguale(rep, "grdMod5")) {
        // The heading follows the quantity RtfStrutt put in Modulo before printing the grid.
        c = Modulo == 1   ? QStringLiteral("Pressione parziale del vapore - P (Pa)")
            : Modulo == 2 ? QStringLiteral("Pressione di saturazione del vapore - Psat (Pa)")
                          : QStringLiteral("Temperatura - T (°C)");
    }
}

// ---- Grid cells ------------------------------------------------------------------------------------

std::optional<clsVtiStrato> StampaStrutture::strato(int numero, int& posizione) const {
    // posizione is the layer's place among those the engine computed, and stays 0 when there is
    // none. No layer comes back when the structure's layers are not valid or the engine did not
    // take this one. The VtiDatiStruttura filled by the call is discarded.
    posizione = 0;
    if (!m_r.StratiValidi) return std::nullopt;
    VtiDatiStruttura s;
    return m_motore.VtiDatiStrato(numero, s, posizione);
}

void StampaStrutture::colonna(const QString& griglia, const QString& chiave, const RecordDati& riga, QVariant& c) {
    auto is = [&](const char* k) { return Uguale(chiave, k); };
    const VtiDatiStruttura& st = m_r.Struttura;
    const VtiDatiMensili& me = m_r.Mensili;
    const QString f3 = QStringLiteral("0.000");
    const QString trattino = QStringLiteral("-");

    if (Uguale(griglia, "grdStrati") || Uguale(griglia, "grdMod2")) {
        const int numero = static_cast<int>(Num(riga.Valore(QStringLiteral("Strato"))));
        if (is("Strato")) {
            // The layer number prints even when the calculation did not take the layer.
            c = F(numero, QStringLiteral("0"));
            return;
        }
        // Description and density keep the value the grid row gives.
        if (is("Descr") || is("MassaVol")) return;
        const double spessore = Num(riga.Valore(QStringLiteral("Spessore")));
        // The thickness is the layer's own datum: printed whether or not the structure was
        // computed; one not entered prints "n.d.".
        if (is("Spessore")) {
            c = db::NumeroNoto(riga.Valore(QStringLiteral("Spessore"))) ? rtf::ValoreComeTesto(spessore) : ND;
            return;
        }
        if (Uguale(griglia, "grdMod2")) {
            if (is("Maggiorazione")) {
                c = Fn(riga.Valore(QStringLiteral("Maggiorazione")), QStringLiteral("0"));
                return;
            }
        }
        int pos = 0;
        const std::optional<clsVtiStrato> s = strato(numero, pos);
        if (!s) {
            // A layer the calculation did not take (thickness 0, a structure not computed).
            c = m_r.StratiValidi ? trattino : ND;
            return;
        }
        // From the position StratoVentForte on (0 means none), resistance and permeance print "-".
        // From StratoVentDebole on, only the permeance does.
        const bool oltreForte = st.StratoVentForte != 0 && pos >= st.StratoVentForte;
        const bool oltreDebole = st.StratoVentDebole != 0 && pos >= st.StratoVentDebole;
        // The material code without its first character: "A105" gives 105, which is above 100 and
        // so an ordinary material. Lower codes take the branches below.
        const int codice = riga.Valore(QStringLiteral("CodMateriale")).toString().mid(1).toInt();
        const bool ordinario = codice > 100;
        if (Uguale(griglia, "grdStrati")) {
            QString conduttivita;
            double lambda = 0;
            if (ordinario) lambda = s->ConduttivitaCCR;
            else if (codice != 7) lambda = s->ConduttivitaCP;
            // Code 7 below 101 has no conductivity and prints "-". Any other code prints with the
            // magnitude-driven decimals of FmtDec type 1.
            conduttivita = !ordinario && codice == 7 ? trattino : FmtDec(lambda, 1);
            if (is("ResTerm")) c = oltreForte ? trattino : F(s->ResTermCCR, f3);
            else if (is("Conduttivita")) c = conduttivita;
            else if (is("Conduttanza")) {
                // The conductance is 1000·λ/s: λ 0.040 and thickness 100 give 0.400. It prints "-"
                // when the conductivity is a dash or the thickness is not above 0.
                if (conduttivita == trattino || spessore <= 0) c = trattino;
                else c = FmtDec(1000.0 * lambda / spessore, 2);
            } else if (is("Perm50") || is("Perm95")) {
                if (oltreForte || oltreDebole) c = trattino;
                else if (ordinario) {
                    // The resistance factor 200 / permeance: none without a permeance above 0.
                    const std::optional<double> p = db::NumeroNoto(
                        riga.Valore(is("Perm50") ? QStringLiteral("Permeanza50") : QStringLiteral("Permeanza95")));
                    // An ordinary material gives 200/p from the row's stored permeance: p 20 gives
                    // 10.000.
                    c = p && *p > 0 ? F(200.0 / *p, f3) : ND;
                } else if (codice >= 4 && codice <= 7) c = trattino;
                else if (spessore > 0) c = F(200.0 / (10.0 / spessore), f3);
            }
        } else {
            const int caso = s->CasoPartic;
            if (is("Permeanza50")) {
                if (oltreForte || oltreDebole) c = trattino;
                else if (caso >= 1 && caso <= 3 && spessore > 0) c = F(10.0 / spessore, f3);
                else if (caso != 0) c = trattino;
                else c = Fn(riga.Valore(QStringLiteral("Permeanza50")), QStringLiteral("0"));
            } else if (is("Conduttivita")) {
                // Case 7 has no conductivity. Every other non-zero case prints the CP value
                // instead of the layer's own.
                c = caso == 7 ? trattino : F(caso != 0 ? s->ConduttivitaCP : s->Conduttivita, f3);
            } else if (is("ResTermPot")) {
                c = oltreForte ? trattino : F(s->ResTermPOT, f3);
            } else if (is("ConduttivitaCCR")) {
                c = caso == 7 ? trattino : F(caso != 0 ? s->ConduttivitaCCRCP : s->ConduttivitaCCR, f3);
            } else if (is("ResTermCCR")) {
                c = oltreForte ? trattino : F(s->ResTermCCR, f3);
            }
        }
        return;
    }

    if (Uguale(griglia, "grdMod4a") || Uguale(griglia, "grdMod4b")) {
        // The row's MESE, 0 to 11 from the rows mesi builds, indexes the monthly arrays; any other
        // value leaves the cell as it is.
        const int m = static_cast<int>(Num(riga.Valore(QStringLiteral("MESE"))));
        if (m < 0 || m > 11) return;
        const auto i = static_cast<std::size_t>(m);
        // A zero divisor prints "n.d." instead of dividing.
        auto rapporto = [&](double a, double b, const QString& f) { return b != 0 ? F(a / b, f) : ND; };
        if (is("Mese")) c = MeseD(m);
        else if (is("Te")) c = F(me.TeMese[i], QStringLiteral("0.0"));
        else if (is("Ti")) c = F(me.TiMese[i], QStringLiteral("0.0"));
        else if (is("Fe")) c = rapporto(me.PeMese[i], me.PsatTeMese[i], QStringLiteral("0.0%"));
        else if (is("Fi")) c = rapporto(me.PiMese[i], me.PsatTiMese[i], QStringLiteral("0.0%"));
        else if (is("Pe")) c = F(me.PeMese[i], QStringLiteral("0"));
        else if (is("Pi")) c = F(me.PiMese[i], QStringLiteral("0"));
        else if (is("dP")) c = F(me.PiMese[i] - me.PeMese[i], QStringLiteral("0"));
        else if (is("Psat")) c = rapporto(me.PiMese[i] * 100.0, static_cast<double>(me.UmiditaRelAmm), QStringLiteral("0"));
        else if (is("Tmin")) c = m <= 6 ? F(me.TsiMin[i], QStringLiteral("0.0")) : QString();
        else if (is("fRsi")) c = m <= 6 ? F(me.FRsiMin[i], f3) : QString();
        else if (is("n")) {
            // An air change not stored is printed "n.d.", never 0.
            if (me.AumentoUmid == 2) c = Fo(m_r.RicCost, f3);
            else if (me.AumentoUmid == 3)
                c = m_r.RicCost && m_r.RicVar ? F(*m_r.RicCost + *m_r.RicVar * me.TeMese[i], f3) : ND;
            else c = QStringLiteral("-------------");
        } else if (is("Gc")) c = E(me.GcMese[i] * 1000.0);
        else if (is("Ma")) c = E(me.MaMese[i] * 1000.0);
        else if (is("Periodi")) c = F(me.NumPeriodiMese[i], QStringLiteral("0"));
        else if (is("Stato")) {
            const double gc = me.GcMese[i];
            // A positive flow is condensing and a negative one drying. With no flow, condensate
            // still present is "Condensa" and none is "Asciutto".
            if (gc > 0) c = QStringLiteral("Condensa");
            else if (gc < 0) c = QStringLiteral("Essiccazione");
            else c = me.MaMese[i] > 0 ? QStringLiteral("Condensa") : QStringLiteral("Asciutto");
        }
        return;
    }

    if (Uguale(griglia, "grdMod5")) {
        const int r = static_cast<int>(Num(riga.Valore(QStringLiteral("Strato"))));
        int punto = 0;
        // Rows -1 and 0 are points by themselves, and 99 is the point after the last layer
        // (strati()+1). A layer number becomes its engine position, or a dash when the layer was
        // not taken.
        if (r == -1 || r == 0) punto = r;
        else if (r == 99) punto = m_tabella.strati() + 1;
        else if (!strato(r, punto)) {
            c = trattino;
            return;
        }
        if (is("Strato")) {
            c = r == -1 ? QStringLiteral("Amb.") : r == 0 ? QStringLiteral("Int.") : r == 99 ? QStringLiteral("Est.")
                                                                                          : F(punto, QStringLiteral("0"));
            return;
        }
        // Month columns are "M" plus a number, such as "M07" for index 7. An empty table or a
        // month outside 0 to 11 prints "n.d.".
        if (chiave.size() == 3 && chiave.startsWith(QLatin1Char('M'), Qt::CaseInsensitive)) {
            const int m = chiave.mid(1).toInt();
            if (m < 0 || m > 11 || m_tabella.strati() <= 0) {
                c = ND;
                return;
            }
            const int grandezza = Modulo; // 1 partial pressure, 2 saturation pressure, 0 temperature
            // Temperatures print with one decimal, pressures with none.
            c = F(m_tabella.valore(grandezza, m, punto), grandezza == 0 ? QStringLiteral("0.0") : QStringLiteral("0"));
        }
    }
}

// ---- Pictures --------------------------------------------------------------------------------------

QByteArray GraficoReport::Chiave() const {
    // Every field that shapes the drawing is written in, each list preceded by its length. Charts
    // that differ in any of these fields therefore get different keys.
    QByteArray k;
    QDataStream d(&k, QIODevice::WriteOnly);
    d << Titolo << DidascaliaX << DidascaliaY << EtichetteX << Legenda;
    d << static_cast<quint64>(ScalaX.size());
    for (double v : ScalaX) d << v;
    d << static_cast<quint64>(ScalaY.size());
    for (double v : ScalaY) d << v;
    d << static_cast<quint64>(Serie.size());
    for (const SerieVti& s : Serie)
        d << s.Punti << s.Colore << s.Spessore << s.Stile << s.Riempita << s.ColoreRiempimento << s.Motivo << s.Evidenziata;
    d << static_cast<quint64>(Didascalie.size());
    for (const QString& t : Didascalie) d << t;
    d << static_cast<quint64>(FuoriLegenda.size());
    for (bool b : FuoriLegenda) d << b;
    return k;
}

// A chart drawn by the window once for every structure that shows the same one.
void StampaStrutture::grafico(MotoreReport& motore, const GraficoReport& g, QSize dimensione) {
    QByteArray chiave = g.Chiave();
    // The pixel size is added to the key, so the same chart at another size counts as a new
    // picture.
    chiave += QByteArray::number(dimensione.width()) + 'x' + QByteArray::number(dimensione.height());
    motore.ImpostaImmagine(chiave, [&] { return m_pittore->Grafico(g, dimensione); });
}

void StampaStrutture::immagine(MotoreReport& motore, const CampoLayout& campo, const RecordDati& riga) {
    // The picture box, 60 twips larger than the field, at the engine's print resolution: the
    // field prints it at no less than that resolution.
    const QSize dim(static_cast<int>((campo.Width + 60) * motore.PixelPerTwip()),
                    static_cast<int>((campo.Height + 60) * motore.PixelPerTwip()));
    const QString& rep = campo.Report;
    auto is = [&](const char* l) { return Uguale(campo.Link, l); };
    // A copy of the x scale, shared by the pressure and temperature charts below.
    const std::vector<double> x = m_r.ScalaX;

    if ((Uguale(rep, "rptOpachiFine") || Uguale(rep, "rptMod2Fine")) && is("Strati")) {
        // Without a painter no picture is set.
        if (!m_pittore) return;
        motore.ImpostaImmagine(m_pittore->Sezione(static_cast<long>(riga.Valore(QStringLiteral("Codice")).toLongLong()),
                                                  riga.Valore(QStringLiteral("TipoStr")).toString(), dim));
    } else if (Uguale(rep, "rptMod3") && is("Strati")) {
        if (!m_pittore || !m_r.VtiCalcolata) return;
        // MeseGrafico from 0 to 11 chooses the month; any other value takes the month of maximum
        // condensate.
        const int mese = MeseGrafico >= 0 && MeseGrafico <= 11 ? MeseGrafico : m_r.Mensili.MeseMaMax;
        GraficoReport g;
        g.Titolo = QStringLiteral("Grafico delle pressioni del mese di ") + modVTI::VtiNomeMese(mese);
        g.ScalaX = x;
        g.ScalaY = {0.0, m_r.GmaxP};
        g.DidascaliaX = QStringLiteral("Spessore [mm]");
        g.DidascaliaY = QStringLiteral("Pressione [Pa]");
        const int periodo = m_motore.VtiPeriodoMese(mese);
        // A month without a period gets a chart with axes and captions but no series.
        if (periodo > 0) g.Serie = GraficoVtiProfilo(m_motore, periodo, m_r.GmaxP);
        g.Legenda = true;
        g.Didascalie = {QStringLiteral("Pressione del vapore"), QStringLiteral("Pressione di saturazione"), DidascaliaZoneCondensa()};
        grafico(motore, g, dim);
    } else if (Uguale(rep, "rptMod4Fine") && is("Grafico")) {
        // GmaxC is set only for a calculated verdict. When it is not above 0, a text picture
        // saying there is no interstitial condensate takes the chart's place.
        if (m_r.GmaxC > 0 && m_pittore) {
            GraficoReport g;
            g.Titolo = QStringLiteral("Flusso di vapore condensato e quantità di condensa");
            g.ScalaX = {0.0, 13.0};
            const std::array<double, 3> y = ScalaCondensaAnnua(m_motore.VtiScaleGrafici());
            g.ScalaY = {y[0], y[1], y[2]};
            g.DidascaliaX = QStringLiteral("Mesi (da Ottobre a Settembre)");
            g.DidascaliaY = QStringLiteral("Condensa [g/m²]");
            g.EtichetteX = false;
            g.Serie = GraficoVtiCondensa(m_motore);
            g.Legenda = true;
            g.Didascalie = {QStringLiteral("Quantità di condensa (Ma)"), QStringLiteral("Flusso Condensa/Evaporazione (Gc)")};
            grafico(motore, g, dim);
        } else {
            motore.ImpostaImmagine(ImmagineTesto(QStringLiteral("Nessuna formazione di condensa interstiziale"), dim));
        }
    } else if (Uguale(rep, "rptGraph")) {
        if (!m_pittore || !m_r.VtiCalcolata) return;
        bool ok = false;
        // The link is the month number "0" to "11"; any other link sets no picture.
        const int mese = campo.Link.toInt(&ok);
        if (!ok || mese < 0 || mese > 11) return;
        GraficoReport g;
        g.Titolo = modVTI::VtiNomeMese(mese);
        g.ScalaX = x;
        // Modulo 6 draws pressures from 0 to GmaxP. Any other module draws temperatures on a scale
        // from GminT through 0 to GmaxT.
        if (Modulo == 6) {
            g.ScalaY = {0.0, m_r.GmaxP};
            g.DidascaliaY = QStringLiteral("Pressione [Pa]");
            const int periodo = m_motore.VtiPeriodoMese(mese);
            if (periodo > 0) g.Serie = GraficoVtiProfilo(m_motore, periodo, m_r.GmaxP);
        } else {
            g.ScalaY = {m_r.GminT, 0.0, m_r.GmaxT};
            g.DidascaliaY = QStringLiteral("Temperatura [°C]");
            g.Serie = GraficoVtiMensile(m_motore, std::vector<float>(x.begin(), x.end()), mese);
        }
        grafico(motore, g, dim);
    }
}

} // namespace bv
