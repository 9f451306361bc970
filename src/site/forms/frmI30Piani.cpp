#include "site/forms/frmI30Piani.h"

#include "platform/campi/ubvText.h"
#include "platform/db/Campo.h"
#include "platform/db/Db.h"
#include "platform/ui/Ui.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"
#include "site/edificio/DefaultLocali.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace bv {

namespace fp = FigurePiano;

namespace cp = CampiPiano;

namespace {

// A code field: its kind, the field of its description, its field of the floor.
struct CampoCodice {
    int indice;
    int descrizione;
    TipoCodicePiano tipo;
    QString PianoEdificio::*campo;
};
constexpr CampoCodice kCodici[] = {
    {cp::Ombra, cp::DescrOmbra, TipoCodicePiano::Ombra, &PianoEdificio::OmbraSoffitto},
    {cp::PonteSoffittoV, cp::DescrPonteSoffittoV, TipoCodicePiano::Ponte, &PianoEdificio::PonteSoffittoV},
    {cp::Soffitto, cp::DescrSoffitto, TipoCodicePiano::Soffitto, &PianoEdificio::Soffitto},
    {cp::PonteSoffittoO, cp::DescrPonteSoffittoO, TipoCodicePiano::Ponte, &PianoEdificio::PonteSoffittoO},
    {cp::PontePavimentoO, cp::DescrPontePavimentoO, TipoCodicePiano::Ponte, &PianoEdificio::PontePavimentoO},
    {cp::Pavimento, cp::DescrPavimento, TipoCodicePiano::Pavimento, &PianoEdificio::Pavimento},
    {cp::PontePavimentoV, cp::DescrPontePavimentoV, TipoCodicePiano::Ponte, &PianoEdificio::PontePavimentoV},
};

const CampoCodice* Codice(int indice) {
    for (const CampoCodice& c : kCodici)
        if (c.indice == indice) return &c;
    return nullptr;
}

// The building's default room data shown below the floor: field, column of Locali_Default.
constexpr std::pair<int, const char*> kDefault[] = {
    {cp::TempInterna, "TEMP_INT_INV"},         {cp::RicambioPotenza, "RICAMBI_INV_P"},
    {cp::RicambioEnergia, "RICAMBI_INV_C"},    {cp::RicambioEstivo, "RICAMBI_EST_P"},
    {cp::TempBulboSecco, "TEMP_INT_BA"},       {cp::TempBulboUmido, "TEMP_INT_BU"},
    {cp::UmiditaRelativa, "UMIDITA_INT"},      {cp::PersoneMq, "PERSONE_X_M2"},
    {cp::PotElettricaMq, "POT_ELETTR_X_M2"},   {cp::CaloreSensPersona, "CALORE_SENS_X_PERS"},
    {cp::CaloreLatPersona, "CALORE_LAT_X_PERS"}, {cp::OrarioPersone, "TIPO_ORARIO_X_PERS"},
    {cp::OrarioElettrico, "TIPO_ORARIO_X_ELETTR"},
};

} // namespace

