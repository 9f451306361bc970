#include "shell/forms/TabDatiGenerali.h"

#include "platform/campi/ControlloCampi.h"
#include "platform/campi/ubvText.h"
#include "platform/db/Db.h"
#include "platform/num/Formato.h"
#include "platform/num/Plausibili.h"
#include "platform/ui/Ui.h"
#include "shell/DatiGenerali.h"
#include "shell/ElenchiConfigurazione.h"
#include "shell/Programma.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"
#include "shell/modBvMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace bv {

namespace cg = CampiDatiGenerali;
namespace tc = TipiCalcolo;

namespace {

QString TestoNumero(double valore) {
    // The user's decimal separator, never a thousands separator ("1.234" would read back as 1,234).
    return QString::number(valore, 'g', 7).replace(QLatin1Char('.'), SeparatoriUtente().decimale);
}

// A number that may be missing: empty when it is.
QString TestoNumero(const std::optional<double>& valore) { return valore ? TestoNumero(*valore) : QString(); }

// The number of a field to store: missing when the field is empty.
std::optional<double> NumeroCampo(const QLineEdit* campo) {
    const QString testo = campo->text().trimmed();
    return testo.isEmpty() ? std::nullopt : std::optional<double>(ValNum(testo));
}

// The classic colour 0x00BBGGRR, or a system colour, as the style sheet of a field (none for the
// background of a field to type in, left to the style).
QString Sfondo(std::uint32_t colore, const QWidget* campo) {
    // The colours of the program's fields, in use in an active window: not the field's own
    // palette, which its style sheet colours (the tooltips' colour set once would read as the
    // field's background the next time, and be taken away) and which follows the field's
    // state (its page out of use behind the list). The field keeps one look.
    QPalette attiva = QApplication::palette(campo);
    attiva.setCurrentColorGroup(QPalette::Active);
    const QColor c = campi::ColoreClassico(colore, attiva);
    if ((colore & 0x80000000u) && c == attiva.color(QPalette::Base)) return {};
    return QStringLiteral("background-color: rgb(%1,%2,%3);").arg(c.red()).arg(c.green()).arg(c.blue());
}

struct VoceRegola {
    int codice;
    const char* testo;
};
constexpr VoceRegola kRegole[] = {
    {1, "DGR 31.10.2007, n.8/5773"}, {2, "DAL 4.3.2008 n.156/08"},   {3, "DCR 11.1.2007 n.98-1247"},
    {4, "DGR 22.12.2008, n.8/8745"}, {5, "DGR 4.08.2009 n. 46-11968"}, {6, "DGR 20.9.2010 n.1362/10"},
    {7, "DGR 4.08.2009 n.46-11968"},
};

} // namespace

TabDatiGenerali::TabDatiGenerali(clsBvMain& app, clsBvDoc& doc, QWidget* parent) : QWidget(parent), m_app(app), m_doc(doc) {
    Costruisci();
}

void TabDatiGenerali::Costruisci() {
    CostruisciControlli();
    QGroupBox* edificio = CostruisciEdificio();
    auto* colonnaDestra = new QVBoxLayout;
    CostruisciColonnaDestra(colonnaDestra);
    auto* principale = new QHBoxLayout(this);
    principale->addWidget(edificio, 3);
    principale->addLayout(colonnaDestra, 2);
    chkTipoCalcolo[tc::EdificioPubblico]->setVisible(false);
}

