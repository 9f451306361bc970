/*
 * A dialog that searches the job's heated rooms and, when opened for replacing, writes a new
 * height and new air changes into the rooms it found. The constructor builds the criterion fields,
 * the replacement fields and the Sostituisci button only in replace mode, a read-only grid and the
 * buttons. Cerca checks the numeric criteria, asks CercaLocali for the matching rooms, fills the
 * grid and records each row's (zone, room) ids in m_trovati. Sostituisci works only on that list,
 * so a search must run first; it reads and saves each affected zone in one transaction, then calls
 * Cerca again so the grid shows the stored values.
 */
#include "calc/forms/FinestraCercaLocali.h"

#include "calc/DatiLocali.h"
#include "calc/RicercaLocali.h"
#include "calc/forms/IntestazioniAdattate.h"
#include "calc/ErroreLavoro.h"
#include "platform/campi/ubvText.h"
#include "platform/db/Campo.h"
#include "platform/db/Dati.h"
#include "platform/db/Db.h"
#include "platform/db/Transazione.h"
#include "platform/num/Formato.h"
#include "platform/ui/Ui.h"
#include "platform/ui/forms/GuidaFinestre.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bv::calc {

namespace {

// Builds one criterion field of the given input type (free text or decimal) and names it; the
// dialog owns it as its Qt parent.
campi::ubvText* CriterioLocali(QWidget* genitore, const QString& nome, int tipo) {
    auto* t = new campi::ubvText(genitore);
    t->setControltype(tipo);
    t->setNomeCampo(nome);
    return t;
}

// A value with no known number shows as "n.d."; any other is formatted with the pattern given,
// such as "0.00" for heights and air changes and "0.0" for temperatures.
QString NumeroCercaLocali(const QVariant& v, const QString& formato) {
    const std::optional<double> x = db::NumeroNoto(v);
    return x ? FormattaNumero(*x, formato) : QStringLiteral("n.d.");
}

} // namespace