frmI30Piani::frmI30Piani(clsBvMain& app, QWidget* parent) : EditoreLavoro(app, parent) {
    setWindowTitle(QStringLiteral("Dati di default del piano"));
    setObjectName(QStringLiteral("frmI30Piani"));
    // The plans program's help while the window is open, at its paragraph on the floors.
    m_guidaPrecedente = m_app.FileHelp;
    m_app.FileHelp = QStringLiteral("Bv420.chm");
    ArgomentoGuida = QStringLiteral("USO_DEL_PROGRAMMA.htm#PAR4112");

    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(tlbItem());

    // Header: key and description.
    auto* testata = new QHBoxLayout();
    CreaCampiTestata(this, 70);
    testata->addWidget(new QLabel(QStringLiteral("Codice"), this));
    testata->addWidget(txtCodice);
    testata->addWidget(new QLabel(QStringLiteral("Descrizione"), this));
    testata->addWidget(txtDescr, 1);
    colonna->addLayout(testata);
    connect(txtDescr, &QLineEdit::textChanged, this, [this] { campoCambiato(-1); });

    auto crea = [this](int indice, int tipo, const QString& formato = {}, QWidget* genitore = nullptr) {
        auto* t = new campi::ubvText(genitore ? genitore : this);
        t->setObjectName(QStringLiteral("txtForm_%1").arg(indice));
        t->setControltype(tipo);
        if (!formato.isEmpty()) t->setFormato(formato);
        txtForm.insert(indice, t);
        connect(t, &campi::ubvText::Cambiato, this, [this, indice] { campoCambiato(indice); });
        return t;
    };

    // The floor: its number and height, the ceiling above and the floor below.
    auto* g = new QGridLayout();
    int riga = 0;
    crea(cp::Piano, campi::ubvText::Intero, QStringLiteral("0"))->ImpostaLimiti(-99, 99);
    txtForm[cp::Piano]->setNomeCampo(QStringLiteral("Piano"));
    g->addWidget(new QLabel(QStringLiteral("Piano"), this), riga, 0);
    g->addWidget(txtForm[cp::Piano], riga++, 1);

    imgSu[fp::PianoSopra] = new QLabel(this); // a floor above
    imgSu[fp::Tetto] = new QLabel(this); // the roof
    imgGiu[fp::PianoSotto] = new QLabel(this); // a floor below
    imgGiu[fp::Terreno] = new QLabel(this); // the ground
    for (QLabel* l : {imgSu[fp::PianoSopra], imgSu[fp::Tetto], imgGiu[fp::PianoSotto], imgGiu[fp::Terreno]}) l->setMinimumHeight(8);
    imgSu[fp::PianoSopra]->setObjectName(QStringLiteral("imgSu_0"));
    imgSu[fp::Tetto]->setObjectName(QStringLiteral("imgSu_1"));
    imgGiu[fp::PianoSotto]->setObjectName(QStringLiteral("imgGiu_0"));
    imgGiu[fp::Terreno]->setObjectName(QStringLiteral("imgGiu_1"));
    g->addWidget(imgSu[fp::PianoSopra], riga, 0, 1, 3);
    g->addWidget(imgSu[fp::Tetto], riga++, 0, 1, 3);

    auto codice = [&](int indice, int descrizione, QLabel* etichetta) {
        auto* c = crea(indice, campi::ubvText::Testo);
        c->setMaiuscolo(true);
        c->setMaxlength(255);
        c->setNomeCampo(etichetta->text());
        auto* d = crea(descrizione, campi::ubvText::Testo);
        d->setLocked(true);
        g->addWidget(etichetta, riga, 0);
        g->addWidget(c, riga, 1);
        g->addWidget(d, riga++, 2);
        connect(c, &campi::ubvText::Uscita, this, [this, indice] { CampoLasciato(indice); });
    };
    lblOmbra = new QLabel(QStringLiteral("Ombreggiamento"), this);
    lblPonteSoffittoV = new QLabel(QStringLiteral("PT flusso verticale"), this);
    lblSoffitto = new QLabel(QStringLiteral("Soffitto"), this);
    lblSoffitto->setObjectName(QStringLiteral("lblSoffitto"));
    codice(cp::Ombra, cp::DescrOmbra, lblOmbra);
    codice(cp::PonteSoffittoV, cp::DescrPonteSoffittoV, lblPonteSoffittoV);
    codice(cp::Soffitto, cp::DescrSoffitto, lblSoffitto);
    codice(cp::PonteSoffittoO, cp::DescrPonteSoffittoO, new QLabel(QStringLiteral("PT flusso orizzontale"), this));
    crea(cp::SpessoreSoffitto, campi::ubvText::Decimale, QStringLiteral("0.00"))->ImpostaLimiti(0, 9.99);
    txtForm[cp::SpessoreSoffitto]->setNomeCampo(QStringLiteral("Spessore soffitto"));
    g->addWidget(new QLabel(QStringLiteral("Spessore soffitto"), this), riga, 0);
    g->addWidget(txtForm[cp::SpessoreSoffitto], riga, 1);
    g->addWidget(new QLabel(QStringLiteral("m"), this), riga++, 2);

    crea(cp::Altezza, campi::ubvText::Decimale, QStringLiteral("0.000"))->ImpostaLimiti(0, 32000);
    txtForm[cp::Altezza]->setNomeCampo(QStringLiteral("Altezza di default dei locali"));
    g->addWidget(new QLabel(QStringLiteral("Altezza di default dei locali"), this), riga, 0);
    g->addWidget(txtForm[cp::Altezza], riga, 1);
    g->addWidget(new QLabel(QStringLiteral("m"), this), riga++, 2);

    lblPavimento = new QLabel(QStringLiteral("Pavimento"), this);
    lblPavimento->setObjectName(QStringLiteral("lblPavimento"));
    lblPontePavimentoV = new QLabel(QStringLiteral("PT flusso verticale"), this);
    codice(cp::PontePavimentoO, cp::DescrPontePavimentoO, new QLabel(QStringLiteral("PT flusso orizzontale"), this));
    codice(cp::Pavimento, cp::DescrPavimento, lblPavimento);
    codice(cp::PontePavimentoV, cp::DescrPontePavimentoV, lblPontePavimentoV);
    crea(cp::SpessorePavimento, campi::ubvText::Decimale, QStringLiteral("0.00"))->ImpostaLimiti(0, 9.99);
    txtForm[cp::SpessorePavimento]->setNomeCampo(QStringLiteral("Spessore pavimento"));
    g->addWidget(new QLabel(QStringLiteral("Spessore pavimento"), this), riga, 0);
    g->addWidget(txtForm[cp::SpessorePavimento], riga, 1);
    g->addWidget(new QLabel(QStringLiteral("m"), this), riga++, 2);
    g->addWidget(imgGiu[fp::PianoSotto], riga, 0, 1, 3);
    g->addWidget(imgGiu[fp::Terreno], riga++, 0, 1, 3);
    colonna->addLayout(g);

    // The building's default room data, locked.
    fraInverno = new QGroupBox(QStringLiteral("Invernali"), this);
    fraEstate = new QGroupBox(QStringLiteral("Estivi"), this);
    auto* gi = new QGridLayout(fraInverno);
    auto* ge = new QGridLayout(fraEstate);
    const std::pair<int, const char*> didascalie[] = {
        {cp::TempInterna, "Temperatura interna"},        {cp::RicambioPotenza, "Ricambio Potenza"},
        {cp::RicambioEnergia, "Ricambio Energia"},       {cp::RicambioEstivo, "Ric. estivo di picco"},
        {cp::TempBulboSecco, "Temp. bulbo secco"},       {cp::TempBulboUmido, "Temp. bulbo umido"},
        {cp::UmiditaRelativa, "Umidità relativa"},       {cp::PersoneMq, "Persone per m²"},
        {cp::PotElettricaMq, "Potenza elettrica per m²"}, {cp::CaloreSensPersona, "Cal. sensibile/persona"},
        {cp::CaloreLatPersona, "Cal. latente/persona"},   {cp::OrarioPersone, "Tipo orario per pers."},
        {cp::OrarioElettrico, "Tipo orario per elettrici"},
    };
    for (const auto& [indice, testo] : didascalie) {
        const bool inverno = indice < cp::RicambioEstivo;
        QGroupBox* riquadro = inverno ? fraInverno : fraEstate;
        QGridLayout* l = inverno ? gi : ge;
        auto* t = crea(indice, campi::ubvText::Decimale, QString(), riquadro);
        t->setLocked(true);
        const int r = l->rowCount();
        l->addWidget(new QLabel(QString::fromUtf8(testo), riquadro), r, 0);
        l->addWidget(t, r, 1);
    }
    auto* riquadri = new QHBoxLayout();
    riquadri->addWidget(fraInverno);
    riquadri->addWidget(fraEstate);
    colonna->addLayout(riquadri);
    cmdDefault = new QPushButton(QStringLiteral("IMPOSTAZIONI DEFAULT"), this);
    cmdDefault->setObjectName(QStringLiteral("cmdDefault"));
    cmdDefault->setAutoDefault(false);
    colonna->addWidget(cmdDefault);
    connect(cmdDefault, &QPushButton::clicked, this, [this] {
        if (const auto finestra = m_app.Registro.Finestre.value(QStringLiteral("frmS00DefLoc"))) finestra(this);
        DefaultLoc(false);
    });

    // The lookups of the code fields, on the open job; their layouts in the configuration archive.
    db::Database* lavoro = m_app.CurrJobConn();
    db::Database* config = m_app.Config.Aperto() ? &m_app.Config : nullptr;
    for (const CampoCodice& c : kCodici) {
        const QString layout = c.tipo == TipoCodicePiano::Ombra   ? QStringLiteral("Ombre")
                               : c.tipo == TipoCodicePiano::Ponte ? QStringLiteral("StruttPT")
                                                                  : QStringLiteral("StruttAll");
        txtForm[c.indice]->ImpostaLista(layout, lavoro, SqlListaCodicePiano(c.tipo), this, 0, config);
        const bool struttura = c.tipo == TipoCodicePiano::Soffitto || c.tipo == TipoCodicePiano::Pavimento;
        txtForm[c.indice]->CollegaCampo(struttura ? QStringLiteral("Descr") : QStringLiteral("Descrizione"), txtForm[c.descrizione]);
    }
    txtForm[cp::Soffitto]->CollegaCampo(QStringLiteral("SP"), txtForm[cp::SpessoreSoffitto]);
    txtForm[cp::Pavimento]->CollegaCampo(QStringLiteral("SP"), txtForm[cp::SpessorePavimento]);

    // The summer data only for a job with the summer calculation.
    bool estivo = false;
    if (clsBvDoc* doc = m_app.CurrClsDoc()) {
        try {
            estivo = doc->JobData(QStringLiteral("Estivo")).toInt() != 0;
        } catch (...) {
            // a job without its general-data record hides them
        }
    }
    fraEstate->setVisible(estivo);
    m_costruita = true;
}

