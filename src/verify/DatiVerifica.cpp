#include "verify/DatiVerifica.h"

#include "platform/db/Dati.h"
#include "verify/CodiciVerifica.h"
#include "verify/EnergieAcsLavoro.h"
#include "verify/ValoriVerifica.h"

#include <cmath>

namespace bv {

void DatiVerifica::IniziaCaricamento() {
    *this = DatiVerifica{};
    ID_ZONA = -1;
}

void DatiVerifica::ConcludiCaricamento(std::int32_t idZona) {
    ID_ZONA = idZona;
    caricamentoCompleto = m_caricamentoSenzaMancanze;
}

void DatiVerifica::Incompleto(const QString& avviso) {
    m_caricamentoSenzaMancanze = false;
    caricamentoCompleto = false;
    if (!avvisi.contains(avviso)) avvisi.append(avviso);
}

bool DatiVerifica::VerificaAbilitata(const QString& codici) const { return VerificaInMask(NL_Abil, codici); }

MedieInvolucro MedieTrasmittanza(const TabellaRecord& opache, const TabellaRecord& trasparenti) {
    struct Somma {
        double ua = 0, a = 0;
        bool nota = true;
        std::optional<double> Media() const { return nota && a > 0 ? std::optional<double>(ua / a) : std::nullopt; }
    };
    Somma tutto, pareti, finestre;
    const auto aggiungi = [](const TabellaRecord& t, int r, const QString& campoU, std::initializer_list<Somma*> somme) {
        const std::optional<double> a = valori::Numero(t.Valore(QStringLiteral("Sup"), r));
        const std::optional<double> u = valori::Numero(t.Valore(campoU, r));
        for (Somma* s : somme) {
            if (!a || !u) {
                s->nota = false;
                continue;
            }
            s->ua += *u * *a;
            s->a += *a;
        }
    };
    const auto verso = [](const TabellaRecord& t, int r) {
        const QString tipo = t.Valore(QStringLiteral("Tipo"), r).toString().trimmed().toUpper();
        return tipo != QLatin1String("N") && tipo != QLatin1String("E") && tipo != QLatin1String("A");
    };
    for (int r = 0; r < opache.Righe(); ++r) {
        if (!verso(opache, r)) continue;
        const bool parete = opache.Valore(QStringLiteral("Codice"), r).toString().startsWith(QLatin1Char('M'));
        if (parete) aggiungi(opache, r, QStringLiteral("Trasm"), {&tutto, &pareti});
        else aggiungi(opache, r, QStringLiteral("Trasm"), {&tutto});
    }
    for (int r = 0; r < trasparenti.Righe(); ++r)
        if (verso(trasparenti, r)) aggiungi(trasparenti, r, QStringLiteral("TrasmI"), {&tutto, &finestre});
    return {tutto.Media(), pareti.Media(), finestre.Media()};
}

void ImpostaMedieInvolucro(const MedieInvolucro& m, DatiVerifica& d, QSet<QString>& mancanti) {
    const auto imposta = [&](float& membro, const char* nome, const std::optional<double>& v) {
        membro = static_cast<float>(v.value_or(0));
        if (v) mancanti.remove(QString::fromLatin1(nome));
        else mancanti.insert(QString::fromLatin1(nome));
    };
    imposta(d.UmInvolucro, "UmInvolucro", m.involucro);
    imposta(d.UmOpache, "UmOpache", m.opache);
    imposta(d.UmFinestre, "UmFinestre", m.finestre);
}

bool DatiMillesimali(std::int32_t idZona, bool centralizzato, const QString&, db::Database& lavoro, DatiVerifica& dati) {
    const QVariant zona = QVariant::fromValue<qlonglong>(idZona);
    if (idZona > 0 && centralizzato) {
        const QVariant mill = db::LeggiValore(
            lavoro, db::Istruzione(QStringLiteral("SELECT DatiMill FROM Rendimenti WHERE ID_ZONA=?"), {zona}));
        const QVariant totale =
            db::LeggiValore(lavoro, QStringLiteral("SELECT QSTOT_CCR FROM Rendimenti WHERE ID_ZONA=0"));
        if (!mill.isValid() || mill.isNull() || !totale.isValid() || totale.isNull()) {
            dati.Incompleto(QStringLiteral("Millesimi della zona o fabbisogno dell'edificio mancanti: "
                                           "quota dell'impianto centralizzato non calcolabile."));
            return false;
        }
        const float d = mill.toFloat();
        dati.QSTOT_CCR = d > 0 ? static_cast<double>(d / 1000.0f) * totale.toDouble() : 0.0;
        // The zone's hot water of the building's plant: a year with any month never computed
        // is no energy of 0.
        const std::optional<double> acs = EnergiaPrimariaAcsNota(idZona, lavoro);
        if (!acs) {
            dati.Incompleto(QStringLiteral("Risultati mensili dell'acqua calda sanitaria non calcolati: "
                                           "indice di prestazione non calcolabile."));
            return false;
        }
        dati.QwAcs = *acs;
    }
    const double riferimento = dati.Riferimento();
    if (!(riferimento > 0) || !std::isfinite(riferimento)) {
        dati.Incompleto(dati.EPVolume ? QStringLiteral("Volume lordo nullo: indice di prestazione non calcolabile.")
                                      : QStringLiteral("Superficie utile nulla: indice di prestazione non calcolabile."));
        return false;
    }
    dati.EP = ((dati.QSTOT_CCR + dati.QwAcs) / 3.6) / riferimento;
    return true;
}

} // namespace bv