void TabDatiGenerali::CostruisciControlli() {
    for (size_t i = 0; i < txtForm.size(); ++i) {
        txtForm[i] = new QLineEdit(this);
        txtForm[i]->setObjectName(QStringLiteral("txtForm%1").arg(i));
        const int indice = static_cast<int>(i);
        connect(txtForm[i], &QLineEdit::textChanged, this, [this, indice] { CampoCambiato(indice); });
    }
    // Values that only other windows write.
    for (int i : {cg::TempEsternaLocalita, cg::CategoriaDpr412, cg::Comune, cg::ZonaClimatica, cg::GradiGiorno})
        txtForm[static_cast<size_t>(i)]->setReadOnly(true);
    // The municipality and the category stay Tab stops: Enter or F4 in them opens their window.
    for (int i : {cg::CategoriaDpr412, cg::Comune}) txtForm[static_cast<size_t>(i)]->setFocusPolicy(Qt::StrongFocus);
    // The site's values do not look as if they could be typed: the climate window ("..."
    // beside "Comune", or Enter) is where the municipality is typed.
    for (int i : {cg::TempEsternaLocalita, cg::Comune, cg::ZonaClimatica, cg::GradiGiorno}) {
        QLineEdit* campo = txtForm[static_cast<size_t>(i)];
        QPalette colori = campo->palette();
        colori.setColor(QPalette::Base, colori.color(QPalette::Window));
        campo->setPalette(colori);
    }
    for (int i : {cg::CoeffSicurezzaInv, cg::CoeffSicurezzaEst, cg::VariazioneTemp, cg::TempEsternaAdottata, cg::TempInterna})
        campi::ImpostaCampoNumerico(txtForm[static_cast<size_t>(i)]);
    // Number 8 is not a field of the tab.
    txtForm[cg::NonUsato]->setVisible(false);

    const char* etichette[] = {"Potenza", "Potenza", "Energia ", "Certificazione Energetica", "Diagnosi Energetica",
                               "Energia ", "Edificio pubblico o ad uso pubblico"};
    for (size_t i = 0; i < chkTipoCalcolo.size(); ++i) {
        chkTipoCalcolo[i] = new QCheckBox(QString::fromUtf8(etichette[i]), this);
        chkTipoCalcolo[i]->setObjectName(QStringLiteral("chkTipoCalcolo%1").arg(i));
        const int indice = static_cast<int>(i);
        // A tick changes the job; the reaction alone (after the climate window, a new rule)
        // does not.
        connect(chkTipoCalcolo[i], &QCheckBox::toggled, this, [this, indice] {
            m_doc.JobDataUpd = true;
            ReazioneCalcolo(indice);
        });
    }
    optTipoCalcolo[TipoInserimento::SoloEdificio] = new QRadioButton(QStringLiteral("Solo Edificio "), this);
    optTipoCalcolo[TipoInserimento::LocaliEdEdificio] = new QRadioButton(QStringLiteral("Locali ed Edificio"), this);
    for (QRadioButton* o : optTipoCalcolo) connect(o, &QRadioButton::toggled, this, [this](bool acceso) {
            if (acceso) ReazioneTipoCalcolo();
        });

    cboNorma = new QComboBox(this);
    cboNorma->addItem(QStringLiteral("D.Lgs. 29.12.2006, n. 311"), 2);
    cboNorma->addItem(QStringLiteral("DPR 02.04.2009, n.59"), 3);
    connect(cboNorma, &QComboBox::currentIndexChanged, this, [this] { ReazioneNorma(); });
    cboNL = new QComboBox(this);
    // The rules offered change with the site: the list keeps the width of its longest.
    cboNL->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lblNL = new QLabel(QStringLiteral("Verifiche locali"), this);
    connect(cboNL, &QComboBox::activated, this, [this] { m_doc.JobDataUpd = true; });
    for (size_t i = 0; i < cboDL311.size(); ++i) {
        cboDL311[i] = new QComboBox(this);
        cboDL311[i]->addItems({QStringLiteral("1 gennaio 2006"), QStringLiteral("1 gennaio 2008"), QStringLiteral("1 gennaio 2010")});
        connect(cboDL311[i], &QComboBox::activated, this, [this] { m_doc.JobDataUpd = true; });
    }
    lblGen16 = new QLabel(QStringLiteral("(*) Collegi, conventi, case di pena e caserme"), this);
    lblGen16->setVisible(false);

    cmdClima = new QPushButton(QStringLiteral("..."), this);
    cmdDpr412 = new QPushButton(QStringLiteral("..."), this);
    cmdDefLoc = new QPushButton(QStringLiteral("    IMPOSTAZIONI   &DEFAULT"), this);
    connect(cmdClima, &QPushButton::clicked, this, [this] {
        m_app.Registro.MostraFinestra(QStringLiteral("frmS10DatiClima"), QStringLiteral("Dati Clima"), window());
        ReazioneCalcolo(tc::EnergiaInvernale);
    });
    connect(cmdDpr412, &QPushButton::clicked, this, [this] {
        QString messaggio;
        if (!SaveItem(messaggio)) return;
        m_app.Registro.MostraFinestra(QStringLiteral("frmS10CatDpr412"), QStringLiteral("Categorie DPR 412"), window());
        DatiGenerali dati;
        if (m_doc.Conn()) LeggiDatiGenerali(*m_doc.Conn(), dati);
        txtForm[cg::CategoriaDpr412]->setText(dati.CategoriaDpr412);
    });
    connect(cmdDefLoc, &QPushButton::clicked, this, [this] {
        QString messaggio;
        if (!SaveItem(messaggio)) return;
        m_app.Registro.MostraFinestra(QStringLiteral("frmS00DefLoc"), QStringLiteral("Impostazioni Default"), window());
    });
}

