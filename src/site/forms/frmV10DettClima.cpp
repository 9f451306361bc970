#include "site/forms/frmV10DettClima.h"

#include "platform/campi/DelegatoNumerico.h"
#include "platform/db/Db.h"
#include "platform/num/Formato.h"
#include "platform/ui/Ui.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"
#include "site/clima/GrigliaClima.h"

#include <QHeaderView>
#include <QLabel>
#include <QFontMetrics>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bv {

namespace {
const char* const mesi[12] = {"GEN", "FEB", "MAR", "APR", "MAG", "GIU", "LUG", "AGO", "SET", "OTT", "NOV", "DIC"};
constexpr int ColonnaDescr = 0;
constexpr int PrimoMese = 1;
constexpr int ColonnaUM = 13;
} // namespace

frmV10DettClima::frmV10DettClima(clsBvMain& app, QWidget* parent) : DialogoDati(app, parent) {
    setWindowTitle(QStringLiteral("Dati climatici mensili"));
    setObjectName(QStringLiteral("frmV10DettClima"));
    auto* corpo = new QVBoxLayout(Corpo());
    grdClima = new QTableWidget(Corpo());
    grdClima->setColumnCount(14);
    QStringList titoli{QStringLiteral("Descrizione")};
    for (const char* m : mesi) titoli << QString::fromLatin1(m).left(1) + QString::fromLatin1(m).mid(1).toLower();
    titoli << QStringLiteral("U.M.");
    grdClima->setHorizontalHeaderLabels(titoli);
    grdClima->verticalHeader()->hide();
    grdClima->setItemDelegate(new campi::DelegatoNumerico(grdClima)); // words are refused, not read as 0
    corpo->addWidget(grdClima);
    // Where the values come from; an empty cell is a month not entered (never read as 0).
    auto* nota = new QLabel(QStringLiteral("Inserire i valori che la norma UNI 10349 riporta per la località di riferimento. "
                                           "Le celle vuote sono mesi non inseriti: i calcoli che ne hanno bisogno restano "
                                           "non disponibili (n.d.)."),
                            Corpo());
    nota->setObjectName(QStringLiteral("lblNota"));
    nota->setWordWrap(true);
    corpo->addWidget(nota);
    // Every month and every row in sight: the month columns as wide as a formatted value.
    const QFontMetrics fm(grdClima->font());
    const int mese = fm.horizontalAdvance(QStringLiteral("-0000,0")) + 14;
    for (int c = PrimoMese; c < ColonnaUM; ++c) grdClima->setColumnWidth(c, mese);
    grdClima->setColumnWidth(ColonnaDescr, fm.horizontalAdvance(QStringLiteral("Irr.Orizzontale")) + 16);
    grdClima->setColumnWidth(ColonnaUM, fm.horizontalAdvance(QStringLiteral("MJ/m²")) + 16);
    int larghezza = 0;
    for (int c = 0; c < grdClima->columnCount(); ++c) larghezza += grdClima->columnWidth(c);
    resize(larghezza + 2 * grdClima->frameWidth() + 40, 460);
    // Moving through the grid counts as a change, so OK writes the rows back.
    connect(grdClima, &QTableWidget::currentCellChanged, this, [this](int, int, int precedenteRiga, int) {
        if (!m_carica && precedenteRiga >= 0) SetUpdated(true);
    });
    connect(grdClima, &QTableWidget::cellChanged, this, [this](int riga, int colonna) {
        if (m_carica || colonna < PrimoMese || colonna >= ColonnaUM) return;
        // A typed value is read by the same rule its cell editor checked it with and shown back
        // with one decimal.
        m_carica = true;
        QTableWidgetItem* c = grdClima->item(riga, colonna);
        if (c->text().trimmed().isEmpty()) {
            // A cell emptied is a month not entered: it stays missing, never 0.
            c->setText(QString());
            c->setData(Qt::UserRole, QVariant());
        } else {
            const double n = LeggiNumeroDigitato(c->text()).valore;
            c->setText(FormattaNumero(n, QStringLiteral("0.0")));
            c->setData(Qt::UserRole, n);
        }
        m_carica = false;
        SetUpdated(true);
    });
}

void frmV10DettClima::OpenItem() { ShowItem(); }

void frmV10DettClima::ShowItem() {
    m_carica = true;
    std::vector<RigaMesiRilevati> righe;
    if (m_righe) {
        for (const auto& r : *m_righe) righe.push_back({r.Variabile, r.Valori});
    } else if (db::Database* lavoro = m_app.CurrJobConn()) {
        righe = LeggiRigheClimatiche(*lavoro);
    }
    grdClima->setRowCount(static_cast<int>(righe.size()));
    for (int r = 0; r < static_cast<int>(righe.size()); ++r) {
        const auto& riga = righe[static_cast<std::size_t>(r)];
        auto* d = new QTableWidgetItem(DescrizioneVariabileClima(riga.Variabile));
        d->setData(Qt::UserRole, riga.Variabile);
        d->setFlags(d->flags() & ~Qt::ItemIsEditable);
        grdClima->setItem(r, ColonnaDescr, d);
        for (int m = 0; m < 12; ++m) {
            // A month never entered shows an empty cell.
            const std::optional<double>& v = riga.Valori[static_cast<std::size_t>(m)];
            auto* c = new QTableWidgetItem(v ? FormattaNumero(*v, QStringLiteral("0.0")) : QString());
            c->setData(Qt::UserRole, v ? QVariant(*v) : QVariant());
            c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdClima->setItem(r, PrimoMese + m, c);
        }
        auto* u = new QTableWidgetItem(UnitaVariabileClima(riga.Variabile));
        u->setFlags(u->flags() & ~Qt::ItemIsEditable);
        grdClima->setItem(r, ColonnaUM, u);
    }
    m_carica = false;
    SetUpdated(false);
}

MesiRilevati frmV10DettClima::ValoriRiga(int riga) const {
    MesiRilevati v{};
    for (int m = 0; m < 12; ++m) {
        const QTableWidgetItem* c = grdClima->item(riga, PrimoMese + m);
        if (!c) continue;
        const QVariant x = c->data(Qt::UserRole);
        if (x.isValid() && !x.isNull()) v[static_cast<std::size_t>(m)] = x.toDouble();
    }
    return v;
}

bool frmV10DettClima::SaveItem() {
    std::vector<RigaMesiRilevati> righe;
    for (int r = 0; r < grdClima->rowCount(); ++r)
        righe.push_back({grdClima->item(r, ColonnaDescr)->data(Qt::UserRole).toString(), ValoriRiga(r)});
    if (m_righe) {
        for (const auto& r : righe) {
            for (auto& t : *m_righe) {
                if (t.Variabile.compare(r.Variabile, Qt::CaseInsensitive) != 0 || t.Valori == r.Valori) continue;
                t.Valori = r.Valori;
                t.Calcolata = true; // written with the site
            }
        }
        SetUpdated(false);
        return true;
    }
    db::Database* lavoro = m_app.CurrJobConn();
    if (!lavoro) return false;
    const QStringList errori = AggiornaRigheClimatiche(*lavoro, righe);
    if (clsBvDoc* doc = Documento()) doc->Update = true;
    if (!errori.isEmpty()) {
        ui::Messaggio(errori.join(QLatin1Char('\n')), QLatin1Char('x'));
        return false;
    }
    SetUpdated(false);
    return true;
}

} // namespace bv
