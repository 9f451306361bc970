/*
 * A dialog for choosing a linear thermal transmittance from one of two thermal-bridge libraries
 * stored in the configuration archive. setTypeLib picks the library and fills the upper list with
 * its families, each keyed by its code. It then calls FamigliaScelta, which fills the grid below
 * with the selected family's rows and shows a picture. A click on the list repeats FamigliaScelta,
 * and a grid row change redraws the type picture (UNI EN ISO 14683 only). OK and Annulla record
 * the outcome in Tag before closing, so callers read Tag, TestoCella and DescrizioneFamiglia once
 * the dialog returns.
 */
#include "envelope/forms/frmS24PontiFile.h"

#include "platform/controls/Elenchi.h"
#include "platform/controls/Griglia.h"
#include "platform/controls/Lista.h"
#include "platform/db/Db.h"
#include "platform/ui/forms/Immagini.h"
#include "platform/ui/Ui.h"
#include "platform/ui/forms/GuidaFinestre.h"
#include "shell/clsBvMain.h"
#include "shell/modBvMain.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace bv {

namespace {
constexpr int kCarattere = 7; // pixels per character of a layout's width
}

// Builds the layout top to bottom: the empty-library notice, the family list beside the two
// pictures, the grid, then the buttons. After that it wires the signals; no data is loaded until
// setTypeLib.
frmS24PontiFile::frmS24PontiFile(clsBvMain& app, QWidget* parent) : QDialog(parent), m_app(app) {
    setObjectName(QStringLiteral("frmS24PontiFile"));
    ui::ImpostaArgomentoGuida(this, ArgomentoHelp(QStringLiteral("42")));
    setWindowTitle(QStringLiteral("Selezione del tipo e della trasmittanza del ponte termico"));
    auto* colonna = new QVBoxLayout(this);
    lblVuota = new QLabel(this);
    lblVuota->setObjectName(QStringLiteral("lblVuota"));
    lblVuota->setWordWrap(true);
    lblVuota->hide();
    colonna->addWidget(lblVuota);
    auto* sopra = new QHBoxLayout();
    lvwDettagli = new ctrl::Lista(this);
    lvwDettagli->setObjectName(QStringLiteral("lvwDettagli"));
    lvwDettagli->ImpostaRigaIntera(true);
    sopra->addWidget(lvwDettagli, 1);
    auto* figure = new QVBoxLayout();
    imgItem = new QLabel(this);
    imgItem->setObjectName(QStringLiteral("imgItem"));
    // The labels have fixed sizes because mostraImmagine stretches each picture to its label's
    // size.
    imgItem->setFixedSize(240, 180);
    imgItem->setAlignment(Qt::AlignCenter);
    imgSimb = new QLabel(this);
    imgSimb->setObjectName(QStringLiteral("imgSimb"));
    imgSimb->setFixedSize(240, 90);
    imgSimb->setAlignment(Qt::AlignCenter);
    figure->addWidget(imgItem);
    figure->addWidget(imgSimb);
    figure->addStretch(1);
    sopra->addLayout(figure);
    colonna->addLayout(sopra, 1);
    grdSubDet = new ctrl::Griglia(this);
    grdSubDet->setObjectName(QStringLiteral("grdSubDet"));
    grdSubDet->setSelectionMode(QAbstractItemView::SingleSelection);
    grdSubDet->setSelectionBehavior(QAbstractItemView::SelectItems);
    colonna->addWidget(grdSubDet, 1);
    auto* pulsanti = new QHBoxLayout();
    pulsanti->addStretch(1);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    pulsanti->addWidget(cmdOK);
    pulsanti->addWidget(cmdAnnulla);
    colonna->addLayout(pulsanti);

    connect(cmdOK, &QPushButton::clicked, this, &frmS24PontiFile::ok);
    connect(cmdAnnulla, &QPushButton::clicked, this, &frmS24PontiFile::annulla);
    // A double click on a grid cell is handled exactly like OK, so the same acceptance rule
    // applies.
    connect(grdSubDet, &ctrl::Griglia::DblClick, this, &frmS24PontiFile::ok);
    // The clicked row index is ignored: FamigliaScelta reads the list's current selection itself.
    connect(lvwDettagli, &ctrl::Lista::ItemClick, this, [this](int) { FamigliaScelta(); });
    connect(grdSubDet, &ctrl::Griglia::RigaCambiata, this, &frmS24PontiFile::rigaCambiata);
    resize(720, 520);
}

