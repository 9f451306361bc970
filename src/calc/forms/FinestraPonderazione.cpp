#include "calc/forms/FinestraPonderazione.h"

#include "platform/db/Campo.h"
#include "platform/db/Dati.h"
#include "platform/db/Database.h"
#include "platform/db/Istruzione.h"
#include "platform/db/Transazione.h"
#include "platform/num/Formato.h"
#include "platform/ui/Ui.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bv::calc {

namespace {

QString TestoPeso(const QVariant& v) {
    const std::optional<double> n = db::NumeroNoto(v);
    return n ? FormattaNumero(*n, QString()) : QString();
}

// A typed weight: Null for an empty text; the message when it is no number above 0.
QString LeggiPeso(const QString& testo, const QString& nome, QVariant& valore) {
    const NumeroDigitato n = LeggiNumeroDigitato(testo);
    QString errore = MessaggioNumeroDigitato(n, nome, false);
    if (!errore.isEmpty()) return errore;
    if (n.esito == NumeroDigitato::Vuoto) {
        valore = QVariant();
        return {};
    }
    if (!(n.valore > 0)) return QStringLiteral("Il valore di \"") + nome + QStringLiteral("\" deve essere maggiore di zero.");
    valore = n.valore;
    return {};
}

} // namespace

FinestraPonderazione::FinestraPonderazione(db::Database& lavoro, QWidget* padre) : QDialog(padre), m_lavoro(lavoro) {
    setWindowTitle(QStringLiteral("Ponderazione"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Peso delle strutture opache nelle verifiche di trasmittanza media delle zone "
                                                "(vuoto: 1)"),
                                 this));
    m_strutture = new QTableWidget(0, 4, this);
    m_strutture->setHorizontalHeaderLabels(
        {QStringLiteral("Struttura"), QStringLiteral("Descrizione"), QStringLiteral("U (W/m²K)"), QStringLiteral("Peso")});
    m_strutture->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_strutture->verticalHeader()->hide();
    layout->addWidget(m_strutture, 1);

    const QList<QVariantList> r = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT Codice, TipoStr || NumStr, Descr, Uccr, Ponder FROM StrOpache ORDER BY TipoStr, NumStr")),
        m_lavoro);
    const qsizetype righe = r.size() == 5 ? r[0].size() : 0;
    m_strutture->setRowCount(static_cast<int>(righe));
    for (qsizetype i = 0; i < righe; ++i) {
        const int riga = static_cast<int>(i);
        m_codici.push_back(r[0][i].toLongLong());
        const auto fissa = [&](int colonna, const QString& testo, bool numero) {
            auto* c = new QTableWidgetItem(testo);
            c->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (numero) c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_strutture->setItem(riga, colonna, c);
        };
        fissa(0, r[1][i].toString(), false);
        fissa(1, db::TestoCampo(r[2][i]), false);
        fissa(2, FormattaNd(db::NumeroNoto(r[3][i]), 3), true);
        auto* peso = new QTableWidgetItem(TestoPeso(r[4][i]));
        peso->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_strutture->setItem(riga, 3, peso);
        m_letti.push_back(peso->text());
    }

    auto* form = new QFormLayout;
    m_fattore = new QLineEdit(this);
    m_fattore->setAlignment(Qt::AlignRight);
    m_fattore->setMaximumWidth(110);
    m_fattoreLetto = TestoPeso(db::LeggiValore(m_lavoro, db::Istruzione(QStringLiteral("SELECT FATT_RIPROP_QD FROM Dati_Edificio"))));
    m_fattore->setText(m_fattoreLetto);
    form->addRow(QStringLiteral("&Fattore di ripartizione delle dispersioni dell'edificio sulle zone (vuoto: 1):"), m_fattore);
    layout->addLayout(form);

    auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    pulsanti->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    pulsanti->button(QDialogButtonBox::Ok)->setAutoDefault(false);
    pulsanti->button(QDialogButtonBox::Cancel)->setAutoDefault(false);
    pulsanti->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(pulsanti, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(pulsanti);
    resize(760, 520);
}

QString FinestraPonderazione::Salva() {
    struct Modifica {
        db::Istruzione sql;
    };
    std::vector<Modifica> modifiche;
    QString errore;
    for (int i = 0; i < m_strutture->rowCount() && errore.isEmpty(); ++i) {
        const QString testo = m_strutture->item(i, 3)->text().trimmed();
        if (testo == m_letti[static_cast<std::size_t>(i)]) continue;
        QVariant valore;
        errore = LeggiPeso(testo, QStringLiteral("Peso della struttura ") + m_strutture->item(i, 0)->text(), valore);
        if (!errore.isEmpty()) m_strutture->setCurrentCell(i, 3);
        else
            modifiche.push_back({db::Istruzione(QStringLiteral("UPDATE StrOpache SET Ponder=? WHERE Codice=?"),
                                                {valore, m_codici[static_cast<std::size_t>(i)]})});
    }
    if (errore.isEmpty() && m_fattore->text().trimmed() != m_fattoreLetto) {
        QVariant valore;
        errore = LeggiPeso(m_fattore->text().trimmed(), QStringLiteral("Fattore di ripartizione"), valore);
        if (!errore.isEmpty()) m_fattore->setFocus(Qt::OtherFocusReason);
        else modifiche.push_back({db::Istruzione(QStringLiteral("UPDATE Dati_Edificio SET FATT_RIPROP_QD=?"), {valore})});
    }
    if (errore.isEmpty() && !modifiche.empty()) {
        db::Transazione t(m_lavoro);
        errore = t.Attiva() ? QString() : t.Errore();
        for (const Modifica& m : modifiche)
            if (errore.isEmpty()) errore = db::EseguiComando(m_lavoro, m.sql, 0);
        if (errore.isEmpty()) errore = t.Conferma();
        if (!errore.isEmpty()) errore = QStringLiteral("Errore scrittura dati.\n") + errore;
    }
    if (!errore.isEmpty()) {
        ui::Messaggio(errore, QLatin1Char('x'));
        return errore;
    }
    for (int i = 0; i < m_strutture->rowCount(); ++i) m_letti[static_cast<std::size_t>(i)] = m_strutture->item(i, 3)->text().trimmed();
    m_fattoreLetto = m_fattore->text().trimmed();
    return {};
}

void FinestraPonderazione::accept() {
    if (Salva().isEmpty()) QDialog::accept();
}

} // namespace bv::calc
