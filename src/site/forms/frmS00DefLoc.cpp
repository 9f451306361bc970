/*
 * Edits the default data of a job's rooms in three frames (winter, summer power, summer energy)
 * whose fields are built in a fixed order from the definizioni table and kept in txtForm under
 * their CampiDefLoc index. The dialog framework is expected to call OpenItem once to attach the
 * pick lists and switch the frames, which then calls ShowItem to load the job's values. Edits
 * reach campoCambiato, which marks the dialog changed and keeps dry bulb, wet bulb and humidity
 * consistent. SaveItem checks limits through CheckItem before writing both the room defaults and
 * the two general-data values.
 */
#include "site/forms/frmS00DefLoc.h"

#include "platform/campi/ubvText.h"
#include "platform/db/Campo.h"
#include "platform/db/Db.h"
#include "platform/ui/Ui.h"
#include "shell/Programma.h"
#include "shell/ElenchiConfigurazione.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"
#include "shell/modBvMain.h"
#include "site/Psicrometria.h"
#include "site/edificio/DefaultLocali.h"
#include "site/forms/AvvioBv310.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace bv {

namespace cd = CampiDefLoc;
// These two fields are saved in the job's general data rather than the room defaults. The build
// fails if their indices drift from the general-data field constants.
static_assert(cd::CoefRadSolare == CampoCoefRadSol && cd::OreCondizionamento == CampoOreCondizionamento);

namespace {

// The frames of the dialog, in the order they stand (fraInverno, fraEstatePotenza, fraEstateEnergia).
enum Riquadro : int { Inverno = 0, EstatePotenza = 1, EstateEnergia = 2 };

// One field of the dialog: its row in a frame, its caption and unit labels, and how the field is
// set up.
struct DefinizioneCampo {
    int indice;
    const char* caption;
    int tipo;          // ubvText control type
    const char* formato;
    // Limits are applied only when minimo < massimo, so -1, -1 leaves a field without limits.
    double minimo, massimo;
    // 0 leaves the field's maximum length unset.
    int lunghezza;
    const char* unita;
    int riquadro;      // Riquadro
};

// Within each frame, rows follow this order because each field is appended at the grid's current
// row count. The trailing space in one caption is trimmed when limit messages name it.
const DefinizioneCampo definizioni[] = {
    {cd::TempInternaInv, "Temperatura interna", 1, "0", 0, 40, 0, "°C", Inverno},
    {cd::RicambiInvPotenza, "Ricambio d'aria Potenza", 1, "0.00", 0, 50, 0, "Vol/h", Inverno},
    {cd::RicambiInvEnergia, "Ricambio d'aria Energia", 1, "0.00", 0, 50, 0, "Vol/h", Inverno},
    {cd::AltezzaLocale, "Altezza interna del locale", 1, "0.0", 0, 998.9, 6, "m", Inverno},
    {cd::CapacitaTermica, "Capacità termica per unità di superficie", 0, "0", 0, 9999, 0, "kJ/(m²K)", Inverno},
    {cd::TempBulboSecco, "Temperatura bulbo secco", 1, "0.0", 0, 99, 0, "°C", EstatePotenza},
    {cd::TempBulboUmido, "Temperatura bulbo umido", 1, "0.0", 0, 99, 0, "°C", EstatePotenza},
    {cd::UmiditaRelativa, "Umidità relativa interna", 1, "0.0", 0, 100, 0, "%", EstatePotenza},
    {cd::CoefRadSolare, "Coefficiente di correzione solare", 1, "0.0", 0, 10, 0, "", EstatePotenza},
    {cd::RicambiEstPotenza, "Ricambio d'aria di picco", 1, "0.00", 0, 50, 0, "Vol/h", EstatePotenza},
    {cd::PersoneMq, "Numero di persone per m²", 1, "0.000", 0, 10, 0, "", EstatePotenza},
    {cd::CaloreSensPersona, "Q sensibile per persona", 0, "0", -1, -1, 0, "W/pers", EstatePotenza},
    {cd::CaloreLatPersona, "Q latente per persona", 0, "0", -1, -1, 0, "W/pers", EstatePotenza},
    {cd::PotElettricaMq, "Potenza elettrica per m²", 1, "0", -1, -1, 0, "W/m²", EstatePotenza},
    {cd::OrarioPersone, "Tipo di orario persone", 0, "0", -1, -1, 0, "", EstatePotenza},
    {cd::OrarioElettrico, "Tipo di orario potenza elettrica", 0, "0", -1, -1, 0, "", EstatePotenza},
    {cd::OreCondizionamento, "Ore funzionamento impianto di condizionamento", 0, "0", -1, -1, 0, "h", EstatePotenza},
    {cd::TempInternaEst, "Temperatura interna", 1, "0", 0, 40, 0, "°C", EstateEnergia},
    {cd::RicambiEstEnergia, "Ricambio d'aria ", 1, "0.00", 0, 50, 0, "Vol/h", EstateEnergia},
};

QString SqlCombo(const char* tipo) { return SqlListaCombo(QLatin1String(tipo)); }

// Only a readable, zero job switch turns a frame off. With no document, or when reading the switch
// throws, the frame stays on.
bool Acceso(clsBvDoc* doc, const char* campo) {
    if (!doc) return true;
    try {
        return doc->JobData(QLatin1String(campo)).toInt() != 0;
    } catch (...) {
        return true;
    }
}

} // namespace