void TabDatiGenerali::Riga(QGridLayout* g, int r, const QString& etichetta, QWidget* campo, QWidget* extra) {
    g->addWidget(new QLabel(etichetta, this), r, 0);
    g->addWidget(campo, r, 1);
    if (extra) g->addWidget(extra, r, 2);
}

QToolButton* TabDatiGenerali::PulsanteElenco(int indice, const QString& tipo) {
    auto* b = new QToolButton(this);
    b->setText(QStringLiteral("..."));
    connect(b, &QToolButton::clicked, this, [this, indice, tipo] { ElencoValori(indice, tipo); });
    return b;
}

QGroupBox* TabDatiGenerali::CostruisciEdificio() {
    auto* edificio = new QGroupBox(this);
    auto* g1 = new QGridLayout(edificio);
    Riga(g1, 0, QStringLiteral("Edificio"), txtForm[cg::Edificio]);
    Riga(g1, 1, QStringLiteral("Indirizzo"), txtForm[cg::IndirizzoEdificio]);
    Riga(g1, 2, QStringLiteral("Committente"), txtForm[cg::Committente]);
    Riga(g1, 3, QStringLiteral("Indirizzo"), txtForm[cg::IndirizzoCommittente]);
    Riga(g1, 4, QStringLiteral("Categoria DPR 412"), txtForm[cg::CategoriaDpr412], cmdDpr412);
    g1->addWidget(lblGen16, 5, 1);
    Riga(g1, 6, QStringLiteral("Comune"), txtForm[cg::Comune], cmdClima);
    Riga(g1, 7, QStringLiteral("Zona climatica"), txtForm[cg::ZonaClimatica]);
    Riga(g1, 8, QStringLiteral("Gradi giorno"), txtForm[cg::GradiGiorno]);
    Riga(g1, 9, QStringLiteral("Temperatura esterna località"), txtForm[cg::TempEsternaLocalita]);

    Riga(g1, 10, QStringLiteral("Variazione Temperatura"), txtForm[cg::VariazioneTemp],
         PulsanteElenco(cg::VariazioneTemp, QStringLiteral("VarT")));
    Riga(g1, 11, QStringLiteral("Temperatura esterna adottata"), txtForm[cg::TempEsternaAdottata]);
    Riga(g1, 12, QStringLiteral("Temperatura interna"), txtForm[cg::TempInterna], PulsanteElenco(cg::TempInterna, QStringLiteral("TempI")));
    // The fields take the width, the rows stay together at the top; the two choosers are
    // small buttons as the lookups are.
    g1->setColumnStretch(1, 1);
    g1->setRowStretch(13, 1);
    for (QPushButton* b : {cmdDpr412, cmdClima}) b->setMaximumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 24);
    // Tab goes through the rows as they stand, each button after its field.
    QWidget* precedente = nullptr;
    for (int r = 0; r < g1->rowCount(); ++r)
        for (int c = 1; c < g1->columnCount(); ++c) {
            QLayoutItem* voce = g1->itemAtPosition(r, c);
            QWidget* w = voce ? voce->widget() : nullptr;
            if (!w || !(w->focusPolicy() & Qt::TabFocus)) continue;
            if (precedente) setTabOrder(precedente, w);
            precedente = w;
        }
    for (int i : {cg::Comune, cg::CategoriaDpr412}) txtForm[static_cast<size_t>(i)]->installEventFilter(this);
    return edificio;
}

bool TabDatiGenerali::eventFilter(QObject* oggetto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        const auto* tasto = static_cast<QKeyEvent*>(evento);
        const bool apre = tasto->key() == Qt::Key_F4 || tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter;
        if (apre && tasto->modifiers() == Qt::NoModifier) {
            if (oggetto == txtForm[cg::Comune]) {
                cmdClima->click();
                return true;
            }
            if (oggetto == txtForm[cg::CategoriaDpr412]) {
                cmdDpr412->click();
                return true;
            }
        }
    }
    return QWidget::eventFilter(oggetto, evento);
}

