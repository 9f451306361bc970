#pragma once
// The plausible range of a figure of the certificate (an area, a volume, an energy, a power,
// a factor, a year, a date): a value no building can have (not finite, above 1e12 or, not 0,
// below 1e-9 in size: an overflow or underflow of the data it comes from) is no value; nor is
// a value below 0 of a measure that cannot be negative (an area, a volume, an energy, a need,
// an efficiency, a factor, a power, the thousandths), nor a value outside the range the law
// or the zone editor gives its field (the thousandths 0 - 1000, the degree days of the Italian
// municipalities, a year, a CO2 factor), nor a nominal power of 0 (a generator of 0 kW is none),
// nor a date that is no date or comes before any certificate could be. The import keeps such a
// value out of the certification database and names it; the certificates print it as "n.d."
// with the reason.

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace bv::certificazione {

bool MisuraPlausibile(double v);

// "n.d. (valore fuori dall'intervallo plausibile)".
QString TestoNonPlausibile();

// The measures of the certificate row (and of the job row, Lavoro) that cannot be negative,
// by field name in any letter case: areas, volumes, degree days, thousandths, energies and
// needs (MJ), efficiencies, CO2 factors, powers, the limit, the achievable performance and the
// payback time.
bool MisuraNonNegativa(const QString& campo);

// "n.d. (valore negativo, non ammesso)".
QString TestoNegativo();

// The range the zone editor (and, for the degree days, the law) gives a field; nothing for a
// field without one.
struct IntervalloCampo {
    double minimo;
    double massimo;
};
std::optional<IntervalloCampo> IntervalloDelCampo(const QString& campo);

// The degree days of the Italian municipalities (DPR 412/1993, Allegato A, as the climate
// archive ships them): from 568 (Lampedusa e Linosa) to 5165 (Sestriere).
constexpr double GradiGiornoMinimi = 568;
constexpr double GradiGiornoMassimi = 5165;

// Why the field's value v is no value of it, without "n.d.": "valore negativo, non ammesso",
// "valore fuori dall'intervallo plausibile", "valore fuori dall'intervallo 0 - 1000"; "" when
// it is a value of the field.
QString MotivoValore(const QString& campo, double v);

// What the field's value v stands for: "" when it is a value of the field, else the text the
// certificate and the import's notices show for it ("n.d. (" and MotivoValore and ")").
QString MotivoMisura(const QString& campo, double v);

// The certificate row's years of installation (RisAnnoInst, AcsAnnoInst, RafAnnoInst,
// RinAnnoInst), by name in any letter case. Their 0 stands for no year given: a year not known,
// printed as a missing one.
bool CampoAnno(const QString& campo);
bool AnnoNonDato(const QString& campo, const QVariant& v);

// The certificate row's date fields (DatiDataC, AssevTecnData, AssevDirData), by name in any
// letter case.
bool CampoData(const QString& campo);
// The first day a date of the certificate can be: the energy certification of buildings comes
// from the Legge 9 gennaio 1991, n. 10, art. 30. An earlier date ("0001-01-01", what an empty
// date field of another program leaves) is no date of a certificate.
inline QDate PrimaDataCertificato() { return QDate(1991, 1, 9); }

// A date as the certificate row stores it (a date, or a text starting "yyyy-MM-dd"); nothing
// for Null or for what is no date.
std::optional<QDate> DataCampo(const QVariant& v);

// What a stored value of a field of the certificate row (or of the job row) stands for: "" when
// it is Null or a value of the field, else the text "n.d. (...)" with the reason (a number
// that is no value, a text where a number goes, a date that is no date or is earlier than
// PrimaDataCertificato).
QString MotivoCampo(const QString& campo, const QVariant& v);

} // namespace bv::certificazione
