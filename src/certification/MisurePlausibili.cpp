#include "certification/MisurePlausibili.h"

#include <QHash>
#include <QStringList>
#include <QTime>

#include <cmath>

namespace bv::certificazione {

namespace {

struct IntervalloNominato {
    const char* campo;
    IntervalloCampo intervallo;
};

// The ranges of the fields that have one: the zone editor's limits of the fields it edits
// (the thousandths 0 - 1000, as the zone certificate asks them; the payback time; the years of
// installation, four digits, 0 for none; the nominal powers in kW; the CO2 factors in kg/kWh;
// the achievable performance) and, for the job's degree days, those of the Italian
// municipalities.
const IntervalloNominato kIntervalli[] = {
    {"DatiMill", {0, 1000}},          {"TRanni", {0, 1000}},           {"RisAnnoInst", {0, 9999}},
    {"AcsAnnoInst", {0, 9999}},       {"RafAnnoInst", {0, 9999}},      {"RinAnnoInst", {0, 9999}},
    {"RisPotNom", {0, 1e6}},          {"AcsPotNom", {0, 1e6}},         {"RafPotNom", {0, 1e6}},
    {"RisCoeffCO2", {0, 10}},         {"AcsCoeffCO2", {0, 10}},        {"PrestEnRagg", {0, 1e5}},
    {"GradiGiornoL", {GradiGiornoMinimi, GradiGiornoMassimi}},
};

QString NumeroIntervallo(double v) { return QString::number(v, 'f', 0); }

// What the checks know of a field, looked up once by its case-folded name.
struct ClasseCampo {
    bool nonNegativa = false;
    bool potenza = false;  // a nominal power of a generator: one of 0 kW is none
    bool data = false;
    std::optional<IntervalloCampo> intervallo;
};

// The fields by their own spelling, as the code names them.
QHash<QString, ClasseCampo> ClassiCampi() {
    QHash<QString, ClasseCampo> h;
    auto voce = [&h](const char* c) -> ClasseCampo& { return h[QString::fromLatin1(c)]; };
    for (const char* c : {"Superf_Pianta_Netta", "Superf_Est_Lorda", "Volume_Lordo", "DatiMill", "PrestEnRagg", "GradiGiornoUni",
                          "EpiLim", "RisQsTot", "RisQhTot", "RafQcTot", "AcsQwTot", "FontiRinnI", "FontiRinnA", "RendImpI",
                          "RisRend", "RisCoeffCO2", "AcsCoeffCO2", "RisPotNom", "AcsPotNom", "RafPotNom", "TRanni",
                          "SupDispLordaL", "VolumeLordoL"})
        voce(c).nonNegativa = true;
    for (const char* c : {"RisPotNom", "AcsPotNom", "RafPotNom"}) voce(c).potenza = true;
    for (const char* c : {"DatiDataC", "AssevTecnData", "AssevDirData"}) voce(c).data = true;
    for (const IntervalloNominato& i : kIntervalli) voce(i.campo).intervallo = i.intervallo;
    return h;
}

// A name spelled as the code spells it is found as it is; another letter case by its case-folded form.
const ClasseCampo& Classe(const QString& campo) {
    static const QHash<QString, ClasseCampo> classi = ClassiCampi();
    static const QHash<QString, ClasseCampo> piegate = [] {
        QHash<QString, ClasseCampo> h;
        for (auto it = classi.constBegin(); it != classi.constEnd(); ++it) h.insert(it.key().toCaseFolded(), it.value());
        return h;
    }();
    static const ClasseCampo nessuna;
    if (const auto it = classi.constFind(campo); it != classi.constEnd()) return *it;
    const auto it = piegate.constFind(campo.toCaseFolded());
    return it == piegate.constEnd() ? nessuna : *it;
}

} // namespace

bool MisuraPlausibile(double v) { return std::isfinite(v) && std::fabs(v) <= 1e12 && (v == 0 || std::fabs(v) >= 1e-9); }

QString TestoNonPlausibile() { return QStringLiteral("n.d. (valore fuori dall'intervallo plausibile)"); }

bool MisuraNonNegativa(const QString& campo) { return Classe(campo).nonNegativa; }

QString TestoNegativo() { return QStringLiteral("n.d. (valore negativo, non ammesso)"); }

std::optional<IntervalloCampo> IntervalloDelCampo(const QString& campo) { return Classe(campo).intervallo; }

QString MotivoValore(const QString& campo, double v) {
    if (!MisuraPlausibile(v)) return QStringLiteral("valore fuori dall'intervallo plausibile");
    const ClasseCampo& classe = Classe(campo);
    if (v < 0 && classe.nonNegativa) return QStringLiteral("valore negativo, non ammesso");
    if (v == 0 && classe.potenza) return QStringLiteral("potenza nominale non positiva, non ammessa");
    if (const std::optional<IntervalloCampo>& i = classe.intervallo; i && (v < i->minimo || v > i->massimo)) {
        const QString intervallo = NumeroIntervallo(i->minimo) + QStringLiteral(" - ") + NumeroIntervallo(i->massimo);
        if (campo.compare(QLatin1String("GradiGiornoL"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("valore fuori dall'intervallo dei gradi giorno dei comuni italiani, ") + intervallo;
        return QStringLiteral("valore fuori dall'intervallo ") + intervallo;
    }
    return {};
}

QString MotivoMisura(const QString& campo, double v) {
    const QString m = MotivoValore(campo, v);
    return m.isEmpty() ? m : QStringLiteral("n.d. (") + m + QLatin1Char(')');
}

bool CampoAnno(const QString& campo) {
    for (const char* c : {"RisAnnoInst", "AcsAnnoInst", "RafAnnoInst", "RinAnnoInst"})
        if (campo.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool AnnoNonDato(const QString& campo, const QVariant& v) {
    if (!CampoAnno(campo) || !v.isValid() || v.isNull()) return false;
    bool ok = false;
    const double anno = v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
    return ok && anno == 0;
}

bool CampoData(const QString& campo) { return Classe(campo).data; }

std::optional<QDate> DataCampo(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return std::nullopt;
    if (v.typeId() == QMetaType::QDate) return v.toDate().isValid() ? std::optional<QDate>(v.toDate()) : std::nullopt;
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date().isValid() ? std::optional<QDate>(v.toDateTime().date()) : std::nullopt;
    // The whole text is a date, alone or with its time of day: nothing else after it.
    const QString t = v.toString().trimmed();
    const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid()) return std::nullopt;
    if (t.size() == 10) return d;
    const QString ora = t.mid(11);
    const bool separatore = t[10] == QLatin1Char(' ') || t[10] == QLatin1Char('T');
    if (!separatore || !(QTime::fromString(ora, QStringLiteral("HH:mm:ss")).isValid() ||
                         QTime::fromString(ora, QStringLiteral("HH:mm:ss.zzz")).isValid() ||
                         QTime::fromString(ora, QStringLiteral("HH:mm")).isValid()))
        return std::nullopt;
    return d;
}

QString MotivoCampo(const QString& campo, const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    const ClasseCampo& classe = Classe(campo);
    if (classe.data) {
        const std::optional<QDate> data = DataCampo(v);
        if (!data) return QStringLiteral("n.d. (data non valida)");
        return *data < PrimaDataCertificato() ? QStringLiteral("n.d. (data anteriore alla legge 10/1991)") : QString();
    }
    if (!classe.nonNegativa && !classe.intervallo) return {};
    bool ok = false;
    double d = 0;
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        if (t.isEmpty()) return {};
        d = t.toDouble(&ok);
    } else {
        d = v.toDouble(&ok);
    }
    return ok ? MotivoMisura(campo, d) : QStringLiteral("n.d. (valore non numerico)");
}

} // namespace bv::certificazione
