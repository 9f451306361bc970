#include "envelope/ombre/OmbreLavoro.h"

#include "platform/db/Campo.h"
#include "platform/db/CostruttoreSql.h"
#include "platform/db/Dati.h"
#include "platform/db/Database.h"
#include "platform/db/Transazione.h"
#include "platform/ui/Ui.h"
#include "shell/GestioneErrore.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"

#include <QStringList>

namespace bv {

namespace {

// The stored fields, in the order of the editor's fields and of the grids' columns.
const char* const kGeometria[CampiOmbra::Numero] = {"OstruzN", "OstruzNE", "OstruzE", "OstruzSE", "OstruzS",
                                                     "OstruzSO", "OstruzO",  "OstruzNO", "B",        "B_c",
                                                     "B_d",      "H",        "H_a",      "H_b"};
const char* const kEstate[kColonneRiduzioni] = {"N_Es", "NE_Es", "E_Es", "SE_Es", "S_Es", "SO_Es", "O_Es", "NO_Es", "Or_Es"};
const char* const kInverno[kColonneRiduzioni] = {"N", "NE", "E", "SE", "S", "SO", "O", "NO", "Or"};
const char* const kMese[kColonneRiduzioni] = {"A", "B", "C", "D", "E", "F", "G", "H", "Or"};

QString Campo(const char* nome) { return QString::fromLatin1(nome); }

// A column of a query read as a number: Null as 0.
QVariant Numero(const QVariant& v) { return db::NonNullo(v, true); }

// The geometry's columns of a select list, qualified where the monthly rows share the name.
QString ColonneGeometria() {
    QStringList c;
    for (const char* nome : kGeometria) {
        const QString n = Campo(nome);
        c << (n == QLatin1String("B") || n == QLatin1String("H") ? QStringLiteral("Ombre.") + n : n);
    }
    return c.join(QStringLiteral(", "));
}

struct Passo {
    db::Istruzione istruzione;
    int righe;
    QString descrizione;
};

} // namespace

QString EsitoScritturaOmbra::Messaggio() const {
    return descrizione + QStringLiteral("\r\n") + errore + QStringLiteral("\r\n") + istruzione;
}

GeometriaOmbra GeometriaDaCampi(const std::array<QVariant, CampiOmbra::Numero>& campi) {
    const auto v = [&](int i) { return db::ValoreReale(Numero(campi[static_cast<std::size_t>(i)])); };
    GeometriaOmbra g;
    for (int i = 0; i < kOrientamentiOmbra; ++i) g.angoli[static_cast<std::size_t>(i)] = v(CampiOmbra::OstruzN + i);
    g.B = v(CampiOmbra::B);
    g.B_c = v(CampiOmbra::B_c);
    g.B_d = v(CampiOmbra::B_d);
    g.H = v(CampiOmbra::H);
    g.H_a = v(CampiOmbra::H_a);
    g.H_b = v(CampiOmbra::H_b);
    return g;
}

std::optional<DatiOmbra> LeggiOmbra(db::Database& lavoro, qlonglong id) {
    // The object's fields, then the monthly row's: the names both tables have are qualified.
    QStringList campi{QStringLiteral("Ombre.Descrizione"), ColonneGeometria()};
    for (const char* nome : kEstate) campi << Campo(nome);
    for (const char* nome : kInverno) campi << QStringLiteral("Ombre.\"") + Campo(nome) + QLatin1Char('"');
    campi << QStringLiteral("Ombr_ostruz.Mese");
    for (const char* nome : kMese) campi << QStringLiteral("Ombr_ostruz.\"") + Campo(nome) + QLatin1Char('"');
    const QList<QVariantList> righe = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT ") + campi.join(QStringLiteral(", ")) +
                           QStringLiteral(" FROM Ombre LEFT JOIN Ombr_ostruz ON Ombre.ID=Ombr_ostruz.ID WHERE Ombre.ID=? "
                                          "ORDER BY Ombr_ostruz.Mese"),
                       {id}),
        lavoro);
    if (righe.isEmpty() || righe.at(0).isEmpty()) return std::nullopt;
    const auto valore = [&](int campo, int riga = 0) { return righe.at(campo).at(riga); };
    DatiOmbra d;
    int c = 0;
    d.descrizione = valore(c++).toString();
    for (QVariant& g : d.geometria) g = valore(c++);
    for (QVariant& e : d.estate) e = Numero(valore(c++));
    for (QVariant& i : d.inverno) i = Numero(valore(c++));
    const int colonnaMese = c++;
    for (RigaRiduzioni& mese : d.mesi) mese.fill(QVariant(0));
    for (int r = 0; r < righe.at(0).size(); ++r) {
        const QVariant mese = valore(colonnaMese, r);
        if (mese.isNull()) continue;
        const int m = mese.toInt();
        if (m < 1 || m > kMesiOmbra) continue;
        for (int k = 0; k < kColonneRiduzioni; ++k)
            d.mesi[static_cast<std::size_t>(m - 1)][static_cast<std::size_t>(k)] = Numero(valore(colonnaMese + 1 + k, r));
    }
    return d;
}