frmI30Piani::~frmI30Piani() {
    // However the window ends, the program's own help comes back.
    if (m_app.FileHelp == QLatin1String("Bv420.chm")) m_app.FileHelp = m_guidaPrecedente;
}

bool frmI30Piani::nuovo() const { return OpType == OpNuovo || OpType == OpNuovoDa || OpType == OpCopia; }

void frmI30Piani::OpenItem() {
    OpenTableItem(this, QString(), Lista);
    txtCodice->setReadOnly(true); // the key is given by the database
}

void frmI30Piani::DefaultLoc(bool conAltezza) {
    db::Database* lavoro = m_app.CurrJobConn();
    if (!lavoro) return;
    DatiDefaultLocali dati;
    if (!LeggiDatiDefaultLocali(*lavoro, dati).isEmpty()) return;
    const bool carica = m_carica;
    m_carica = true;
    if (conAltezza) txtForm[cp::Altezza]->SetValue(db::ValoreCampo(dati.Colonna(QStringLiteral("ALTEZZA"))));
    for (const auto& [indice, campo] : kDefault) txtForm[indice]->SetValue(db::ValoreCampo(dati.Colonna(QString::fromLatin1(campo))));
    m_carica = carica;
}

void frmI30Piani::ShowItem() {
    m_carica = true;
    db::Database* lavoro = m_app.CurrJobConn();
    DefaultLoc(true);
    auto svuota = [this] {
        for (int i = cp::Ombra; i <= cp::SpessorePavimento; ++i)
            if (i != cp::Altezza) txtForm[i]->SetValue(QVariant());
    };
    if (OpType == OpCopia) {
        txtCodice->clear();
        txtDescr->setText(QStringLiteral("Nuovo piano inserito"));
        std::optional<int> numero;
        if (lavoro && Lista) numero = NumeroPiano(*lavoro, Lista->ChiaveSelezionata());
        txtForm[cp::Piano]->SetValue(numero ? QVariant(*numero) : QVariant());
        txtForm[cp::Piano]->setLocked(false);
        svuota();
        RegolaSpessore(cp::Soffitto);
        RegolaSpessore(cp::Pavimento);
    } else if (OpType == OpNuovo) {
        txtCodice->clear();
        txtDescr->setText(QStringLiteral("Nuovo piano aggiunto"));
        txtForm[cp::Piano]->SetValue(lavoro ? NumeroNuovoPiano(*lavoro) : 0);
        txtForm[cp::Piano]->setLocked(false);
        svuota();
        RegolaSpessore(cp::Soffitto);
        RegolaSpessore(cp::Pavimento);
    } else {
        if (Lista) TagBarra = QString::number(Lista->RigaSelezionata());
        const QString chiave = Lista ? Lista->ChiaveSelezionata() : QString();
        txtCodice->setText(chiave);
        txtForm[cp::Piano]->setLocked(true);
        for (const CampoCodice& c : kCodici) txtForm[c.descrizione]->SetValue(QVariant());
        txtForm[cp::SpessoreSoffitto]->SetValue(QVariant());
        txtForm[cp::SpessorePavimento]->SetValue(QVariant());
        RegolaSpessore(cp::Soffitto);
        RegolaSpessore(cp::Pavimento);
        bool numero = false;
        const qlonglong id = chiave.trimmed().toLongLong(&numero);
        const std::optional<PianoEdificio> piano = lavoro && numero ? LeggiPiano(*lavoro, id) : std::nullopt;
        if (piano) {
            txtDescr->setText(piano->Descrizione);
            txtForm[cp::Piano]->SetValue(db::ValoreCampo(piano->Piano));
            for (const CampoCodice& c : kCodici) {
                txtForm[c.indice]->SetText((*piano).*c.campo);
                CampoLasciato(c.indice); // decoded as on leaving the field
            }
            if (txtForm[cp::Soffitto]->Text().trimmed().isEmpty())
                txtForm[cp::SpessoreSoffitto]->SetValue(db::ValoreCampo(piano->SpessoreSoffitto));
            if (txtForm[cp::Pavimento]->Text().trimmed().isEmpty())
                txtForm[cp::SpessorePavimento]->SetValue(db::ValoreCampo(piano->SpessorePavimento));
            txtForm[cp::Altezza]->SetValue(db::ValoreCampo(piano->Altezza));
        }
    }
    RegolaInterpiano();
    m_carica = false;
}

