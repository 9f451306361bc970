/*
 * Stores, reads and shows a zone's CENED figures (efficiencies, indices, fuel and electricity
 * needs) kept in the Rendimenti row, beside the program's own computed values. One table,
 * CampiCened, maps each VoceRisultato to its column name, its member of RisultatiCened and two
 * flags. Loading, saving and the [] operator all walk or index that table.
 * CaricaVistaRisultatiCened joins the two sources: the stored CENED value where known, and for the
 * further rows the program's value in its place.
 */
#include "verify/RisultatiCened.h"

#include "risultati/EnergiaZona.h"

#include "metodo/CodiceImpianto.h"
#include "platform/db/Campo.h"
#include "platform/db/CostruttoreSql.h"
#include "platform/db/Dati.h"
#include "platform/db/Istruzione.h"
#include "platform/db/Transazione.h"
#include "risultati/Combustibili.h"
#include "risultati/EnergieAcsLavoro.h"
#include "verify/DatiVerifica.h"
#include "verify/RegoleLombardia.h"
#include "verify/RigheRegionali.h"

#include <QStringList>
#include <QVariant>

#include <cmath>

namespace bv {

using Codice = metodo::CodiceImpianto;

namespace {

using Membro = std::optional<double> RisultatiCened::*;

// One entry per figure; the member pointer lets a single loop read or write any figure of a
// RisultatiCened.
struct CampoCened {
    VoceRisultato voce;
    const char* nome;
    Membro membro;
    bool positivo;  // an index or an efficiency: only a value above 0 is one
    bool ulteriore; // a further row: without a CENED value the program's is offered
};

// Cened indexes this array by the enum's integer value, so the entries must follow VoceRisultato's
// order. For example, Globale must stay fifth, at index 4.
constexpr CampoCened CampiCened[VociRisultato] = {
    {VoceRisultato::Generazione, "NL_EtaGn", &RisultatiCened::NL_EtaGn, true, true},
    {VoceRisultato::Regolazione, "NL_EtaC", &RisultatiCened::NL_EtaC, true, true},
    {VoceRisultato::Distribuzione, "NL_EtaD", &RisultatiCened::NL_EtaD, true, true},
    {VoceRisultato::Emissione, "NL_EtaE", &RisultatiCened::NL_EtaE, true, true},
    {VoceRisultato::Globale, "NL_EtaGS", &RisultatiCened::NL_EtaGS, true, false},
    {VoceRisultato::EPh, "NL_EPh", &RisultatiCened::NL_EPh, true, false},
    {VoceRisultato::CombRis, "NL_FabbCombRis", &RisultatiCened::NL_FabbCombRis, false, true},
    {VoceRisultato::ElRis, "NL_FabbEletRis", &RisultatiCened::NL_FabbEletRis, false, true},
    {VoceRisultato::CombAcs, "NL_FabbCombAcs", &RisultatiCened::NL_FabbCombAcs, false, true},
    {VoceRisultato::ElAcs, "NL_FabbEletAcs", &RisultatiCened::NL_FabbEletAcs, false, true},
    {VoceRisultato::ETc, "NL_ETc", &RisultatiCened::NL_ETc, true, false},
};

// The table entry of a figure; it is O(1) because the array is in enum order.
const CampoCened& Cened(VoceRisultato v) { return CampiCened[static_cast<int>(v)]; }

QVariant IdRiga(long id) { return QVariant::fromValue<qlonglong>(id); }

// A value as a single-precision column stores it.
QVariant Singolo(const std::optional<double>& x) {
    // Rounding through float makes the value the same as a single-precision column would hold; no
    // value gives a null QVariant.
    return x ? QVariant(static_cast<double>(static_cast<float>(*x))) : QVariant();
}

// Any code other than methane or electric, including none, is shown in kilograms.
QString UnitaCombustibile(std::optional<int> codice) {
    if (codice == CombMetano) return QStringLiteral("Nm³ ");
    if (codice == CombElettrico) return QStringLiteral("kWh e");
    return QStringLiteral("kg ");
}

// For the building, a blank or missing description falls back to the text "Edificio".
QString DescrizioneRiga(db::Database& lavoro, long id) {
    if (id == 0)
        return db::TestoCampo(db::LeggiValore(
            lavoro, QStringLiteral("SELECT COALESCE(NULLIF(TRIM(Descrizione), ''), 'Edificio') FROM Dati_Edificio")));
    return db::TestoCampo(
        db::LeggiValore(lavoro, db::Istruzione(QStringLiteral("SELECT DESCRIZIONE FROM Zone WHERE ID_ZONA=?"), {IdRiga(id)})));
}

} // namespace

// Both overloads reach the member named in the figure's table entry, so figures can be addressed
// by enum.
std::optional<double>& RisultatiCened::operator[](VoceRisultato v) { return this->*Cened(v).membro; }
const std::optional<double>& RisultatiCened::operator[](VoceRisultato v) const { return this->*Cened(v).membro; }

QString CampoRisultato(VoceRisultato v) { return QString::fromLatin1(Cened(v).nome); }

std::optional<RisultatiCened> CaricaRisultatiCened(db::Database& lavoro, long idZona, QString* errore) {
    QStringList campi;
    for (const CampoCened& c : CampiCened) campi << QString::fromLatin1(c.nome);
    db::EsitoLettura esito;
    const QList<QVariantList> r = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT ") + campi.join(QStringLiteral(", ")) + QStringLiteral(" FROM Rendimenti WHERE ID_ZONA=?"),
                       {IdRiga(idZona)}),
        lavoro, 1, &esito);
    // The error text is filled only when the read failed; a missing row clears it rather than
    // reporting an error.
    if (errore) *errore = esito.stato == db::LetturaFallita ? esito.errore : QString();
    // With fewer entries than figures, or an empty first one, nothing is returned, so a zone
    // without a row is not read as all-missing.
    if (r.size() < VociRisultato || r[0].isEmpty()) return std::nullopt;
    RisultatiCened out;
    // Entry i of the result is read as the value of the i-th column asked for, which follows the
    // table's order.
    for (int i = 0; i < VociRisultato; ++i) out.*CampiCened[i].membro = db::NumeroNoto(r[i][0]);
    return out;
}