EsitoScritturaOmbra SalvaOmbra(db::Database& lavoro, const DatiOmbra& dati, std::optional<qlonglong> id, bool metodo11300) {
    EsitoScritturaOmbra esito;
    db::Transazione t(lavoro);
    if (!t.Attiva()) {
        esito.descrizione = QStringLiteral("Errore scrittura Ombreggiamento.");
        esito.errore = t.Errore();
        return esito;
    }
    // Runs a step; false with the failure described.
    const auto esegui = [&](const db::Istruzione& ist, int righe, const QString& descrizione) {
        const QString errore = db::EseguiComando(lavoro, ist, righe);
        if (errore.isEmpty()) return true;
        esito.descrizione = descrizione;
        esito.errore = errore;
        esito.istruzione = db::TestoIstruzione(ist);
        return false;
    };

    db::CostruttoreSql b;
    b.CampoSql(QStringLiteral("Descrizione"), dati.descrizione, db::vbString, true);
    for (int i = 0; i < CampiOmbra::Numero; ++i)
        b.CampoSql(Campo(kGeometria[i]), dati.geometria[static_cast<std::size_t>(i)], db::vbSingle);
    for (int k = 0; k < kColonneRiduzioni; ++k) b.CampoSql(Campo(kEstate[k]), dati.estate[static_cast<std::size_t>(k)], db::vbSingle);
    if (!metodo11300)
        for (int k = 0; k < kColonneRiduzioni; ++k)
            b.CampoSql(Campo(kInverno[k]), dati.inverno[static_cast<std::size_t>(k)], db::vbSingle);
    const QString codice = id ? QString::number(*id) : QString();
    if (id) {
        db::Istruzione upd = b.SqlAggiornamento(lavoro, QStringLiteral("Ombre"));
        upd.Aggiungi(QStringLiteral(" WHERE ID=?"), {*id});
        if (!esegui(upd, 1, QStringLiteral("Errore scrittura Ombreggiamento. ID Ombra : ") + codice)) return esito;
        esito.id = *id;
    } else {
        if (!esegui(b.SqlInserimento(lavoro, QStringLiteral("Ombre")), 1, QStringLiteral("Errore scrittura Ombreggiamento. ID Ombra : ")))
            return esito;
        esito.id = db::LeggiValore(lavoro, QStringLiteral("SELECT MAX(ID) FROM Ombre")).toLongLong();
    }

    const QVariant chiave(esito.id);
    if (metodo11300) {
        const QString descrizione = QStringLiteral("Errore scrittura Ombra Mese. ID Ombra : ") + QString::number(esito.id);
        for (int m = 1; m <= kMesiOmbra; ++m) {
            db::CostruttoreSql bm;
            for (int k = 0; k < kColonneRiduzioni; ++k)
                bm.CampoSql(Campo(kMese[k]), dati.mesi[static_cast<std::size_t>(m - 1)][static_cast<std::size_t>(k)], db::vbSingle, k == 0);
            const bool esiste =
                id && db::LeggiNumero(lavoro, db::Istruzione(QStringLiteral("SELECT COUNT(*) FROM Ombr_ostruz WHERE ID=? AND Mese=?"),
                                                             {chiave, m})) != 0;
            db::Istruzione ist;
            if (esiste) {
                ist = bm.SqlAggiornamento(lavoro, QStringLiteral("Ombr_ostruz"));
                ist.Aggiungi(QStringLiteral(" WHERE ID=? AND Mese=?"), {chiave, m});
            } else {
                bm.CampoSql(QStringLiteral("ID"), chiave, db::vbLong);
                bm.CampoSql(QStringLiteral("Mese"), m, db::vbByte);
                ist = bm.SqlInserimento(lavoro, QStringLiteral("Ombr_ostruz"));
            }
            if (!esegui(ist, 1, descrizione)) return esito;
        }
    } else if (id) {
        if (!esegui(db::Istruzione(QStringLiteral("DELETE FROM Ombr_ostruz WHERE ID=?"), {chiave}), 0,
                    QStringLiteral("Errore cancellazione Ombra Mese. ID Ombra : ") + codice))
            return esito;
    }
    const QString errore = t.Conferma();
    if (!errore.isEmpty()) {
        esito.descrizione = QStringLiteral("Errore scrittura Ombreggiamento. ID Ombra : ") + codice;
        esito.errore = errore;
        return esito;
    }
    esito.riuscito = true;
    return esito;
}