void frmI30Piani::campoCambiato(int indice) {
    if (!m_costruita) return; // the fields are being made
    if (indice == cp::Soffitto || indice == cp::Pavimento) RegolaSpessore(indice);
    if (indice == cp::Piano) RegolaInterpiano();
    if (m_carica) return;
    // The default room data and the descriptions of the codes are shown, not edited.
    if (indice >= cp::TempInterna) return;
    SetUpdated(true);
}

void frmI30Piani::RegolaSpessore(int campoStruttura) {
    campi::ubvText* spessore = txtForm[campoStruttura == cp::Soffitto ? cp::SpessoreSoffitto : cp::SpessorePavimento];
    spessore->setLocked(!txtForm[campoStruttura]->Text().trimmed().isEmpty());
}

void frmI30Piani::RegolaInterpiano() {
    db::Database* lavoro = m_app.CurrJobConn();
    if (!lavoro) return;
    const EstremiPiani estremi = LeggiEstremiPiani(*lavoro);
    const VicinatoPiano v = Vicinato(static_cast<int>(txtForm[cp::Piano]->Numero()), nuovo(), estremi.Massimo, estremi.Minimo);
    lblSoffitto->setText(v.sopra ? QStringLiteral("Soffitto interpiano") : QStringLiteral("Soffitto"));
    imgSu[fp::PianoSopra]->setVisible(v.sopra);
    imgSu[fp::Tetto]->setVisible(!v.sopra);
    for (QWidget* w : {static_cast<QWidget*>(txtForm[cp::Ombra]), static_cast<QWidget*>(txtForm[cp::DescrOmbra]),
                       static_cast<QWidget*>(lblOmbra), static_cast<QWidget*>(txtForm[cp::PonteSoffittoV]),
                       static_cast<QWidget*>(txtForm[cp::DescrPonteSoffittoV]), static_cast<QWidget*>(lblPonteSoffittoV)})
        w->setVisible(!v.sopra);
    lblPavimento->setText(v.sotto ? QStringLiteral("Pavimento interpiano") : QStringLiteral("Pavimento"));
    imgGiu[fp::PianoSotto]->setVisible(v.sotto);
    imgGiu[fp::Terreno]->setVisible(!v.sotto);
    for (QWidget* w : {static_cast<QWidget*>(txtForm[cp::PontePavimentoV]), static_cast<QWidget*>(txtForm[cp::DescrPontePavimentoV]),
                       static_cast<QWidget*>(lblPontePavimentoV)})
        w->setVisible(!v.sotto);
}