void TabDatiGenerali::CostruisciColonnaDestra(QVBoxLayout* colonna) {
    auto* norme = new QGroupBox(this);
    auto* g2 = new QGridLayout(norme);
    Riga(g2, 0, QStringLiteral("Verifiche nazionali"), cboNorma);
    g2->addWidget(lblNL, 1, 0);
    g2->addWidget(cboNL, 1, 1);
    g2->addWidget(chkTipoCalcolo[tc::EdificioPubblico], 2, 1);
    fraDL311 = new QGroupBox(QStringLiteral("Scelta dei valori limite "), this);
    auto* g3 = new QGridLayout(fraDL311);
    Riga(g3, 0, QStringLiteral("Indice di prestazione energetica"), cboDL311[LimitiDL311::IndicePrestazione]);
    Riga(g3, 1, QStringLiteral("Trasmittanza termica media"), cboDL311[LimitiDL311::TrasmittanzaMedia]);

    auto* tipo = new QGroupBox(QStringLiteral("Inserimento dati per "), this);
    auto* l4 = new QHBoxLayout(tipo);
    l4->addWidget(optTipoCalcolo[TipoInserimento::SoloEdificio]);
    l4->addWidget(optTipoCalcolo[TipoInserimento::LocaliEdEdificio]);

    auto* inverno = new QGroupBox(QStringLiteral("Calcolo Invernale"), this);
    auto* l5 = new QVBoxLayout(inverno);
    l5->addWidget(chkTipoCalcolo[tc::PotenzaInvernale]);
    fraInverno = new QGroupBox(this);
    auto* g6 = new QGridLayout(fraInverno);
    g6->addWidget(chkTipoCalcolo[tc::EnergiaInvernale], 0, 0, 1, 3);
    Riga(g6, 1, QStringLiteral("Coefficiente di sicurezza"), txtForm[cg::CoeffSicurezzaInv],
         PulsanteElenco(cg::CoeffSicurezzaInv, QStringLiteral("SicIn")));
    l5->addWidget(fraInverno);

    auto* estate = new QGroupBox(QStringLiteral("Calcolo Estivo"), this);
    auto* l7 = new QVBoxLayout(estate);
    l7->addWidget(chkTipoCalcolo[tc::PotenzaEstiva]);
    l7->addWidget(chkTipoCalcolo[tc::EnergiaEstiva]);
    fraEstate = new QGroupBox(this);
    auto* g8 = new QGridLayout(fraEstate);
    Riga(g8, 0, QStringLiteral("Coefficiente di sicurezza"), txtForm[cg::CoeffSicurezzaEst],
         PulsanteElenco(cg::CoeffSicurezzaEst, QStringLiteral("SicEs")));
    l7->addWidget(fraEstate);

    fraBV470 = new QGroupBox(this);
    auto* l9 = new QVBoxLayout(fraBV470);
    l9->addWidget(chkTipoCalcolo[tc::Certificazione]);
    l9->addWidget(chkTipoCalcolo[tc::Diagnosi]);
    colonna->addWidget(norme);
    colonna->addWidget(fraDL311);
    colonna->addWidget(tipo);
    colonna->addWidget(inverno);
    colonna->addWidget(estate);
    colonna->addWidget(fraBV470);
    colonna->addWidget(cmdDefLoc);
    colonna->addStretch();
}

void TabDatiGenerali::ElencoValori(int indice, const QString& tipo) {
    QMenu menu(this);
    for (const VoceCombo& voce : VociCombo(m_app.Config, tipo)) menu.addAction(voce.Descrizione)->setData(voce.Valore);
    if (menu.isEmpty()) return;
    if (QAction* scelta = menu.exec(txtForm[static_cast<size_t>(indice)]->mapToGlobal(QPoint(0, 0))))
        txtForm[static_cast<size_t>(indice)]->setText(TestoNumero(ValNum(scelta->data().toString())));
}

void TabDatiGenerali::NL_ComboSet(long vlngVal, int& rintNL) {
    cboNL->clear();
    // Without a rule of the province nothing is listed, whatever the module: no need to wait for it.
    const int versione = vlngVal == 0 ? 0 : m_app.VersioneModulo();
    auto aggiungi = [&](int codice) {
        if (!(vlngVal & (1L << (codice - 1)))) return;
        cboNL->addItem(QString::fromUtf8(kRegole[codice - 1].testo), codice);
    };
    if (versione != 0) {
        for (int codice : {1, 2, 3, 4}) aggiungi(codice);
        if (versione == 1) aggiungi(5);
    }
    if (versione > 1) {
        aggiungi(6);
        aggiungi(7);
    }
    const int trovato = cboNL->findData(rintNL);
    cboNL->setCurrentIndex(trovato >= 0 ? trovato : cboNL->count() - 1);
    const bool visibile = cboNL->count() >= 2;
    cboNL->setVisible(visibile);
    lblNL->setVisible(visibile);
    rintNL = cboNL->currentIndex() >= 0 ? cboNL->currentData().toInt() : 0;
}

