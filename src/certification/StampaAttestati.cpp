/*
 * Prints the energy certificates of a job as RTF: one of three documents (C, Q, F), each a head
 * template followed by a set of pieces for every zone. ScriviAttestati checks that the templates
 * exist, picks the zones, builds a RisolutoreAttestati and registers it as the "CE" link source of
 * the ModRtf. Prepara must run first; then, for each zone, ImpostaZona loads that zone's
 * certificate row, recommendations, indices and classes before the zone's pieces are added. Every
 * template link is therefore answered by Valore from that state. Pieces tied to a role are
 * repeated once per professional through ImpostaProfessionista. StampaAttestati discards the
 * report and shows the error on failure, or saves and opens it on success.
 */
#include "certification/StampaAttestati.h"

#include "certification/CertificatoZona.h"
#include "certification/GraficiClasse.h"
#include "certification/MisurePlausibili.h"
#include "metodo/CategorieEdificio.h"
#include "platform/db/Campo.h"
#include "platform/db/Db.h"
#include "platform/files/File.h"
#include "platform/num/Figure.h"
#include "platform/ui/Ui.h"
#include "report/relazione/SessioneRelazione.h"
#include "report/rtf/FormatoClassico.h"
#include "risultati/EnergiaZona.h"

#include <QDir>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace bv::certificazione {

namespace {

// The text printed for a value that is not available.
const QString kNdAtt = NonDisponibile();

// Twips of a screen pixel, as the print window's picture box measures its size.
constexpr int kTwipsPerPixelAtt = 15;

// The numbers of the certificate row that a document shows as measures: missing prints "n.d.".
const QStringList& CampiNumericiAtt() {
    static const QStringList c{
        QStringLiteral("Superf_Pianta_Netta"), QStringLiteral("Superf_Est_Lorda"), QStringLiteral("Volume_Lordo"),
        QStringLiteral("GradiGiornoUni"), QStringLiteral("EpiLim"), QStringLiteral("DatiMill"),
        QStringLiteral("RisAnnoInst"), QStringLiteral("RisPotNom"), QStringLiteral("RisCoeffCO2"),
        QStringLiteral("RisRend"), QStringLiteral("AcsAnnoInst"), QStringLiteral("AcsPotNom"),
        QStringLiteral("AcsCoeffCO2"), QStringLiteral("RafAnnoInst"), QStringLiteral("RafPotNom"),
        QStringLiteral("RinAnnoInst"), QStringLiteral("RisQsTot"), QStringLiteral("RisQhTot"),
        QStringLiteral("RafQcTot"), QStringLiteral("AcsQwTot"), QStringLiteral("FontiRinnI"),
        QStringLiteral("FontiRinnA"), QStringLiteral("RendImpI"), QStringLiteral("PrestEnRagg"),
        QStringLiteral("TRanni"), QStringLiteral("GradiGiornoL"), QStringLiteral("TempOutAdottL")};
    return c;
}

// The match ignores case, so "volume_lordo" counts as a measure too.
bool CampoNumericoAtt(const QString& campo) { return CampiNumericiAtt().contains(campo, Qt::CaseInsensitive); }

// A measure no building can have is not printed: "n.d." with the reason.
const QString kNonPlausibileAtt = TestoNonPlausibile();
bool PlausibileAtt(double v) { return MisuraPlausibile(v); }

// A missing value prints "n.d.", an implausible one prints the plausibility text, and any other
// value is formatted.
QString NumeroAtt(const std::optional<double>& v, const QString& formato) {
    if (!v) return kNdAtt;
    return PlausibileAtt(*v) ? rtf::FormatoClassico(QVariant(*v), formato) : kNonPlausibileAtt;
}

// An index: its number, or "n.d." with the reason when an input of it was refused.
QString IndiceAtt(const std::optional<double>& v, const QString& motivo) {
    // The reason is added only when there is no value. Example: no value with reason "r" gives
    // "n.d. (r)"; no value and no reason gives a plain "n.d." through NumeroAtt.
    if (!v && !motivo.isEmpty()) return kNdAtt + QStringLiteral(" (") + motivo + QLatin1Char(')');
    return NumeroAtt(v, FormatoFigura(Figura::Indice));
}

// The texts joined by one blank, the empty ones left out.
QString UnisciAtt(std::initializer_list<QString> parti) {
    QStringList p;
    for (const QString& t : parti)
        if (!t.trimmed().isEmpty()) p << t.trimmed();
    return p.join(QLatin1Char(' '));
}

QString TestoAtt(const RecordDati& r, const char* campo) { return db::TestoCampo(r.Valore(QString::fromLatin1(campo))).trimmed(); }

// The professional's data line: title, surname and name, then " Albo:" register, " di "
// province, " n." number, each part only when it has a value (a missing one never blanks the
// line).
QString DatiProfessionistaAtt(const RecordDati& r) {
    QString t = UnisciAtt({TestoAtt(r, "Titolo"), TestoAtt(r, "Cognome"), TestoAtt(r, "Nome")});
    // Example: register "Ingegneri", province "Roma", number "123" append " Albo:Ingegneri di Roma
    // n.123" to the name.
    if (const QString a = TestoAtt(r, "Albo"); !a.isEmpty()) t += QStringLiteral(" Albo:") + a;
    if (const QString p = TestoAtt(r, "Provincia"); !p.isEmpty()) t += QStringLiteral(" di ") + p;
    if (const QString n = TestoAtt(r, "Numero"); !n.isEmpty()) t += QStringLiteral(" n.") + n;
    return t.trimmed();
}

QString IndirizzoProfessionistaAtt(const RecordDati& r) {
    return UnisciAtt({TestoAtt(r, "Indirizzo"), TestoAtt(r, "NumCiv"), TestoAtt(r, "Cap"), TestoAtt(r, "Citta"), TestoAtt(r, "Prov")});
}

QString AlboProfessionistaAtt(const RecordDati& r) {
    QString t = TestoAtt(r, "Albo");
    if (const QString p = TestoAtt(r, "Provincia"); !p.isEmpty()) t += QStringLiteral(" di ") + p;
    // Example: "Ingegneri", "Roma", "123" give "Ingegneri di Roma / 123".
    if (const QString n = TestoAtt(r, "Numero"); !n.isEmpty()) t += QStringLiteral(" / ") + n;
    return t.trimmed();
}

const QStringList& CampiLavoroAtt() {
    // The only job-row fields a template may name as "L.<field>".
    static const QStringList c{QStringLiteral("IndirL"),        QStringLiteral("ZonaClimaL"), QStringLiteral("GradiGiornoL"),
                               QStringLiteral("TecnAbilRuolo"), QStringLiteral("CertDich"),   QStringLiteral("CertInfo"),
                               QStringLiteral("EdifL"),         QStringLiteral("ComuneL"),    QStringLiteral("StudioL"),
                               QStringLiteral("StudIndL"),      QStringLiteral("TempOutAdottL")};
    return c;
}

// Returned by reference for a role without rows, so it must outlive every call.
const std::vector<RecordDati> kNessunProfessionistaAtt;

} // namespace