void frmI30Piani::CampoLasciato(int indice) {
    const CampoCodice* c = Codice(indice);
    if (!c) return;
    campi::ubvText* campo = txtForm[indice];
    txtForm[c->descrizione]->SetValue(QVariant());
    const std::optional<qlonglong> numero = NumeroCodicePiano(c->tipo, campo->Text());
    if (!numero) {
        if (!campo->Text().isEmpty()) campo->SetValue(QVariant());
        return;
    }
    const QString testo = campo->Text().trimmed();
    campo->AggiornaLista(SqlListaCodicePianoRistretta(c->tipo), {*numero});
    campo->setListaSql(SqlListaCodicePiano(c->tipo));
    campo->setParametriLista({});
    // The code stays as typed (trimmed), whether or not it was found.
    if (campo->Text() != testo) campo->SetText(testo);
}

bool frmI30Piani::CheckItem() {
    // A floor has a number: an emptied one is not taken as floor 0 (a new floor would push
    // every floor from 0 up).
    if (txtForm[cp::Piano]->Text().trimmed().isEmpty()) {
        ui::Messaggio(QStringLiteral("Piano: inserire il numero del piano (un numero intero tra -99 e 99)"), QLatin1Char('!'));
        txtForm[cp::Piano]->setFocus();
        return true;
    }
    return CampiFuoriLimiti({{txtForm[cp::Piano], QStringLiteral("Piano")},
                             {txtForm[cp::Altezza], QStringLiteral("Altezza di default dei locali")},
                             {txtForm[cp::SpessoreSoffitto], QStringLiteral("Spessore soffitto")},
                             {txtForm[cp::SpessorePavimento], QStringLiteral("Spessore pavimento")}});
}