std::optional<double> RisultatoCenedNoto(const RisultatiCened& r, VoceRisultato v) {
    const CampoCened& c = Cened(v);
    const std::optional<double> x = r.*c.membro;
    // For an index or efficiency, 0 means not entered. NL_EtaGn at 0 gives nothing, while
    // NL_FabbCombRis at 0 stays a known 0.
    if (x && *x == 0 && c.positivo) return std::nullopt;
    return x;
}

QString SalvaRisultatiCened(db::Database& lavoro, long idZona, const RisultatiCened& r) {
    QStringList campi;
    QVariantList valori;
    for (const CampoCened& c : CampiCened) {
        campi << QString::fromLatin1(c.nome) + QStringLiteral("=?");
        valori << Singolo(r.*c.membro);
    }
    valori << IdRiga(idZona);
    const db::Istruzione sql(QStringLiteral("UPDATE Rendimenti SET ") + campi.join(QStringLiteral(", ")) +
                                 QStringLiteral(" WHERE ID_ZONA=?"),
                             valori);
    // All columns are written in one transaction. A failed UPDATE returns its error together with
    // the statement text and does not commit.
    db::Transazione t(lavoro);
    if (!t.Attiva()) return t.Errore();
    if (const QString e = db::EseguiComando(lavoro, sql, 1); !e.isEmpty())
        return e + QStringLiteral("\r\n") + db::TestoIstruzione(sql);
    return t.Conferma();
}

VistaRisultatiCened CaricaVistaRisultatiCened(db::Database& lavoro, db::Database& libreria, long idZona) {
    VistaRisultatiCened v;
    const risultati::LavoroCalcolato calcolato = risultati::LeggiLavoroCalcolato(lavoro, &libreria);
    const risultati::RigaRendimenti* riga = calcolato.Rendimenti(idZona);
    static const char* const campi[] = {"ETAPS_CCR", "ETAC_MED_CCR", "ETA_D", "ETA_E", "ETAGS_CCR", "FabbElAcs", "GEN_SCELTO"};
    // Without the zone's plant row, every field reads as a null value, so each program figure
    // built from it is missing.
    const auto campo = [&](int i) { return riga ? riga->Valore(QString::fromLatin1(campi[i])) : QVariant(); };
    v.trovata = riga != nullptr;
    auto& p = v.programma;
    const auto at = [](VoceRisultato x) { return static_cast<size_t>(x); };
    p[at(VoceRisultato::Generazione)] = db::NumeroNoto(campo(0));
    p[at(VoceRisultato::Regolazione)] = db::NumeroNoto(campo(1));
    p[at(VoceRisultato::Distribuzione)] = db::NumeroNoto(campo(2));
    p[at(VoceRisultato::Emissione)] = db::NumeroNoto(campo(3));
    p[at(VoceRisultato::Globale)] = db::NumeroNoto(campo(4));
    // The heating and summer indices as every document of the zone gives them.
    const EnergiaZona energia = CaricaEnergiaZona(calcolato, idZona);
    p[at(VoceRisultato::EPh)] = energia.EPi;
    p[at(VoceRisultato::ETc)] = energia.EPe;
    // The program's results, each missing while a month or a yearly figure it is made of was
    // never computed.
    p[at(VoceRisultato::CombRis)] = CombustibileRiscaldamento(idZona, calcolato);
    p[at(VoceRisultato::CombAcs)] = ConsumoCombustibile(idZona, calcolato);
    // The electric hot-water figure is computed only when FabbElAcs is known; otherwise it keeps
    // its default.
    if (const std::optional<double> fabbElAcs = db::NumeroNoto(campo(5)))
        p[at(VoceRisultato::ElAcs)] = EnergiaElettricaAcs(idZona, *fabbElAcs, calcolato);

    v.unitaIndice = energia.UnitaEP();
    // A generator choice that is missing counts as 0 when the fuel unit is looked up.
    const int generatore = db::InteroNoto(campo(6)).value_or(0);
    v.unitaCombRis = UnitaCombustibile(calcolato.CombustibileGeneratore(generatore, idZona));
    v.unitaCombAcs = UnitaCombustibile(calcolato.CombustibileAcs(idZona));

    // When no CENED row exists, the lookup uses an empty record, so every figure starts unknown.
    const RisultatiCened cened = CaricaRisultatiCened(lavoro, idZona).value_or(RisultatiCened{});
    for (const CampoCened& c : CampiCened) {
        const std::optional<double> s = RisultatoCenedNoto(cened, c.voce);
        // A known CENED value wins. For a further row the program's value is offered instead.
        // Globale, EPh and ETc stay missing when CENED has none.
        v.cened[at(c.voce)] = s || !c.ulteriore ? s : p[at(c.voce)];
    }
    v.descrizione = DescrizioneRiga(lavoro, idZona);
    return v;
}

// Missing, or not an integer, when Calcoli holds no usable NormaL.
std::optional<int> NormaRegionaleLavoro(db::Database& lavoro) {
    return db::InteroNoto(db::LeggiValore(lavoro, QStringLiteral("SELECT NormaL FROM Calcoli")));
}

} // namespace bv
