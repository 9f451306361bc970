#pragma once
// A drawn building written into a job database the way the plans program Bv420 leaves it: per
// floor one igDatiPiano row, its rooms (bvgLocali), walls (bvgMuri), the walls of each room with
// their lengths (bvgCompetenzeMuri), the openings on the walls (bvgModuli, with the rooms they
// face in bvgCompetenzeModuli) and the junctions between walls (bvgDiedri, with their rooms in
// bvgCompetenzeDiedri). Ids are texts, as the plans program writes them. Besides the drawing,
// the structures, thermal bridges and window modules the drawing names, which the program's
// own editors write. For tests and benchmarks; the description is compact:
//
//   test::PianoProva p{.piano = 0, .soffitto = "S1", .pavimento = "P1"};
//   p.muri = {{.id = "1", .codice = "M1", .esposizione = "N", .altezza = 0,
//              .moduli = {{.id = "1", .codice = "W1", .larghezza = 120, .altezza = 150}}}};
//   p.locali = {{.id = "A", .zona = 1, .locale = 1, .altezza = 2.7, .areaNetta = 20,
//                .areaPotenza = 20, .areaEnergia = 20, .muri = {{"1", 4, 4}}}};
//   test::ScriviDisegno(job, piani);

#include "platform/db/Db.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace bv::test {

// A structure of the job: code "M1", "P2", "S3" (kind and number), boundary code, thickness.
struct StrutturaProva {
    QString codice{};
    QString confine = QStringLiteral("T");
    double spessoreCm = 30;
};

// What the drawing names: structures, thermal bridges ("Z1": Ponti_T.P_T 1) and window modules
// ("W3": Moduli.Win 3, on a window type of the same number toward the outside).
struct CatalogoProva {
    std::vector<StrutturaProva> strutture{};
    std::vector<QString> ponti{};
    std::vector<QString> moduli{};
};

// An opening on a wall: a module ("W...", width and height in cm) or an opaque inset ("M...",
// its area in cm2 in larghezza).
struct ModuloProva {
    QString id{};
    QString codice{};
    double larghezza = 0;
    double altezza = 0;
    QVariant ombra{}; // shading object (Null when not given)
};

struct MuroProva {
    QString id{};
    QString codice{};
    QString esposizione{};
    QVariant ombra{};        // shading object (Null when not given)
    double altezza = 0;    // m; 0: not drawn
    QString ptpo{}, ptso{};    // bridges at foot and head
    std::vector<ModuloProva> moduli{};
};

// A wall of a room with the lengths that belong to it (m).
struct CompetenzaProva {
    QString muro{};
    double potenza = 0;
    double energia = 0;
};

struct DiedroProva {
    QString id{};
    QString codice{};
    QString tipo = QStringLiteral("P");
    int numeroLocali = 1;
    QString p1{}, p2{}; // the two walls
    QString larghezza = QStringLiteral("0");
};

struct LocaleProva {
    QString id{};
    int zona = 1;
    int locale = 1;
    QString descrizione{};
    QString tipoCalcolo{};
    double altezza = 2.7;
    bool inclinato = false;
    double altezzaMedia = 0;
    double aumento = 0;
    QString soffitto{}, pavimento{};
    bool diviso = false;
    QString soffitto1{}, pavimento1{};
    double percS = 0, percP = 0;
    int ombSof = 0, ombSof1 = 0;
    QString ptpv{}, ptsv{};
    double areaNetta = 0, areaPotenza = 0, areaEnergia = 0;
    double tempInv = 20, tempBa = 26, tempBu = 19, umidita = 50;
    double ricInvP = 0.5, ricInvC = 0, ricEstP = 0.5, ricEstE = 0;
    double persone = 0, potenza = 0, caloreSens = 0, caloreLat = 0, altroSens = 0, altroLat = 0;
    int orarioPersone = 0, orarioElettrici = 0;
    std::vector<CompetenzaProva> muri{};
};

struct PianoProva {
    int piano = 0;
    QString descrizione{};
    QString soffitto{}, pavimento{};
    double ss = 0, sp = 0; // m
    double altezza = 2.7;
    std::vector<LocaleProva> locali{};
    std::vector<MuroProva> muri{};
    std::vector<DiedroProva> diedri{};
    long long id = 0; // ID_PIANO, given by ScriviDisegno
};