bool frmI30Piani::SaveItem() {
    if (!Updated()) return true;
    if (CheckItem()) return false;
    db::Database* lavoro = m_app.CurrJobConn();
    if (!lavoro) return false;
    PianoEdificio piano;
    if (!nuovo()) {
        bool numero = false;
        const qlonglong id = txtCodice->text().trimmed().toLongLong(&numero);
        piano.Id = numero ? id : 0;
    }
    piano.Piano = db::InteroNoto(txtForm[cp::Piano]->Value());
    piano.Descrizione = txtDescr->text().trimmed();
    for (const CampoCodice& c : kCodici) piano.*c.campo = txtForm[c.indice]->Text().trimmed();
    piano.SpessoreSoffitto = db::NumeroNoto(txtForm[cp::SpessoreSoffitto]->Value());
    piano.SpessorePavimento = db::NumeroNoto(txtForm[cp::SpessorePavimento]->Value());
    piano.Altezza = db::NumeroNoto(txtForm[cp::Altezza]->Value());
    const QString errore = SalvaPiano(*lavoro, piano);
    if (!errore.isEmpty()) {
        ui::Messaggio(errore, QLatin1Char('x'));
        return false;
    }
    SetUpdated(false);
    if (clsBvDoc* doc = m_app.CurrClsDoc()) {
        doc->Update = true;
        doc->RefreshGrid = true;
    }
    return true;
}

void frmI30Piani::closeEvent(QCloseEvent* evento) {
    EditoreLavoro::closeEvent(evento);
    // Only a window that really closes gives the help back (a save that fails keeps it open,
    // and moving to another floor closes nothing).
    if (evento->isAccepted()) m_app.FileHelp = m_guidaPrecedente;
}

} // namespace bv
