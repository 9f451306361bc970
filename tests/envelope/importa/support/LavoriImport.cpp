/*
 * Helpers that build and inspect jobs for the import tests: a folder gets the master archive
 * unpacked and its database opened, a folder can be zipped back into a job file, structures are
 * inserted with layers whose values come from a seed, and tables are read back as text lines to
 * compare. InserisciStruttura writes its layers through InserisciStrato, and StratiDi and
 * StatoStrutture both read through Righe. Helpers returning QString give an empty string on
 * success and a message otherwise.
 */
#include "envelope/importa/support/LavoriImport.h"

#include "platform/zip/Zip.h"

#include <QDir>

namespace bv::test {

// The steps run in order and stop at the first failure: the folder must exist before the master is
// unpacked into it, and the database is opened only from the unpacked file.
QString PreparaLavoro(const QString& cartella, db::Database& database) {
    if (!QDir().mkpath(cartella)) return QStringLiteral("cartella ") + cartella;
    const int esito = zip::Decomprimi(QStringLiteral(BV_STAGE_DIR "/Master/Bv410.MST"), cartella);
    if (esito != 0) return QStringLiteral("master: ") + zip::DescrizioneErroreZip(esito);
    if (db::ApriDatabase(database, cartella + QStringLiteral("/Bv410.mdb")) != db::DatabaseAperto) return database.Errore();
    return {};
}

QString CreaFileLavoro(const QString& cartella, const QString& file) {
    const int esito = zip::Comprimi(cartella, file);
    return esito == 0 ? QString() : zip::DescrizioneErroreZip(esito);
}

// Returns the new Codice, or -1 on failure; an empty description becomes the kind followed by the
// number, so {"M", 1} is stored as "M1".
long InserisciStruttura(db::Database& database, const StrutturaProva& s, int strati) {
    const QString errore = db::EseguiComando(
        database,
        db::Istruzione(QStringLiteral("INSERT INTO StrOpache (TipoStr, NumStr, Descr, TipoTrasm, TempEsterna, ChkMassa, ChkVTI,"
                                      " TipoGround, CodiceM, Spessore, Upotenza, Uccr, Uvti, TrasmNota, QammUtente)"
                                      " VALUES (?,?,?,?,?,?,15,?,?,?,0.5,0.45,0.55,0,-1)"),
                       {s.tipo, s.numero, s.descrizione.isEmpty() ? s.tipo + QString::number(s.numero) : s.descrizione,
                        s.trasmissione, s.tempEsterna, s.chkMassa, s.tipoGround, s.codiceM, s.spessore}),
        1);
    if (!errore.isEmpty()) return -1;
    // The new row's Codice is taken as the largest in the table.
    const long codice = static_cast<long>(db::LeggiNumero(database, "SELECT MAX(Codice) FROM StrOpache"));
    for (int i = 1; i <= strati; ++i)
        if (!InserisciStrato(database, codice, i, s.numero * 10 + i).isEmpty()) return -1;
    return codice;
}

QString InserisciStrato(db::Database& database, long codice, int strato, int seme) {
    // Seed 23 gives Spessore 230, Conduttivita 0.23, Maggiorazione 23, MassaVol 1023, PassoMin 2,
    // PassoMax 1 and PassoStep 3.
    const double x = seme;
    return db::EseguiComando(
        database,
        db::Istruzione(QStringLiteral("INSERT INTO StrStrati (Codice, Strato, CodMateriale, Descr, Spessore, Conduttivita,"
                                      " Maggiorazione, Permeanza50, Permeanza95, CapacitaTerm, MassaVol, MassaSup, Resistenza,"
                                      " Trasmittanza, SpessoreStd, Disegno, PathFileIMG, Norme, CodPannello, PassoMin, PassoMax,"
                                      " PassoStep, CodFamiglia) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                       {static_cast<qlonglong>(codice), strato, QStringLiteral("e%1").arg(200 + seme),
                        QStringLiteral("Materiale %1").arg(seme), 10 * x, 0.01 * x, seme % 50, 5 + x, 6 + x, 0.84, 1000 + x,
                        0.5 * x, 0.02 * x, 1 / (1 + x), 12 * x, QStringLiteral("D%1").arg(seme),
                        QStringLiteral("img%1.gif").arg(seme), QStringLiteral("UNI %1").arg(seme),
                        QStringLiteral("P%1").arg(seme), seme % 7, seme % 11, seme % 3 + 1, seme % 9}),
        1);
}

QStringList Righe(db::Database& database, const QString& sql, const QVariantList& valori) {
    QStringList out;
    db::Recordset rs;
    // Each row becomes its fields in query order joined by '|'; Null is written as "<Null>" so
    // that it differs from empty text.
    db::ApriRecordset(rs, db::Istruzione(sql, valori), database);
    while (!rs.Eof()) {
        QStringList riga;
        for (int i = 0; i < rs.ContaCampi(); ++i) {
            const QVariant v = rs.Valore(i);
            riga << (v.isNull() ? QStringLiteral("<Null>") : db::TestoValore(v));
        }
        out << riga.join(QLatin1Char('|'));
        rs.MoveNext();
    }
    return out;
}

QStringList StratiDi(db::Database& database, long codice) {
    // Codice is left out of the columns, so layers copied to another structure compare equal to
    // the originals.
    return Righe(database,
                 QStringLiteral("SELECT Strato, CodMateriale, Descr, Spessore, Conduttivita, Maggiorazione, Permeanza50,"
                                " Permeanza95, CapacitaTerm, MassaVol, MassaSup, Resistenza, Trasmittanza, SpessoreStd, Disegno,"
                                " PathFileIMG, Norme, CodPannello, PassoMin, PassoMax, PassoStep, CodFamiglia"
                                " FROM StrStrati WHERE Codice=? ORDER BY Strato"),
                 {static_cast<qlonglong>(codice)});
}

QStringList StatoStrutture(db::Database& database) {
    return Righe(database, QStringLiteral("SELECT * FROM StrOpache ORDER BY Codice")) +
           Righe(database, QStringLiteral("SELECT * FROM StrStrati ORDER BY Codice, Strato"));
}

} // namespace bv::test