namespace disegno {

inline QVariant Testo(const QString& t) { return t.isNull() ? QVariant() : QVariant(t); }

inline QString Scrivi(db::Database& job, const QString& sql, const QVariantList& valori) {
    return db::EseguiComando(job, db::Istruzione(sql, valori), 1);
}

} // namespace disegno

// Writes the structures, bridges and modules; "" or the error.
inline QString ScriviCatalogo(db::Database& job, const CatalogoProva& c) {
    using disegno::Scrivi;
    db::Transazione t(job);
    for (const StrutturaProva& s : c.strutture)
        if (QString e = Scrivi(job, QStringLiteral("INSERT INTO StrOpache (TipoStr, NumStr, TipoTrasm, Spessore, Descr) VALUES (?, ?, ?, ?, ?)"),
                               {s.codice.left(1), s.codice.mid(1).toInt(), s.confine, s.spessoreCm * 10, s.codice});
            !e.isEmpty())
            return e;
    for (const QString& p : c.ponti)
        if (QString e = Scrivi(job, QStringLiteral("INSERT INTO Ponti_T (P_T, Tp) VALUES (?, ?)"), {p.mid(1).toInt(), QStringLiteral("T")});
            !e.isEmpty())
            return e;
    for (const QString& m : c.moduli) {
        const int numero = m.mid(1).toInt();
        if (QString e = Scrivi(job, QStringLiteral("INSERT INTO Finestre (Fin, Tp) VALUES (?, ?)"), {numero, QStringLiteral("T")}); !e.isEmpty())
            return e;
        if (QString e = Scrivi(job, QStringLiteral("INSERT INTO Moduli (Win, Fin) VALUES (?, ?)"), {numero, numero}); !e.isEmpty())
            return e;
    }
    return t.Conferma();
}