// ---- Small value routines ------------------------------------------------------------------

QString CheckValore(const QVariant& valore, int dato) {
    const std::optional<double> v = db::NumeroNoto(valore);
    // The whole part of the value is compared, so 2.7 with dato 2 gives "X". Null or non-numeric
    // gives a blank " ", not an empty text.
    return v && static_cast<long long>(std::trunc(*v)) == dato ? QStringLiteral("X") : QStringLiteral(" ");
}

QString CheckBit(const QVariant& valore, int n) {
    const std::optional<double> v = db::NumeroNoto(valore);
    // Bits above 30 and negative positions give an empty text, as does a missing value.
    if (!v || n < 0 || n > 30) return {};
    const long long x = static_cast<long long>(std::trunc(*v));
    // Example: a value of 5 (binary 101) gives "X" for n 0 and 2 and an empty text for n 1.
    return (x >> n) & 1 ? QStringLiteral("X") : QString();
}

QString FormatoValore(const std::optional<double>& valore, const QString& formato) {
    // Zero prints "-", while a missing value still prints "n.d.".
    if (valore && *valore == 0) return QStringLiteral("-");
    return NumeroAtt(valore, formato);
}

// ---- Documents and pieces ------------------------------------------------------------------

const QList<DocumentoAttestato>& DocumentiAttestato() {
    // Each entry is the letter, two titles, the suffix StampaAttestati passes to RtfSaveAndOpen,
    // and a number.
    static const QList<DocumentoAttestato> d{
        {QLatin1Char('C'), QStringLiteral("Attestato di Certificazione Energetica"),
         QStringLiteral("Attestato Certificazione Energetica"), QStringLiteral(" - Certificazione"), 1},
        {QLatin1Char('Q'), QStringLiteral("Attestato di Qualificazione Energetica"),
         QStringLiteral("Attestato Qualificazione Energetica"), QStringLiteral(" - Qualificazione"), 2},
        {QLatin1Char('F'), QStringLiteral("Attestato di Qualificazione Energetica (Finanziaria)"),
         QStringLiteral("Attestato Qualificazione Energetica (Finanziaria)"), QStringLiteral(" - Qualif-Finanz"), 4},
    };
    return d;
}

std::optional<DocumentoAttestato> DocumentoDelTipo(QChar tipo) {
    for (const DocumentoAttestato& d : DocumentiAttestato())
        if (d.tipo == tipo.toUpper()) return d;
    return std::nullopt;
}

// Example: 'c' gives "C00_Head".
QString TestaAttestato(QChar tipo) { return QString(tipo.toUpper()) + QStringLiteral("00_Head"); }

QList<PezzoAttestato> PezziZona(QChar tipo, bool perVolume) {
    switch (tipo.toUpper().unicode()) {
    case 'C':
        // The first C piece depends on the zone: N10_Par1_12 when its indices are per volume,
        // C10_Par1_12 otherwise.
        return {{perVolume ? QStringLiteral("N10_Par1_12") : QStringLiteral("C10_Par1_12"), {}},
                {QStringLiteral("C20_PrgArch"), QStringLiteral("RT_PrgIso")},
                {QStringLiteral("C30_PrgImp"), QStringLiteral("RT_PrgImp")},
                {QStringLiteral("C40_Par13"), {}},
                {QStringLiteral("C50_DirLavori"), QStringLiteral("RT_DirIso")},
                {QStringLiteral("C60_Par14_17"), {}}};
    case 'Q':
        return {{QStringLiteral("Q10_Par1_1-4"), {}},
                {QStringLiteral("Q20_PrgArch"), QStringLiteral("RT_PrgIso")},
                {QStringLiteral("Q30_PrgImp"), QStringLiteral("RT_PrgImp")},
                {QStringLiteral("Q40_Par1-5"), {}},
                {QStringLiteral("Q50_DirLavori"), QStringLiteral("RT_DirIso")},
                {QStringLiteral("Q60_Par2_9"), {}}};
    // The F document has a single piece per zone; an unknown letter has none.
    case 'F': return {{QStringLiteral("F10_Body"), {}}};
    default: return {};
    }
}