QString AggiornaOmbre(db::Database& lavoro, TabellaPolinomiOmbra& polinomi, TabellaFattoriOmbra& fattori, bool metodo11300,
                      double latitudine, QStringList* nonCalcolati) {
    const QString intestazione =
        (metodo11300 ? QStringLiteral("Gli ombreggiamenti non sono stati convertiti al calcolo secondo UNI/TS 11300-1")
                     : QStringLiteral("Gli ombreggiamenti non sono stati convertiti al calcolo secondo UNI 10344")) +
        QStringLiteral(": nessun ombreggiamento è stato modificato e il metodo di calcolo resta quello di prima.\r\n");
    db::Transazione t(lavoro);
    if (!t.Attiva()) return intestazione + t.Errore();

    db::EsitoLettura lettura;
    const QList<QVariantList> righe = db::LeggiRighe(
        QStringLiteral("SELECT ID, Descrizione, ") + ColonneGeometria() + QStringLiteral(" FROM Ombre ORDER BY ID"), lavoro, 0, &lettura);
    if (lettura.stato == db::LetturaFallita) return intestazione + lettura.errore;
    const int oggetti = righe.isEmpty() ? 0 : static_cast<int>(righe.at(0).size());
    // A failed statement: the message names it.
    const auto fallito = [&](const QString& errore, const db::Istruzione& ist) {
        return intestazione + errore + QStringLiteral("\r\n") + db::TestoIstruzione(ist);
    };

    if (!metodo11300) {
        const db::Istruzione cancella(QStringLiteral("DELETE FROM Ombr_ostruz"));
        if (const QString e = db::EseguiComando(lavoro, cancella, 0); !e.isEmpty()) return fallito(e, cancella);
    }
    for (int r = 0; r < oggetti; ++r) {
        const QVariant id = righe.at(0).at(r);
        std::array<QVariant, CampiOmbra::Numero> campi;
        for (int i = 0; i < CampiOmbra::Numero; ++i) campi[static_cast<std::size_t>(i)] = righe.at(2 + i).at(r);
        const GeometriaOmbra g = GeometriaDaCampi(campi);
        const QString oggetto = QStringLiteral("Ombreggiamento %1 (%2): ").arg(id.toString(), righe.at(1).at(r).toString());
        // An object whose reductions cannot be computed (values missing from the tables, no
        // latitude) is converted with no stored reduction, and named to the caller.
        if (metodo11300) {
            const EsitoOmbra<RiduzioniMensili> calcolo = FattOmbra11300(g, latitudine, fattori);
            if (!calcolo.riuscito() && nonCalcolati) nonCalcolati->append(oggetto + calcolo.errore);
            for (int m = 0; m < kMesiOmbra; ++m) {
                // Not computed: a month already stored keeps its reductions (typed by hand),
                // a month missing gets its row with none.
                db::CostruttoreSql b;
                if (calcolo.riuscito())
                    for (int i = 0; i < kOrientamentiOmbra; ++i)
                        b.CampoSql(Campo(kMese[i]), QVariant((*calcolo.valore)[static_cast<std::size_t>(m)][static_cast<std::size_t>(i)]),
                                   db::vbSingle, i == 0);
                const db::Istruzione conta(QStringLiteral("SELECT COUNT(*) FROM Ombr_ostruz WHERE ID=? AND Mese=?"), {id, m + 1});
                db::Istruzione ist;
                if (db::LeggiNumero(lavoro, conta) == 0) {
                    b.CampoSql(QStringLiteral("ID"), id, db::vbLong, !calcolo.riuscito());
                    b.CampoSql(QStringLiteral("Mese"), m + 1, db::vbByte);
                    ist = b.SqlInserimento(lavoro, QStringLiteral("Ombr_ostruz"));
                } else if (!calcolo.riuscito()) {
                    continue;
                } else {
                    ist = b.SqlAggiornamento(lavoro, QStringLiteral("Ombr_ostruz"));
                    ist.Aggiungi(QStringLiteral(" WHERE ID=? AND Mese=?"), {id, m + 1});
                }
                if (const QString e = db::EseguiComando(lavoro, ist, 1); !e.isEmpty()) return fallito(oggetto + e, ist);
            }
        } else {
            const EsitoOmbra<RiduzioniStagione> calcolo = FattOmbra10344(g, polinomi);
            // Not computed: the seasonal reductions stored (typed by hand) stay.
            if (!calcolo.riuscito()) {
                if (nonCalcolati) nonCalcolati->append(oggetto + calcolo.errore);
                continue;
            }
            db::CostruttoreSql b;
            for (int i = 0; i < kOrientamentiOmbra; ++i)
                b.CampoSql(Campo(kInverno[i]), QVariant((*calcolo.valore)[static_cast<std::size_t>(i)]), db::vbSingle, i == 0);
            db::Istruzione ist = b.SqlAggiornamento(lavoro, QStringLiteral("Ombre"));
            ist.Aggiungi(QStringLiteral(" WHERE ID=?"), {id});
            if (const QString e = db::EseguiComando(lavoro, ist, 1); !e.isEmpty()) return fallito(oggetto + e, ist);
        }
    }
    if (const QString e = t.Conferma(); !e.isEmpty()) return intestazione + e;
    return {};
}

