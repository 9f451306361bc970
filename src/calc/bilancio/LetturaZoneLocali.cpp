#include "calc/bilancio/RigheZoneLocali.h"

#include "calc/ColonneZona.h"
#include "calc/bilancio/CampiLettore.h"

#include "platform/db/Istruzione.h"

#include <QStringList>

#include <string_view>

namespace bv::calc::bilancio {

namespace {

using namespace campi;

// Runs the query and hands each row to riga: "" or the database's error.
template <typename Riga>
QString Scorri(db::Database& lavoro, const db::Istruzione& sql, Riga riga) {
    db::Lettore l(lavoro, sql);
    while (l.Avanza()) riga(l);
    return l.Errore();
}

// The condition on the rooms of one zone, or none.
QString DelleStanze(const std::optional<long>& idZona, const char* colonna) {
    if (!idZona) return {};
    return QStringLiteral(" WHERE ") + QLatin1String(colonna) + QStringLiteral(" IN (SELECT ID_LOCALE FROM Locali_Gen WHERE ID_ZONA=?)");
}
QVariantList Valori(const std::optional<long>& idZona) {
    return idZona ? QVariantList{static_cast<qlonglong>(*idZona)} : QVariantList{};
}

} // namespace

QString LeggiRigheZone(db::Database& lavoro, ZoneLette quali, const std::function<void(RigaZona&&)>& riga) {
    namespace c = colonna_zona;
    static const char* const kColonne[] = {c::Id,           c::Numero,          c::Descrizione,     c::Categoria,
                                           c::TempInverno,  c::TempEstate,      c::Apporti,         c::SuperficieNetta,
                                           c::SuperficieLorda, c::VolumeLordo,  c::Capacita,        c::RecuperoInverno,
                                           c::RecuperoEstate};
    QStringList colonne;
    for (const char* n : kColonne) colonne << QLatin1String(n);
    const QString dove = quali == ZoneLette::DelCalcolo
                             ? QStringLiteral(" WHERE %1 > 0 ORDER BY %1").arg(QLatin1String(c::Id))
                             : QStringLiteral(" ORDER BY %1, %2").arg(QLatin1String(c::Numero), QLatin1String(c::Id));
    return Scorri(lavoro, db::Istruzione(QStringLiteral("SELECT ") + colonne.join(QStringLiteral(", ")) + QStringLiteral(" FROM Zone") + dove),
                  [&](const db::Lettore& l) {
                      RigaZona z;
                      z.id = Intero(l, 0);
                      z.numero = Num(l, 1);
                      z.descrizione = TestoGrezzo(l, 2);
                      z.categoria = TestoGrezzo(l, 3);
                      z.tempInverno = Num(l, 4);
                      z.tempEstate = Num(l, 5);
                      z.apporti = Num(l, 6);
                      z.superficieNetta = Num(l, 7);
                      z.superficieLorda = Num(l, 8);
                      z.volumeLordo = Num(l, 9);
                      z.capacita = Num(l, 10);
                      z.recuperoInverno = Num(l, 11);
                      z.recuperoEstate = Num(l, 12);
                      riga(std::move(z));
                  });
}

QString LeggiRigheLocali(db::Database& lavoro, std::optional<long> idZona, const std::function<void(RigaLocale&&)>& riga) {
    const QString dove = idZona ? QStringLiteral(" WHERE ID_ZONA=?") : QString();
    return Scorri(lavoro,
                  db::Istruzione(QStringLiteral("SELECT ID_LOCALE, ID_ZONA, PROGR, DESCRIZIONE, ALTEZZA, SUPERF_PIANTA_CALC FROM Locali_Gen") +
                                     dove + QStringLiteral(" ORDER BY ID_ZONA, PROGR, ID_LOCALE"),
                                 Valori(idZona)),
                  [&](const db::Lettore& l) {
                      RigaLocale r;
                      r.id = Intero(l, 0);
                      r.idZona = Intero(l, 1);
                      r.progr = Num(l, 2);
                      r.descrizione = TestoGrezzo(l, 3);
                      r.altezza = Num(l, 4);
                      r.superficie = Num(l, 5);
                      riga(std::move(r));
                  });
}

QString LeggiRigheRicambi(db::Database& lavoro, std::optional<long> idZona, const std::function<void(RigaRicambi&&)>& riga) {
    return Scorri(lavoro,
                  db::Istruzione(QStringLiteral("SELECT ID_LOCALE, Ricambi_C, RICAMBI_E, Ricambi_P FROM Locali_Inv") +
                                     DelleStanze(idZona, "ID_LOCALE") + QStringLiteral(" ORDER BY rowid"),
                                 Valori(idZona)),
                  [&](const db::Lettore& l) { riga(RigaRicambi{Intero(l, 0), Num(l, 1), Num(l, 2), Num(l, 3)}); });
}

QString LeggiRigheElementi(db::Database& lavoro, std::optional<long> idZona,
                           const std::function<void(const RigaElementoLetta&)>& riga) {
    return Scorri(lavoro,
                  db::Istruzione(QStringLiteral("SELECT ID_LOCALE, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, ORIENTAMENTO, ID_OMBR, "
                                                "SUPERF_ESPR, AREA_EQUIV, Largh FROM Prospetti_Locali") +
                                     DelleStanze(idZona, "ID_LOCALE") + QStringLiteral(" ORDER BY ID_LOCALE, PROGR, rowid"),
                                 Valori(idZona)),
                  [&](const db::Lettore& l) { riga(RigaElementoLetta(l)); });
}

long RigaElementoLetta::Locale() const { return Intero(m_l, 0); }

QChar RigaElementoLetta::Tipo() const {
    // Read from its bytes; any other text as a string.
    std::string_view codice;
    if (CodiceAscii(m_l, 1, codice)) return codice.size() == 1 ? QLatin1Char(MaiuscoloAscii(codice[0])) : QLatin1Char('?');
    const QString tipo = Testo(m_l, 1);
    return tipo.size() == 1 ? tipo[0].toUpper() : QLatin1Char('?');
}

QString RigaElementoLetta::TipoTesto() const { return Testo(m_l, 1).toUpper(); }

long RigaElementoLetta::Elemento() const { return Intero(m_l, 2); }

std::optional<double> RigaElementoLetta::Superficie() const { return Num(m_l, 3); }

int RigaElementoLetta::Orientamento() const {
    std::string_view codice;
    return CodiceAscii(m_l, 4, codice) ? OrientamentoAscii(codice) : LeggiOrientamento(Testo(m_l, 4));
}

QString RigaElementoLetta::OrientamentoTesto() const { return Testo(m_l, 4).toUpper(); }

long RigaElementoLetta::Ombra() const { return Intero(m_l, 5); }

std::optional<double> RigaElementoLetta::Espressa() const { return Num(m_l, 6); }

std::optional<double> RigaElementoLetta::Equivalente() const { return Num(m_l, 7); }

std::optional<double> RigaElementoLetta::Larghezza() const { return Num(m_l, 8); }

} // namespace bv::calc::bilancio
