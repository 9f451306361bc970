// Job files, working copies, the working-copy register and the recent jobs: the application
// object's side (the document opens, saves and closes its job in clsBvDocLavori.cpp).
#include "shell/clsBvMain.h"

#include "platform/files/CopiaInPreparazione.h"
#include "platform/files/EliminaCartella.h"
#include "platform/files/File.h"
#include "platform/files/ScritturaSicura.h"
#include "platform/ini/Ini.h"
#include "platform/num/Arrotonda.h"
#include "platform/ui/Ui.h"
#include "shell/ElenchiConfigurazione.h"
#include "shell/clsBvDoc.h"
#include "shell/modBvMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace bv {

namespace {
QString NomeCartella(const QString& percorso) {
    const int barra = files::PosUltimaBarra(percorso);
    return percorso.mid(barra);
}
bool HaCartella(const QString& nome) { return nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')); }
QString SezioneImpronte() { return QStringLiteral("Impronte"); }

} // namespace

QString clsBvMain::FiltroLavori() const {
    return DescrizioneJob + QStringLiteral(" (*.") + Estensione + QStringLiteral(")|*.") + Estensione;
}

void clsBvMain::ScriviRegistro(const QString& cartella, const QString& valore) {
    ini::ScriviIni(RegistroCopie(), Estensione, NomeCartella(cartella), valore);
    // A copy no longer bound to a job keeps no fingerprint.
    if (valore.isEmpty()) ScriviImpronta(cartella, QString());
}

void clsBvMain::ScriviImpronta(const QString& cartella, const QString& impronta) {
    if (impronta.isEmpty()) {
        if (QFile::exists(RegistroCopie())) ini::EliminaChiave(RegistroCopie(), SezioneImpronte(), NomeCartella(cartella));
        return;
    }
    ini::ScriviIni(RegistroCopie(), SezioneImpronte(), NomeCartella(cartella), impronta);
}

QString clsBvMain::LeggiImpronta(const QString& cartella) const {
    return ini::LeggiIni(RegistroCopie(), SezioneImpronte(), NomeCartella(cartella), QString());
}

clsBvDoc* clsBvMain::CurrClsDoc() const { return m_documento; }

db::Database* clsBvMain::CurrJobConn() const {
    clsBvDoc* doc = CurrClsDoc();
    return doc ? doc->JobConn() : nullptr;
}

bool clsBvMain::CurrJobExec(const db::Istruzione& sql, const QString& vstrMsg, int lngNumRec) {
    clsBvDoc* doc = CurrClsDoc();
    if (!doc) return true;
    if (doc->Exec(sql, lngNumRec) == 0) return false;
    ui::Messaggio(vstrMsg + QStringLiteral("\r\n") + doc->ErrMsg() + QStringLiteral("\r\n") + db::TestoIstruzione(sql),
                  QLatin1Char('x'));
    return true;
}

db::Istruzione clsBvMain::ListDel(const QStringList& chiaviSelezionate, int& rlngRecAff) {
    rlngRecAff = static_cast<int>(chiaviSelezionate.size());
    const ui::Risposta r = ui::Domanda(QStringLiteral("Verranno eliminate le righe selezionate (") + QString::number(rlngRecAff) +
                                           QStringLiteral(")! Proseguire ?"),
                                       ui::Pulsanti::SiNo, QLatin1Char('!'));
    if (r != ui::Si) return {};
    QVariantList valori;
    for (const QString& chiave : chiaviSelezionate) valori << chiave;
    db::Istruzione elenco(QStringLiteral(" IN "));
    elenco.AggiungiElenco(valori);
    return elenco;
}

void clsBvMain::NewGrid(const QString& vstrGrid, db::Database& conTmp, db::Database& conCfg) {
    bv::NewGrid(vstrGrid, conTmp, conCfg);
}

void clsBvMain::NuovoLavoro() {
    if (m_documento && Main) MostraEsito(m_documento->NuovoLavoro(*Main));
}

void clsBvMain::ApriLavoro(const QString& vstrDirLavoro) {
    if (m_documento && Main) MostraEsito(m_documento->ApriLavoro(vstrDirLavoro, *Main));
}

int clsBvMain::CercaLavoroAperto(const QString& nome) const {
    for (const clsBvDoc* d : Docs)
        if (d && d->NomeLavoro.compare(nome, Qt::CaseInsensitive) == 0) return 0;
    return -1;
}

bool clsBvMain::CreaTemporaneo(QString& percorso) {
    if (files::NomeTemporaneo(percorso, Estensione) && percorso.size() > 4) {
        percorso.chop(4);
        return true;
    }
    percorso.clear();
    return false;
}

QString clsBvMain::NomeNuovoLavoro() {
    ++m_contatoreNuovi;
    return QStringLiteral("Lavoro") + Str(m_contatoreNuovi) + QLatin1Char('.') + Estensione;
}

void clsBvMain::UccidiTemporaneo(const QString& vstrNomeLavoroTemp) {
    if (vstrNomeLavoroTemp.isEmpty()) return;
    if (!files::EsisteCartella(vstrNomeLavoroTemp)) {
        ScriviRegistro(vstrNomeLavoroTemp, QString());
        files::EliminaFile(vstrNomeLavoroTemp + QStringLiteral(".tmp"));
        return;
    }
    if (files::EliminaCartella(vstrNomeLavoroTemp)) {
        ScriviRegistro(vstrNomeLavoroTemp, QString());
        files::EliminaFile(vstrNomeLavoroTemp + QStringLiteral(".tmp"));
    } else {
        ui::Messaggio(QStringLiteral("Problemi nella cancellazione del lavoro temporaneo"), QLatin1Char('x'));
    }
}

QString clsBvMain::AccantonaCopia(const QString& cartella, const QString& nomeLavoro) {
    const QFileInfo copia(cartella);
    const QString lavoro = nomeLavoro == MasterLavoro() ? QString() : QFileInfo(nomeLavoro).completeBaseName();
    // Out of the names the start looks at (the extension's prefix) and the cleanings remove.
    const QString accantonata = copia.absolutePath() + QStringLiteral("/Non aperto - ") +
                                (lavoro.isEmpty() ? QString() : lavoro + QStringLiteral(" - ")) + copia.fileName();
    QString dove = cartella;
    if (!QFileInfo::exists(accantonata) && QDir().rename(cartella, accantonata)) dove = accantonata;
    // Without its placeholder and register entry no start offers it; the name stays reserved
    // while the folder is there (a new working copy never takes the name of an existing folder).
    files::EliminaFile(cartella + QStringLiteral(".tmp"));
    ScriviRegistro(cartella, QString());
    return QDir::toNativeSeparators(dove);
}

void clsBvMain::CheckTemp() {
    const QString cartella = files::CartellaTemp();
    // Pieces of archives that a killed process was writing are of no use to anybody.
    files::EliminaParzialiOrfani(cartella, Estensione);
    // So are the report files of a print run that was killed (a running program owns its own).
    files::EliminaTemporaneiNonPosseduti(cartella, QStringLiteral("RPT"));
    // And so are the working folders an old-job conversion was making when it was killed.
    files::EliminaCopieInPreparazione(cartella, Estensione);
    // And the hidden files a save killed before its rename left beside the jobs of the recent
    // list (".<job>.~<hex>.part"; one a running copy of the program is writing is locked and stays).
    for (const QString& recente : Recenti) {
        if (!HaCartella(recente)) continue;
        const QFileInfo lavoro(recente);
        files::EliminaTemporaneiOrfani(lavoro.absolutePath(), lavoro.fileName());
    }
    const QStringList trovati =
        QDir(cartella).entryList({Estensione + QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    QStringList copie;
    for (const QString& f : trovati) copie << cartella + f.left(f.size() - 4);
    if (copie.isEmpty()) return;
    const QString testo = QStringLiteral("\r\n\r\nATTENZIONE!\r\n\r\nALCUNI LAVORI PRECEDENTI  ( ") + QString::number(copie.size()) +
                          QStringLiteral(" )\r\nSONO STATI INTERROTTI IN MODO ANOMALO.\r\n\r\nSi desidera recuperarli?\r\n\r\n");
    if (ui::Domanda(testo, ui::Pulsanti::SiNo, QLatin1Char('!')) != ui::Si) {
        for (const QString& copia : copie) UccidiTemporaneo(copia);
        return;
    }
    for (const QString& copia : copie) {
        const QString lavoro = ini::LeggiIni(RegistroCopie(), Estensione, NomeCartella(copia), QString());
        if (!m_documento || !Main) continue;
        MostraEsito(m_documento->ApriCopia(lavoro, copia, *Main, clsBvDoc::Copia::Recuperata));
        if (m_documento->Conn()) m_documento->Update = true;
    }
}

void clsBvMain::CheckConv(const QString& vstrOrigine, const QString& cartellaLavoro) {
    if (cartellaLavoro.isEmpty()) return;
    ScriviRegistro(cartellaLavoro, vstrOrigine);
    if (m_documento && Main) MostraEsito(m_documento->ApriCopia(vstrOrigine, cartellaLavoro, *Main, clsBvDoc::Copia::Convertita));
}

QString clsBvMain::CaricaRecenti(int indice) const {
    for (int i = std::max(indice, 0); i < 9; ++i)
        if (!Recenti[static_cast<size_t>(i)].isEmpty()) return Recenti[static_cast<size_t>(i)];
    return {};
}

void clsBvMain::AggiungiRecente(const QString& nome) {
    if (!HaCartella(nome)) return;
    size_t posizione = 8;
    for (size_t i = 0; i < 9; ++i)
        if (Recenti[i].compare(nome, Qt::CaseInsensitive) == 0) {
            posizione = i;
            break;
        }
    for (size_t i = posizione; i > 0; --i) Recenti[i] = Recenti[i - 1];
    Recenti[0] = nome;
}

} // namespace bv
