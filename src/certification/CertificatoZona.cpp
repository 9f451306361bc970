#include "certification/CertificatoZona.h"

#include "certification/MisurePlausibili.h"

#include "metodo/CategorieEdificio.h"
#include "platform/db/Db.h"

#include <QHash>

#include <cmath>
#include <variant>

namespace bv::certificazione {

namespace {

using C = CertificatoZona;
using MembroCertificato = std::variant<QString C::*, std::optional<double> C::*, std::optional<int> C::*,
                                       std::optional<QDate> C::*, bool C::*, std::optional<metodo::CodiceImpianto> C::*>;

struct CampoCertificatoZona {
    const char* nome;
    MembroCertificato membro;
};

// The certifier's fields in the order they are written.
const CampoCertificatoZona kCampiCertificatoZona[] = {
    {"Foglio", &C::Foglio}, {"Mappale", &C::Mappale}, {"Subalterno", &C::Subalterno}, {"DatiCert", &C::DatiCert},
    {"DatiDataC", &C::DatiDataC}, {"ValiditaC", &C::ValiditaC}, {"DatiTpEdif", &C::DatiTpEdif},
    {"DatiTpCostr", &C::DatiTpCostr}, {"DatiAnnoC", &C::DatiAnnoC}, {"DatiMill", &C::DatiMill},
    {"RisTipo", &C::RisTipo}, {"RisAnnoInst", &C::RisAnnoInst}, {"RisPotNom", &C::RisPotNom},
    {"RisCoeffCO2", &C::RisCoeffCO2}, {"AcsTipo", &C::AcsTipo}, {"AcsAnnoInst", &C::AcsAnnoInst},
    {"AcsPotNom", &C::AcsPotNom}, {"AcsCombustibile", &C::AcsCombustibile}, {"AcsCoeffCO2", &C::AcsCoeffCO2},
    {"RafTipo", &C::RafTipo}, {"RafAnnoInst", &C::RafAnnoInst}, {"RafPotNom", &C::RafPotNom},
    {"RafCombustibile", &C::RafCombustibile}, {"RinTipo", &C::RinTipo}, {"RinAnnoInst", &C::RinAnnoInst},
    {"Metodologia_Uni", &C::Metodologia_Uni}, {"PrestEnRagg", &C::PrestEnRagg}, {"TRanni", &C::TRanni},
    {"RichDati", &C::RichDati}, {"RichIndirizzo", &C::RichIndirizzo}, {"RichNumCiv", &C::RichNumCiv},
    {"RichCitta", &C::RichCitta}, {"RichCap", &C::RichCap}, {"RichProv", &C::RichProv}, {"RichTel", &C::RichTel},
    {"RichMail", &C::RichMail}, {"RichCF", &C::RichCF}, {"ProvResp", &C::ProvResp}, {"Sopraluoghi", &C::Sopraluoghi},
    {"Interventi", &C::Interventi}, {"AssevTecnData", &C::AssevTecnData}, {"AssevDirData", &C::AssevDirData},
    {"TipoInterv", &C::TipoInterv}, {"TipoLavoro", &C::TipoLavoro}, {"RisPresente", &C::RisPresente},
    {"AcsPresente", &C::AcsPresente}, {"RafPresente", &C::RafPresente}, {"RinPresente", &C::RinPresente},
    {"SelRich", &C::SelRich}, {"ImpTipo", &C::ImpTipo}, {"ImpContb", &C::ImpContb}, {"ImpEmiss", &C::ImpEmiss},
    {"ImpDistr", &C::ImpDistr}, {"ImpRegol", &C::ImpRegol}, {"DatiUnita", &C::DatiUnita}, {"DatiPiano", &C::DatiPiano},
    {"DatiScala", &C::DatiScala}, {"StrVert", &C::StrVert}, {"StrTetto", &C::StrTetto}, {"StrPavim", &C::StrPavim},
    {"StrSerr", &C::StrSerr}, {"DatiStraord", &C::DatiStraord}, {"ImpStraord", &C::ImpStraord},
    {"DatiRinnov", &C::DatiRinnov}, {"MemoRaccom", &C::MemoRaccom},
};

// The imported fields, read only.
const CampoCertificatoZona kCampiImportati[] = {
    {"Descrizione", &C::Descrizione}, {"Categ_DPR412", &C::Categ_DPR412},
    {"Superf_Pianta_Netta", &C::Superf_Pianta_Netta}, {"Superf_Est_Lorda", &C::Superf_Est_Lorda},
    {"Volume_Lordo", &C::Volume_Lordo}, {"GradiGiornoUni", &C::GradiGiornoUni}, {"EpiLim", &C::EpiLim},
    {"TipoImpAcs", &C::TipoImpAcs}, {"RisCombustibile", &C::RisCombustibile}, {"RisRend", &C::RisRend},
    {"RisQsTot", &C::RisQsTot}, {"RisQhTot", &C::RisQhTot}, {"RafQcTot", &C::RafQcTot}, {"AcsQwTot", &C::AcsQwTot},
    {"FontiRinnI", &C::FontiRinnI}, {"FontiRinnA", &C::FontiRinnA}, {"RendImpI", &C::RendImpI},
};

std::optional<double> NumeroCertificato(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<QDate> DataCertificato(const QVariant& v) { return DataCampo(v); }

QVariant LeggiMembro(const C& c, const MembroCertificato& m) {
    return std::visit(
        [&](auto p) -> QVariant {
            using T = std::decay_t<decltype(c.*p)>;
            const T& v = c.*p;
            if constexpr (std::is_same_v<T, QString>) return v;
            else if constexpr (std::is_same_v<T, bool>) return v ? 1 : 0;
            else if constexpr (std::is_same_v<T, std::optional<QDate>>)
                return v ? QVariant(v->toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00")) : QVariant();
            else if constexpr (std::is_same_v<T, std::optional<metodo::CodiceImpianto>>)
                return v ? QVariant(metodo::TestoCodiceImpianto(*v)) : QVariant();
            else return v ? QVariant(*v) : QVariant();
        },
        m);
}

void ScriviMembro(C& c, const MembroCertificato& m, const QVariant& valore) {
    std::visit(
        [&](auto p) {
            using T = std::decay_t<decltype(c.*p)>;
            T& v = c.*p;
            if constexpr (std::is_same_v<T, QString>) v = valore.isNull() ? QString() : valore.toString();
            else if constexpr (std::is_same_v<T, bool>) v = NumeroCertificato(valore).value_or(0) != 0;
            else if constexpr (std::is_same_v<T, std::optional<QDate>>) v = DataCertificato(valore);
            else if constexpr (std::is_same_v<T, std::optional<metodo::CodiceImpianto>>)
                v = metodo::CodiceImpiantoDaTesto(valore.toString().trimmed());
            else if constexpr (std::is_same_v<T, std::optional<int>>) {
                const auto n = NumeroCertificato(valore);
                v = n ? std::optional<int>(static_cast<int>(std::lround(*n))) : std::nullopt;
            } else v = NumeroCertificato(valore);
        },
        m);
}

const MembroCertificato* TrovaMembro(const QString& nome) {
    static const QHash<QString, const MembroCertificato*> indice = [] {
        QHash<QString, const MembroCertificato*> h;
        for (const auto& c : kCampiCertificatoZona) h.insert(QString::fromLatin1(c.nome).toLower(), &c.membro);
        for (const auto& c : kCampiImportati) h.insert(QString::fromLatin1(c.nome).toLower(), &c.membro);
        return h;
    }();
    return indice.value(nome.toLower(), nullptr);
}

QVariant IdSql(long id) { return QVariant::fromValue<qlonglong>(id); }

// The UPDATE of the certifier's fields of a row (the id bound last).
db::Istruzione AggiornamentoCertificato(const C& c, long idDestinazione) {
    QStringList assegnazioni;
    QVariantList valori;
    for (const auto& campo : kCampiCertificatoZona) {
        assegnazioni << QString::fromLatin1(campo.nome) + QStringLiteral("=?");
        valori << LeggiMembro(c, campo.membro);
    }
    valori << IdSql(idDestinazione);
    return db::Istruzione(QStringLiteral("UPDATE Certificato SET ") + assegnazioni.join(QLatin1Char(',')) + QStringLiteral(" WHERE IdZona=?"), valori);
}

} // namespace

const QStringList& CampiModificabili() {
    static const QStringList campi = [] {
        QStringList l;
        for (const auto& c : kCampiCertificatoZona) l << QString::fromLatin1(c.nome);
        return l;
    }();
    return campi;
}

QVariant CertificatoZona::Valore(const QString& campo) const {
    const MembroCertificato* m = TrovaMembro(campo);
    return m ? LeggiMembro(*this, *m) : QVariant();
}

void CertificatoZona::ImpostaValore(const QString& campo, const QVariant& valore) {
    if (const MembroCertificato* m = TrovaMembro(campo)) ScriviMembro(*this, *m, valore);
}

DatiZona CertificatoZona::Dati(std::optional<int> riscCentr) const {
    DatiZona z;
    z.IdZona = IdZona;
    z.Categ_DPR412 = Categ_DPR412;
    z.Volume_Lordo = Volume_Lordo;
    z.Superf_Pianta_Netta = Superf_Pianta_Netta;
    z.DatiMill = DatiMill;
    z.RisQsTot = RisQsTot;
    z.AcsQwTot = AcsQwTot;
    z.RisQhTot = RisQhTot;
    z.RafQcTot = RafQcTot;
    z.FontiRinnI = FontiRinnI;
    z.FontiRinnA = FontiRinnA;
    z.RisCoeffCO2 = RisCoeffCO2;
    z.AcsCoeffCO2 = AcsCoeffCO2;
    z.PrestEnRagg = PrestEnRagg;
    z.EpiLim = EpiLim;
    z.RiscCentr = riscCentr;
    return z;
}

std::optional<CertificatoZona> LeggiCertificato(db::Database& db, long idZona, QString* errore) {
    QStringList campi{QStringLiteral("IdZona"), QStringLiteral("NrZona")};
    for (const auto& c : kCampiImportati) campi << QString::fromLatin1(c.nome);
    campi << CampiModificabili();
    db::EsitoLettura esito;
    const QList<QVariantList> righe = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT ") + campi.join(QLatin1Char(',')) + QStringLiteral(" FROM Certificato WHERE IdZona=?"), {IdSql(idZona)}),
        db, 1, &esito);
    if (esito.stato == db::LetturaFallita || righe.isEmpty() || righe[0].isEmpty()) {
        if (errore) *errore = esito.stato == db::LetturaFallita ? esito.errore : QStringLiteral("Zona non trovata.");
        return std::nullopt;
    }
    CertificatoZona c;
    c.IdZona = righe[0][0].toLongLong();
    if (const auto n = NumeroCertificato(righe[1][0])) c.NrZona = static_cast<long>(std::lround(*n));
    for (int i = 2; i < campi.size(); ++i) c.ImpostaValore(campi[i], righe[i][0]);

    const QList<QVariantList> racc = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT Numero, Intervento, PrestClasse, TRanni FROM CertRaccom WHERE IdZona=? AND Numero BETWEEN 1 AND 5"), {IdSql(idZona)}),
        db, 0, &esito);
    if (esito.stato == db::LetturaFallita) {
        if (errore) *errore = esito.errore;
        return std::nullopt;
    }
    if (!racc.isEmpty()) {
        for (int r = 0; r < racc[0].size(); ++r) {
            const int n = racc[0][r].toInt();
            if (n < 1 || n > 5) continue;
            RaccomandazioneZona& z = c.Raccomandazioni[n - 1];
            z.Intervento = racc[1][r].toString();
            z.PrestClasse = racc[2][r].toString();
            z.TRanni = NumeroCertificato(racc[3][r]);
        }
    }
    return c;
}

QString SalvaCertificato(db::Database& db, const CertificatoZona& c, bool abilMill) {
    const QString id = QString::number(c.IdZona);
    db::Transazione t(db);
    if (!t.Attiva()) return QStringLiteral("Errore scrittura dati zona. Codice : ") + id + QLatin1Char('\n') + t.Errore();
    QString err = db::EseguiComando(db, AggiornamentoCertificato(c, c.IdZona), 1);
    if (!err.isEmpty()) return QStringLiteral("Errore scrittura dati zona. Codice : ") + id + QLatin1Char('\n') + err;
    err = db::EseguiComando(db, db::Istruzione(QStringLiteral("UPDATE Lavoro SET AbilMill=?"), {abilMill ? 1 : 0}), 1);
    if (!err.isEmpty()) return QStringLiteral("Errore scrittura dati lavoro.\n") + err;
    for (int n = 1; n <= 5; ++n) {
        const RaccomandazioneZona& r = c.Raccomandazioni[n - 1];
        const QVariant tr = r.TRanni ? QVariant(*r.TRanni) : QVariant();
        const double esiste = db::LeggiNumero(
            db, db::Istruzione(QStringLiteral("SELECT COUNT(*) FROM CertRaccom WHERE Numero=? AND IdZona=?"), {n, IdSql(c.IdZona)}));
        if (esiste > 0)
            err = db::EseguiComando(db, db::Istruzione(QStringLiteral("UPDATE CertRaccom SET Intervento=?,PrestClasse=?,TRanni=? WHERE Numero=? AND IdZona=?"),
                                                       {r.Intervento, r.PrestClasse.left(50), tr, n, IdSql(c.IdZona)}), 1);
        else
            err = db::EseguiComando(db, db::Istruzione(QStringLiteral("INSERT INTO CertRaccom (Intervento,PrestClasse,TRanni,IdZona,Numero) VALUES (?,?,?,?,?)"),
                                                       {r.Intervento, r.PrestClasse.left(50), tr, IdSql(c.IdZona), n}), 1);
        if (!err.isEmpty()) return QStringLiteral("Errore scrittura raccomandazioni. Zona: ") + id + QString::number(n) + QLatin1Char('\n') + err;
    }
    err = t.Conferma();
    if (!err.isEmpty()) return QStringLiteral("Errore scrittura dati zona. Codice : ") + id + QLatin1Char('\n') + err;
    return {};
}

QString CopiaCertificato(db::Database& db, long idOrigine, const QList<long>& destinazioni, QList<long>* copiate) {
    QString errore;
    const std::optional<CertificatoZona> origine = LeggiCertificato(db, idOrigine, &errore);
    if (!origine) return QStringLiteral("Errore lettura dati zona. ID : ") + QString::number(idOrigine) + QLatin1Char('\n') + errore;
    for (long dest : destinazioni) {
        if (dest == idOrigine) continue;
        const QString id = QString::number(dest);
        db::Transazione t(db);
        if (!t.Attiva()) return QStringLiteral("Errore scrittura dati zona. ID : ") + id + QLatin1Char('\n') + t.Errore();
        QString err = db::EseguiComando(db, AggiornamentoCertificato(*origine, dest), 1);
        if (!err.isEmpty()) return QStringLiteral("Errore scrittura dati zona. ID : ") + id + QLatin1Char('\n') + err;
        err = db::EseguiComando(db, db::Istruzione(QStringLiteral("DELETE FROM CertRaccom WHERE IdZona=?"), {IdSql(dest)}), 0);
        if (!err.isEmpty()) return QStringLiteral("Errore azzeramento raccomandazioni zona. ID : ") + id + QLatin1Char('\n') + err;
        err = db::EseguiComando(db, db::Istruzione(QStringLiteral("INSERT INTO CertRaccom (IdZona,Numero,Intervento,PrestClasse,TRanni)"
                                                                  " SELECT ? AS IdZona,Numero,Intervento,PrestClasse,TRanni FROM CertRaccom WHERE IdZona=?"),
                                                   {IdSql(dest), IdSql(idOrigine)}), 0);
        if (!err.isEmpty()) return QStringLiteral("Errore scrittura raccomandazioni zona. ID : ") + id + QLatin1Char('\n') + err;
        err = t.Conferma();
        if (!err.isEmpty()) return QStringLiteral("Errore scrittura dati zona. ID : ") + id + QLatin1Char('\n') + err;
        if (copiate) *copiate << dest;
    }
    return {};
}

LavoroZona LeggiLavoroZona(db::Database& db) {
    LavoroZona l;
    const QList<QVariantList> r =
        db::LeggiRighe(QStringLiteral("SELECT IndirL, ZonaClimaL, GradiGiornoL, RiscCentrL, AbilMill FROM Lavoro"), db, 1);
    auto valore = [&](int i) { return r.isEmpty() || r[i].isEmpty() ? QVariant() : r[i][0]; };
    auto intero = [&](int i) -> std::optional<int> {
        const auto n = NumeroCertificato(valore(i));
        return n ? std::optional<int>(static_cast<int>(std::lround(*n))) : std::nullopt;
    };
    l.IndirL = valore(0).toString();
    l.ZonaClimaL = valore(1).toString();
    l.GradiGiornoL = intero(2);
    l.RiscCentrL = intero(3);
    l.MillesimiAutomatici = intero(4) == 0;
    l.NZone = static_cast<int>(db::LeggiNumero(db, QStringLiteral("SELECT COUNT(*) FROM Certificato WHERE IdZona>0")));
    return l;
}

QList<ZonaScelta> ZoneDaScegliere(db::Database& db, long idEscluso) {
    QList<ZonaScelta> zone;
    const QList<QVariantList> r = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT IdZona, NrZona, Descrizione FROM Certificato WHERE IdZona<>0 AND IdZona<>? ORDER BY NrZona, IdZona"),
                       {IdSql(idEscluso)}),
        db);
    for (int i = 0; !r.isEmpty() && i < r[0].size(); ++i)
        zone.append({static_cast<long>(r[0][i].toLongLong()), QStringLiteral("Zona ") + r[1][i].toString() + QStringLiteral(" - ") + r[2][i].toString()});
    return zone;
}

std::optional<double> LeggiMillesimi(db::Database& db, long idZona) {
    return NumeroCertificato(
        db::LeggiValore(db, db::Istruzione(QStringLiteral("SELECT DatiMill FROM Certificato WHERE IdZona=?"), {IdSql(idZona)})));
}

QList<VoceElenco> VociElenco(db::Database& config, const QString& tipo) {
    QList<VoceElenco> voci;
    const QList<QVariantList> r = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT Codice, Descrizione, Valore FROM ComboItem WHERE Tipo=? ORDER BY Codice"), {tipo}), config);
    for (int i = 0; !r.isEmpty() && i < r[0].size(); ++i) voci.append({r[0][i].toString(), r[1][i].toString(), r[2][i].toString()});
    return voci;
}

QString DestinazioneUso(db::Database& config, const QString& categoria) {
    return db::LeggiValore(config, db::Istruzione(QStringLiteral("SELECT Descrizione FROM ComboItem WHERE Tipo='DP412' AND Codice=?"),
                                                  {CodiceCategoria(categoria)}))
        .toString();
}

} // namespace bv::certificazione