// sostituzione selects the title, the help topic and whether the replacement fields and the
// Sostituisci button are built; in search mode txtNuovaAltezza, txtNuoviRicambi and cmdSostituisci
// stay null.
FinestraCercaLocali::FinestraCercaLocali(db::Database& lavoro, bool sostituzione, QWidget* genitore) : QDialog(genitore), m_db(lavoro) {
    setWindowTitle(sostituzione ? QStringLiteral("Sostituisci dati dei locali") : QStringLiteral("Cerca locali"));
    setObjectName(QStringLiteral("FinestraCercaLocali"));
    ui::ImpostaArgomentoGuida(this, sostituzione ? QStringLiteral("SOSTITUISCI_LOCALI.htm") : QStringLiteral("CERCA_LOCALI.htm"));

    auto* principale = new QVBoxLayout(this);
    auto* modulo = new QFormLayout;
    txtDescrizione = CriterioLocali(this, QStringLiteral("Descrizione"), campi::ubvText::Testo);
    txtAltezza = CriterioLocali(this, QStringLiteral("Altezza"), campi::ubvText::Decimale);
    txtTemperatura = CriterioLocali(this, QStringLiteral("Temperatura interna invernale"), campi::ubvText::Decimale);
    txtRicambi = CriterioLocali(this, QStringLiteral("Ricambi d'aria"), campi::ubvText::Decimale);
    modulo->addRow(QStringLiteral("La descrizione contiene"), txtDescrizione);
    modulo->addRow(QStringLiteral("Altezza (m)"), txtAltezza);
    modulo->addRow(QStringLiteral("Temperatura interna invernale (°C)"), txtTemperatura);
    modulo->addRow(QStringLiteral("Ricambi d'aria (1/h)"), txtRicambi);
    principale->addLayout(modulo);
    if (sostituzione) {
        auto* nuovi = new QFormLayout;
        txtNuovaAltezza = CriterioLocali(this, QStringLiteral("Nuova altezza"), campi::ubvText::Decimale);
        txtNuoviRicambi = CriterioLocali(this, QStringLiteral("Nuovi ricambi d'aria"), campi::ubvText::Decimale);
        nuovi->addRow(QStringLiteral("Nuova altezza (m)"), txtNuovaAltezza);
        nuovi->addRow(QStringLiteral("Nuovi ricambi d'aria (1/h)"), txtNuoviRicambi);
        principale->addLayout(nuovi);
    }

    // Five columns, in the order of the Colonna enum; rows are selected whole, one at a time, and
    // never edited.
    grdLocali = new QTableWidget(0, 5, this);
    grdLocali->setObjectName(QStringLiteral("grdLocali"));
    grdLocali->setHorizontalHeaderLabels({QStringLiteral("Zona"), QStringLiteral("Locale"), QStringLiteral("Altezza (m)"),
                                          QStringLiteral("Temp. interna (°C)"), QStringLiteral("Ricambi (1/h)")});
    grdLocali->verticalHeader()->hide();
    grdLocali->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLocali->setSelectionMode(QAbstractItemView::SingleSelection);
    grdLocali->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid takes the window's background colour so that it reads as a list rather than as
    // editable cells.
    QPalette tavolozza = grdLocali->palette();
    tavolozza.setBrush(QPalette::Base, tavolozza.brush(QPalette::Window));
    grdLocali->setPalette(tavolozza);
    grdLocali->setColumnWidth(ColZona, 200);
    grdLocali->setColumnWidth(ColLocale, 240);
    grdLocali->horizontalHeader()->setStretchLastSection(true);
    AdattaIntestazioni(grdLocali);
    principale->addWidget(grdLocali);

    auto* pulsanti = new QHBoxLayout;
    cmdCerca = new QPushButton(QStringLiteral("&Cerca"), this);
    cmdChiudi = new QPushButton(QStringLiteral("C&hiudi"), this);
    pulsanti->addWidget(cmdCerca);
    if (sostituzione) {
        cmdSostituisci = new QPushButton(QStringLiteral("&Sostituisci"), this);
        cmdSostituisci->setAutoDefault(false);
        pulsanti->addWidget(cmdSostituisci);
        connect(cmdSostituisci, &QPushButton::clicked, this, &FinestraCercaLocali::Sostituisci);
    }
    pulsanti->addStretch();
    pulsanti->addWidget(cmdChiudi);
    principale->addLayout(pulsanti);
    // No button becomes the default by taking focus, so Enter keeps reaching the default set just
    // below.
    for (QPushButton* p : {cmdCerca, cmdChiudi}) p->setAutoDefault(false);
    // Enter in a criterion searches (nothing is written by it).
    cmdCerca->setDefault(true);

    connect(cmdCerca, &QPushButton::clicked, this, &FinestraCercaLocali::Cerca);
    connect(cmdChiudi, &QPushButton::clicked, this, &FinestraCercaLocali::accept);
    resize(820, 520);
}

// Each numeric criterion is checked first, and the first field that is not a number stops the
// search with its own message; an empty field gives no number and so matches any room.
bool FinestraCercaLocali::Cerca() {
    for (campi::ubvText* t : {txtAltezza, txtTemperatura, txtRicambi})
        if (const QString e = t->ControllaValore(); !e.isEmpty()) {
            ui::Messaggio(e, QLatin1Char('!'));
            return false;
        }
    CriteriRicercaLocali criteri;
    criteri.descrizione = txtDescrizione->Text().trimmed();
    criteri.altezza = db::NumeroNoto(txtAltezza->Value());
    criteri.temperatura = db::NumeroNoto(txtTemperatura->Value());
    criteri.ricambi = db::NumeroNoto(txtRicambi->Value());
    QString errore;
    // CercaLocali answers column by column: r[0] and r[1] hold the zone and room ids, r[2] and
    // r[3] the two parts of the zone's label, r[4] the room's description, and r[5] to r[7] its
    // height, temperature and air changes.
    const QList<QVariantList> r = CercaLocali(m_db, criteri, &errore);
    if (!errore.isEmpty()) {
        ui::Messaggio(QStringLiteral("Impossibile cercare i locali.\r\n") + ErroreLavoro(errore), QLatin1Char('x'));
        return false;
    }
    // The row count is the length of the first column; for example, eight columns of three values
    // each give three rows, and an empty answer gives none.
    const int righe = r.isEmpty() ? 0 : static_cast<int>(r[0].size());
    grdLocali->setRowCount(righe);
    // m_trovati is rebuilt in grid order, so row i and m_trovati[i] always name the same room.
    m_trovati.clear();
    for (int i = 0; i < righe; ++i) {
        m_trovati << std::make_pair(r[0][i].toLongLong(), r[1][i].toLongLong());
        // The zone cell joins r[2] and r[3] with " - "; temperatures take one decimal and the
        // other numbers take two.
        const QStringList testi{db::TestoCampo(r[2][i]) + QStringLiteral(" - ") + db::TestoCampo(r[3][i]), db::TestoCampo(r[4][i]),
                                NumeroCercaLocali(r[5][i], QStringLiteral("0.00")), NumeroCercaLocali(r[6][i], QStringLiteral("0.0")),
                                NumeroCercaLocali(r[7][i], QStringLiteral("0.00"))};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(testi[c]);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            // The columns from ColAltezza onward hold numbers and are aligned right.
            if (c >= ColAltezza) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdLocali->setItem(i, c, item);
        }
    }
    // Finding nothing still counts as success, but it leaves m_trovati empty, so a later
    // Sostituisci refuses to run.
    if (righe == 0) ui::Messaggio(QStringLiteral("Nessun locale ha le caratteristiche indicate."), QLatin1Char('i'));
    return true;
}

