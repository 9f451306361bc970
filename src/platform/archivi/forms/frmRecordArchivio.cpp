/*
 * Shows one record as a column of line edits, one per captioned field, and turns the typing back
 * into field numbers and values for a save callback. The constructor fills each edit from valori
 * and locks the fixed fields, or every field when read-only. Conferma walks the edits in form
 * order, stops at the first bad value with a message and moves the focus there. When every value
 * passes it calls the callback, and accepts only when the answer is empty. reject sends every kind
 * of close through ui::PuoUscire, so typed changes can be saved, dropped or kept.
 */
#include "platform/archivi/forms/frmRecordArchivio.h"

#include "platform/ui/UscitaModifiche.h"

#include "platform/core/ErroreRun.h"
#include "platform/db/Catalogo.h"
#include "platform/num/Formato.h"
#include "platform/num/Numeri.h"
#include "platform/ui/Ui.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bv::archivi {

namespace {

// Booleans count as numbers of the integer kind, so they are read as typed numbers and must be
// whole.
bool numerico(int tipo) {
    switch (tipo) {
    case db::dbByte:
    case db::dbInteger:
    case db::dbLong:
    case db::dbCurrency:
    case db::dbSingle:
    case db::dbDouble:
    case db::dbBoolean: return true;
    default: return false;
    }
}

bool intero(int tipo) { return tipo == db::dbByte || tipo == db::dbInteger || tipo == db::dbLong || tipo == db::dbBoolean; }

// Integers and text are shown as toString gives them; only single, double and currency values go
// through FormattaNumero.
QString mostra(const QVariant& v, int tipo) {
    if (v.isNull() || !v.isValid()) return {};
    if (numerico(tipo) && !intero(tipo)) return FormattaNumero(v.toDouble(), QString());
    return v.toString();
}

} // namespace

frmRecordArchivio::frmRecordArchivio(const Tracciato& tracciato, const QVariantList& valori, const QList<int>& fissi,
                                     bool solaLettura, Salvataggio salva, QWidget* parent)
    : QDialog(parent), m_tracciato(tracciato), m_valori(valori), m_fissi(fissi), m_salva(std::move(salva)) {
    setObjectName(QStringLiteral("frmRecordArchivio"));
    setWindowTitle(QStringLiteral("Record ") + tracciato.nomeTabella);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    for (const auto& c : tracciato.campi) {
        if (c.didascalia.isEmpty()) continue;
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("txtCampo%1").arg(c.numero));
        edit->setText(mostra(valori.value(c.numero), c.tipo));
        // Only text fields with a positive size get a length limit.
        if (c.tipo == db::dbText && c.dimensione > 0) edit->setMaxLength(c.dimensione);
        edit->setCursorPosition(0); // a text longer than the field shows its start
        edit->setReadOnly(solaLettura || fissi.contains(c.numero));
        form->addRow(c.didascalia, edit);
        // m_campi keeps form order, which is also the order Conferma checks and reports errors in.
        m_campi.append({c.numero, edit});
    }
    layout->addLayout(form);
    auto* pulsanti = new QDialogButtonBox(this);
    if (solaLettura) {
        auto* chiudi = pulsanti->addButton(QStringLiteral("&Chiudi"), QDialogButtonBox::RejectRole);
        chiudi->setObjectName(QStringLiteral("cmdChiudi"));
    } else {
        auto* ok = pulsanti->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
        ok->setObjectName(QStringLiteral("cmdOK"));
        auto* annulla = pulsanti->addButton(QStringLiteral("&Annulla"), QDialogButtonBox::RejectRole);
        annulla->setObjectName(QStringLiteral("cmdAnnulla"));
        connect(ok, &QPushButton::clicked, this, [this] { Conferma(); });
    }
    connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(pulsanti);
}

void frmRecordArchivio::reject() {
    // Only editable fields count as changed, and QLineEdit marks a field modified only when the
    // user types, not after setText. After a save, Conferma has already accepted and hidden the
    // form, so isVisible stops a second close.
    bool modificato = false;
    for (const auto& [n, edit] : m_campi) modificato = modificato || (!edit->isReadOnly() && edit->isModified());
    // Yes saves and closes (Conferma accepts); No closes; Annulla stays.
    if (ui::PuoUscire(modificato, QString(), [this] { return Conferma(); }) && isVisible()) QDialog::reject();
}

QLineEdit* frmRecordArchivio::Campo(int numero) const {
    for (const auto& [n, edit] : m_campi)
        if (n == numero) return edit;
    return nullptr;
}

bool frmRecordArchivio::Conferma() {
    QList<int> campi;
    QVariantList valori;
    for (const auto& [n, edit] : m_campi) {
        // The layout is indexed by field number, so field n must sit at position n.
        const CampoTracciato& c = m_tracciato.campi[n];
        const QString testo = edit->text().trimmed();
        // Fixed fields send back the value they came with, whatever their edit shows.
        if (m_fissi.contains(n)) {
            campi << n;
            valori << m_valori.value(n);
            continue;
        }
        // An empty field stores null, except a field named Descrizione in any case, which must be
        // filled.
        if (testo.isEmpty()) {
            if (c.nome.compare(QLatin1String("Descrizione"), Qt::CaseInsensitive) == 0) {
                ui::Messaggio(QStringLiteral("Inserire la descrizione"), QLatin1Char('!'));
                edit->setFocus();
                return false;
            }
            campi << n;
            valori << QVariant();
            continue;
        }
        if (numerico(c.tipo)) {
            // Read with the user's separators, as every number field.
            const NumeroDigitato letto = LeggiNumeroDigitato(testo);
            // Unreadable or out-of-range text is always refused. An ambiguous reading is refused
            // only for non-integer fields; integer fields take the value read.
            if (letto.esito == NumeroDigitato::NonNumerico || letto.esito == NumeroDigitato::FuoriIntervallo) {
                ui::Messaggio(MessaggioNumeroDigitato(letto, c.didascalia, intero(c.tipo)), QLatin1Char('!'));
                edit->setFocus();
                return false;
            }
            if (letto.esito == NumeroDigitato::Ambiguo && !intero(c.tipo)) {
                ui::Messaggio(QStringLiteral("Valore non chiaro per il campo \"%1\": scrivere i decimali dopo \"%2\" e le migliaia senza separatore")
                                  .arg(c.didascalia, QString(SeparatoriUtente().decimale)),
                              QLatin1Char('!'));
                edit->setFocus();
                return false;
            }
            const double v = letto.valore;
            // Whole-number check by a round trip through long long: 3.5 becomes 3 and is refused,
            // 4.0 passes. Integer fields are still stored as double.
            if (intero(c.tipo) && v != static_cast<double>(static_cast<long long>(v))) {
                ui::Messaggio(QStringLiteral("Il campo \"%1\" accetta solo numeri interi").arg(c.didascalia), QLatin1Char('!'));
                edit->setFocus();
                return false;
            }
            campi << n;
            valori << v;
            continue;
        }
        campi << n;
        valori << testo;
    }
    // With no callback the save counts as done.
    const QString errore = m_salva ? m_salva(campi, valori) : QString();
    if (!errore.isEmpty()) {
        ui::Messaggio(errore, QLatin1Char('x'));
        return false;
    }
    accept();
    return true;
}

} // namespace bv::archivi
