#include "report/relazione/AttestatoLombardia.h"

#include "platform/db/Campo.h"
#include "platform/db/Dati.h"
#include "report/relazione/RigaRelazione.h"
#include "shell/modBvMain.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace bv {

namespace {

const QString kCognomeLomb = QStringLiteral("Cognome:");
const QString kNomeLomb = QStringLiteral(" Nome:");
const QString kAcapoLomb = QStringLiteral("\r\n");

RigaRelazione RigaAttestatoLomb() { return RigaRelazione(QStringLiteral("Dati_Edificio"), QString(), QVariant()); }

} // namespace

const QStringList& TipiAttestatoLombardia() {
    static const QStringList tipi{QStringLiteral("Nuova costruzione"),
                                  QStringLiteral("Demolizione e ricostruzione in ristrutturazione"),
                                  QStringLiteral("Ristrutturazione edilizia sopra il 25%"),
                                  QStringLiteral("Ampliamento volumetrico sopra il 20%"),
                                  QStringLiteral("Recupero sottotetto"),
                                  QStringLiteral("Nuova installazione d'impianto termico"),
                                  QStringLiteral("Ristrutturazione d'impianto termico"),
                                  QStringLiteral("Incentivi fiscali"),
                                  QStringLiteral("Trasferimento a titolo oneroso"),
                                  QStringLiteral("Contratto servizio energia o servizio energia plus"),
                                  QStringLiteral("Sostituzione di generatore sopra i 100 kW"),
                                  QStringLiteral("Ace volontario"),
                                  QStringLiteral("Contratto di locazione"),
                                  QStringLiteral("Altro")};
    return tipi;
}

void LeggiOrganismoLomb(const QString& organismo, AttestatoLombardia& a) {
    const int c = organismo.indexOf(kCognomeLomb);
    const int n = c < 0 ? -1 : organismo.indexOf(kNomeLomb, c + kCognomeLomb.size());
    a.cognome.clear();
    a.nome.clear();
    a.ragioneSociale.clear();
    a.personaFisica = c >= 0 && n >= 0;
    if (a.personaFisica) {
        a.cognome = organismo.mid(c + kCognomeLomb.size(), n - c - kCognomeLomb.size());
        a.nome = organismo.mid(n + kNomeLomb.size());
    } else {
        a.ragioneSociale = organismo;
    }
}

QString TestoOrganismoLomb(const AttestatoLombardia& a) {
    return a.personaFisica ? kCognomeLomb + a.cognome + kNomeLomb + a.nome : a.ragioneSociale;
}

int IndiceTipoAttestatoLomb(const QString& luogoCert) {
    const double v = ValNum(luogoCert.trimmed());
    if (!std::isfinite(v) || v < 0) return 0;
    return static_cast<int>(std::min(std::trunc(v), 13.0));
}

AttestatoLombardia CaricaAttestatoLombardia(db::Database& lavoro, QString* errore) {
    AttestatoLombardia a;
    RigaRelazione r = RigaAttestatoLomb();
    const QString e = LeggiRiga(lavoro, r);
    if (errore) *errore = e;
    a.costruttore = r.Testo(QStringLiteral("NL_Costruttore"));
    a.codiceCertificatore = r.Testo(QStringLiteral("NL_NumCertificatore"));
    LeggiOrganismoLomb(r.Testo(QStringLiteral("NL_Organismo")), a);
    a.tipoAce = IndiceTipoAttestatoLomb(r.Testo(QStringLiteral("NL_LuogoCert")));
    a.attestX = r.Intero(QStringLiteral("NL_AttestX"));
    return a;
}