int TabDatiGenerali::CheckNormaLocale() {
    db::Database* lavoro = m_doc.Conn();
    if (!lavoro) return 0;
    const RegolaLocale fissata = FissaRegolaLocale(*lavoro, m_doc.JobConn(1));
    if (fissata.scritta) m_doc.LoadDB(clsBvDoc::SqlDatiGenerali());
    int regola = fissata.regola;
    NL_ComboSet(fissata.maschera, regola);
    return regola;
}

bool TabDatiGenerali::CaricaDatiGenerali() {
    m_caricamento = true;
    const int regola = CheckNormaLocale();
    DatiGenerali dati;
    if (m_doc.Conn()) LeggiDatiGenerali(*m_doc.Conn(), dati);

    txtForm[cg::CategoriaDpr412]->setText(dati.CategoriaDpr412);
    // The numbers as the job holds them: a value never entered (or not computed) shows empty.
    txtForm[cg::TempInterna]->setText(TestoNumero(dati.TempInterna));
    txtForm[cg::Comune]->setText(dati.Comune);
    txtForm[cg::ZonaClimatica]->setText(dati.ZonaClimatica);
    txtForm[cg::GradiGiorno]->setText(dati.GradiGiorno ? QString::number(*dati.GradiGiorno) : QString());
    txtForm[cg::TempEsternaLocalita]->setText(TestoNumero(dati.TempProgetto));
    txtForm[cg::VariazioneTemp]->setText(TestoNumero(dati.VariazioneTemp));
    txtForm[cg::TempEsternaAdottata]->setText(TestoNumero(dati.TempEsternaAdottata));
    m_doc.SetUsrNome(dati.Studio);
    m_doc.SetUsrInd(dati.IndStudio);
    txtForm[cg::Edificio]->setText(dati.Edificio);
    txtForm[cg::IndirizzoEdificio]->setText(dati.Indirizzo);
    txtForm[cg::Committente]->setText(dati.Committente);
    txtForm[cg::IndirizzoCommittente]->setText(dati.IndirizzoCommittente);
    txtForm[cg::CoeffSicurezzaInv]->setText(TestoNumero(dati.CoeffSicurezzaInv));
    txtForm[cg::CoeffSicurezzaEst]->setText(TestoNumero(dati.CoeffSicurezzaEst));

    // The national rule the job holds; a job that holds none (0) shows none selected, and its
    // documents name the missing choice.
    cboNorma->setCurrentIndex(cboNorma->findData(dati.Norma.value_or(0)));
    ReazioneNorma();

    // The calculation type shows what the job holds.
    optTipoCalcolo[dati.SoloEdificio ? TipoInserimento::SoloEdificio : TipoInserimento::LocaliEdEdificio]->setChecked(true);

    const std::pair<int, bool> spunte[] = {
        {tc::PotenzaInvernale, dati.PotenzaInvernale}, {tc::EnergiaInvernale, dati.EnergiaInvernale},
        {tc::EnergiaEstiva, dati.EnergiaEstiva},       {tc::PotenzaEstiva, dati.PotenzaEstiva},
        {tc::Certificazione, dati.Certificazione},     {tc::Diagnosi, dati.Diagnosi},
        {tc::EdificioPubblico, dati.EdificioPubblico}};
    for (const auto& [indice, acceso] : spunte) chkTipoCalcolo[static_cast<size_t>(indice)]->setChecked(acceso);
    for (int i : {tc::PotenzaInvernale, tc::PotenzaEstiva, tc::EnergiaInvernale}) ReazioneCalcolo(i);

    // The limit stages the job holds (a new job's come from the empty job); a stage the job does
    // not hold shows none selected.
    const std::optional<int> limiti[] = {dati.LimiteIndicePrestazione, dati.LimiteTrasmittanza};
    for (int i : {LimitiDL311::IndicePrestazione, LimitiDL311::TrasmittanzaMedia}) {
        const std::optional<int>& v = limiti[i];
        cboDL311[static_cast<size_t>(i)]->setCurrentIndex(v && *v >= 0 && *v <= 2 ? *v : -1);
    }
    Barra(8, chkTipoCalcolo[tc::EnergiaInvernale]->isChecked() && regola != 0);
    m_doc.UserLevel = 0;
    if (mnuOmbre) mnuOmbre->setChecked(dati.Ombre11300);
    if (mnuExtraflusso) mnuExtraflusso->setChecked(dati.AnnullaExtraFlusso);
    SetCertifColor();
    m_doc.JobDataUpd = false;
    m_caricamento = false;
    return true;
}