frmS00DefLoc::frmS00DefLoc(clsBvMain& app, QWidget* parent) : DialogoDati(app, parent) {
    setWindowTitle(QStringLiteral("Dati di default"));
    setObjectName(QStringLiteral("frmS00DefLoc"));
    ArgomentoGuida = ArgomentoHelp(QStringLiteral("22"));
    // The winter frame over the summer energy frame on the left, the summer power frame on the
    // right: one column of all three is taller than a screen of 768 rows less its taskbar.
    auto* corpo = new QHBoxLayout(Corpo());
    corpo->setContentsMargins(0, 0, 0, 0);
    auto* sinistra = new QVBoxLayout();
    auto* destra = new QVBoxLayout();
    corpo->addLayout(sinistra);
    corpo->addLayout(destra);
    fraInverno = new QGroupBox(QStringLiteral("Dati Invernali"), Corpo());
    fraEstatePotenza = new QGroupBox(QStringLiteral("Dati Estivi per calcolo potenza"), Corpo());
    fraEstateEnergia = new QGroupBox(QStringLiteral("Dati Estivi per calcolo energia"), Corpo());
    QGroupBox* riquadri[] = {fraInverno, fraEstatePotenza, fraEstateEnergia};
    // One grid per frame, indexed like riquadri, so d.riquadro picks both the frame and its grid.
    QGridLayout* griglie[3];
    for (int i = 0; i < 3; ++i) {
        (i == EstatePotenza ? destra : sinistra)->addWidget(riquadri[i]);
        griglie[i] = new QGridLayout(riquadri[i]);
    }
    // The stretch under each column keeps the frames at the top instead of spreading them over the
    // window's height.
    for (QVBoxLayout* colonna : {sinistra, destra}) colonna->addStretch(1);
    for (const auto& d : definizioni) {
        QGroupBox* riquadro = riquadri[d.riquadro];
        QGridLayout* g = griglie[d.riquadro];
        // Taking the grid's current row count puts each new field under the ones before it in the
        // same frame.
        const int riga = g->rowCount();
        auto* t = new campi::ubvText(riquadro);
        t->setObjectName(QStringLiteral("txtForm_%1").arg(d.indice));
        t->setControltype(d.tipo);
        t->setFormato(QString::fromLatin1(d.formato));
        // For example, altitude gets limits 0..998.9, but "Q sensibile per persona" (-1, -1) gets
        // none.
        if (d.minimo < d.massimo) t->ImpostaLimiti(d.minimo, d.massimo);
        if (d.lunghezza > 0) t->setMaxlength(d.lunghezza);
        // Every field as wide as the others, whatever the width of its frame.
        t->setSizePolicy(QSizePolicy::Maximum, t->sizePolicy().verticalPolicy());
        g->addWidget(new QLabel(QString::fromUtf8(d.caption), riquadro), riga, 0);
        g->addWidget(t, riga, 1);
        g->addWidget(new QLabel(QString::fromUtf8(d.unita), riquadro), riga, 2);
        txtForm.insert(d.indice, t);
        // The index is copied so each lambda reports its own field, not the loop variable.
        const int indice = d.indice;
        connect(t, &campi::ubvText::Cambiato, this, [this, indice] { campoCambiato(indice); });
    }
    // The room a frame has beyond its rows goes after the units, not into the fields.
    for (QGridLayout* g : griglie) g->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);
    // The timetable types are the job's whatever the calculations switched on: their button
    // sits with the window's others, not in a frame that a switch turns off.
    cmdTipiOrario = new QPushButton(QStringLiteral("&Tipi   orario"), this);
    cmdTipiOrario->setToolTip(QStringLiteral("Gestione delle tipologie di orario"));
    cmdCerca = new QPushButton(QStringLiteral("&Cerca"), this);
    cmdCerca->setToolTip(QStringLiteral("Trova i locali con determinate caratteristiche"));
    cmdSostituisci = new QPushButton(QStringLiteral("&Sostituisci"), this);
    cmdSostituisci->setToolTip(QStringLiteral("Sostituisce determinate caratteristiche nei locali "));
    // Each insert goes to position 0, so inserting in reverse leaves Tipi orario, Cerca,
    // Sostituisci in that order at the start of the row.
    RigaPulsanti()->insertWidget(0, cmdSostituisci);
    RigaPulsanti()->insertWidget(0, cmdCerca);
    RigaPulsanti()->insertWidget(0, cmdTipiOrario);
    // Without this, Enter in a field could press one of these buttons instead of the dialog's
    // default one.
    for (QPushButton* b : {cmdTipiOrario, cmdCerca, cmdSostituisci}) b->setAutoDefault(false);
    connect(cmdTipiOrario, &QPushButton::clicked, this, [this] { AvviaFunzioneBv310(m_app, QStringLiteral("H"), this); });
    connect(cmdCerca, &QPushButton::clicked, this, [this] { AvviaFunzioneBv310(m_app, QStringLiteral("C"), this); });
    connect(cmdSostituisci, &QPushButton::clicked, this, [this] { AvviaFunzioneBv310(m_app, QStringLiteral("M"), this); });
    // The size the two columns need: a window left to size itself takes at most two thirds of
    // the screen's width, and squeezes the fields.
    resize(sizeHint());
}