QStringList ModelliAttestato(QChar tipo) {
    QStringList m{TestaAttestato(tipo)};
    for (const PezzoAttestato& p : PezziZona(tipo, false)) m << p.modello;
    // Both first pieces of C are listed, because which one a zone uses is known only when the zone
    // is printed.
    if (tipo.toUpper() == QLatin1Char('C')) m << QStringLiteral("N10_Par1_12");
    return m;
}

QString CartellaAttestati(const QString& cartellaArchivi) { return files::AggiungiBarra(cartellaArchivi) + QStringLiteral("Rpt470"); }

// The page break added between two zones.
QByteArray SaltoPaginaAttestato() { return QByteArrayLiteral("\r\n{\\page\\fs4\\par}"); }

// ---- Zones ---------------------------------------------------------------------------------

std::optional<EstremiZone> LeggiEstremiZone(db::Database& db) {
    const QList<QVariantList> r =
        db::LeggiRighe(QStringLiteral("SELECT MIN(NrZona), MAX(NrZona) FROM Certificato WHERE IdZona>0"), db, 1);
    // Read as [column][row].
    if (r.size() < 2 || r[0].isEmpty() || r[1].isEmpty()) return std::nullopt;
    const std::optional<double> a = db::NumeroNoto(r[0][0]), b = db::NumeroNoto(r[1][0]);
    if (!a || !b) return std::nullopt;
    return EstremiZone{static_cast<long>(*a), static_cast<long>(*b)};
}

// Lists zone rows only (IdZona > 0), as "3 - description" in NrZona order, for choosing what to
// print. A row without a numeric NrZona is skipped.
QList<ZonaStampa> ZoneStampabili(db::Database& db) {
    QList<ZonaStampa> zone;
    // Read as [column][row].
    const QList<QVariantList> c =
        db::LeggiRighe(QStringLiteral("SELECT NrZona, Descrizione FROM Certificato WHERE IdZona>0 ORDER BY NrZona"), db);
    if (c.size() < 2) return zone;
    for (qsizetype i = 0; i < c[0].size(); ++i) {
        const std::optional<double> n = db::NumeroNoto(c[0][i]);
        if (!n) continue;
        ZonaStampa z;
        z.nrZona = static_cast<long>(*n);
        z.testo = QString::number(z.nrZona) + QStringLiteral(" - ") + db::TestoCampo(c[1].value(i));
        zone << z;
    }
    return zone;
}

QList<long> ZoneDaStampare(db::Database& db, long primo, long ultimo, QString* errore) {
    // Swaps the bounds, so a request for 5..2 prints zones 2 to 5.
    if (ultimo < primo) std::swap(primo, ultimo);
    db::EsitoLettura esito;
    // The range 0..0 asks for the building row alone (IdZona 0). Any other range picks zone rows
    // whose NrZona lies in it, in order.
    const QList<QVariantList> righe =
        primo == 0 && ultimo == 0
            ? db::LeggiRighe(QStringLiteral("SELECT IdZona FROM Certificato WHERE IdZona=0"), db, 0, &esito)
            : db::LeggiRighe(db::Istruzione(QStringLiteral("SELECT IdZona FROM Certificato WHERE IdZona>0 AND NrZona>=? AND NrZona<=? "
                                                           "ORDER BY NrZona"),
                                            {static_cast<qlonglong>(primo), static_cast<qlonglong>(ultimo)}),
                             db, 0, &esito);
    // A failed read gives an empty list. The error is passed back only when the caller gives a
    // place for it.
    if (esito.stato == db::LetturaFallita && errore) *errore = esito.errore;
    QList<long> id;
    // Read as [column][row].
    if (!righe.isEmpty())
        for (const QVariant& v : righe[0])
            if (const std::optional<double> n = db::NumeroNoto(v)) id << static_cast<long>(*n);
    return id;
}

// ---- Link resolver -------------------------------------------------------------------------

RisolutoreAttestati::RisolutoreAttestati(db::Database& lavoro, db::Database* config, LavoroStampa datiLavoro)
    : m_db(lavoro), m_config(config), m_datiLavoro(std::move(datiLavoro)) {}

// Must run before ImpostaZona and Valore. It keeps the job's first Lavoro row, or an empty record
// when there is none. It groups RT_Profess rows by TipoProf, trimmed and upper-cased, in rowid
// order, so front() is the first row of a role.
bool RisolutoreAttestati::Prepara(QString* errore) {
    bool riuscita = false;
    std::vector<RecordDati> lavoro = LeggiRecord(m_db, QStringLiteral("SELECT * FROM Lavoro"), &riuscita);
    if (!riuscita) {
        if (errore) *errore = QStringLiteral("Errore in lettura dati del lavoro");
        return false;
    }
    m_lavoro = lavoro.empty() ? RecordDati() : lavoro.front();
    m_professionisti.clear();
    for (RecordDati& r : LeggiRecord(m_db, QStringLiteral("SELECT * FROM RT_Profess ORDER BY rowid"), &riuscita))
        m_professionisti[db::TestoCampo(r.Valore(QStringLiteral("TipoProf"))).trimmed().toUpper()].push_back(std::move(r));
    return true;
}

const std::vector<RecordDati>& RisolutoreAttestati::Professionisti(const QString& ruolo) const {
    // The role is looked up in upper case, matching how Prepara stores it.
    const auto it = m_professionisti.constFind(ruolo.toUpper());
    return it == m_professionisti.constEnd() ? kNessunProfessionistaAtt : it.value();
}

