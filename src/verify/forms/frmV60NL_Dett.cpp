/*
 * Builds a read-only two-panel dialog: the admissible side has five input rows, a formula note and
 * the final value, the computed side three input rows and its value. SetValue asks Dettaglio to
 * describe one check kind under a rule and shows only the rows it fills. It formats the values and
 * lists any missing data, then runs modally if asked. The computed job is read from the job
 * database on the first SetValue and reused after. Help opens the regional help topic for the rule
 * plus the caller's anchor.
 */
#include "verify/forms/frmV60NL_Dett.h"

#include "platform/num/Figure.h"

#include "platform/ui/forms/TastoGuida.h"
#include "platform/num/Formato.h"
#include "platform/ui/Ui.h"
#include "verify/DettaglioVerifica.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bv {

namespace {

// A value not known shows "n.d.", never an empty field or 0.
QString Testo(const QVariant& v, const QString& formato) {
    // Invalid or null values read "n.d."; strings show as given; numbers use the format, or "0.00"
    // when it is empty.
    if (!v.isValid() || v.isNull()) return QStringLiteral("n.d.");
    if (v.typeId() == QMetaType::QString) return v.toString();
    return FormattaNumero(v.toDouble(), formato.isEmpty() ? QStringLiteral("0.00") : formato);
}

QLineEdit* Campo(QWidget* padre) {
    auto* c = new QLineEdit(padre);
    c->setReadOnly(true);
    c->setAlignment(Qt::AlignRight);
    c->setMaximumWidth(110);
    return c;
}

} // namespace

frmV60NL_Dett::frmV60NL_Dett(const DatiVerifica& dati, db::Database* lavoro,
                             const QString& fileGuida, QWidget* parent)
    : QDialog(parent), m_dati(dati), m_lavoro(lavoro), m_fileGuida(fileGuida) {
    setWindowTitle(QStringLiteral("Dettaglio di calcolo"));
    auto* l = new QVBoxLayout(this);
    lblTitle = new QLabel(this);
    QFont f = lblTitle->font();
    f.setBold(true);
    lblTitle->setFont(f);
    l->addWidget(lblTitle);
    auto* frames = new QHBoxLayout;
    for (int lato = 0; lato < 2; ++lato) {
        fraForm[lato] = new QGroupBox(lato == 0 ? QStringLiteral("Ammissibile") : QStringLiteral("Calcolato"), this);
        auto* g = new QGridLayout(fraForm[lato]);
        g->addWidget(new QLabel(lato == 0 ? QStringLiteral("Norma di riferimento") : QStringLiteral("Tipo di calcolo")), 0, 0, 1, 3);
        auto* descr = new QPlainTextEdit(fraForm[lato]);
        descr->setReadOnly(true);
        descr->setMaximumHeight(60);
        g->addWidget(descr, 1, 0, 1, 3);
        // Matches the five- and three-slot arrays the row widgets are stored in.
        const int n = lato == 0 ? 5 : 3;
        for (int i = 0; i < n; ++i) {
            auto* didascalia = new QLabel(fraForm[lato]);
            auto* campo = Campo(fraForm[lato]);
            auto* unita = new QLabel(QStringLiteral("xxx"), fraForm[lato]);
            // Every input row starts hidden; SetValue shows only the rows the detail fills.
            for (QWidget* w : {static_cast<QWidget*>(didascalia), static_cast<QWidget*>(campo), static_cast<QWidget*>(unita)})
                w->hide();
            g->addWidget(didascalia, 2 + i, 0);
            g->addWidget(campo, 2 + i, 1);
            g->addWidget(unita, 2 + i, 2);
            if (lato == 0) {
                lblAmm[static_cast<size_t>(i)] = didascalia;
                txtAmm[static_cast<size_t>(i)] = campo;
                lblUmAmm[static_cast<size_t>(i)] = unita;
            } else {
                lblCalc[static_cast<size_t>(i)] = didascalia;
                txtCalc[static_cast<size_t>(i)] = campo;
                lblUmCalc[static_cast<size_t>(i)] = unita;
            }
        }
        // Heading is row 0, description row 1, inputs from row 2; the left panel thus puts its
        // note at 7 and value at 8, the right its value at 5.
        int riga = 2 + n;
        if (lato == 0) {
            txtNotaA = new QPlainTextEdit(fraForm[lato]);
            txtNotaA->setReadOnly(true);
            QFont fisso(QStringLiteral("Courier New"));
            fisso.setStyleHint(QFont::Monospace);
            fisso.setPointSizeF(8.25);
            txtNotaA->setFont(fisso);
            txtNotaA->hide();
            g->addWidget(txtNotaA, riga++, 0, 1, 3);
            txtDescrA = descr;
        } else {
            txtDescrC = descr;
        }
        g->addWidget(new QLabel(lato == 0 ? QStringLiteral("VALORE AMMISSIBILE") : QStringLiteral("VALORE CALCOLATO")), riga, 0);
        auto* valore = Campo(fraForm[lato]);
        auto* unita = new QLabel(fraForm[lato]);
        g->addWidget(valore, riga, 1);
        g->addWidget(unita, riga, 2);
        // An empty stretching row under the value keeps the fields packed at the top.
        g->setRowStretch(riga + 1, 1);
        (lato == 0 ? txtFormA : txtFormC) = valore;
        (lato == 0 ? lblFormA : lblFormC) = unita;
        frames->addWidget(fraForm[lato]);
    }
    l->addLayout(frames, 1);
    lblMancanti = new QLabel(this);
    lblMancanti->setObjectName(QStringLiteral("lblMancanti"));
    lblMancanti->setWordWrap(true);
    lblMancanti->setStyleSheet(QStringLiteral("color: #b00000;"));
    lblMancanti->hide();
    l->addWidget(lblMancanti);
    auto* pulsanti = new QHBoxLayout;
    cmdAnnulla = new QPushButton(QStringLiteral("&Chiudi"), this);
    cmdAnnulla->setDefault(true);
    cmdHelp = new QPushButton(QStringLiteral("?"), this);
    pulsanti->addStretch();
    pulsanti->addWidget(cmdAnnulla);
    pulsanti->addWidget(cmdHelp);
    l->addLayout(pulsanti);
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, &frmV60NL_Dett::Guida);
}