void frmS00DefLoc::OpenItem() {
    // A closed configuration database is passed as null instead of its object.
    db::Database* config = m_app.Config.Aperto() ? &m_app.Config : nullptr;
    const std::pair<int, const char*> liste[] = {
        {cd::TempInternaInv, "TempI"},   {cd::RicambiInvPotenza, "RicInv"}, {cd::TempBulboSecco, "TempIba"},
        {cd::TempBulboUmido, "TempIbu"}, {cd::UmiditaRelativa, "UmidRel"},  {cd::RicambiEstPotenza, "RicEst"},
        {cd::TempInternaEst, "TempE"}};
    for (const auto& [indice, tipo] : liste) {
        // The dry bulb, wet bulb and humidity fields take the "DecodeCD" list, and the other
        // listed fields take "DecodeVD".
        const bool virgola = indice == cd::TempBulboSecco || indice == cd::TempBulboUmido || indice == cd::UmiditaRelativa;
        txtForm[indice]->ImpostaLista(virgola ? QStringLiteral("DecodeCD") : QStringLiteral("DecodeVD"), config,
                                      SqlCombo(tipo), this, 0, config);
    }
    db::Database& libreria = m_app.conLib;
    // The heat-capacity list comes from the library database, or from null when the library is not
    // open.
    txtForm[cd::CapacitaTermica]->ImpostaLista(QStringLiteral("CapT"), libreria.Aperto() ? &libreria : nullptr,
                                               SqlListaCapacitaTermica(),
                                               this, 0, config);
    for (int i : {cd::OrarioPersone, cd::OrarioElettrico})
        txtForm[i]->ImpostaLista(QStringLiteral("TipiOra"), m_app.CurrJobConn(),
                                 SqlListaTipiOrario(), this, 0, config);
    // The people-gain lists depend on the dry-bulb value, so they are filled here once and rebuilt
    // again each time either list is about to open.
    ListaApportiPersone();
    // Sensible and latent gain per person are paired through the Qlat and Qsen columns, so a
    // choice in one list can carry the matching value into the other field.
    txtForm[cd::CaloreSensPersona]->CollegaCampo(QStringLiteral("Qlat"), txtForm[cd::CaloreLatPersona]);
    txtForm[cd::CaloreLatPersona]->setColonnaValore(QStringLiteral("Qlat"));
    txtForm[cd::CaloreLatPersona]->CollegaCampo(QStringLiteral("Qsen"), txtForm[cd::CaloreSensPersona]);
    for (int i : {cd::CaloreSensPersona, cd::CaloreLatPersona})
        connect(txtForm[i], &campi::ubvText::PrimaDellaLista, this, [this] { ListaApportiPersone(); });

    // Each frame follows the job's switch for its calculation: winter, summer power, summer
    // energy.
    clsBvDoc* doc = Documento();
    fraInverno->setEnabled(Acceso(doc, "Invernale"));
    fraEstatePotenza->setEnabled(Acceso(doc, "Estivo"));
    fraEstateEnergia->setEnabled(Acceso(doc, "Energia_Est"));
    ShowItem();
}

// Both lists share one query built from the current dry-bulb temperature, so the gains offered
// match that temperature.
void frmS00DefLoc::ListaApportiPersone() {
    db::Database* config = m_app.Config.Aperto() ? &m_app.Config : nullptr;
    const QString sql = SqlApportiPersone(txtForm[cd::TempBulboSecco]->Numero());
    txtForm[cd::CaloreSensPersona]->ImpostaLista(QStringLiteral("QAppDefS"), config, sql, this, 0, config);
    txtForm[cd::CaloreLatPersona]->ImpostaLista(QStringLiteral("QAppDefL"), config, sql, this, 0, config);
}