std::optional<double> LatitudineNota(std::optional<double> gradi, std::optional<double> minuti) {
    // Degrees without their minutes (or minutes alone) are no latitude: the tables would be
    // read at a wrong one.
    if (!gradi || !minuti) return std::nullopt;
    const double l = *gradi + *minuti / 60;
    return l > 0 ? std::optional<double>(l) : std::nullopt;
}

double LatitudineLavoro(db::Database& lavoro) {
    const auto campo = [&lavoro](const QString& nome) {
        return db::NumeroNoto(db::LeggiValore(lavoro, QStringLiteral("SELECT ") + nome + QStringLiteral(" FROM Dati_Comune")));
    };
    return LatitudineNota(campo(QStringLiteral("Latitudine_Gr")), campo(QStringLiteral("Latitudine_Min"))).value_or(0);
}

void SeguiMetodoOmbre(clsBvMain& app, std::function<void(bool metodo11300)> ripristina) {
    app.Cambiamenti.Iscrivi(Cambiamento::MetodoOmbreCambiato, [&app, ripristina](const CambiamentoLavoro& c) {
        db::Database* lavoro = c.documento.Conn();
        if (!lavoro) return;
        QString errore;
        QStringList nonCalcolati;
        EseguiPasso(QStringLiteral("AggiornaOmbre"), [&] {
            db::Database* config = app.Config.Aperto() ? &app.Config : nullptr;
            TabellaPolinomiArchivio polinomi(config);
            TabellaFattoriArchivio fattori(config);
            errore = AggiornaOmbre(*lavoro, polinomi, fattori, c.metodo11300, LatitudineLavoro(*lavoro), &nonCalcolati);
        });
        if (errore.isEmpty()) {
            c.documento.Update = true;
            c.documento.RefreshGrid = true;
            if (!nonCalcolati.isEmpty())
                ui::Messaggio(QStringLiteral("Ombreggiamenti convertiti. Le riduzioni degli apporti solari dei seguenti "
                                             "ombreggiamenti non sono state calcolate e vanno inserite nella finestra "
                                             "dell'ombreggiamento:\r\n") +
                                  nonCalcolati.join(QStringLiteral("\r\n")),
                              QLatin1Char('!'));
            return;
        }
        ui::Messaggio(errore, QLatin1Char('x'));
        if (c.ripristinaMetodo) c.ripristinaMetodo(!c.metodo11300);
        if (ripristina) ripristina(!c.metodo11300);
    });
}

} // namespace bv