// On success, the zone's state for Valore is ready. It always clears the loop professional.
bool RisolutoreAttestati::ImpostaZona(long idZona, QString* errore) {
    bool riuscita = false;
    std::vector<RecordDati> riga =
        LeggiRecord(m_db, db::Istruzione(QStringLiteral("SELECT * FROM Certificato WHERE IdZona=?"), {static_cast<qlonglong>(idZona)}),
                    &riuscita);
    m_riga = riga.empty() ? RecordDati() : riga.front();
    m_raccomandazioni.clear();
    m_professionista = nullptr;
    // A zone without a certificate row resets its indices and classes, so the previous zone's
    // values cannot print. The error is set only when the read itself failed.
    if (riga.empty()) {
        if (errore) *errore = riuscita ? QString() : QStringLiteral("Errore in lettura del certificato");
        m_indici = IndiciZona();
        m_classi = ClassiZona();
        return false;
    }
    for (RecordDati& r : LeggiRecord(
             m_db, db::Istruzione(QStringLiteral("SELECT * FROM CertRaccom WHERE IdZona=? ORDER BY Numero"), {static_cast<qlonglong>(idZona)}))) {
        // A recommendation without an integer Numero is left out, so no "R.<digit>" link can reach
        // it.
        if (const std::optional<int> n = db::InteroNoto(r.Valore(QStringLiteral("Numero")))) m_raccomandazioni.insert(*n, std::move(r));
    }
    DatiZona z;
    z.IdZona = idZona;
    z.Categ_DPR412 = db::TestoCampo(m_riga.Valore(QStringLiteral("Categ_DPR412")));
    auto n = [this](const char* campo) { return db::NumeroNoto(m_riga.Valore(QString::fromLatin1(campo))); };
    z.Volume_Lordo = n("Volume_Lordo");
    z.Superf_Pianta_Netta = n("Superf_Pianta_Netta");
    z.DatiMill = n("DatiMill");
    z.RisQsTot = n("RisQsTot");
    z.AcsQwTot = n("AcsQwTot");
    z.RisQhTot = n("RisQhTot");
    z.RafQcTot = n("RafQcTot");
    z.FontiRinnI = n("FontiRinnI");
    z.FontiRinnA = n("FontiRinnA");
    z.RisCoeffCO2 = n("RisCoeffCO2");
    z.AcsCoeffCO2 = n("AcsCoeffCO2");
    z.PrestEnRagg = n("PrestEnRagg");
    z.EpiLim = n("EpiLim");
    // Central heating comes from the job and not from the certificate row.
    z.RiscCentr = m_datiLavoro.riscCentr;
    m_indici = CalcolaIndiciZona(z);
    m_classi = CalcolaClassiZona(m_indici);
    return true;
}

// Checks run in this order: a field not in the row gives ""; Null or year 0 gives "n.d." for a
// measure when asked, or "" otherwise; an invalid value or an implausible measure gives its
// reason; anything else gives the value as text.
QString RisolutoreAttestati::CampoRiga(const RecordDati& riga, const QString& campo, bool numeroMancanteNd) const {
    if (!riga.Contiene(campo)) return {};
    const QVariant v = riga.Valore(campo);
    // A year of installation of 0 is no year given: missing, as a Null one.
    if (v.isNull() || AnnoNonDato(campo, v)) return numeroMancanteNd && CampoNumericoAtt(campo) ? kNdAtt : QString();
    // A number, year or date that is no value of its field is not printed.
    if (const QString motivo = MotivoCampo(campo, v); !motivo.isEmpty()) return motivo;
    bool numero = false;
    const double x = v.toDouble(&numero);
    if (numero && CampoNumericoAtt(campo))
        if (const QString motivo = MotivoMisura(campo, x); !motivo.isEmpty()) return motivo;
    return rtf::ValoreComeTesto(v);
}

QString RisolutoreAttestati::ValoreProfessionista(QChar chi, const QString& cosa) const {
    // C is the builder, T the CR_TecnAb role, and any other letter the certifier. Only the role's
    // first row is used.
    const QString ruolo = chi == QLatin1Char('C') ? QStringLiteral("CR_Costr")
                          : chi == QLatin1Char('T') ? QStringLiteral("CR_TecnAb")
                                                    : QStringLiteral("CR_Certif");
    const std::vector<RecordDati>& righe = Professionisti(ruolo);
    if (righe.empty()) return {};
    const RecordDati& r = righe.front();
    // "Dati" is composed only for the builder. "Denom" and "AlboPrNum" are composed only for the
    // other two roles; any other name reads that field, with no "n.d." for a missing number.
    if (cosa.compare(QLatin1String("Dati"), Qt::CaseInsensitive) == 0 && chi == QLatin1Char('C')) return DatiProfessionistaAtt(r);
    if (cosa.compare(QLatin1String("Indir"), Qt::CaseInsensitive) == 0) return IndirizzoProfessionistaAtt(r);
    if (chi != QLatin1Char('C') && cosa.compare(QLatin1String("Denom"), Qt::CaseInsensitive) == 0)
        return UnisciAtt({TestoAtt(r, "Cognome"), TestoAtt(r, "Nome")});
    if (chi != QLatin1Char('C') && cosa.compare(QLatin1String("AlboPrNum"), Qt::CaseInsensitive) == 0) return AlboProfessionistaAtt(r);
    return CampoRiga(r, cosa, false);
}