bool TabDatiGenerali::SaveItem(QString&) {
    if (campi::CampiNonValidi(this)) return false;
    // The temperatures every structure is computed with: within their plausible range.
    for (const auto& [campo, nome] : {std::pair{cg::TempEsternaAdottata, "Temperatura esterna adottata"},
                                      std::pair{cg::TempInterna, "Temperatura interna"}}) {
        const QString testo = txtForm[campo]->text().trimmed();
        if (testo.isEmpty() || Plausibile(Grandezza::Temperatura, ValNum(testo))) continue;
        ui::Messaggio(MessaggioFuoriIntervallo(QString::fromUtf8(nome), Grandezza::Temperatura), QLatin1Char('x'));
        txtForm[campo]->setFocus();
        return false;
    }
    db::Database* lavoro = m_doc.Conn();
    if (!lavoro) return false;
    DatiGenerali d;
    d.Edificio = txtForm[cg::Edificio]->text();
    d.Indirizzo = txtForm[cg::IndirizzoEdificio]->text();
    d.Committente = txtForm[cg::Committente]->text();
    d.IndirizzoCommittente = txtForm[cg::IndirizzoCommittente]->text();
    d.Studio = m_doc.UsrNome();
    d.IndStudio = m_doc.UsrInd();
    // An empty number is stored missing (Null), not as 0.
    d.CoeffSicurezzaInv = NumeroCampo(txtForm[cg::CoeffSicurezzaInv]);
    d.CoeffSicurezzaEst = NumeroCampo(txtForm[cg::CoeffSicurezzaEst]);
    d.VariazioneTemp = NumeroCampo(txtForm[cg::VariazioneTemp]);
    d.TempEsternaAdottata = NumeroCampo(txtForm[cg::TempEsternaAdottata]);
    d.TempInterna = NumeroCampo(txtForm[cg::TempInterna]);
    d.Norma = cboNorma->currentData().toInt();
    d.NormaLocale = cboNL->currentIndex() >= 0 ? cboNL->currentData().toInt() : 0;
    // A stage none selected stays as the job holds it (missing), never a stage the user did not choose.
    const auto stadio = [&](int i) -> std::optional<int> {
        const int c = cboDL311[static_cast<size_t>(i)]->currentIndex();
        return c >= 0 ? std::optional<int>(c) : std::nullopt;
    };
    d.LimiteIndicePrestazione = stadio(LimitiDL311::IndicePrestazione);
    d.LimiteTrasmittanza = stadio(LimitiDL311::TrasmittanzaMedia);
    d.Ombre11300 = mnuOmbre && mnuOmbre->isChecked();
    d.AnnullaExtraFlusso = mnuExtraflusso && mnuExtraflusso->isChecked();
    d.SoloEdificio = optTipoCalcolo[TipoInserimento::SoloEdificio]->isChecked();
    d.PotenzaInvernale = chkTipoCalcolo[tc::PotenzaInvernale]->isChecked();
    d.PotenzaEstiva = chkTipoCalcolo[tc::PotenzaEstiva]->isChecked();
    d.EnergiaInvernale = chkTipoCalcolo[tc::EnergiaInvernale]->isChecked();
    d.EnergiaEstiva = chkTipoCalcolo[tc::EnergiaEstiva]->isChecked();
    d.Certificazione = chkTipoCalcolo[tc::Certificazione]->isChecked();
    d.Diagnosi = chkTipoCalcolo[tc::Diagnosi]->isChecked();
    d.EdificioPubblico = chkTipoCalcolo[tc::EdificioPubblico]->isChecked();
    const QString errore = SalvaDatiGenerali(*lavoro, d);
    if (!errore.isEmpty()) {
        ui::Messaggio(errore, QLatin1Char('x'));
        return false;
    }
    m_doc.LoadDB(clsBvDoc::SqlDatiGenerali());
    return true;
}

