#include "report/relazione/AttestatoEmilia.h"

#include "platform/db/Campo.h"
#include "platform/db/Dati.h"
#include "report/relazione/DatiRelTec.h"
#include "report/relazione/RigaRelazione.h"
#include "risultati/EnergiaZona.h"

#include <QLocale>

#include <cmath>

namespace bv {

namespace {

QDate DataAttestatoEmRom(const RigaRelazione& r, const QString& campo) {
    const QString t = r.Testo(campo).trimmed();
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    return d;
}

} // namespace

EdificioAttestatoEmRom LeggiEdificioAttestatoEmRom(db::Database& lavoro) {
    EdificioAttestatoEmRom e;
    RigaRelazione r(QStringLiteral("Dati_Edificio"), QString(), QVariant());
    if (!LeggiRiga(lavoro, r).isEmpty() || !r.Letta()) return e;
    e.dataQualificazione = DataAttestatoEmRom(r, QStringLiteral("NL_DataQual"));
    e.dataCertificato = DataAttestatoEmRom(r, QStringLiteral("NL_DataCert"));
    e.scadenzaCertificato = DataAttestatoEmRom(r, QStringLiteral("NL_DataCert_Exp"));
    e.costruttore = r.Testo(QStringLiteral("NL_Costruttore"));
    e.organismo = r.Testo(QStringLiteral("NL_Organismo"));
    e.schedaScelta = r.Intero(QStringLiteral("NL_AttestX")).value_or(0);
    return e;
}

QString ScriviEdificioAttestatoEmRom(db::Database& lavoro, const EdificioAttestatoEmRom& e, int normaL) {
    RigaRelazione r(QStringLiteral("Dati_Edificio"), QString(), QVariant());
    r.ImpostaData(QStringLiteral("NL_DataQual"), e.dataQualificazione);
    r.ImpostaData(QStringLiteral("NL_DataCert"), e.dataCertificato);
    if (normaL == 2) r.ImpostaData(QStringLiteral("NL_DataCert_Exp"), e.scadenzaCertificato);
    r.ImpostaTesto(QStringLiteral("NL_Costruttore"), e.costruttore);
    if (normaL == 2) r.ImpostaTesto(QStringLiteral("NL_Organismo"), e.organismo);
    r.ImpostaIntero(QStringLiteral("NL_AttestX"), e.schedaScelta);
    return SalvaRiga(lavoro, r);
}

std::optional<ZonaAttestatoEmRom> LeggiZonaAttestatoEmRom(db::Database& lavoro, long idZona) {
    RigaRelazione r(QStringLiteral("Rendimenti"), QStringLiteral("ID_ZONA"), QVariant::fromValue<qlonglong>(idZona));
    if (!LeggiRiga(lavoro, r).isEmpty() || !r.Letta()) return std::nullopt;
    ZonaAttestatoEmRom z;
    z.millesimi = r.Numero(QStringLiteral("DatiMill"));
    z.catasto = r.Testo(QStringLiteral("NL_RT_Catasto"));
    z.descrizione = r.Testo(QStringLiteral("NL_RT_Descr"));
    z.bacs = r.Testo(QStringLiteral("NL_RT_Bacs"));
    z.miglioramenti = r.Testo(QStringLiteral("NL_RT_MiglPrest"));
    z.fontiRinnovabili = r.Testo(QStringLiteral("NL_QL_FontiRinn"));
    z.teleriscaldamento = r.Testo(QStringLiteral("NL_QL_Telerisc"));
    z.tipologia = r.Testo(QStringLiteral("NL_CR_TipoEd"));
    z.codice = r.Testo(QStringLiteral("NL_CR_Codice"));
    z.altro = r.Testo(QStringLiteral("NL_CR_Altro"));
    z.origine = r.Testo(QStringLiteral("NL_CR_Origine"));
    return z;
}

QString ScriviZonaAttestatoEmRom(db::Database& lavoro, long idZona, const ZonaAttestatoEmRom& z, int normaL) {
    const bool r2008 = normaL == 2;
    RigaRelazione r(QStringLiteral("Rendimenti"), QStringLiteral("ID_ZONA"), QVariant::fromValue<qlonglong>(idZona));
    r.ImpostaTesto(QStringLiteral("NL_RT_Catasto"), z.catasto);
    r.ImpostaTesto(QStringLiteral("NL_RT_Descr"), z.descrizione);
    if (r2008) {
        r.ImpostaTesto(QStringLiteral("NL_RT_Bacs"), z.bacs);
        r.ImpostaTesto(QStringLiteral("NL_RT_MiglPrest"), z.miglioramenti);
    }
    r.ImpostaTesto(QStringLiteral("NL_QL_FontiRinn"), z.fontiRinnovabili);
    r.ImpostaTesto(QStringLiteral("NL_QL_Telerisc"), z.teleriscaldamento);
    r.ImpostaTesto(QStringLiteral("NL_CR_TipoEd"), z.tipologia);
    if (r2008) {
        r.ImpostaTesto(QStringLiteral("NL_CR_Codice"), z.codice);
        r.ImpostaTesto(QStringLiteral("NL_CR_Altro"), z.altro);
    }
    r.ImpostaTesto(QStringLiteral("NL_CR_Origine"), z.origine);
    r.ImpostaNumero(QStringLiteral("DatiMill"), z.millesimi);
    return SalvaRiga(lavoro, r);
}

SchedeAttestatoEmRom SchedeAttestato(bool impiantoCentralizzato, bool interruttoreEdificio, long contaZone, int schedaScelta) {
    SchedeAttestatoEmRom s;
    s.edificio = impiantoCentralizzato;
    s.zone = !interruttoreEdificio && contaZone > 0;
    if (schedaScelta == 1) s.suZone = false;
    else if (schedaScelta == 2) s.suZone = true;
    else s.suZone = !impiantoCentralizzato;
    // Only a tab the page has can be the one chosen.
    if (s.suZone && !s.zone) s.suZone = false;
    if (!s.suZone && !s.edificio && s.zone) s.suZone = true;
    return s;
}

QStringList AvvisiMillesimi(const risultati::LavoroCalcolato& calcolato) {
    QStringList avvisi;
    // The thousandths the documents use: only a zone whose share cannot be known is named.
    const MillesimiZone m = MillesimiDelleZone(calcolato);
    if (!m.errore.isEmpty()) return {QStringLiteral("Errore lettura unità di ripartizione.\r\n") + m.errore};
    if (!m.usati) return {};
    if (const QList<long> senza = m.SenzaValore(); !senza.isEmpty()) {
        QStringList numeri;
        for (long n : senza) numeri << QString::number(n);
        avvisi << QStringLiteral("Attenzione!\r\nNelle seguenti zone non sono state compilate le unità di ripartizione:\r\n") +
                      numeri.join(QLatin1Char(','));
    }
    // The sum as the page keeps its values, in single precision.
    const auto somma = static_cast<float>(m.Somma());
    if (std::fabs(somma - 1000.0f) > 0.0001f) {
        QLocale it(QLocale::Italian);
        it.setNumberOptions(QLocale::OmitGroupSeparator);
        avvisi << QStringLiteral("Attenzione!\r\nLa somma delle unità di ripartizione è diversa da 1000 :\r\n") +
                      it.toString(static_cast<double>(somma), 'f', 3);
    }
    return avvisi;
}

db::Istruzione SqlRaccomandazioniZonaEmRom(long idZona) {
    return db::Istruzione(QStringLiteral("SELECT * FROM RT_Raccom WHERE ID_ZONA=?"), {QVariant::fromValue<qlonglong>(idZona)});
}

long ContaZoneEmRom(db::Database& lavoro) {
    return static_cast<long>(db::LeggiNumero(lavoro, db::Istruzione(QStringLiteral("SELECT COUNT(*) FROM Zone"))));
}

ClasseZona ClasseAttestatoEmRom(const risultati::LavoroCalcolato& calcolato, long idZona) {
    return ClasseEmiliaZona(CaricaEnergiaZona(calcolato, idZona));
}

} // namespace bv
