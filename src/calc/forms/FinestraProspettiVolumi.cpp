#include "calc/forms/FinestraProspettiVolumi.h"

#include "platform/db/Campo.h"
#include "platform/db/Dati.h"
#include "platform/db/Database.h"
#include "platform/db/Istruzione.h"
#include "platform/num/Formato.h"
#include "platform/ui/Ui.h"
#include "site/importa/ProspettiEdificio.h"
#include "site/importa/VolumiEdificio.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bv::calc {

namespace {

// A column shown: its heading and its decimals (-1: text).
struct ColonnaVista {
    const char* intestazione;
    int decimali;
};

const std::vector<ColonnaVista>& ColonneProspetti() {
    static const std::vector<ColonnaVista> c{{"Prospetto", -1}, {"T int. (°C)", 1}, {"N.", 0},     {"Elemento", -1},
                                             {"Orientamento", -1}, {"Superficie (m²)", 2}, {"Ombreggiamento", 0}};
    return c;
}
const char* const kSqlProspetti =
    "SELECT D.DESCRIZIONE, D.TEMP_INT, P.PROGR, P.TIPO_ELEMENTO || P.ID_ELEMENTO, P.ORIENTAMENTO, P.SUPERF_CALC, P.ID_OMBR "
    "FROM Prospetti P JOIN Descr_Prospetti D ON P.ID_PROSPETTO = D.ID_PROSPETTO ORDER BY D.PROGR, P.PROGR";

const std::vector<ColonnaVista>& ColonneVolumi() {
    static const std::vector<ColonnaVista> c{{"N.", 0},
                                             {"Descrizione", -1},
                                             {"T int. (°C)", 1},
                                             {"Zone", 0},
                                             {"Volume lordo (m³)", 2},
                                             {"Volume netto (m³)", 2},
                                             {"Superficie in pianta (m²)", 2},
                                             {"Apporti (W/m²)", 2},
                                             {"Ricambi (1/h)", 2}};
    return c;
}
const char* const kSqlVolumi = "SELECT NR_VOLUME, DESCRIZIONE, TEMP_INT, NR_APPARTAMENTI, Volume_Lordo, VOLUME_NETTO, "
                               "SUP_PIANTA_LORDA, APPORTI, RICAMBI_C FROM Volumi ORDER BY NR_VOLUME";

const std::pair<const char*, const char*> kTotali[] = {
    {"VOLUME_LORDO", "Volume lordo riscaldato (m³)"},
    {"VOLUME_NETTO", "Volume netto riscaldato (m³)"},
    {"SUPERF_PIANTA_LORDA", "Superficie in pianta lorda (m²)"},
    {"SUPERF_PIANTA_NETTA", "Superficie in pianta netta (m²)"},
    {"AltzMedia", "Altezza media (m)"},
    {"SUPERF_EST_LORDA", "Superficie disperdente lorda (m²)"},
    {"SUPERF_DISP_NETTA", "Superficie disperdente netta (m²)"},
    {"Superf_DivOr", "Superficie dell'involucro (m²)"},
};

QTableWidgetItem* CellaVista(const QVariant& v, int decimali) {
    auto* c = new QTableWidgetItem(decimali < 0 ? db::TestoCampo(v).trimmed() : FormattaNd(db::NumeroNoto(v), decimali));
    c->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (decimali >= 0) c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

void Riempi(QTableWidget* t, const QList<QVariantList>& r, const std::vector<ColonnaVista>& colonne) {
    const qsizetype righe = r.size() == static_cast<qsizetype>(colonne.size()) ? r[0].size() : 0;
    t->setRowCount(static_cast<int>(righe));
    for (qsizetype i = 0; i < righe; ++i)
        for (std::size_t c = 0; c < colonne.size(); ++c)
            t->setItem(static_cast<int>(i), static_cast<int>(c), CellaVista(r[static_cast<qsizetype>(c)][i], colonne[c].decimali));
}

QTableWidget* TabellaVista(const std::vector<ColonnaVista>& colonne, QWidget* padre) {
    auto* t = new QTableWidget(0, static_cast<int>(colonne.size()), padre);
    QStringList intestazioni;
    for (const ColonnaVista& c : colonne) intestazioni << QString::fromUtf8(c.intestazione);
    t->setHorizontalHeaderLabels(intestazioni);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setTabKeyNavigation(false);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return t;
}

} // namespace

FinestraProspettiVolumi::FinestraProspettiVolumi(db::Database& lavoro, Vista vista, QWidget* padre)
    : QDialog(padre), m_lavoro(lavoro), m_vista(vista) {
    const bool volumi = vista == Vista::Volumi;
    setWindowTitle(volumi ? QStringLiteral("Volumi dell'edificio") : QStringLiteral("Prospetti dell'edificio"));
    auto* layout = new QVBoxLayout(this);
    m_righe = TabellaVista(volumi ? ColonneVolumi() : ColonneProspetti(), this);
    layout->addWidget(m_righe, 3);
    if (volumi) {
        m_totali = new QTableWidget(static_cast<int>(std::size(kTotali)), 2, this);
        m_totali->setHorizontalHeaderLabels({QStringLiteral("Totali dell'edificio"), QString()});
        m_totali->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_totali->setTabKeyNavigation(false);
        m_totali->verticalHeader()->hide();
        m_totali->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        layout->addWidget(m_totali, 2);
    }
    auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Close, this);
    pulsanti->button(QDialogButtonBox::Close)->setText(QStringLiteral("Chiudi"));
    auto* ricalcola = pulsanti->addButton(QStringLiteral("&Ricalcola"), QDialogButtonBox::ActionRole);
    ricalcola->setAutoDefault(false);
    connect(ricalcola, &QPushButton::clicked, this, [this] { Ricalcola(); });
    connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(pulsanti);
    Carica();
    resize(1000, 600);
}

