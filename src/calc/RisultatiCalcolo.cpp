/*
 * Reads the saved results for display. The column tables give the monthly columns and annual items
 * with their titles and formats. One row of results is read for the building (ID_ZONA 0), one for
 * each zone, and one for the separate hot-water generator (ID_ZONA -1) when it has rows. The
 * tables also build the queries, so their order is the order of the selected columns.
 */
#include "calc/RisultatiCalcolo.h"

#include "platform/db/Campo.h"
#include "platform/db/Dati.h"
#include "platform/db/Istruzione.h"

namespace bv::calc {

const std::vector<ColonnaMensile>& ColonneMensili() {
    // The table is built once. Its campo names go into the SELECT as they stand, so each must be a
    // column of Ris_Zone_CCR.
    static const std::vector<ColonnaMensile> c{
        {"GIORNO", "Giorni risc.", 0, true, false},
        {"TEMPERATURA", "θe (°C)", 1, false, false},
        {"QL", "Dispersioni (MJ)", 0, true, false},
        {"QH", "Fabb. risc. (MJ)", 0, true, false},
        {"eGiorno", "Giorni raffr.", 0, true, false},
        {"eQi", "Apporti int. est. (MJ)", 0, true, false},
        {"eQse", "Apporti sol. est. (MJ)", 0, true, false},
        {"eGLR", "γ est.", 2, false, true},
        {"eETA_UTI", "η est.", 2, false, true},
        {"eQh", "Fabb. raffr. (MJ)", 0, true, false},
        {"QhIdeal", "Fabb. ACS (MJ)", 0, true, false},
        {"Qhsan", "ACS al gen. (MJ)", 0, true, false},
        {"ETA_PRO", "η prod. ACS (%)", 1, false, false},
    };
    return c;
}

const std::vector<VoceAnnua>& VociAnnue() {
    static const std::vector<VoceAnnua> v{
        {"QHSTOT_CCR", "Fabbisogno di riscaldamento (MJ)", 0},
        {"QPSTOT_CCR", "Calore prodotto dal generatore (MJ)", 0},
        {"QSTOT_CCR", "Energia primaria per il riscaldamento (MJ)", 0},
        {"ETAGS_CCR", "Rendimento globale medio stagionale (%)", 1},
        {"ETAGS_LIMITE", "Rendimento globale limite (%)", 1},
        {"ETAPS_CCR", "Rendimento di produzione (%)", 1},
        {"ETAC_MED_CCR", "Rendimento di regolazione (%)", 1},
        {"FEN_CALCOLATO_CCR", "FEN (kJ/m³GG)", 2},
        {"CombAnno_CCR", "Combustibile annuo", 1},
        {"EleAnno_CCR", "Energia elettrica degli ausiliari (kWh)", 0},
    };
    return v;
}

std::optional<double> RisultatiRiga::Anno(std::size_t colonna) const {
    // An annual total exists only for a column marked as summed, and only when all twelve months
    // are known. Months of 10 each give 120; one missing month gives nothing.
    if (colonna >= mesi.size() || !ColonneMensili()[colonna].somma) return std::nullopt;
    double s = 0;
    for (const std::optional<double>& v : mesi[colonna]) {
        if (!v) return std::nullopt;
        s += *v;
    }
    return s;
}

QString NomeMese(int mese) {
    static const char* const nomi[] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                                       "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
    // Months outside 1 to 12 give an empty name.
    return mese >= 1 && mese <= 12 ? QString::fromLatin1(nomi[mese - 1]) : QString();
}

namespace {

RisultatiRiga LeggiRigaRisultati(db::Database& lavoro, long idZona, const QString& titolo) {
    RisultatiRiga r;
    r.idZona = idZona;
    r.titolo = titolo;
    const std::vector<ColonnaMensile>& colonne = ColonneMensili();
    r.mesi.resize(colonne.size());
    QStringList campi{QStringLiteral("MESE")};
    for (const ColonnaMensile& c : colonne) campi << QString::fromLatin1(c.campo);
    // Column 0 is MESE, so the values of monthly column c are in m[c + 1].
    const QList<QVariantList> m = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT %1 FROM Ris_Zone_CCR WHERE ID_ZONA=? ORDER BY MESE").arg(campi.join(QLatin1Char(','))),
                       {qlonglong(idZona)}),
        lavoro);
    if (m.size() == campi.size())
        for (qsizetype i = 0; i < m[0].size(); ++i) {
            const std::optional<int> mese = db::InteroNoto(m[0][i]);
            // A row with a missing or out-of-range month is skipped. Two rows for the same month
            // leave the later one's values. A column count that does not match leaves every month
            // missing.
            if (!mese || *mese < 1 || *mese > 12) continue;
            for (std::size_t c = 0; c < colonne.size(); ++c)
                r.mesi[c][static_cast<std::size_t>(*mese - 1)] = db::NumeroNoto(m[static_cast<qsizetype>(c) + 1][i]);
        }

