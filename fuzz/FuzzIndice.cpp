// The folder index of old jobs (E00.db, a settings-format text) as the old-job browser loads
// it, then one entry written and read back.
// Input: the index file's bytes, optionally followed by NUL, a folder name, NUL and a value.
//
// Checked: loading any index gives rows whose names are folder names (never empty, never
// beginning with "."); an entry the index accepts is found again under its name, with the
// value written (as a list cell shows it) and the other values empty.

#include "FuzzComune.h"

#include "convert/IndiceVecchiLavori.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

using bv::fuzz::Verifica;
using namespace bv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
    static QTemporaryDir radice;
    static int giro = 0;
    // A fresh folder each time, with one job (its Dati.ddb never opened: the reader is a stand-in).
    const QString cartella = radice.filePath(QString::number(++giro));
    QDir(cartella).removeRecursively();
    QDir().mkpath(cartella + QStringLiteral("/LAVORO"));
    {
        QFile d(cartella + QStringLiteral("/LAVORO/Dati.ddb"));
        d.open(QIODevice::WriteOnly);
    }
    QByteArray indice, resto, nome, valore;
    fuzz::Dividi(QByteArray(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(n)), indice, resto);
    fuzz::Dividi(resto, nome, valore);
    {
        QFile f(cartella + QStringLiteral("/E00.db"));
        Verifica(f.open(QIODevice::WriteOnly), "indice di prova non scritto");
        f.write(indice);
    }
    auto lettore = [](const QString&) {
        DatiProgettoVecchio d;
        d.esito = DatiProgettoVecchio::Esito::Letto;
        d.valori = QStringList{QStringLiteral("E"), QStringLiteral("I"), QStringLiteral("C"), QStringLiteral("IC"), QStringLiteral("S"),
                               QStringLiteral("R")};
        return d;
    };
    IndiceVecchiLavori idx(cartella, lettore);
    const ElencoVecchiLavori e = idx.Carica(false);
    for (const RigaVecchioLavoro& r : e.righe) {
        Verifica(!r.file.isEmpty() && !r.file.startsWith(QLatin1Char('.')), "riga senza un nome di cartella", r.file);
        Verifica(r.valori.size() == ChiaviIndiceVecchiLavori().size() - 1, "riga con un numero di valori sbagliato", r.file);
    }
    const QString nomeVoce = QString::fromUtf8(nome);
    const QString testo = QString::fromUtf8(valore);
    QStringList valori(ChiaviIndiceVecchiLavori().size() - 1);
    valori[0] = testo;
    const int numero = idx.ScriviVoce(nomeVoce, valori);
    if (numero > 0) {
        Verifica(idx.Cerca(nomeVoce) == numero, "voce scritta non ritrovata", nomeVoce);
        RigaVecchioLavoro riga;
        Verifica(idx.LeggiVoce(numero, riga), "voce scritta non letta", nomeVoce);
        Verifica(riga.file == nomeVoce, "nome della voce cambiato", riga.file + QStringLiteral(" / ") + nomeVoce);
        Verifica(riga.valori.value(0) == TestoInRiga(testo), "valore della voce cambiato", riga.valori.value(0) + QStringLiteral(" / ") + testo);
        for (qsizetype i = 1; i < riga.valori.size(); ++i) Verifica(riga.valori[i].isEmpty(), "valore vuoto non riletto vuoto", riga.valori[i]);
    }
    QDir(cartella).removeRecursively();
    return 0;
}