void FinestraProspettiVolumi::Carica() {
    const bool volumi = m_vista == Vista::Volumi;
    Riempi(m_righe, db::LeggiRighe(db::Istruzione(QString::fromLatin1(volumi ? kSqlVolumi : kSqlProspetti)), m_lavoro),
           volumi ? ColonneVolumi() : ColonneProspetti());
    if (!m_totali) return;
    QStringList campi;
    for (const auto& [campo, nome] : kTotali) campi << QString::fromLatin1(campo);
    const QList<QVariantList> r = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT %1 FROM Dati_Edificio").arg(campi.join(QLatin1Char(',')))), m_lavoro, 1);
    int i = 0;
    for (const auto& [campo, nome] : kTotali) {
        const QVariant v = r.size() == campi.size() && !r[0].isEmpty() ? r[i][0] : QVariant();
        m_totali->setItem(i, 0, CellaVista(QString::fromUtf8(nome), -1));
        m_totali->setItem(i, 1, CellaVista(v, 2));
        ++i;
    }
}

QString FinestraProspettiVolumi::Ricalcola() {
    QString errore;
    const auto esegui = [this, &errore](const PassoScrittura& p) {
        const QString e = db::EseguiComandoCoperto(m_lavoro, p.Sql, p.Righe);
        if (e.isEmpty()) return false;
        errore = p.Messaggio.isEmpty() ? e : p.Messaggio + QLatin1Char('\n') + e;
        ui::Messaggio(errore, QLatin1Char('x'));
        return true;
    };
    const bool fatto = m_vista == Vista::Volumi ? CalcVolumiEdificio(m_lavoro, esegui) : CalcProspettiEdificio(m_lavoro, esegui);
    if (!fatto && errore.isEmpty()) {
        errore = QStringLiteral("Errore scrittura dati.");
        ui::Messaggio(errore, QLatin1Char('x'));
    }
    Carica();
    return errore;
}

} // namespace bv::calc
