#include "site/clima/GrigliaClima.h"

#include "platform/db/Campo.h"
#include "platform/db/Db.h"

namespace bv {

namespace {

struct VoceVariabile {
    const char* variabile;
    const char* descrizione;
    const char* unita;
};

const VoceVariabile* voce(const QString& variabile) {
    static const VoceVariabile voci[] = {
        {"Tmed", "Temp. medie", "°C"},           {"Pvap", "Press. vapore", "Pa"},
        {"H_000", "Irr.Orizzontale", "MJ/m²"},   {"H_045", "Irr.Nord-Est", "MJ/m²"},
        {"H_090", "Irr.Est", "MJ/m²"},           {"H_135", "Irr.Sud-Est", "MJ/m²"},
        {"H_180", "Irr.Sud", "MJ/m²"},           {"H_225", "Irr.Sud-Ovest", "MJ/m²"},
        {"H_270", "Irr.Ovest", "MJ/m²"},         {"H_315", "Irr.Nord-Ovest", "MJ/m²"},
        {"H_360", "Irr.Nord", "MJ/m²"},
    };
    for (const auto& v : voci)
        if (variabile.trimmed() == QLatin1String(v.variabile)) return &v;
    return nullptr;
}

const char* const MesiLavoro[12] = {"GEN", "FEB", "MAR", "APR", "MAG", "GIU",
                                    "LUG", "AGO", "SET", "OTT", "NOV", "DIC"};

} // namespace

QString DescrizioneVariabileClima(const QString& variabile) {
    const VoceVariabile* v = voce(variabile);
    return v ? QString::fromUtf8(v->descrizione) : QString();
}

QString UnitaVariabileClima(const QString& variabile) {
    const VoceVariabile* v = voce(variabile);
    return v ? QString::fromUtf8(v->unita) : QString();
}

std::vector<RigaMesiRilevati> LeggiRigheClimatiche(db::Database& lavoro) {
    std::vector<RigaMesiRilevati> righe;
    const QList<QVariantList> colonne = db::LeggiRighe(
        QStringLiteral("SELECT VARIABILE, GEN, FEB, MAR, APR, MAG, GIU, LUG, AGO, \"SET\", OTT, NOV, DIC FROM Dati_Climatici"), lavoro);
    if (colonne.size() < 13) return righe;
    for (qsizetype r = 0; r < colonne.at(0).size(); ++r) {
        RigaMesiRilevati riga;
        riga.Variabile = db::TestoCampo(colonne.at(0).at(r));
        for (int m = 0; m < 12; ++m) riga.Valori[static_cast<std::size_t>(m)] = db::NumeroNoto(colonne.at(m + 1).at(r));
        righe.push_back(riga);
    }
    return righe;
}

QStringList AggiornaRigheClimatiche(db::Database& lavoro, const std::vector<RigaMensile>& righe) {
    std::vector<RigaMesiRilevati> rilevate;
    for (const RigaMensile& r : righe) rilevate.push_back({r.Variabile, MesiNoti(r.Valori)});
    return AggiornaRigheClimatiche(lavoro, rilevate);
}

QStringList AggiornaRigheClimatiche(db::Database& lavoro, const std::vector<RigaMesiRilevati>& righe) {
    QStringList errori;
    for (const RigaMesiRilevati& riga : righe) {
        db::CostruttoreSql b;
        for (int i = 0; i < 12; ++i) {
            const std::optional<double>& v = riga.Valori[static_cast<size_t>(i)];
            b.CampoSql(QString::fromLatin1(MesiLavoro[i]), v ? QVariant(*v) : QVariant(), db::vbSingle, i == 0);
        }
        db::Istruzione ist = b.SqlAggiornamento(lavoro, QStringLiteral("Dati_Climatici"));
        ist.Aggiungi(QStringLiteral(" WHERE VARIABILE=?"), {riga.Variabile});
        const QString errore = db::EseguiComando(lavoro, ist, 1);
        if (!errore.isEmpty())
            errori << QStringLiteral("Errore scrittura dati climatici mensili -  WHERE VARIABILE='") + riga.Variabile +
                          QStringLiteral("'\n") + errore;
    }
    return errori;
}

QString RegioneVentoDaColore(std::uint32_t colore) {
    switch (colore & 0xFFFFFFu) {
    case 0xFFFF00u: return QStringLiteral("A");
    case 0x00FFFFu: return QStringLiteral("B");
    case 0x00FF00u: return QStringLiteral("C");
    case 0xFF00FFu: return QStringLiteral("D");
    case 0x0000FFu: return QStringLiteral("E");
    default: return {};
    }
}

QString RegioneVentoDaTasto(const QString& tasto) {
    const QString t = tasto.trimmed().toUpper();
    if (t.size() == 1 && QStringLiteral("ABCDE").contains(t)) return t;
    return {};
}

} // namespace bv