// Clears both lists first, so a table name that maps to no library leaves the dialog empty. In
// that case m_vuota and the notice keep their earlier state. The choice between the two libraries
// drives the column layouts, the minimum list width and whether the legend picture is shown.
void frmS24PontiFile::setTypeLib(const QString& tabella) {
    m_tabella = tabella;
    m_lib = LibreriaDaTabella(tabella);
    lvwDettagli->Svuota();
    grdSubDet->Svuota();
    if (!m_lib) return;
    const bool uni7357 = *m_lib == LibreriaPonti::Uni7357;
    // With the configuration archive closed, the columns are not laid out and no rows are loaded.
    db::Database* config = m_app.Config.Aperto() ? &m_app.Config : nullptr;
    if (!config) return;
    lvwDettagli->setMinimumWidth(uni7357 ? 536 : 400); // 8040 and 6000 twips
    ctrl::ImpostaColonne(*lvwDettagli, uni7357 ? QStringLiteral("PontiFile") : QStringLiteral("PontiFileN"), *config, kCarattere);
    ctrl::ImpostaColonneGriglia(*grdSubDet, uni7357 ? QStringLiteral("PontiDettFile") : QStringLiteral("PontiDettFileN"), *config,
                                kCarattere);
    // The families, keyed "k" + code.
    db::Recordset rs;
    // The loop runs only when the query returns at least one row; an empty library leaves the list
    // empty and m_vuota true.
    if (db::ApriRecordset(rs, SqlFamiglie(*m_lib), *config) == db::RecordsetConRiga) {
        while (!rs.Eof()) {
            // The value for list column c is read by the layout's key when the layout defines that
            // column and gives it a key. Otherwise it is read by position, so a layout with fewer
            // columns than the query still fills column 0.
            auto testo = [&](int c) {
                const QString chiave = c < lvwDettagli->ContaColonne() ? lvwDettagli->InfoColonna(c).chiave : QString();
                return chiave.isEmpty() ? rs.Valore(c) : rs.Valore(chiave);
            };
            // The row key is "k" followed by the value of the record's first field, for example
            // "k12" for value 12.
            const int riga = lvwDettagli->AggiungiElemento(QStringLiteral("k") + db::TestoValore(rs.Valore(0)),
                                                          db::TestoValore(testo(0)));
            for (int c = 1; c < lvwDettagli->ContaColonne(); ++c) lvwDettagli->ImpostaCella(riga, c, db::TestoValore(testo(c)), testo(c));
            // The "Codice" value is kept as the record key; FamigliaScelta reads it back with
            // ValoreColonna to query the family's rows.
            lvwDettagli->ImpostaChiaviRecord(riga, {rs.Valore(QStringLiteral("Codice"))});
            rs.MoveNext();
        }
    }
    // The empty state is set only here, after loading, and LibreriaVuota reports it to callers.
    m_vuota = lvwDettagli->ContaElementi() == 0;
    lblVuota->setVisible(m_vuota);
    lblVuota->setText(m_vuota ? QStringLiteral("La libreria dei ponti termici %1 è vuota: il programma non ne contiene i valori. "
                                               "Inserire a mano la trasmittanza termica lineica.")
                                    .arg(uni7357 ? QStringLiteral("UNI 7357") : QStringLiteral("UNI EN ISO 14683"))
                              : QString());
    // Only the UNI EN ISO 14683 library has a legend picture; for UNI 7357 the box is hidden and
    // cleared.
    imgSimb->setVisible(!uni7357);
    if (uni7357) imgSimb->clear();
    else mostraImmagine(imgSimb, LegendaPonti14683());
    grdSubDet->setVisible(true);
    // Selecting row 0 before FamigliaScelta makes the grid open on the first family; with no
    // families FamigliaScelta finds no selection and leaves the grid empty.
    if (!m_vuota) lvwDettagli->SelezionaElemento(0);
    FamigliaScelta();
}