bool FinestraCercaLocali::Sostituisci() {
    // In search mode the replacement fields do not exist.
    if (!txtNuovaAltezza || !txtNuoviRicambi) return false;
    for (campi::ubvText* t : {txtNuovaAltezza, txtNuoviRicambi})
        if (const QString e = t->ControllaValore(); !e.isEmpty()) {
            ui::Messaggio(e, QLatin1Char('!'));
            return false;
        }
    const std::optional<double> altezza = db::NumeroNoto(txtNuovaAltezza->Value());
    const std::optional<double> ricambi = db::NumeroNoto(txtNuoviRicambi->Value());
    // At least one new value is needed; an empty field leaves that value unchanged in every room.
    if (!altezza && !ricambi) {
        ui::Messaggio(QStringLiteral("Indicare la nuova altezza o i nuovi ricambi d'aria."), QLatin1Char('!'));
        return false;
    }
    if (m_trovati.isEmpty()) {
        ui::Messaggio(QStringLiteral("Nessun locale da modificare: eseguire prima la ricerca."), QLatin1Char('!'));
        return false;
    }
    // The question counts the rooms listed by the last search, not the rooms of the job.
    if (ui::Domanda(QStringLiteral("Sostituire i dati di %1 locali ?").arg(m_trovati.size()), ui::Pulsanti::SiNoPredefinitoNo,
                    QLatin1Char('?')) != ui::Si)
        return false;
    // Zone by zone through the rooms' own save, all kept or none.
    QList<qlonglong> zone;
    // Distinct zones in the order first met; for example, (5,1), (5,2), (7,3) give zones 5 and 7,
    // so each zone is read and saved once.
    for (const auto& [zona, locale] : m_trovati)
        if (!zone.contains(zona)) zone << zona;
    // If the transaction cannot start, errore is already set and the loop below stops at once.
    db::Transazione t(m_db);
    QString errore = t.Attiva() ? QString() : t.Errore();
    for (const qlonglong zona : zone) {
        if (!errore.isEmpty()) break;
        // The whole zone is read and saved back, so its rooms that were not listed are written
        // back unchanged; the empty list passed as the fourth argument deletes no room.
        std::vector<DatiLocale> locali = LeggiLocali(m_db, zona, &errore);
        if (!errore.isEmpty()) break;
        for (DatiLocale& l : locali) {
            if (!m_trovati.contains(std::make_pair(zona, l.id))) continue;
            if (altezza) l.altezza = altezza;
            if (ricambi) l.ricambi = ricambi;
        }
        // The zone is saved only when its rooms pass the check; any error ends the loop at the
        // next pass.
        errore = ControllaLocali(m_db, locali);
        if (errore.isEmpty()) errore = SalvaLocali(m_db, zona, locali, {});
    }
    // The transaction is committed only when every zone was saved; any error, including a failed
    // commit, rolls everything back.
    if (errore.isEmpty()) errore = t.Conferma();
    if (!errore.isEmpty()) {
        t.Annulla();
        ui::Messaggio(QStringLiteral("Impossibile sostituire i dati dei locali.\r\n") + ErroreLavoro(errore), QLatin1Char('x'));
        return false;
    }
    // The search runs again with the same criteria, so a room whose new height no longer meets the
    // height criterion drops out of the grid and out of m_trovati.
    Cerca();
    return true;
}

} // namespace bv::calc