QString RisolutoreAttestati::Valore(const QString& link, bool& pronto) {
    // "R.<digit><field>": for example, "R.2Testo" reads field Testo of recommendation 2. The size
    // check makes sure a field name follows the digit.
    if (link.startsWith(QLatin1String("R."), Qt::CaseInsensitive) && link.size() > 3 && link.at(2).isDigit()) {
        // A recommendation's field, of the zone's row numbered by the digit.
        const auto it = m_raccomandazioni.constFind(link.at(2).digitValue());
        return it == m_raccomandazioni.constEnd() ? QString() : CampoRiga(it.value(), link.mid(3), false);
    }
    if (link.startsWith(QLatin1String("P."), Qt::CaseInsensitive) && link.size() > 2) {
        const QChar chi = link.at(2).toUpper();
        // P.A, P.I and P.D fall through to ValoreTabella, where the loop professional answers
        // them.
        if (chi == QLatin1Char('C') || chi == QLatin1Char('T') || chi == QLatin1Char('F')) return ValoreProfessionista(chi, link.mid(3));
    }
    return ValoreTabella(link.trimmed(), pronto);
}

QString RisolutoreAttestati::ValoreTabella(const QString& link, bool& pronto) {
    // The names below are tested in order, ignoring case, and the first match answers. Anything
    // left reads the certificate row, with "n.d." for a missing measure.
    auto e = [&link](const char* nome) { return link.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0; };
    const IndiciZona& x = m_indici;
    const bool perVolume = x.PerVolume;
    auto riga = [this](const char* campo) { return db::NumeroNoto(m_riga.Valore(QString::fromLatin1(campo))); };

    if (e("_Tipo")) return perVolume ? QStringLiteral(" non  ") : QString();
    // The zones the job holds, as the zone editor counts them; a job without zones says
    // nothing of them.
    if (e("_NZone")) return m_datiLavoro.nZone > 0 ? QString::number(m_datiLavoro.nZone) : kNdAtt;
    // The building's row has no zone number: "-", as the zone editor shows it.
    if (e("NrZona") && db::NumeroNoto(m_riga.Valore(QStringLiteral("IdZona"))) == 0.0) return QStringLiteral("-");
    if (e("_EnerRin")) {
        // The renewable energy of the zone, kWh: the heating part by the share the indices took.
        if (!x.Millesimi) return kNdAtt;
        for (const char* campo : {"FontiRinnI", "FontiRinnA"})
            if (const QString motivo = MotivoCampo(QString::fromLatin1(campo), m_riga.Valore(QString::fromLatin1(campo))); !motivo.isEmpty())
                return motivo;
        const std::optional<double> ri = riga("FontiRinnI"), ra = riga("FontiRinnA");
        if (!ri || !ra) return kNdAtt;
        // Example: Millesimi 500, FontiRinnI 1000 and FontiRinnA 200 give 0.5 × 1000 + 200 = 700,
        // which KWhDaMJ then converts.
        const std::optional<double> kwh = KWhDaMJ(*x.Millesimi / 1000.0 * *ri + *ra);
        return kwh ? rtf::FormatoClassico(QVariant(*kwh), FormatoFigura(Figura::Energia)) : kNdAtt;
    }
    if (e("_SV")) {
        // Only a missing volume stops here; a missing surface is checked after the volume.
        const std::optional<double> v = riga("Volume_Lordo"), s = riga("Superf_Est_Lorda");
        if (!v) return kNdAtt;
        // A negative volume or surface is no measure: not a ratio of 0 or less.
        for (const auto& [campo, m] : {std::pair{"Volume_Lordo", v}, std::pair{"Superf_Est_Lorda", s}})
            if (m) {
                if (const QString motivo = MotivoMisura(QString::fromLatin1(campo), *m); !motivo.isEmpty()) return motivo;
            }
        // A zero volume prints "-". Otherwise surface over volume has three decimals: 600 over
        // 1500 gives "0.400".
        if (*v <= 0) return QStringLiteral("-");
        return s ? rtf::FormatoClassico(QVariant(*s / *v), QStringLiteral("0.000")) : kNdAtt;
    }
    if (e("DatiDest"))
        return m_config ? DestinazioneUso(*m_config, db::TestoCampo(m_riga.Valore(QStringLiteral("Categ_DPR412"))).trimmed()) : QString();
    if (e("_RendGen")) {
        const std::optional<double> r = riga("RisRend");
        // The caption and the value below print only for a positive efficiency, so they appear or
        // vanish together.
        return r && *r > 0 ? QStringLiteral("Rendimento utile al 100% della potenza nominale [%]:") : QString();
    }
    if (e("_RisRend")) {
        const std::optional<double> r = riga("RisRend");
        return r && *r > 0 ? rtf::FormatoClassico(QVariant(*r), FormatoFigura(Figura::Rendimento)) : QString();
    }
    if (e("FabbEnI")) {
        if (!x.Riferimento || !x.EPi) return IndiceAtt(std::nullopt, x.motivi.EPi);
        // An energy of the year, in whole kWh as every document prints it.
        return rtf::FormatoClassico(QVariant(*x.EPi * *x.Riferimento), FormatoFigura(Figura::Energia));
    }
    if (e("UM")) return perVolume ? QStringLiteral("m\u00b3") : QStringLiteral("m\u00b2");
    if (e("UMEP")) return perVolume ? QStringLiteral("kWh/m\u00b3anno") : QStringLiteral("kWh/m\u00b2anno");
    if (e("UMCO2")) return perVolume ? QStringLiteral("kg/m\u00b3anno") : QStringLiteral("kg/m\u00b2anno");
    if (e("UMdesc")) return perVolume ? QStringLiteral("volume climatizzato") : QStringLiteral("superficie utile");
    if (link.startsWith(QLatin1String("L."), Qt::CaseInsensitive)) {
        const QString campo = link.mid(2);
        // NomeLavoro comes from the caller and not from the Lavoro row. Any other "L." name
        // outside CampiLavoroAtt falls through and ends as "" in CampoRiga.
        if (campo.compare(QLatin1String("NomeLavoro"), Qt::CaseInsensitive) == 0) return m_datiLavoro.nomeLavoro;
        for (const QString& c : CampiLavoroAtt())
            if (c.compare(campo, Qt::CaseInsensitive) == 0) return CampoRiga(m_lavoro, c, true);
    }
    if (link.size() > 3 && link.startsWith(QLatin1String("P."), Qt::CaseInsensitive) && QStringLiteral("AID").contains(link.at(2).toUpper())) {
        // The professional of the designers' or directors' loop: P.ADati ... P.DMail.
        const QString cosa = link.mid(3);
        const bool dati = cosa.compare(QLatin1String("Dati"), Qt::CaseInsensitive) == 0;
        const bool indir = cosa.compare(QLatin1String("Indir"), Qt::CaseInsensitive) == 0;
        if (dati || indir || cosa.compare(QLatin1String("Tel"), Qt::CaseInsensitive) == 0 ||
            cosa.compare(QLatin1String("Mail"), Qt::CaseInsensitive) == 0) {
            // Outside a designer's or director's loop no professional is set, so these print
            // empty.
            if (!m_professionista) return {};
            if (dati) return DatiProfessionistaAtt(*m_professionista);
            if (indir) return IndirizzoProfessionistaAtt(*m_professionista);
            return CampoRiga(*m_professionista, cosa, false);
        }
    }
    // "SelCert3" prints "X" when the job's SelCert is 3.
    if (link.size() == 8 && link.startsWith(QLatin1String("SelCert"), Qt::CaseInsensitive) && link.at(7).isDigit())
        return CheckValore(m_lavoro.Valore(QStringLiteral("SelCert")), link.at(7).digitValue());
    // TipoLavoro and TipoInterv both have ten letters; with the digit they make eleven, and the
    // row's column is the first ten.
    if (link.size() > 1 && link.back().isDigit() &&
        (link.startsWith(QLatin1String("TipoLavoro"), Qt::CaseInsensitive) || link.startsWith(QLatin1String("TipoInterv"), Qt::CaseInsensitive)) &&
        link.size() == 11)
        return CheckValore(m_riga.Valore(link.left(10)), link.back().digitValue());
    // "SelRich4" prints "X" when bit 4 of the row's SelRich is set.
    if (link.size() == 8 && link.startsWith(QLatin1String("SelRich"), Qt::CaseInsensitive) && link.at(7).isDigit())
        return CheckBit(m_riga.Valore(QStringLiteral("SelRich")), link.at(7).digitValue());
    // Heating and hot water come from the building job: where it describes no plant, the
    // service and its generator are not known.
    if ((e("RisPresente") || e("AcsPresente") || e("RisTipo") || e("AcsTipo") || e("RisCombustibile") || e("AcsCombustibile")) &&
        m_riga.Valore(link).isNull())
        return kNdAtt;
    // Prints "X" only for a value of 1. A Null cooling or renewables value falls to CheckValore
    // and prints a blank.
    if (e("RisPresente") || e("RafPresente") || e("AcsPresente") || e("RinPresente")) return CheckValore(m_riga.Valore(link), 1);
    if (e("RifCatasto")) {
        // The zone's own reference; a zone without one lies on the building's parcel: the sheet
        // and parcel of the building's certificate row, its own sub-unit not known. Neither
        // given: not available.
        const auto testo = [](const QString& foglio, const QString& mappale, const QString& subalterno) {
            return QStringLiteral("Foglio: ") + foglio + QStringLiteral(" - Mappale: ") + mappale + QStringLiteral(" - Subalterno: ") +
                   subalterno;
        };
        const QString foglio = TestoAtt(m_riga, "Foglio"), mappale = TestoAtt(m_riga, "Mappale"),
                      subalterno = TestoAtt(m_riga, "Subalterno");
        // Any one of the three present prints the zone's own reference, with the missing parts
        // empty.
        if (!foglio.isEmpty() || !mappale.isEmpty() || !subalterno.isEmpty()) return testo(foglio, mappale, subalterno);
        // Only a zone row falls back to the building's row; the building row without a reference
        // prints "n.d.".
        if (db::NumeroNoto(m_riga.Valore(QStringLiteral("IdZona"))).value_or(0) != 0) {
            const std::vector<RecordDati> edificio =
                LeggiRecord(m_db, db::Istruzione(QStringLiteral("SELECT Foglio,Mappale FROM Certificato WHERE IdZona=0")));
            if (!edificio.empty()) {
                const QString f = TestoAtt(edificio.front(), "Foglio"), m = TestoAtt(edificio.front(), "Mappale");
                if (!f.isEmpty() || !m.isEmpty()) return testo(f, m, kNdAtt);
            }
        }
        return kNdAtt;
    }
    // The zone's floor area and volume with the decimals every document prints them with; a
    // measure missing or refused says so.
    if (e("Superf_Pianta_Netta") || e("Volume_Lordo")) {
        const QString testo = CampoRiga(m_riga, link, true);
        const QVariant v = m_riga.Valore(link);
        bool numero = false;
        const double misura = v.toDouble(&numero);
        // A value CampoRiga changed ("n.d." or a reason) or a non-number passes through unchanged;
        // only a plain number gets the figure's decimals.
        if (v.isNull() || !numero || testo != rtf::ValoreComeTesto(v)) return testo;
        return rtf::FormatoClassico(QVariant(misura), FormatoFigura(e("Volume_Lordo") ? Figura::Volume : Figura::Superficie));
    }
    if (e("GrafPrest")) {
        pronto = false;
        const QImage img = ImmagineCruscottoZona();
        // The picture goes out as RTF sized at 15 twips per pixel: 200 × 100 pixels give 3000 ×
        // 1500 twips.
        return QString::fromLatin1(RtfImmagine(img, img.width() * kTwipsPerPixelAtt, img.height() * kTwipsPerPixelAtt));
    }
    if (e("GrafEnerg")) {
        pronto = false;
        const QImage img = ImmagineScalaGlobale();
        // This picture is enlarged by 1.2, so 200 pixels give 3600 twips.
        return QString::fromLatin1(RtfImmagine(img, static_cast<int>(std::lround(img.width() * kTwipsPerPixelAtt * 1.2)),
                                               static_cast<int>(std::lround(img.height() * kTwipsPerPixelAtt * 1.2))));
    }
    if (e("ClRis")) return m_classi.classe.value_or(kNdAtt);
    if (e("ClMotivo")) return m_classi.motivo;
    if (e("ClQualita")) return m_classi.qualita.value_or(kNdAtt);
    // "ClRaf1" to "ClRaf5" mark the box whose Roman numeral equals the quality. For example,
    // "ClRaf3" prints "X" for quality "III".
    if (link.size() == 6 && link.startsWith(QLatin1String("ClRaf"), Qt::CaseInsensitive) && link.at(5) >= QLatin1Char('1') &&
        link.at(5) <= QLatin1Char('5')) {
        static const char* const romani[] = {"I", "II", "III", "IV", "V"};
        return m_classi.qualita && *m_classi.qualita == QLatin1String(romani[link.at(5).digitValue() - 1]) ? QStringLiteral("X") : QString();
    }
    if (e("EpeInvol")) return IndiceAtt(x.EPeInvol, x.motivi.EPeInvol);
    if (e("EpiVal")) return IndiceAtt(x.EPi, x.motivi.EPi) + AvvisoAnomalo(x, IndiceScala::EPi);
    if (e("EpiLim")) return IndiceAtt(x.EpiLim, x.motivi.EpiLim);
    if (e("EpiInvol")) return IndiceAtt(x.EPiInvol, x.motivi.EPiInvol);
    if (e("EpaVal")) return IndiceAtt(x.EPacs, x.motivi.EPacs) + AvvisoAnomalo(x, IndiceScala::EPacs);
    if (e("FontiRinnI")) return IndiceAtt(x.RinnI, x.motivi.RinnI);
    if (e("FontiRinnA")) return IndiceAtt(x.RinnA, x.motivi.RinnA);
    if (e("EPgl")) return IndiceAtt(x.EPgl, x.motivi.EPgl) + AvvisoAnomalo(x, IndiceScala::EPgl);
    if (e("CO2")) {
        // With an emission value it has two decimals. With a refused input, the reason is printed
        // instead.
        if (x.CO2) return NumeroAtt(x.CO2, QStringLiteral("0.00"));
        if (!x.motivi.CO2.isEmpty()) return IndiceAtt(x.CO2, x.motivi.CO2);
        // The certifier reads on the certificate what the emission lacks.
        QStringList mancanti;
        if (!x.EPi) mancanti << QStringLiteral("indice EPi");
        if (!x.EPacs) mancanti << QStringLiteral("indice EPacs");
        if (!riga("RisCoeffCO2")) mancanti << QStringLiteral("fattore di emissione CO2 del riscaldamento");
        if (!riga("AcsCoeffCO2")) mancanti << QStringLiteral("fattore di emissione CO2 dell'acqua calda sanitaria");
        // When none of the four inputs is found missing, a plain "n.d." is printed.
        return mancanti.isEmpty() ? kNdAtt : kNdAtt + QStringLiteral(" (dati mancanti: ") + mancanti.join(QStringLiteral(", ")) + QStringLiteral(")");
    }
    if (e("RendImpI")) {
        const QString motivo = MotivoCampo(QStringLiteral("RendImpI"), m_riga.Valore(QStringLiteral("RendImpI")));
        if (!motivo.isEmpty()) return motivo;
        return NumeroAtt(riga("RendImpI"), FormatoFigura(Figura::Rendimento));
    }
    if (e("X")) return QStringLiteral("xx");
    return CampoRiga(m_riga, link, true);
}

