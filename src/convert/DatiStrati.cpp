#include "convert/DatiStrati.h"

#include "platform/archivi/ArchivioComponenti.h"
#include "platform/db/Db.h"
#include "platform/num/Arrotonda.h"
#include "platform/ui/Ui.h"
#include "shell/GestioneErrore.h"
#include "shell/clsBvMain.h"
#include "shell/modBvMain.h"

namespace bv {

namespace {
constexpr int ArchivioMateriali = 22;
constexpr int TabellaMateriali = 1;

QString Nota(int esito) {
    switch (esito) {
    case MaterialeNonInArchivio: return QStringLiteral(" (non presente in archivio)");
    case DescrizioneDiversa: return QStringLiteral(" (descrizione non corrispondente in archivio)");
    case DatiAncoraMancanti: return QStringLiteral(" ");
    default: return {};
    }
}
} // namespace

int DatiStratiUpd(const StratoDaCompletare& strato, archivi::ArchivioComponenti& archivio, clsBvMain& app) {
    // Codes are "e" + number (maker's archive), "u" + number (user's), a bare number
    // (maker's); a "p" in first or second place marks a layer kept as typed.
    QString codice = strato.CodMateriale;
    bool saltato = false;
    if (codice.size() >= 2 && codice.at(1).toLower() == QLatin1Char('p')) {
        codice.remove(1, 1);
        saltato = true;
    }
    bool utente = false;
    long numero = 0;
    const QChar primo = codice.isEmpty() ? QChar() : codice.at(0).toLower();
    if (primo == QLatin1Char('e') || primo == QLatin1Char('u')) {
        utente = primo == QLatin1Char('u');
        numero = static_cast<long>(ArrotondaPari(ValNum(codice.mid(1))));
    } else if (primo == QLatin1Char('p')) {
        saltato = true;
    } else {
        numero = static_cast<long>(ArrotondaPari(ValNum(codice)));
    }
    if (saltato) return StratoCompleto;

    archivi::Tracciato tracciato;
    QVariantList valori;
    if (archivio.TrovaInArchivio(ArchivioMateriali, TabellaMateriali, utente, numero, tracciato, valori) != 0)
        return MaterialeNonInArchivio;
    if (archivi::ArchivioComponenti::CampoArchivio(valori, tracciato, 2).toString() != strato.Descr)
        return DescrizioneDiversa;

    struct Campo {
        const char* nome;
        int colonna;
        double valore;
    };
    const Campo campi[] = {{"MassaVol", 8, strato.MassaVol},
                           {"CapacitaTerm", 7, strato.CapacitaTerm},
                           {"Permeanza50", 5, strato.Permeanza50},
                           {"Permeanza95", 6, strato.Permeanza95}};
    db::CostruttoreSql costruttore;
    bool mancanti = false;
    for (const Campo& c : campi) {
        double valore = c.valore;
        if (valore == 0) valore = archivi::ArchivioComponenti::CampoArchivio(valori, tracciato, c.colonna).toDouble();
        if (valore > 0)
            costruttore.CampoSql(QString::fromLatin1(c.nome), static_cast<float>(valore), db::vbSingle,
                                 costruttore.Conta() == 0);
        else
            mancanti = true;
    }
    if (costruttore.Conta() > 0 && app.CurrJobConn()) {
        db::Istruzione aggiorna = costruttore.SqlAggiornamento(*app.CurrJobConn(), QStringLiteral("StrStrati"));
        aggiorna.Aggiungi(QStringLiteral(" WHERE Codice=? AND Strato=?"), {strato.Codice, strato.Strato});
        if (app.CurrJobExec(aggiorna, QStringLiteral("Errore scrittura dati Strato.") + strato.CodMateriale, 1))
            return StratoCompleto;
    }
    return mancanti ? DatiAncoraMancanti : StratoCompleto;
}

bool DatiStratiVer(db::Database& lavoro, archivi::ArchivioComponenti& archivio, clsBvMain& app) {
    QList<QVariantList> righe;
    bool letto = EseguiPasso(QStringLiteral("frmJob.DatiStratiVer"), [&] {
        db::EsitoLettura esito;
        righe = db::LeggiRighe(
            db::Istruzione(QStringLiteral("SELECT StrStrati.Codice,Strato,TipoStr,NumStr,CodMateriale,StrStrati.Descr,"
                                          "Permeanza50,Permeanza95,CapacitaTerm,MassaVol FROM StrStrati"
                                          " INNER JOIN StrOpache ON StrStrati.Codice=StrOpache.Codice"
                                          " WHERE StrStrati.Spessore>0 AND Val(Mid(CodMateriale, 2))>100 "
                                          " AND (Permeanza50=0 OR Permeanza95=0 OR CapacitaTerm=0 OR MassaVol=0)"
                                          " ORDER BY TipoStr,NumStr,Strato")),
            lavoro, 0, &esito);
    });
    if (!letto || righe.isEmpty()) return true;

    QString elenco;
    for (int r = 0; r < righe[0].size(); ++r) {
        StratoDaCompletare s;
        s.Codice = righe[0][r];
        s.Strato = righe[1][r];
        s.CodMateriale = righe[4][r].toString();
        s.Descr = righe[5][r].toString();
        s.Permeanza50 = righe[6][r].toDouble();
        s.Permeanza95 = righe[7][r].toDouble();
        s.CapacitaTerm = righe[8][r].toDouble();
        s.MassaVol = righe[9][r].toDouble();
        int esito = StratoCompleto;
        EseguiPasso(QStringLiteral("frmJob.DatiStratiUpd"), [&] { esito = DatiStratiUpd(s, archivio, app); });
        if (esito == StratoCompleto) continue;
        elenco += QStringLiteral("Struttura ") + righe[2][r].toString() + righe[3][r].toString() +
                  QStringLiteral(" - Materiale ") + s.CodMateriale + Nota(esito) + QLatin1Char('\r');
    }
    if (elenco.isEmpty()) return true;
    const QString domanda = QStringLiteral("Attenzione!\rNelle seguenti strutture vi sono alcuni materiali con dati mancanti\r"
                                           "(Resistenze al vapore,Capacità Termica,Massa Volumica):\r\r") +
                            elenco +
                            QStringLiteral("\rVuoi accedere ora all'inserimento dei dati mancanti ?\r"
                                           "Rispondendo No alcuni risultati non verranno calcolati correttamente.");
    return ui::Domanda(domanda, ui::Pulsanti::SiNo, QLatin1Char('!')) != ui::Si;
}

} // namespace bv