void frmS00DefLoc::ShowItem() {
    // While m_carica is set, campoCambiato ignores the SetValue calls below, so loading neither
    // marks the dialog changed nor recomputes humidity.
    m_carica = true;
    // The values as the job holds them: a value never entered shows empty.
    DatiDefaultLocali dati;
    DatiGenerali generali;
    // Without an open job the empty records are shown, leaving every field blank.
    if (db::Database* lavoro = m_app.CurrJobConn()) {
        LeggiDatiDefaultLocali(*lavoro, dati);
        LeggiDatiGenerali(*lavoro, generali);
    }
    for (const auto& c : CampiDefaultLocali()) txtForm[c.Indice]->SetValue(db::ValoreCampo(dati.Valore(c.Indice)));
    txtForm[cd::CoefRadSolare]->SetValue(db::ValoreCampo(generali.CoefRadSolare));
    txtForm[cd::OreCondizionamento]->SetValue(db::ValoreCampo(generali.OreCondizionamento));
    clsBvDoc* doc = Documento();
    bool certif = false, diagnosi = false;
    // The colour depends on the job's certification and diagnosis flags, which start false.
    if (doc) {
        try {
            certif = doc->JobData(QStringLiteral("Certif")).toInt() != 0;
            diagnosi = doc->JobData(QStringLiteral("Diagnosi")).toInt() != 0;
        } catch (...) {
            // a job without its general-data record shows the default colours
        }
    }
    const std::uint32_t colore = ColoreModalita(false, certif, diagnosi);
    // Only winter temperature and winter energy air change take the mode colour.
    txtForm[cd::TempInternaInv]->setBackcolor(colore);
    txtForm[cd::RicambiInvEnergia]->setBackcolor(colore);
    m_carica = false;
    // Loading counts as unchanged, even though SetValue raised change signals.
    SetUpdated(false);
}

void frmS00DefLoc::campoCambiato(int indice) {
    // Changes raised by ShowItem or by the recalculation below are dropped here.
    if (m_carica) return;
    SetUpdated(true);
    // Dry bulb, wet bulb and humidity of the summer power frame stay consistent.
    m_carica = true;
    const double secco = txtForm[cd::TempBulboSecco]->Numero();
    // Editing dry or wet bulb recomputes humidity from those two. Editing humidity recomputes the
    // wet bulb from dry bulb and humidity. Other fields only mark the dialog changed.
    if (indice == cd::TempBulboSecco || indice == cd::TempBulboUmido) {
        txtForm[cd::UmiditaRelativa]->SetValue(UmiditaRelPsicrometro(secco, txtForm[cd::TempBulboUmido]->Numero()));
    } else if (indice == cd::UmiditaRelativa) {
        txtForm[cd::TempBulboUmido]->SetValue(TempBulboUmido(secco, txtForm[cd::UmiditaRelativa]->Numero()));
    }
    m_carica = false;
}

bool frmS00DefLoc::CheckItem() {
    // Every table field is checked, each named by its trimmed caption for the message.
    QList<CampoConLimiti> elenco;
    for (const auto& d : definizioni) elenco.append({txtForm[d.indice], QString::fromUtf8(d.caption).trimmed()});
    return CampiFuoriLimiti(elenco);
}

bool frmS00DefLoc::SaveItem() {
    // SaveItem treats a true result from CheckItem as a failure and writes nothing.
    if (CheckItem()) return false;
    db::Database* lavoro = m_app.CurrJobConn();
    if (!lavoro) return false;
    DatiDefaultLocali dati;
    // Each room default is stored through NumeroNoto applied to the field's value.
    for (const auto& c : CampiDefaultLocali()) dati.Valori.insert(c.Indice, db::NumeroNoto(txtForm[c.Indice]->Value()));
    DatiGenerali generali;
    generali.CoefRadSolare = db::NumeroNoto(txtForm[cd::CoefRadSolare]->Value());
    generali.OreCondizionamento = db::InteroNoto(txtForm[cd::OreCondizionamento]->Value());
    const QString errore = SalvaDatiDefaultLocali(*lavoro, dati, generali);
    // A failed write shows the returned text and leaves the dialog changed, with false returned.
    if (!errore.isEmpty()) {
        ui::Messaggio(errore, QLatin1Char('x'));
        return false;
    }
    // On success, the result is whatever SalvataggioConcluso returns for the current document.
    return SalvataggioConcluso(Documento());
}

} // namespace bv