void frmV60NL_Dett::SetValue(const QString& tipo, int normaL, const QString& titolo, bool storico, const QString& ancora,
                             bool mostra) {
    m_ancora = ancora;
    m_norma = QString::number(normaL);
    lblTitle->setText(titolo);
    // The computed job the detail shows, read when the window is given a job.
    if (m_lavoro && !m_calcolato) m_calcolato = risultati::LeggiLavoroCalcolato(*m_lavoro);
    const DettaglioVerifica d = Dettaglio(tipo, normaL, m_dati, storico, m_calcolato ? &*m_calcolato : nullptr);
    txtDescrA->setPlainText(d.riferimento);
    // Generic over the five- and three-slot arrays; an absent row hides its caption, field and
    // unit, so no text from an earlier kind stays visible.
    const auto linee = [](const auto& righe, auto& didascalie, auto& campi, auto& unita) {
        for (size_t i = 0; i < righe.size(); ++i) {
            const bool c = righe[i].has_value();
            didascalie[i]->setVisible(c);
            campi[i]->setVisible(c);
            unita[i]->setVisible(c);
            if (!c) continue;
            didascalie[i]->setText(righe[i]->didascalia);
            campi[i]->setText(Testo(righe[i]->valore, righe[i]->formato));
            unita[i]->setText(righe[i]->unita);
        }
    };
    linee(d.ammissibili, lblAmm, txtAmm, lblUmAmm);
    linee(d.calcolati, lblCalc, txtCalc, lblUmCalc);
    txtNotaA->setVisible(d.nota.has_value());
    // The note text is emptied when the detail has none.
    txtNotaA->setPlainText(d.nota.value_or(QString()));
    if (d.conosciuto) {
        // The value and the limit it is judged by, with the digits that tell them apart where
        // they print alike.
        const auto numero = [](const QVariant& v) {
            return v.isValid() && !v.isNull() && v.typeId() != QMetaType::QString;
        };
        FigureAffiancate t{Testo(d.calcolato, d.formatoCalcolato), Testo(d.ammissibile, d.formatoAmmissibile)};
        // Paired formatting only when both are numbers with the same non-empty format; otherwise
        // each is formatted alone, e.g. "n.d." beside a number.
        if (numero(d.calcolato) && numero(d.ammissibile) && d.formatoAmmissibile == d.formatoCalcolato &&
            !d.formatoCalcolato.isEmpty())
            t = FormattaAffiancate(d.calcolato.toDouble(), d.ammissibile.toDouble(), d.formatoCalcolato);
        txtFormA->setText(t.limite);
        lblFormA->setText(d.unitaAmmissibile);
        txtDescrC->setPlainText(d.origine);
        txtFormC->setText(t.valore);
        lblFormC->setText(d.unitaCalcolato);
    } else {
        // A kind the view does not know: no value of any other kind stays in sight.
        for (QLineEdit* c : {txtFormA, txtFormC}) c->clear();
        for (QLabel* u : {lblFormA, lblFormC}) u->clear();
        txtDescrC->clear();
    }
    // E.g. missing ["A", "B"] reads "Dati mancanti: A, B."; an empty list hides the label.
    lblMancanti->setVisible(!d.mancanti.isEmpty());
    lblMancanti->setText(d.mancanti.isEmpty() ? QString()
                                              : QStringLiteral("Dati mancanti: ") + d.mancanti.join(QStringLiteral(", ")) +
                                                    QLatin1Char('.'));
    // Replaces the constructor's title with the detail's own.
    setWindowTitle(QStringLiteral("Dettagli calcolo - ") + d.titolo);
    // exec blocks until the dialog closes; with mostra false the window is filled but not shown.
    if (mostra) exec();
}

void frmV60NL_Dett::Guida() {
    const QString argomento = ArgomentoGuidaRegionale(m_norma);
    // An empty topic opens nothing; otherwise the anchor is appended to the topic.
    if (!argomento.isEmpty()) ui::ApriGuida(m_fileGuida, argomento + m_ancora);
}

void frmV60NL_Dett::keyPressEvent(QKeyEvent* evento) {
    // A key the help handler takes stops here; others, Esc included, go to QDialog.
    if (ui::TastoGuida(evento, [this] { Guida(); })) return;
    QDialog::keyPressEvent(evento);
}

} // namespace bv
