#pragma once
// Jobs for the import tests: the staged empty-job master unpacked into a folder, with
// structures and layers written in by the tests, and dumps of the tables for comparisons.

#include "common/FinestraProva.h"
#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"
#include "shell/clsBvMain.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace bv::test {

// A private folder per test, which is also the program's temporary folder (BV_TEMP_DIR) so
// that the copies of other jobs land there and can be seen to go.
class CartellaProva {
public:
    CartellaProva();
    ~CartellaProva();
    bool Valida() const { return m_dir.isValid(); }
    QString Percorso(const QString& nome) const { return m_dir.filePath(nome); }
    QString Temporanea() const { return m_dir.filePath(QStringLiteral("tmp")); }
    // What is left in the temporary folder.
    QStringList ContenutoTemporaneo() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_vecchia;
    bool m_impostata = false;
};

// Unpacks the staged master into the folder (created) and opens its database; "" or the reason.
QString PreparaLavoro(const QString& cartella, db::Database& database);
// Packs the folder as a job file; "" or the reason.
QString CreaFileLavoro(const QString& cartella, const QString& file);

struct StrutturaProva {
    StrutturaProva(const QString& t, int n, const QString& tr = QStringLiteral("T"), const QString& d = {})
        : tipo(t), numero(n), trasmissione(tr), descrizione(d) {}
    QString tipo; // "M", "P", "S"
    int numero = 1;
    QString trasmissione;
    QString descrizione; // default: kind and number
    double tempEsterna = 5;
    int chkMassa = 0;
    int tipoGround = 0;
    int codiceM = 0;
    double spessore = 300;
};

// Writes the structure (and n layers made by StratoProva) and answers its Codice; -1 when it failed.
long InserisciStruttura(db::Database& database, const StrutturaProva& s, int strati = 0);
// A layer whose every field holds a value of its own, derived from the structure number and the layer.
QString InserisciStrato(db::Database& database, long codice, int strato, int seme);

// Every row of the query, the fields joined by "|" (Null written <Null>).
QStringList Righe(db::Database& database, const QString& sql, const QVariantList& valori = {});

// The layers of a structure without their Codice, in Strato order.
QStringList StratiDi(db::Database& database, long codice);

// Every structure and layer row of a job, for before-and-after comparisons.
QStringList StatoStrutture(db::Database& database);

// An open job for the window tests: the master unpacked in cartella/job, bound to a stand-in
// job window of an application object that is installed as App(), with a private copy of the
// staged configuration archive open as its Config.
class LavoroAperto {
public:
    explicit LavoroAperto(const QString& cartella);
    ~LavoroAperto();
    bool Pronto() const { return m_errore.isEmpty(); }
    const QString& Errore() const { return m_errore; }
    db::Database& Job() { return *finestra.doc.Conn(); }
    // Runs the statement on the job and reloads the general-data record; "" or the error.
    QString Esegui(const QString& sql);

    ui::UiScriptata ui;
    clsBvMain app;
    FinestraDocumento finestra;

private:
    QString m_errore;
};

} // namespace bv::test