// Writes the floors with their drawings (each floor's ID_PIANO comes back in its id); "" or
// the error.
inline QString ScriviDisegno(db::Database& job, std::vector<PianoProva>& piani) {
    using disegno::Scrivi;
    using disegno::Testo;
    db::Transazione t(job);
    for (PianoProva& p : piani) {
        if (QString e = Scrivi(job, QStringLiteral("INSERT INTO igDatiPiano (PIANO, DESCRIZIONE, SOFFITTO, PAVIMENTO, SS, SP, ALTEZZA)"
                                                   " VALUES (?, ?, ?, ?, ?, ?, ?)"),
                               {p.piano, p.descrizione.isNull() ? QStringLiteral("Piano %1").arg(p.piano) : p.descrizione,
                                Testo(p.soffitto), Testo(p.pavimento), p.ss, p.sp, p.altezza});
            !e.isEmpty())
            return e;
        p.id = static_cast<long long>(db::LeggiNumero(job, QStringLiteral("SELECT last_insert_rowid()")));
        for (const MuroProva& m : p.muri) {
            if (QString e = Scrivi(job, QStringLiteral("INSERT INTO bvgMuri (ID, ID_PIANO, CODICE, ESPOSIZIONE, OMBREGGIAMENTO, Altezza,"
                                                       " PTPO, PTSO) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                                   {m.id, p.id, Testo(m.codice), Testo(m.esposizione), m.ombra, m.altezza, Testo(m.ptpo), Testo(m.ptso)});
                !e.isEmpty())
                return e;
            for (const ModuloProva& o : m.moduli)
                if (QString e = Scrivi(job, QStringLiteral("INSERT INTO bvgModuli (ID, ID_PIANO, ID_P1, CODICE, OMBREGGIAMENTO, LARGHEZZA,"
                                                           " Altezza) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                       {o.id, p.id, m.id, Testo(o.codice), o.ombra, QString::number(o.larghezza),
                                        QString::number(o.altezza)});
                    !e.isEmpty())
                    return e;
        }
        for (const DiedroProva& d : p.diedri)
            if (QString e = Scrivi(job, QStringLiteral("INSERT INTO bvgDiedri (ID, ID_PIANO, CODICE, TIPO, NUM_LOCALI, Larghezza, ID_P1, ID_P2)"
                                                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                                   {d.id, p.id, Testo(d.codice), d.tipo, d.numeroLocali, d.larghezza, d.p1, d.p2});
                !e.isEmpty())
                return e;
        for (const LocaleProva& l : p.locali) {
            if (QString e = Scrivi(job,
                                   QStringLiteral("INSERT INTO bvgLocali (ID, ID_PIANO, ZONA, LOCALE, DESCRIZIONE, TIPO_CALCOLO, ALTEZZA,"
                                                  " INCLINATO, AltezzaMedia, Aumento, SOFFITTO, PAVIMENTO, Diviso, SOFFITTO1, PAVIMENTO1,"
                                                  " PERCS, PERCP, OMB_SOF, OMB_SOF1, PTPV, PTSV, AREA_NETTA_M2, AREA_POTENZA_M2,"
                                                  " AREA_ENERGIA_M2, TEMP_INT_INV, TEMP_INT_BA, TEMP_INT_BU, UMIDITA_INT, RICAMBI_INV_P,"
                                                  " RICAMBI_INV_C, RICAMBI_EST_P, RICAMBI_EST_E, PERSONE_X_M2, POT_ELETTR_X_M2,"
                                                  " CALORE_SENS_X_PERS, CALORE_LAT_X_PERS, AltroCaloreSens, AltroCaloreLat,"
                                                  " TIPO_ORARIO_X_PERS, TIPO_ORARIO_X_ELETTR)"
                                                  " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                                                  " ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                   {l.id, p.id, l.zona, l.locale, Testo(l.descrizione), Testo(l.tipoCalcolo), l.altezza, l.inclinato,
                                    l.altezzaMedia, l.aumento, Testo(l.soffitto), Testo(l.pavimento), l.diviso, Testo(l.soffitto1),
                                    Testo(l.pavimento1), l.percS, l.percP, l.ombSof, l.ombSof1, Testo(l.ptpv), Testo(l.ptsv),
                                    l.areaNetta, l.areaPotenza, l.areaEnergia, l.tempInv, l.tempBa, l.tempBu, l.umidita, l.ricInvP,
                                    l.ricInvC, l.ricEstP, l.ricEstE, l.persone, l.potenza, l.caloreSens, l.caloreLat, l.altroSens,
                                    l.altroLat, l.orarioPersone, l.orarioElettrici});
                !e.isEmpty())
                return e;
            for (const CompetenzaProva& c : l.muri) {
                if (QString e = Scrivi(job, QStringLiteral("INSERT INTO bvgCompetenzeMuri (ID_MURO, ID_LOCALE, ID_PIANO, LUNGHEZZA_POTENZA_M,"
                                                           " LUNGHEZZA_ENERGIA_M) VALUES (?, ?, ?, ?, ?)"),
                                       {c.muro, l.id, p.id, c.potenza, c.energia});
                    !e.isEmpty())
                    return e;
                // The openings of the wall face the room, and so do the junctions of the wall.
                for (const MuroProva& m : p.muri) {
                    if (m.id != c.muro) continue;
                    for (const ModuloProva& o : m.moduli)
                        if (QString e = db::EseguiComando(job, db::Istruzione(QStringLiteral("INSERT OR IGNORE INTO bvgCompetenzeModuli"
                                                                                             " (ID_PIANO, ID_LOCALE, ID_MODULO) VALUES (?, ?, ?)"),
                                                                              {p.id, l.id, o.id}),
                                                          0);
                            !e.isEmpty())
                            return e;
                }
                for (const DiedroProva& d : p.diedri) {
                    if (d.p1 != c.muro && d.p2 != c.muro) continue;
                    if (QString e = db::EseguiComando(job, db::Istruzione(QStringLiteral("INSERT OR IGNORE INTO bvgCompetenzeDiedri"
                                                                                         " (ID_PIANO, ID_LOCALE, ID_DIEDRO) VALUES (?, ?, ?)"),
                                                                          {p.id, l.id, d.id}),
                                                      0);
                        !e.isEmpty())
                        return e;
                }
            }
        }
    }
    return t.Conferma();
}

} // namespace bv::test