QString SalvaAttestatoLombardia(db::Database& lavoro, const AttestatoLombardia& a) {
    RigaRelazione r = RigaAttestatoLomb();
    r.ImpostaTesto(QStringLiteral("NL_Costruttore"), a.costruttore);
    r.ImpostaTesto(QStringLiteral("NL_NumCertificatore"), a.codiceCertificatore);
    r.ImpostaTesto(QStringLiteral("NL_Organismo"), TestoOrganismoLomb(a));
    r.ImpostaTesto(QStringLiteral("NL_LuogoCert"), QString::number(std::clamp(a.tipoAce, 0, 13)));
    r.ImpostaIntero(QStringLiteral("NL_AttestX"), a.attestX);
    return SalvaRiga(lavoro, r);
}

EsportazioneLomb CaricaEsportazioneLomb(db::Database& lavoro) {
    EsportazioneLomb e;
    const QList<QVariantList> r = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT ID_ZONA, NR_ZONA, DESCRIZIONE, CATEG_DPR412 FROM Zone ORDER BY NR_ZONA")), lavoro);
    const int n = r.size() == 4 ? static_cast<int>(r[0].size()) : 0;
    QSet<QString> categorie;
    for (int i = 0; i < n; ++i) {
        ZonaAttestatoLomb z;
        z.id = static_cast<long>(r[0][i].toLongLong());
        z.numero = static_cast<long>(r[1][i].toLongLong());
        z.descrizione = db::TestoCampo(r[2][i]);
        z.categoria = db::TestoCampo(r[3][i]);
        categorie.insert(z.categoria.trimmed().toUpper());
        e.zone.push_back(z);
    }
    e.senzaZone = e.zone.empty();
    if (e.senzaZone) {
        ZonaAttestatoLomb edificio;
        edificio.descrizione = QStringLiteral("EDIFICIO");
        edificio.categoria = db::TestoCampo(db::LeggiValore(lavoro, QStringLiteral("SELECT CATEG_DPR412 FROM Dati_Edificio")));
        e.zone.push_back(edificio);
    }
    e.stessaCategoria = categorie.size() <= 1;
    e.localiCompilati = db::LeggiNumero(lavoro, QStringLiteral("SELECT COUNT(*) FROM Prospetti_Locali")) > 0;
    e.soloEdificio = db::InteroNoto(db::LeggiValore(lavoro, QStringLiteral("SELECT Edificio FROM Calcoli"))).value_or(0) != 0;
    return e;
}

ModoEsportazioneLomb ModoEsportazione(const EsportazioneLomb& e, bool centralizzato, const std::optional<int>& attestX) {
    ModoEsportazioneLomb m;
    if (!centralizzato || !e.stessaCategoria) return m;
    m.unicoAmmesso = true;
    m.unicoProposto = e.soloEdificio || e.senzaZone || attestX.value_or(0) <= 1;
    return m;
}

QString InfoEsportaLomb(bool fileUnico, bool tutteSpuntate, bool centralizzato) {
    const QString ripartizione = QStringLiteral(" La ripartizione delle potenze termiche ed elettriche del generatore verrà calcolata") +
                                 QStringLiteral(" in funzione del fabbisogno di energia netta delle zone selezionate.");
    if (fileUnico && tutteSpuntate)
        return QStringLiteral("Verrà esportato un solo file XML, comprendente i dati di tutte le zone termiche,") +
               QStringLiteral(" che consente la generazione di un Attestato di Certificazione Energetica riferito a tutto l'edificio.");
    if (fileUnico)
        return QStringLiteral("Verrà esportato un solo file XML, relativo alle zone selezionate,") +
               QStringLiteral(" che consente la generazione di un Attestato di Certificazione Energetica riferito ad esse.") +
               kAcapoLomb + ripartizione;
    return QStringLiteral("Verrà esportato un file XML per ciascuna zona selezionata.") + kAcapoLomb +
           (centralizzato ? ripartizione
                          : QStringLiteral(" Poichè le zone termiche sono dotate di impianto autonomo, l'Attestato di Certificazione Energetica") +
                                QStringLiteral(" deve essere obbligatoriamente riferito alla singola unità immobiliare (DGR n.8/8745, par. 10.2)."));
}

} // namespace bv