    const std::vector<VoceAnnua>& voci = VociAnnue();
    r.anno.resize(voci.size());
    QStringList annui;
    for (const VoceAnnua& v : voci) annui << QString::fromLatin1(v.campo);
    const QList<QVariantList> a = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT %1 FROM Rendimenti WHERE ID_ZONA=?").arg(annui.join(QLatin1Char(','))), {qlonglong(idZona)}),
        lavoro, 1);
    // Only the zone's first Rendimenti row is read. Without one, every annual item stays missing.
    if (a.size() == annui.size() && !a[0].isEmpty())
        for (std::size_t v = 0; v < voci.size(); ++v) r.anno[v] = db::NumeroNoto(a[static_cast<qsizetype>(v)][0]);
    return r;
}

} // namespace

QString ZonaCalcolo::Titolo() const {
    // The title is the zone's number, or its ID_ZONA when it has none, then the trimmed
    // description. For example: "Zona 3 - Soggiorno", or "Zona 3" with no description.
    QString t = QStringLiteral("Zona ") + QString::number(numero ? *numero : id);
    const QString d = descrizione.trimmed();
    if (!d.isEmpty()) t += QStringLiteral(" - ") + d;
    return t;
}

std::vector<ZonaCalcolo> LeggiZoneCalcolo(db::Database& lavoro) {
    std::vector<ZonaCalcolo> out;
    // ID_ZONA>0 leaves out the building's row 0 and the separate generator's -1.
    const QList<QVariantList> zone = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT ID_ZONA, NR_ZONA, DESCRIZIONE FROM Zone WHERE ID_ZONA>0 ORDER BY NR_ZONA, ID_ZONA")), lavoro);
    if (zone.size() == 3)
        for (qsizetype i = 0; i < zone[0].size(); ++i)
            out.push_back({static_cast<long>(zone[0][i].toLongLong()), db::InteroNoto(zone[1][i]), db::TestoCampo(zone[2][i])});
    return out;
}

std::vector<RisultatiRiga> LeggiRisultatiSalvati(db::Database& lavoro) {
    std::vector<RisultatiRiga> righe;
    // The building's row is always listed first, even with no results saved. The separate
    // generator's row is added only when Ris_Zone_CCR holds rows for ID_ZONA -1.
    righe.push_back(LeggiRigaRisultati(lavoro, 0, QStringLiteral("Edificio")));
    for (const ZonaCalcolo& z : LeggiZoneCalcolo(lavoro)) righe.push_back(LeggiRigaRisultati(lavoro, z.id, z.Titolo()));
    if (db::LeggiNumero(lavoro, db::Istruzione(QStringLiteral("SELECT COUNT(*) FROM Ris_Zone_CCR WHERE ID_ZONA=-1"))) > 0)
        righe.push_back(LeggiRigaRisultati(lavoro, -1, QStringLiteral("Generatore separato di acqua calda sanitaria")));
    return righe;
}

QString DescrizioneEdificioCalcolo(db::Database& lavoro) {
    return db::TestoCampo(db::LeggiValore(lavoro, db::Istruzione(QStringLiteral("SELECT EDIFICIO_DESCR FROM Calcoli")))).trimmed();
}

bool RisultatiPresenti(db::Database& lavoro) {
    // Results count as present when the building's row has at least one month with QH set.
    return db::LeggiNumero(lavoro, db::Istruzione(QStringLiteral("SELECT COUNT(*) FROM Ris_Zone_CCR WHERE ID_ZONA=0 AND QH IS NOT NULL"))) > 0;
}

} // namespace bv::calc