QImage RisolutoreAttestati::ImmagineCruscottoZona() const { return ImmagineCruscotto(m_indici); }

QImage RisolutoreAttestati::ImmagineScalaGlobale() const {
    std::optional<TabellaClassi> scala;
    // Without a positive limit no class table is built, and the scale is drawn without one.
    if (m_indici.EpiLim && *m_indici.EpiLim > 0)
        scala = ScalaClassi(static_cast<float>(*m_indici.EpiLim), static_cast<float>(m_indici.Rapporto));
    return ImmagineScalaClasse(scala, ScalaAttestato, m_indici.EPgl,
                               m_indici.PerVolume ? QStringLiteral(" kWh/m\u00b3anno") : QStringLiteral(" kWh/m\u00b2anno"));
}

// ---- Printing ------------------------------------------------------------------------------

bool ScriviAttestati(ModRtf& rtf, const ContestoStampa& c, long primo, long ultimo, QChar tipo, QString* errore) {
    auto fallito = [errore](const QString& m) {
        if (errore) *errore = m;
        return false;
    };
    tipo = tipo.toUpper();
    // A missing job database or an unknown letter stops before anything is written.
    if (!c.lavoro || !DocumentoDelTipo(tipo)) return fallito(QStringLiteral("Tipologia di stampa non valida"));
    // Every template of the document must be there: a document without its head, or without
    // a section, would be no certificate.
    QStringList mancanti;
    const QStringList presenti = QDir(c.cartellaModelli).entryList({QStringLiteral("*.rpt")}, QDir::Files);
    for (const QString& m : ModelliAttestato(tipo)) {
        const QString file = m + QStringLiteral(".rpt");
        // File names are compared ignoring case, so "c00_head.RPT" counts as present.
        if (std::none_of(presenti.begin(), presenti.end(), [&file](const QString& p) { return p.compare(file, Qt::CaseInsensitive) == 0; }))
            mancanti << m;
    }
    if (!mancanti.isEmpty())
        return fallito(QStringLiteral("Attestato non stampato: mancano i modelli ") + mancanti.join(QStringLiteral(", ")) +
                       QStringLiteral(" nella cartella ") + QDir::toNativeSeparators(c.cartellaModelli));
    QString e;
    const QList<long> zone = ZoneDaStampare(*c.lavoro, primo, ultimo, &e);
    // No zone to print and no read error gives "Niente da stampare".
    if (zone.isEmpty()) return fallito(e.isEmpty() ? QStringLiteral("Niente da stampare") : e);

    const LavoroZona lz = LeggiLavoroZona(*c.lavoro);
    LavoroStampa datiLavoro;
    datiLavoro.nomeLavoro = c.nomeLavoro;
    datiLavoro.nZone = lz.NZone;
    datiLavoro.riscCentr = lz.RiscCentrL;
    RisolutoreAttestati risolutore(*c.lavoro, c.config, datiLavoro);
    if (!risolutore.Prepara(&e)) return fallito(e);

    if (c.massimo) c.massimo(6 * static_cast<int>(zone.size()) + 2);
    const QString sorgente = QStringLiteral("CE");
    ReportInit(rtf, c.cartellaModelli, sorgente, c.barra, c.pannello);
    // The resolver is local and captured by reference. Scollega removes it from Risolutori at
    // every return, so no later report can call it after it is gone.
    rtf.Risolutori.insert(sorgente, [&risolutore](QString& nome, bool& formatta) { return risolutore.Valore(nome, formatta); });
    struct Scollega {
        ModRtf& r;
        QString s;
        ~Scollega() { r.Risolutori.remove(s); }
    } scollega{rtf, sorgente};
    if (!ReportNew(rtf)) return fallito(QStringLiteral("Impossibile creare il file temporaneo della stampa"));

    // The head is added once, before all zones.
    ReportAddRpt(rtf, TestaAttestato(tipo), false);
    bool prima = true;
    for (const long id : zone) {
        if (ReportInterrotto(rtf)) break;
        // A zone without a certificate row is skipped, with no page break and no error.
        if (!risolutore.ImpostaZona(id, &e)) continue;
        // Page breaks go only between printed zones, never before the first.
        if (!prima) {
            rtf.ModelloCorrente = QStringLiteral("SaltoPagina");
            ReportAdd(rtf, SaltoPaginaAttestato(), false);
        }
        prima = false;
        // The pieces are chosen per zone, since PerVolume comes from that zone's indices.
        for (const PezzoAttestato& p : PezziZona(tipo, risolutore.PerVolume())) {
            if (p.ruolo.isEmpty()) {
                ReportAddRpt(rtf, p.modello, true);
                continue;
            }
            // A designer's or director's piece: read once, then once per professional of the
            // role (once with empty values when there is none).
            const QByteArray modello = RtfGetRpt(rtf, p.modello);
            const std::vector<RecordDati>& righe = risolutore.Professionisti(p.ruolo);
            if (righe.empty()) {
                risolutore.ImpostaProfessionista(nullptr);
                ReportAdd(rtf, RtfCicloLink(rtf, modello, false), true);
            }
            for (const RecordDati& r : righe) {
                risolutore.ImpostaProfessionista(&r);
                ReportAdd(rtf, RtfCicloLink(rtf, modello, false), true);
            }
            // Cleared so that the pieces without a role that follow cannot see the last
            // professional.
            risolutore.ImpostaProfessionista(nullptr);
        }
        if (tipo == QLatin1Char('F') && rtf.Barra)
            for (int i = 0; i < 4; ++i) rtf.Barra();
    }
    rtf.ModelloCorrente = QStringLiteral("Chiusura");
    // Closes the RTF document after the last zone.
    ReportAdd(rtf, QByteArrayLiteral("}"), false);
    if (c.pannello) c.pannello(QString());
    if (c.massimo) c.massimo(0);
    // An interrupted print fails with an empty message, so StampaAttestati shows nothing.
    if (ReportInterrotto(rtf)) return fallito(QString());
    return true;
}

void StampaAttestati(ModRtf& rtf, const ContestoStampa& c, long primo, long ultimo, QChar tipo) {
    QString errore;
    const bool scritto = ScriviAttestati(rtf, c, primo, ultimo, tipo, &errore);
    if (!scritto) {
        // The partial report is discarded. dopoScrittura runs on both paths, before any message or
        // the opening of the file.
        ReportKill(rtf);
        if (c.dopoScrittura) c.dopoScrittura();
        if (!errore.isEmpty()) ui::Messaggio(errore, QLatin1Char('x'));
        return;
    }
    if (c.dopoScrittura) c.dopoScrittura();
    const std::optional<DocumentoAttestato> d = DocumentoDelTipo(tipo);
    // RtfSaveAndOpen says "Niente da stampare" itself when no piece had content.
    RtfSaveAndOpen(rtf, c.percorsoLavoro, QString(), d ? d->suffisso : QString(), true, c.proprietario);
}

} // namespace bv::certificazione