void TabDatiGenerali::AggiornaSito(const QString& comune, const QString& zona, int gradiGiorno,
                                   std::optional<double> tempProgetto, std::optional<double> tempAdottata) {
    const bool caricamento = m_caricamento;
    m_caricamento = true;
    txtForm[cg::Comune]->setText(comune);
    txtForm[cg::ZonaClimatica]->setText(zona);
    // The site's data carry 0 degree days for a site that has none.
    txtForm[cg::GradiGiorno]->setText(gradiGiorno > 0 ? QString::number(gradiGiorno) : QString());
    txtForm[cg::TempEsternaLocalita]->setText(TestoNumero(tempProgetto));
    txtForm[cg::TempEsternaAdottata]->setText(TestoNumero(clsBvDoc::TempAdottataNota(tempAdottata, tempProgetto)));
    // The regional rules follow the new site's province (the climate window has written it).
    CheckNormaLocale();
    m_caricamento = caricamento;
    m_doc.JobDataUpd = true;
}

bool TabDatiGenerali::CheckComune() {
    if (!txtForm[cg::Comune]->text().trimmed().isEmpty() && !txtForm[cg::CategoriaDpr412]->text().trimmed().isEmpty())
        return true;
    ui::Messaggio(QStringLiteral("Attenzione!\rOccorre prima inserire i dati del comune e/o della categoria DPR 412"), QLatin1Char('x'));
    return false;
}

void TabDatiGenerali::SetCertifColor() {
    std::uint32_t coloreCategoria = colore::SfondoSuggerimento;
    std::uint32_t coloreTempInterna = colore::SfondoFinestra;
    if (chkTipoCalcolo[tc::Certificazione]->isChecked()) coloreCategoria = coloreTempInterna = colore::Certificazione;
    else if (chkTipoCalcolo[tc::Diagnosi]->isChecked()) coloreCategoria = coloreTempInterna = colore::Diagnosi;
    txtForm[cg::CategoriaDpr412]->setStyleSheet(Sfondo(coloreCategoria, txtForm[cg::CategoriaDpr412]));
    txtForm[cg::TempInterna]->setStyleSheet(Sfondo(coloreTempInterna, txtForm[cg::TempInterna]));
}

void TabDatiGenerali::Barra(int posizione, bool abilitato) {
    if (AbilitaBarra) AbilitaBarra(posizione, abilitato);
}

void TabDatiGenerali::DisponibilitaBarra() {
    const bool potenza = chkTipoCalcolo[tc::PotenzaInvernale]->isChecked() || chkTipoCalcolo[tc::PotenzaEstiva]->isChecked();
    for (int p : {1, 3, 5}) Barra(p, potenza);
    Barra(4, potenza && EsistePiante && EsistePiante());
    Barra(10, potenza && EsisteCertificazione && EsisteCertificazione());
    Barra(6, potenza && optTipoCalcolo[TipoInserimento::LocaliEdEdificio]->isChecked());
}