// Always clears the grid and the item picture first, so a missing library, a closed archive or no
// selection leaves both blank.
void frmS24PontiFile::FamigliaScelta() {
    grdSubDet->Svuota();
    imgItem->clear();
    db::Database* config = m_app.Config.Aperto() ? &m_app.Config : nullptr;
    const int riga = lvwDettagli->ElementoSelezionato();
    if (!m_lib || !config || riga < 0) return;
    const QVariant codice = ctrl::ValoreColonna(QStringLiteral("Codice"), *lvwDettagli, riga);
    // The grid is filled from the configuration archive with the family's rows, chosen by the
    // selected family's "Codice".
    ctrl::RiempiGriglia(*grdSubDet, SqlRigheFamiglia(*m_lib, codice), config, QString(), nullptr);
    grdSubDet->clearSelection();
    const bool uni7357 = *m_lib == LibreriaPonti::Uni7357;
    // The first row's first value (column 0 holds the row's heading), which OK accepts.
    if (grdSubDet->ContaRighe() > 0) grdSubDet->setCurrentCell(0, qMin(1, grdSubDet->ContaColonne() - 1));
    // UNI 7357 shows one picture for the whole family, by its numeric code. UNI EN ISO 14683 shows
    // the picture of the current row's type, through rigaCambiata.
    if (uni7357) mostraImmagine(imgItem, ImmagineFamiglia7357(codice.toInt()));
    else rigaCambiata(grdSubDet->RigaCorrente());
}

void frmS24PontiFile::rigaCambiata(int riga) {
    // Only the UNI EN ISO 14683 library has a picture for each row; for UNI 7357 the family
    // picture stays put.
    if (!m_lib || *m_lib != LibreriaPonti::Uni14683) return;
    if (riga < 0) {
        imgItem->clear();
        return;
    }
    // The picture name comes from the row's "Sigla" cell.
    mostraImmagine(imgItem, ImmagineTipo14683(db::TestoValore(ctrl::CellaGriglia(*grdSubDet, QStringLiteral("Sigla"), riga).Valore())));
}

void frmS24PontiFile::mostraImmagine(QLabel* box, const QString& relativo) {
    // The picture as named, or a drawing of the same name in another picture format.
    const QString file = ui::FileImmagine(m_app.PathImage + relativo);
    if (file.isEmpty()) {
        box->clear();
        return;
    }
    // The aspect ratio is ignored, so every picture fills its label exactly: 240×180 for the item,
    // 240×90 for the legend.
    box->setPixmap(ui::CaricaImmagine(file, box->size(), Qt::IgnoreAspectRatio));
}

QString frmS24PontiFile::DescrizioneFamiglia() const {
    return db::TestoValore(ctrl::ValoreColonna(QStringLiteral("Descrizione"), *lvwDettagli));
}

// Returns an empty text when the grid has no current cell.
QString frmS24PontiFile::TestoCella() const {
    const int riga = grdSubDet->currentRow(), colonna = grdSubDet->currentColumn();
    if (riga < 0 || colonna < 0) return {};
    // const_cast is used because CellaRC is called on a non-const grid.
    return const_cast<ctrl::Griglia*>(grdSubDet)->CellaRC(riga, colonna).Testo();
}

void frmS24PontiFile::ok() {
    const int riga = grdSubDet->currentRow(), colonna = grdSubDet->currentColumn();
    bool accettato = false;
    // UNI 7357 needs a cell past the heading column (column 0) that holds some non-blank text. UNI
    // EN ISO 14683 needs only a current row. With no library set, neither case matches and the
    // message is shown.
    if (m_lib == LibreriaPonti::Uni7357) accettato = riga >= 0 && colonna > 0 && !TestoCella().trimmed().isEmpty();
    else if (m_lib == LibreriaPonti::Uni14683) accettato = riga >= 0;
    if (!accettato) {
        ui::Messaggio(QStringLiteral("Selezionare una trasmittanza per il ponte termico"), QLatin1Char('x'));
        return;
    }
    // Tag is set before the dialog closes, so callers can read "v" as soon as exec returns.
    Tag = QStringLiteral("v");
    hide();
    accept();
}

// Cancelling sets Tag to "x" and leaves the selection as it is; callers tell the two outcomes
// apart only by Tag.
void frmS24PontiFile::annulla() {
    Tag = QStringLiteral("x");
    hide();
    reject();
}

} // namespace bv
