#include "shell/modBvMain.h"

#include <QHash>
#include <QLocale>
#include <QStandardPaths>
#include <QDir>
#include <QFileInfo>

#include "platform/db/Db.h"
#include "platform/files/File.h"
#include "platform/ini/Ini.h"
#include "platform/num/Arrotonda.h"
#include "platform/num/Formato.h"
#include "platform/num/Numeri.h"

namespace bv {

double ValNum(const QString& testo) {
    double valore = 0;
    TestoInNumero(testo, valore);
    return valore;
}

QVariant NullSostituisci(const QVariant& valore, const QVariant& sostituto) {
    return valore.isNull() ? sostituto : valore;
}

QString SegnoXO(const QVariant& valore) {
    // True is any non-zero number or the text "True"/"-1"; Null and False give "o".
    bool vero = false;
    if (!valore.isNull()) {
        if (valore.typeId() == QMetaType::QString) {
            const QString t = valore.toString().trimmed();
            vero = t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || (t.toDouble() != 0.0);
        } else {
            vero = valore.toDouble() != 0.0 || valore.toBool();
        }
    }
    return vero ? QStringLiteral("x") : QStringLiteral("o");
}

QString ArgomentoHelp(QString codice, QString parte) {
    if (parte.isEmpty() && codice.size() > 1) {
        parte = codice.mid(1);
        codice = codice.left(1);
    }
    return QStringLiteral("4_") + codice + QStringLiteral(".htm#PAR4") + codice + parte;
}

QString CartellaSpeciale(long identificatore) {
    QStandardPaths::StandardLocation luogo;
    switch (identificatore) {
    case cartella::Desktop: luogo = QStandardPaths::DesktopLocation; break;
    case cartella::Documenti: luogo = QStandardPaths::DocumentsLocation; break;
    case cartella::DatiApplicazioni: luogo = QStandardPaths::GenericConfigLocation; break;
    case cartella::DatiApplicazioniLocali: luogo = QStandardPaths::GenericDataLocation; break;
    case cartella::DatiApplicazioniComuni: {
        const QStringList tutte = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
        return tutte.size() > 1 ? QDir::cleanPath(tutte.last()) : QString();
    }
    case cartella::Programmi: return QStringLiteral("/usr/bin");
    default: return {};
    }
    const QString percorso = QStandardPaths::writableLocation(luogo);
    return percorso.isEmpty() ? QString() : QDir::cleanPath(percorso);
}

QString FileLavoroDellaCartella(const QString& cartellaLavoro, const QString& estensione) {
    const QString chiave = QFileInfo(QDir::fromNativeSeparators(cartellaLavoro)).fileName();
    if (chiave.isEmpty()) return {};
    return ini::LeggiIni(files::CartellaTemp() + estensione + QStringLiteral(".INI"), estensione, chiave, QString());
}

std::uint32_t ColoreModalita(bool flag, bool certif, bool diagnosi) {
    if (certif) return colore::Certificazione;
    if (diagnosi) return colore::Diagnosi;
    return flag ? colore::SfondoSuggerimento : colore::SfondoFinestra;
}

QString CoeffPiemonte(double tempInt, double tempOutAdottata) {
    if (tempInt == tempOutAdottata) return QStringLiteral("0");
    const double coeff = 1.0 / ((tempInt - tempOutAdottata) * 0.0344);
    return FormattaNumero(coeff, QStringLiteral("0.000")); // the user's separator, as every number shown
}

void CopiaCampiRecord(db::CostruttoreSql& costruttore, const db::Recordset& valori, const db::Recordset& layout) {
    bool primo = true;
    for (const db::CampoInfo& campo : layout.Campi()) {
        if (campo.autonumerazione) continue;
        int tipo = db::vbString;
        QVariant predefinito = 0;
        switch (campo.tipo) {
        case db::dbBoolean: tipo = db::vbBoolean; break;
        case db::dbByte:
        case db::dbInteger:
        case db::dbLong: tipo = db::vbInteger; break;
        case db::dbCurrency:
        case db::dbSingle:
        case db::dbDouble: tipo = db::vbSingle; break;
        case db::dbDate: tipo = db::vbDate; break;
        default:
            tipo = db::vbString;
            predefinito = campo.lunghezzaZero ? QVariant(QString()) : QVariant();
            break;
        }
        QVariant valore = predefinito;
        const int indice = valori.IndiceCampo(campo.nome);
        if (indice >= 0 && !valori.Eof()) {
            const QVariant letto = valori.Valore(indice);
            if (!letto.isNull()) valore = letto;
        }
        costruttore.CampoSql(campo.nome, valore, tipo, primo);
        primo = false;
    }
}

float ValoriCertificazione(db::Database& lavoro, const QString& categoria) {
    const int t = categoria.trimmed().startsWith(QLatin1String("E.8")) ? 18 : 20;
    const db::Istruzione istruzioni[] = {
        db::Istruzione(QStringLiteral("UPDATE Calcoli SET MAGG_ISOLANTI=100,MAGG_NONISOLANTI=100")),
        db::Istruzione(QStringLiteral("UPDATE Dati_Edificio SET TEMP_INT=?"), {t}),
        db::Istruzione(QStringLiteral("UPDATE Volumi SET Ricambi_C=0.3")),
        db::Istruzione(QStringLiteral("UPDATE Zone SET TEMP_INT=20 WHERE CATEG_DPR412<>'E.8'")),
        db::Istruzione(QStringLiteral("UPDATE Zone SET TEMP_INT=18 WHERE CATEG_DPR412='E.8'")),
        db::Istruzione(QStringLiteral("UPDATE Rendimenti SET MOD_FUNZIONAMENTO='C'")),
        db::Istruzione(QStringLiteral("UPDATE Finestre SET ore_schermi=12,F_Tende=.8")),
        db::Istruzione(QStringLiteral("UPDATE Locali_Default SET TEMP_INT_INV=?, RICAMBI_INV_C=0.3"), {t}),
        db::Istruzione(QStringLiteral("UPDATE Aria_Calda SET TPO=24")),
        db::Istruzione(QStringLiteral("UPDATE Caldaia SET TPO=24")),
        db::Istruzione(QStringLiteral("UPDATE Pompa_Calore SET TP_PO=24")),
        db::Istruzione(QStringLiteral("UPDATE bvgLocali SET RICAMBI_INV_C=0.3")),
    };
    for (const auto& istruzione : istruzioni) db::EseguiComando(lavoro, istruzione, 0);
    return static_cast<float>(t);
}

bool ConsentiGriglia1(QString& testo) {
    testo.clear();
    return false;
}
bool ConsentiGriglia2(QString& testo) {
    testo.clear();
    return false;
}
bool RifiutaCellaGriglia(const QString&, QString&) { return false; }
void NotificaGriglia() {}

QString AggiungiEstensione(const QString& percorso, const QString& estensione) {
    const QString coda = QLatin1Char('.') + estensione;
    if (percorso.endsWith(coda, Qt::CaseInsensitive)) return percorso;
    return percorso + coda;
}

} // namespace bv