void TabDatiGenerali::ReazioneCalcolo(int indice) {
    switch (indice) {
    case tc::PotenzaInvernale:
        fraInverno->setEnabled(chkTipoCalcolo[tc::PotenzaInvernale]->isChecked());
        if (!chkTipoCalcolo[tc::PotenzaInvernale]->isChecked()) chkTipoCalcolo[tc::EnergiaInvernale]->setChecked(false);
        ReazioneCalcolo(tc::EnergiaInvernale);
        return;
    case tc::PotenzaEstiva:
        fraEstate->setEnabled(chkTipoCalcolo[tc::PotenzaEstiva]->isChecked());
        Barra(2, chkTipoCalcolo[tc::PotenzaEstiva]->isChecked() || chkTipoCalcolo[tc::EnergiaInvernale]->isChecked());
        break;
    case tc::EnergiaInvernale: {
        const bool energia = chkTipoCalcolo[tc::EnergiaInvernale]->isChecked();
        if (energia) {
            fraBV470->setEnabled(true);
            Barra(2, true);
            Barra(7, true);
            Barra(8, !m_caricamento ? CheckNormaLocale() != 0 : (cboNL->currentIndex() >= 0 && cboNL->currentData().toInt() != 0));
            Barra(9, true);
        } else {
            chkTipoCalcolo[tc::Certificazione]->setChecked(false);
            chkTipoCalcolo[tc::Diagnosi]->setChecked(false);
            fraBV470->setEnabled(false);
            Barra(2, chkTipoCalcolo[tc::PotenzaEstiva]->isChecked());
            for (int p : {7, 8, 9}) Barra(p, false);
            chkTipoCalcolo[tc::EnergiaEstiva]->setChecked(false);
        }
        chkTipoCalcolo[tc::EnergiaEstiva]->setEnabled(energia);
        break;
    }
    case tc::Certificazione:
        if (chkTipoCalcolo[tc::Certificazione]->isChecked()) {
            chkTipoCalcolo[tc::Diagnosi]->setChecked(false);
            if (!m_caricamento) {
                const ui::Risposta r = ui::Domanda(
                    QStringLiteral("Attenzione!\rVerranno impostati i valori per il calcolo della certificazione energetica "
                                   "dell'edificio.\rI campi impostati sono evidenziati in arancio.\rPer alcuni dati non sarà "
                                   "possibile la modifica."),
                    ui::Pulsanti::OkAnnulla, QLatin1Char('i'));
                if (r == ui::Ok && m_doc.Conn()) {
                    const float temperatura = ValoriCertificazione(*m_doc.Conn(), txtForm[cg::CategoriaDpr412]->text());
                    txtForm[cg::TempInterna]->setText(TestoNumero(temperatura));
                    m_doc.LoadDB(clsBvDoc::SqlDatiGenerali());
                } else {
                    chkTipoCalcolo[tc::Certificazione]->setChecked(false);
                }
            }
        }
        break;
    case tc::Diagnosi:
        if (chkTipoCalcolo[tc::Diagnosi]->isChecked()) {
            chkTipoCalcolo[tc::Certificazione]->setChecked(false);
            if (!m_caricamento) {
                const ui::Risposta r = ui::Domanda(
                    QStringLiteral("Attenzione!\rVerranno impostati i valori per il calcolo di previsione dei consumi "
                                   "dell'edificio.\rI campi impostati sono evidenziati in rosso chiaro.\rSarà possibile "
                                   "modificarli in base alle proprie esigenze."),
                    ui::Pulsanti::OkAnnulla, QLatin1Char('i'));
                if (r == ui::Ok) m_doc.LoadDB(clsBvDoc::SqlDatiGenerali());
                else chkTipoCalcolo[tc::Diagnosi]->setChecked(false);
            }
        }
        break;
    default: break;
    }
    SetCertifColor();
    DisponibilitaBarra();
}

void TabDatiGenerali::ReazioneTipoCalcolo() {
    m_doc.JobDataUpd = true;
    if (optTipoCalcolo[TipoInserimento::SoloEdificio]->isChecked()) {
        chkTipoCalcolo[tc::PotenzaEstiva]->setChecked(false);
        chkTipoCalcolo[tc::PotenzaEstiva]->setEnabled(false);
        Barra(6, false);
    } else {
        chkTipoCalcolo[tc::PotenzaEstiva]->setEnabled(true);
        if (chkTipoCalcolo[tc::PotenzaInvernale]->isChecked() || chkTipoCalcolo[tc::PotenzaEstiva]->isChecked()) Barra(6, true);
    }
}

void TabDatiGenerali::ReazioneNorma() {
    m_doc.JobDataUpd = true;
    const int norma = cboNorma->currentData().toInt();
    CambiamentoLavoro cambiata{Cambiamento::NormaCambiata, m_doc};
    cambiata.norma = norma;
    cambiata.zona = txtForm[cg::ZonaClimatica]->text();
    m_doc.Comunica(cambiata);
    if (norma != 3) chkTipoCalcolo[tc::EdificioPubblico]->setChecked(false);
    chkTipoCalcolo[tc::EdificioPubblico]->setVisible(norma == 3);
    ReazioneCalcolo(tc::EnergiaInvernale);
}

void TabDatiGenerali::CampoCambiato(int indice) {
    m_doc.JobDataUpd = true;
    if (indice == cg::VariazioneTemp || indice == cg::TempEsternaLocalita) {
        // Without the site's design temperature there is nothing to adopt: the adopted value stays.
        if (txtForm[cg::TempEsternaLocalita]->text().trimmed().isEmpty()) return;
        const double adottata = ValNum(txtForm[cg::VariazioneTemp]->text()) + ValNum(txtForm[cg::TempEsternaLocalita]->text());
        if (!m_caricamento) {
            txtForm[cg::TempEsternaAdottata]->setText(TestoNumero(adottata));
            CambiamentoLavoro temperatura{Cambiamento::TemperaturaCambiata, m_doc};
            temperatura.temperatura = adottata;
            m_doc.Comunica(temperatura);
        }
    } else if (indice == cg::CategoriaDpr412) {
        lblGen16->setVisible(txtForm[cg::CategoriaDpr412]->text().contains(QLatin1Char('*')));
    }
}

} // namespace bv
