// What the CENED 2008 benchmarks share: the data the export reads beyond the verification job
// (as the export test adds them), and the fair bare loop's output: the files' lines, taken from
// the export's own files before timing, written as the export writes them (see FileNudo).
#pragma once

#include "common/LavoroVerifiche.h"
#include "export/Cened2008Esporta.h"
#include "platform/db/Database.h"

#include "FileNudo.h"
#include "MisureBench.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace bv::bench {

inline bool CompletaLavoroCened2008(db::Database& job) {
    const char* const righe[] = {
        "UPDATE StrOpache SET Colore=2, Inclinazione=0",
        "UPDATE Telai SET Hi_C=0, He_C=0, U_TconRL=1, U_T=2.0, Ag=1.5, Af=0.66, Lg=5.0, Kv=0, S_V1=4, S_V2=4, R_12=0.5, "
        "K_D12=0.06, F_Trasm=0.6 WHERE Fin=1 AND Nr_Telaio=1",
        "UPDATE Dati_Climatici SET GEN=9.2, FEB=11.55, MAR=12.05, APR=10.4, MAG=8.8, GIU=8.05, LUG=8.4, AGO=10.4, "
        "\"SET\"=12.05, OTT=11.55, NOV=9.2, DIC=8.05 WHERE VARIABILE='H_180'",
        "UPDATE Zone SET SUPERF_PIANTA_LORDA=320, ETA_RECUPERATORE=0.6",
        "UPDATE Locali_Default SET Altezza=2.7",
        "INSERT INTO igDatiPiano (PIANO, DESCRIZIONE) VALUES (0, 'Terra')",
        "UPDATE Rendimenti SET Bagni=2, Accumulo=1, AccLitri=1, TERM_DI_EROGA='4', ETA_E=95, ETA_D=92, ETA_C=97, "
        "TIPO_REGOLAZ='22'",
        "UPDATE Pompa_Calore SET COPT=3.2, TEMP_RIF=7",
    };
    for (const char* r : righe)
        if (!test::VarianteLavoro(job, QString::fromUtf8(r)).isEmpty()) return false;
    return true;
}

inline QByteArray LeggiFileCened(const QString& p) {
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A file's lines, prepared before timing.
struct RigheFileCened {
    std::string nome;
    std::vector<std::string> righe;
};

// The lines of the files the export wrote; false (said on stderr) when a file was not written.
inline bool RigheEsportate(const std::vector<cened2008::EsitoCened>& esiti, std::vector<RigheFileCened>& files) {
    files.clear();
    for (const cened2008::EsitoCened& e : esiti) {
        if (!e.riuscita) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(e.dove), qPrintable(e.errore));
            return false;
        }
        RigheFileCened f;
        f.nome = QFileInfo(e.file).fileName().toStdString();
        QByteArray contenuto = LeggiFileCened(e.file);
        contenuto.chop(2); // the last line end, written by the loop
        for (const QByteArray& r : contenuto.split('\n'))
            f.righe.emplace_back(r.endsWith('\r') ? r.chopped(1).toStdString() : r.toStdString());
        files.push_back(std::move(f));
    }
    return true;
}

// The bare loop's writing. suDisco: as the export of every zone writes its files (see
// FileNudo): each complete on disk before its rename, the folder flushed once after the last.
inline void ScriviRigheCened(const QString& cartella, const std::vector<RigheFileCened>& files, bool suDisco) {
    for (const RigheFileCened& f : files) {
        FileNudo uscita(QDir(cartella).filePath(QString::fromStdString(f.nome)), suDisco, false);
        if (!uscita.out) return;
        for (const std::string& r : f.righe) {
            std::fwrite(r.data(), 1, r.size(), uscita.out);
            std::fwrite("\r\n", 1, 2, uscita.out);
        }
    }
    if (suDisco) SincronizzaCartellaNuda(QFile::encodeName(cartella));
}

// Whether every file of the bare loop's folder is the export's, byte for byte; their size.
inline bool StessiFileCened(const QString& programma, const QString& nudo, const std::vector<RigheFileCened>& files,
                            qint64& byte) {
    bool uguali = true;
    byte = 0;
    for (const RigheFileCened& f : files) {
        const QString n = QString::fromStdString(f.nome);
        QByteArray x = LeggiFileCened(QDir(programma).filePath(n));
        QByteArray y = LeggiFileCened(QDir(nudo).filePath(n));
        if (&f == &files.front() && Altera(Alterazione::Programma)) AlteraUnByte(x);
        if (&f == &files.front() && Altera(Alterazione::Nudo)) AlteraUnByte(y);
        uguali = uguali && x == y;
        byte += x.size();
    }
    return uguali;
}

} // namespace bv::bench
