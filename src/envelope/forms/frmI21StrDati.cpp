// The structure editor: showing a structure, checking and saving it, and the calculation of
// the results tab.

#include "envelope/ListeStruttura.h"
#include "envelope/NumeroStruttura.h"
#include "envelope/ScritturaStruttura.h"
#include "envelope/UmiditaInterna.h"
#include "envelope/forms/frmI21Str.h"
#include "metodo/ColoreStruttura.h"

#include "platform/campi/ubvText.h"
#include "platform/db/Campo.h"
#include "platform/db/Db.h"
#include "platform/num/Formato.h"
#include "platform/num/Plausibili.h"
#include "platform/strati/ubvStrati.h"
#include "platform/ui/Ui.h"
#include "envelope/VtiElabora.h"
#include "envelope/modVTI.h"
#include "shell/GestioneErrore.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"
#include "shell/modBvMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTabWidget>

#include <cmath>
#include <limits>

namespace bv {

namespace {

// Text of a result that could not be computed.

} // namespace

// ---- Access ---------------------------------------------------------------------------------

db::Database* frmI21Str::lavoro() const { return m_app.CurrJobConn(); }

DatiLavoroVti frmI21Str::datiLavoro() const {
    if (db::Database* d = lavoro()) return LeggiDatiLavoroVti(*d);
    return {};
}

DatiStrutturaVti frmI21Str::valoriForm() const {
    using namespace CampiStruttura;
    auto n = [this](int i) { return txtForm[i]->Numero(); };
    DatiStrutturaVti s;
    s.Codice = static_cast<long>(txtForm[Codice]->Numero());
    s.TipoStr = StrType;
    s.NumStr = static_cast<int>(ValNum(txtCodice->text()));
    s.TipoTrasm = txtForm[TipoTrasm]->Text().trimmed().toUpper();
    s.TempInterna = n(TempInterna);
    s.TempEsterna = n(TempEsterna);
    s.TempEsternaMancante = txtForm[TempEsterna]->Text().trimmed().isEmpty();
    s.UmiditaRelAmm = n(UmiditaRelAmm);
    s.TipoTeURest = opzioneTeUR();
    s.TempEstVTI = n(TempEstVTI);
    s.UmiditaRelVTI = n(UmiditaRelVTI);
    s.ResSupInterna = n(ResSupInterna);
    s.ResSupEsterna = n(ResSupEsterna);
    // No criterion chosen: missing, as the stored structure's reader gives it.
    const std::optional<int> criterio = criterioUmidita();
    s.AumentoUmid = criterio.value_or(0);
    if (!criterio) s.Vuoti << NomeCriterioUmidita;
    s.ClasseConcVap = n(ClasseConcVap);
    s.UmiditaCost = n(UmiditaCost);
    s.PortataVap = n(PortataVap);
    s.VolumeVap = n(VolumeVap);
    s.RicambioCost = n(RicambioCost);
    s.RicambioVar = n(RicambioVar);
    // The inputs left empty, by the names the stored structure's reader gives them.
    const std::pair<int, const char*> nomi[] = {
        {TempInterna, "Temperatura interna"},
        {UmiditaRelAmm, "Umidità relativa superficiale ammissibile"},
        {TempEstVTI, "Temperatura esterna fissa"},
        {UmiditaRelVTI, "Umidità relativa esterna fissa"},
        {ResSupInterna, "Resistenza superficiale interna"},
        {ResSupEsterna, "Resistenza superficiale esterna"},
        {UmiditaCost, "Umidità relativa interna"},
        {ClasseConcVap, "Classe di concentrazione del vapore"},
        {PortataVap, "Portata di vapore"},
        {VolumeVap, "Volume"},
        {RicambioCost, "Ricambio d'aria"},
        {RicambioVar, "Ricambio d'aria variabile"},
    };
    for (const auto& [campo, nome] : nomi)
        if (txtForm[campo]->Text().trimmed().isEmpty()) s.Vuoti << QString::fromUtf8(nome);
    s.VerificaVti = chkForm[CaselleStruttura::VerificaVti]->isChecked();
    s.VerificaMassa = chkForm[CaselleStruttura::VerificaMassa]->isChecked();
    s.QammUtente = chkForm[CaselleStruttura::QammProdotto]->isChecked() ? n(QammUtente) : -1.0;
    s.TrasmNota = chkForm[CaselleStruttura::TrasmNota]->isChecked();
    s.Upot_O = n(Upot_O);
    s.Uccr_O = n(Uccr_O);
    s.Spessore = n(Spessore);
    if (!txtForm[MassaAreica]->Text().trimmed().isEmpty()) s.MassaAreica = n(MassaAreica);
    if (!txtForm[YIE]->Text().trimmed().isEmpty()) s.YIE = n(YIE);
    s.Ground.TipoGround = casoGround();
    s.Ground.Area = n(Area);
    s.Ground.Perimetro = n(Perimetro);
    s.Ground.Spess_Perim = n(Spess_Perim);
    s.Ground.Condut_Terreno = n(Condut_Terreno);
    s.Ground.Posizione_Iso = std::max(0, cboForm[ScelteStruttura::Posizione_Iso]->currentIndex());
    s.Ground.Largh_Iso = n(Largh_Iso);
    s.Ground.Spessore_Iso = n(Spessore_Iso);
    s.Ground.Condut_Iso = n(Condut_Iso);
    s.Ground.Altezza = n(Altezza);
    s.Ground.Trasmittanza = n(Trasmittanza);
    s.Ground.Area_Aperture = n(Area_Aperture);
    s.Ground.Protezione_Vento = n(Protezione_Vento);
    s.Ground.Profondita = n(Profondita);
    s.CodiceM = static_cast<long>(txtForm[CodiceM]->Numero());
    return s;
}

std::optional<double> frmI21Str::numeroForm(int indice) const {
    if (m_esatti.contains(indice)) return m_esatti[indice];
    const NumeroDigitato n = LeggiNumeroDigitato(txtForm[indice]->Text());
    if (n.esito == NumeroDigitato::Numero || n.esito == NumeroDigitato::Ambiguo) return n.valore;
    return std::nullopt;
}

RigaStruttura frmI21Str::rigaForm() const {
    using namespace CampiStruttura;
    const auto n = [this](int i) { return numeroForm(i); };
    const auto chk = [this](int i) { return chkForm[static_cast<std::size_t>(i)]->isChecked(); };
    RigaStruttura r;
    r.Codice = static_cast<long>(txtForm[Codice]->Numero());
    r.TipoStr = StrType;
    r.NumStr = static_cast<int>(ValNum(txtCodice->text()));
    r.Descr = txtDescr->text();
    r.TipoTrasm = txtForm[TipoTrasm]->Text().trimmed().toUpper();
    r.SuperficieDefault = n(SuperficieDefault);
    r.Inclinazione = n(Inclinazione);
    r.TempAttiguo = n(TempAttiguo);
    r.TempOutEnEst = n(TempOutEnEst);
    r.Colore = metodo::ColoreStruttura::DaScelta(cboForm[ScelteStruttura::Colore]->currentIndex(), chk(CaselleStruttura::InOmbra)).Codice();
    r.ContributoInvEst = std::max(0, cboForm[ScelteStruttura::ContributoInvEst]->currentIndex());
    r.Sottrarre = chk(CaselleStruttura::Sottrarre);
    r.TempAttiguoCost = chk(CaselleStruttura::TempAttiguoCost);
    r.PortaOpaca = chk(CaselleStruttura::PortaOpaca);
    r.ChkEsiste = chk(CaselleStruttura::ChkEsiste);
    r.TempInterna = n(TempInterna);
    r.TempEsterna = n(TempEsterna);
    r.UmiditaRelAmm = n(UmiditaRelAmm);
    r.TipoTeURest = opzioneTeUR();
    r.TempEstVTI = n(TempEstVTI);
    r.UmiditaRelVTI = n(UmiditaRelVTI);
    r.ResSupInterna = n(ResSupInterna);
    r.ResSupEsterna = n(ResSupEsterna);
    r.AumentoUmid = criterioUmidita();
    r.ClasseConcVap = n(ClasseConcVap);
    r.UmiditaCost = n(UmiditaCost);
    r.PortataVap = n(PortataVap);
    r.VolumeVap = n(VolumeVap);
    r.RicambioCost = n(RicambioCost);
    r.RicambioVar = n(RicambioVar);
    r.QammUtente = chk(CaselleStruttura::QammProdotto) ? n(QammUtente) : std::optional<double>(-1.0);
    r.QammRifer = txtForm[QammRifer]->Text();
    r.VerificaVti = chk(CaselleStruttura::VerificaVti);
    r.VerificaMassa = chk(CaselleStruttura::VerificaMassa);
    r.TrasmNota = chk(CaselleStruttura::TrasmNota);
    r.Upot_O = n(Upot_O);
    r.Uccr_O = n(Uccr_O);
    r.Spessore = n(Spessore);
    r.MassaAreica = n(MassaAreica);
    r.YIE = n(YIE);
    r.TipoGround = casoGround();
    r.Posizione_Iso = std::max(0, cboForm[ScelteStruttura::Posizione_Iso]->currentIndex());
    r.Area = n(Area);
    r.Perimetro = n(Perimetro);
    r.Spess_Perim = n(Spess_Perim);
    r.Condut_Terreno = n(Condut_Terreno);
    r.Largh_Iso = n(Largh_Iso);
    r.Spessore_Iso = n(Spessore_Iso);
    r.Condut_Iso = n(Condut_Iso);
    r.Altezza = n(Altezza);
    r.Trasmittanza = n(Trasmittanza);
    r.Area_Aperture = n(Area_Aperture);
    r.Protezione_Vento = n(Protezione_Vento);
    r.Profondita = n(Profondita);
    r.CodiceM = static_cast<long>(txtForm[CodiceM]->Numero());
    return r;
}

std::vector<StratoVti> frmI21Str::stratiForm() const {
    // Each layer read as the stored layers are read by the recalculation: a value that is not a
    // number is no value, and the structure is refused for it.
    std::vector<StratoVti> strati;
    for (const ctrl::StratoSezione& s : ctlStrati->Strati())
        strati.push_back(StratoVtiDaValori({s[ctrl::csStrato], s[ctrl::csCodMateriale], s[ctrl::csSpessore],
                                            s[ctrl::csConduttivita], s[ctrl::csPermeanza50], s[ctrl::csMassaVol],
                                            s[ctrl::csMaggiorazione], s[ctrl::csCodFamiglia], s[ctrl::csCapacitaTerm]}));
    return strati;
}

// ---- Opening and showing ------------------------------------------------------------------------

void frmI21Str::OpenItem() {
    OpenTableItem(this, QString(), Lista);
    // The number stays editable when a structure is updated.
    if (txtCodice) txtCodice->setReadOnly(false);
}

void frmI21Str::svuotaCampi() {
    for (auto it = txtForm.begin(); it != txtForm.end(); ++it)
        if (it.key() <= CampiStruttura::UltimoCampo) it.value()->SetText(QString());
    mostraVerdettoVti(VerdettoVti{});
    for (int i = 0; i < 3; ++i) impostaIcona(i, IconaEsito{});
    m_ultimo.reset();
}

void frmI21Str::ShowItem() {
    static const QMap<QString, QString> didascalie{{QStringLiteral("M"), QStringLiteral("Muro")},
                                                   {QStringLiteral("P"), QStringLiteral("Pavimento")},
                                                   {QStringLiteral("S"), QStringLiteral("Soffitto")}};
    setWindowTitle(didascalie.value(StrType, QStringLiteral("Struttura")));
    db::Database* job = lavoro();
    auto prossimoNumero = [&] { return QString::number(job ? ProssimoNumeroStruttura(*job, StrType) : 1L); };

    if (OpType == OpCopia) {
        tabMain->setCurrentIndex(SchedeStruttura::DatiGenerali);
        txtForm[CampiStruttura::TipoStr]->SetText(StrType);
        txtCodice->setText(prossimoNumero());
        txtDescr->setText(QStringLiteral("Copia di ") + txtDescr->text());
        txtForm[CampiStruttura::Codice]->SetValue(0);
        // The layers shown are stored under the new structure by the save.
        m_stratiModificati = true;
    } else if (OpType == OpNuovo) {
        tabMain->setCurrentIndex(SchedeStruttura::DatiGenerali);
        m_caricamento = true;
        svuotaCampi();
        txtDescr->setText(QStringLiteral("Nuova struttura"));
        txtForm[CampiStruttura::TipoStr]->SetText(StrType);
        txtCodice->setText(prossimoNumero());
        m_caricamento = false;
        txtForm[CampiStruttura::TipoTrasm]->SetText(QStringLiteral("T"));
        // The job's temperatures; one the job does not hold yet leaves its field empty.
        const auto temperatura = [this](const char* campo) {
            const std::optional<double> t = NumeroLavoro(m_app.CurrClsDoc(), QString::fromLatin1(campo));
            return t ? QVariant(*t) : QVariant();
        };
        txtForm[CampiStruttura::TempEsterna]->SetValue(temperatura("Temp_Out_Adottata"));
        txtForm[CampiStruttura::TempOutEnEst]->SetValue(temperatura("TEMP_OUT_BA"));
        txtForm[CampiStruttura::TempInterna]->SetValue(temperatura("Temp_Int"));
        txtForm[CampiStruttura::ResSupInterna]->SetValue(0.25);
        txtForm[CampiStruttura::UmiditaRelAmm]->SetValue(80);
        txtForm[CampiStruttura::UmiditaCost]->SetValue(UmiditaCostanteProposta);
        optTeUR[OpzioniTeUR::MedieMensili]->setChecked(true);
        sceltaTeUR(OpzioniTeUR::MedieMensili);
        optUmid[OpzioniUmidita::UmiditaCostante]->setChecked(true);
        applicaUmid();
        chkForm[CaselleStruttura::TrasmNota]->setChecked(false);
        chkForm[CaselleStruttura::VerificaVti]->setChecked(true);
        chkForm[CaselleStruttura::Sottrarre]->setChecked(false);
        chkForm[CaselleStruttura::InOmbra]->setChecked(false);
        chkForm[CaselleStruttura::RicambioCostante]->setChecked(true);
        chkForm[CaselleStruttura::QammProdotto]->setChecked(false);
        chkForm[CaselleStruttura::ChkEsiste]->setChecked(false);
        chkForm[CaselleStruttura::PortaOpaca]->setChecked(false);
        cboForm[ScelteStruttura::ContributoInvEst]->setCurrentIndex(0);
        optAttiguo[OpzioniAttiguo::Variabile]->setChecked(true);
        chkForm[CaselleStruttura::TempAttiguoCost]->setChecked(false);
        cboForm[ScelteStruttura::Posizione_Iso]->setCurrentIndex(0);
        cliccaGround(CasiGround::SuTerreno);
        ctlStrati->setStrcode(0);
        m_stratiModificati = false;
        tabMain->setTabEnabled(SchedeStruttura::Risultati, false);
        TagBarra.clear();
    } else {
        long codice = 0;
        if (Lista && Lista->ContaRighe() > 0) {
            TagBarra = QString::number(Lista->RigaSelezionata());
            codice = static_cast<long>(ValNum(Lista->ChiaveSelezionata()));
        }
        txtForm[CampiStruttura::Codice]->SetValue(static_cast<qlonglong>(codice));
        caricaRiga(codice);
        m_stratiModificati = false;
    }

    // In every case: the limits of the mass and periodic-transmittance checks.
    txtForm[CampiStruttura::MassaMinima]->SetValue(MassaMinimaAmmessa);
    txtForm[CampiStruttura::YieMassima]->SetValue(YieMassimaAmmessa(StrType));
    {
        // The boxes' look follows what was loaded; the row was computed by its loading already.
        using namespace CaselleStruttura;
        const QScopedValueRollback<bool> caricamento(m_caricamento, true);
        for (int i : {TrasmNota, VerificaVti, VerificaMassa, RicambioCostante, QammProdotto, TempAttiguoCost, PortaOpaca})
            applicaCheck(i);
    }
    aggiornaIntestazione();
    QApplication::processEvents();
    if (!tabMain->isTabEnabled(tabMain->currentIndex())) tabMain->setCurrentIndex(SchedeStruttura::DatiGenerali);
}

void frmI21Str::caricaRiga(long codice) {
    db::Database* job = lavoro();
    const std::optional<RigaStruttura> letta = job && codice > 0 ? LeggiRigaStruttura(*job, codice) : std::nullopt;
    if (!letta) {
        // A row that cannot be read: empty fields, nothing computed.
        m_caricamento = true;
        svuotaCampi();
        txtCodice->clear();
        txtDescr->clear();
        ctlStrati->setStrcode(0);
        m_caricamento = false;
        return;
    }
    const RigaStruttura& r = *letta;
    m_caricamento = true;
    // Nothing of the structure shown before stays: every field and verdict starts empty, as
    // in a window just opened.
    svuotaCampi();
    txtForm[CampiStruttura::Codice]->SetValue(static_cast<qlonglong>(codice));
    for (int i : {CampiStruttura::QammUtente, CampiStruttura::MeseCritico}) txtForm[i]->setProperty("tag", QVariant());
    txtForm[CampiStruttura::TipoStr]->SetText(StrType);
    txtCodice->setText(QString::number(r.NumStr));
    txtDescr->setText(r.Descr);
    txtForm[CampiStruttura::TipoTrasm]->SetText(r.TipoTrasm);
    uscitaCampo(CampiStruttura::TipoTrasm);
    {
        using namespace CampiStruttura;
        // A missing number leaves its field empty.
        const std::pair<int, const std::optional<double>*> campi[] = {
            {Spessore, &r.Spessore},           {MassaAreica, &r.MassaAreica},     {Upot_O, &r.Upot_O},
            {Uccr_O, &r.Uccr_O},               {SuperficieDefault, &r.SuperficieDefault},
            {Inclinazione, &r.Inclinazione},   {TempAttiguo, &r.TempAttiguo},     {ResSupInterna, &r.ResSupInterna},
            {ResSupEsterna, &r.ResSupEsterna}, {TempInterna, &r.TempInterna},     {TempEsterna, &r.TempEsterna},
            {TempOutEnEst, &r.TempOutEnEst},   {UmiditaRelAmm, &r.UmiditaRelAmm}, {TempEstVTI, &r.TempEstVTI},
            {UmiditaRelVTI, &r.UmiditaRelVTI}, {ClasseConcVap, &r.ClasseConcVap}, {UmiditaCost, &r.UmiditaCost},
            {PortataVap, &r.PortataVap},       {VolumeVap, &r.VolumeVap},         {RicambioCost, &r.RicambioCost},
            {RicambioVar, &r.RicambioVar},     {YIE, &r.YIE},
            {Area, &r.Area},                   {Perimetro, &r.Perimetro},         {Spess_Perim, &r.Spess_Perim},
            {Condut_Terreno, &r.Condut_Terreno}, {Largh_Iso, &r.Largh_Iso},       {Spessore_Iso, &r.Spessore_Iso},
            {Condut_Iso, &r.Condut_Iso},       {Altezza, &r.Altezza},             {Trasmittanza, &r.Trasmittanza},
            {Area_Aperture, &r.Area_Aperture}, {Protezione_Vento, &r.Protezione_Vento},
            {Profondita, &r.Profondita},
        };
        for (const auto& [indice, valore] : campi) {
            txtForm[indice]->SetValue(db::ValoreCampo(*valore));
            if (*valore) m_esatti[indice] = **valore;
        }
        txtForm[QammRifer]->SetText(r.QammRifer);
        txtForm[CodiceM]->SetValue(static_cast<qlonglong>(r.CodiceM));
    }
    const int caso = r.TipoGround;
    tabOpz->setCurrentIndex(caso >= 1 && caso <= 3 ? caso - 1 : 0);
    cboForm[ScelteStruttura::Posizione_Iso]->setCurrentIndex(std::clamp(r.Posizione_Iso, 0, 2));
    cliccaGround(tabOpz->currentIndex());
    if (!r.QammUtente || *r.QammUtente == -1.0) {
        txtForm[CampiStruttura::QammUtente]->SetText(QString());
        chkForm[CaselleStruttura::QammProdotto]->setChecked(false);
    } else {
        txtForm[CampiStruttura::QammUtente]->SetValue(*r.QammUtente);
        chkForm[CaselleStruttura::QammProdotto]->setChecked(true);
    }
    const metodo::ColoreStruttura colore(r.Colore);
    cboForm[ScelteStruttura::Colore]->setCurrentIndex(std::clamp(colore.PosizioneScelta(), -1, 3));
    chkForm[CaselleStruttura::InOmbra]->setChecked(colore.InOmbra());
    cboForm[ScelteStruttura::ContributoInvEst]->setCurrentIndex(((r.ContributoInvEst % 3) + 3) % 3);
    chkForm[CaselleStruttura::VerificaVti]->setChecked(r.VerificaVti);
    chkForm[CaselleStruttura::VerificaMassa]->setChecked(r.VerificaMassa);
    chkForm[CaselleStruttura::Sottrarre]->setChecked(r.Sottrarre);
    chkForm[CaselleStruttura::ChkEsiste]->setChecked(r.ChkEsiste);
    chkForm[CaselleStruttura::PortaOpaca]->setChecked(r.PortaOpaca);
    optAttiguo[r.TempAttiguoCost ? OpzioniAttiguo::Costante : OpzioniAttiguo::Variabile]->setChecked(true);
    chkForm[CaselleStruttura::TempAttiguoCost]->setChecked(r.TempAttiguoCost);
    const int aumento = r.AumentoUmid.value_or(0);
    chkForm[CaselleStruttura::RicambioCostante]->setChecked(aumento == 2);
    const int teur = std::clamp<int>(r.TipoTeURest, OpzioniTeUR::MedieMensili, OpzioniTeUR::Fisse);
    optTeUR[static_cast<std::size_t>(teur)]->setChecked(true);
    sceltaTeUR(teur);
    // The stored fixed conditions win over what the option proposes.
    if (teur == OpzioniTeUR::Fisse) {
        txtForm[CampiStruttura::TempEstVTI]->SetValue(db::ValoreCampo(r.TempEstVTI));
        txtForm[CampiStruttura::UmiditaRelVTI]->SetValue(db::ValoreCampo(r.UmiditaRelVTI));
    }
    // AumentoUmid: 0 class, 1 constant humidity, 2 and 3 vapour production; none stored: no
    // option chosen (the criterion stays missing until the user chooses one).
    if (r.AumentoUmid) {
        optUmid[static_cast<std::size_t>(aumento >= 2 ? OpzioniUmidita::ProduzioneVapore
                                                      : std::clamp<int>(aumento, OpzioniUmidita::ClasseVapore,
                                                                        OpzioniUmidita::UmiditaCostante))]
            ->setChecked(true);
    } else {
        for (QRadioButton* o : optUmid) {
            o->setAutoExclusive(false);
            o->setChecked(false);
            o->setAutoExclusive(true);
        }
    }
    applicaUmid();
    chkForm[CaselleStruttura::RicambioCostante]->setChecked(aumento == 2);
    chkForm[CaselleStruttura::TrasmNota]->setChecked(r.TrasmNota);
    ctlStrati->setStrcode(codice);
    m_caricamento = false;
    aggiornaIntestazione();
    ElaboraVti(codice);
}

// ---- Check --------------------------------------------------------------------------------------

bool frmI21Str::CheckItem() {
    QString messaggi;
    bool errore = false;
    const auto aggiungi = [&messaggi](const QString& m) { messaggi += m + QStringLiteral("\r\n"); };
    const QString codice = txtForm[CampiStruttura::TipoTrasm]->Text().trimmed().toUpper();

    // The boundary code must be one of the list of the kind.
    const bool codiceValido = m_app.Config.Aperto() && CodiceTrasmStrutturaValido(m_app.Config, StrType, codice);
    if (!codiceValido) {
        aggiungi(QStringLiteral("Inserire un valore corretto per il tipo di struttura"));
        errore = true;
        if (tabMain->currentIndex() == SchedeStruttura::DatiGenerali) txtForm[CampiStruttura::TipoTrasm]->setFocus();
    }

    // The fields of the humidity criterion.
    auto vuoto = [this](int i) { return txtForm[i]->Text().trimmed().isEmpty() || txtForm[i]->Numero() == 0; };
    {
        if (optUmid[OpzioniUmidita::UmiditaCostante]->isChecked() && vuoto(CampiStruttura::UmiditaCost)) {
            aggiungi(QStringLiteral("Inserire il dato per l'Umidità relativa interna"));
            errore = true;
        } else if (optUmid[OpzioniUmidita::ClasseVapore]->isChecked() && vuoto(CampiStruttura::ClasseConcVap)) {
            aggiungi(QStringLiteral("Inserire il dato per la Classe di concentrazione del vapore"));
            errore = true;
        } else if (optUmid[OpzioniUmidita::ProduzioneVapore]->isChecked()) {
            const std::pair<int, const char*> produzione[] = {
                {CampiStruttura::PortataVap, "Inserire il dato di Portata (G) per la Produzione di vapore"},
                {CampiStruttura::VolumeVap, "Inserire il dato di Volume (V) per la Produzione di vapore"},
                {CampiStruttura::RicambioCost, "Inserire il dato di Ricambio d'aria per la Produzione di vapore"}};
            for (const auto& [i, m] : produzione)
                if (vuoto(i) || txtForm[i]->Numero() < 0) { // a negative value is no value either
                    aggiungi(QString::fromUtf8(m));
                    errore = true;
                }
        }
    }

    // Limits of the fields that have them.
    for (int i : {CampiStruttura::Inclinazione, CampiStruttura::UmiditaCost}) {
        const QString m = txtForm[i]->ControllaLimiti();
        if (!m.isEmpty()) {
            aggiungi(m);
            errore = true;
        }
    }

    // Physical inputs outside their plausible range (a number too large to be read among them).
    {
        const std::pair<int, Grandezza> grandezze[] = {
            {CampiStruttura::TempEsterna, Grandezza::Temperatura},
            {CampiStruttura::TempOutEnEst, Grandezza::Temperatura},
            {CampiStruttura::TempEstVTI, Grandezza::Temperatura},
            {CampiStruttura::UmiditaRelVTI, Grandezza::UmiditaRelativa},
            {CampiStruttura::UmiditaCost, Grandezza::UmiditaRelativa},
            {CampiStruttura::ResSupInterna, Grandezza::ResistenzaSuperficiale},
            {CampiStruttura::ResSupEsterna, Grandezza::ResistenzaSuperficiale},
            {CampiStruttura::TempInterna, Grandezza::Temperatura},
            {CampiStruttura::UmiditaRelAmm, Grandezza::UmiditaRelativa},
            {CampiStruttura::Spessore, Grandezza::Spessore},
        };
        for (const auto& [i, g] : grandezze) {
            const NumeroDigitato n = LeggiNumeroDigitato(txtForm[i]->Text());
            const bool numero = n.esito == NumeroDigitato::Numero || n.esito == NumeroDigitato::Ambiguo;
            if (n.esito == NumeroDigitato::FuoriIntervallo || (numero && !Plausibile(g, n.valore))) {
                aggiungi(MessaggioFuoriIntervallo(txtForm[i]->NomeCampo(), g));
                errore = true;
            }
        }
    }

    // A basement floor without its wall: a warning only.
    if (StrType == QLatin1String("P") && codice == QLatin1String("G") && casoGround() == 3 && txtForm[CampiStruttura::CodiceM]->Numero() == 0)
        aggiungi(QStringLiteral("Pavimento Interrato - Inserire Codice Parete !"));

    // The number: a whole number from 1 to 99, not used by another structure of the kind.
    bool numeroInUso = false;
    bool ok = false;
    const int numero = txtCodice->text().trimmed().toInt(&ok);
    if (!ok || numero < 1 || numero > 99) {
        aggiungi(QStringLiteral("Inserire un numero di struttura da 1 a 99"));
        errore = true;
        numeroInUso = true;
    } else if (db::Database* job = lavoro()) {
        const long questa = OpType == OpModifica ? static_cast<long>(txtForm[CampiStruttura::Codice]->Numero()) : 0;
        if (NumeroStrutturaInUso(*job, StrType, numero, questa)) {
            aggiungi(QStringLiteral("Numero struttura già in uso !"));
            errore = true;
            numeroInUso = true;
        }
    }

    ui::Messaggio(messaggi, errore ? QLatin1Char('x') : QLatin1Char('!'));
    if (numeroInUso) {
        tabMain->setCurrentIndex(SchedeStruttura::DatiGenerali);
        txtCodice->setFocus();
    }
    return errore;
}

// ---- Save ---------------------------------------------------------------------------------------

bool frmI21Str::SaveItem() {
    if (!Updated()) return true;
    if (CheckItem()) return false;
    db::Database* job = lavoro();
    if (!job) return false;
    const QString descrizione = QStringLiteral("Errore scrittura dati Struttura. Codice : ") + txtCodice->text().trimmed();

    // The results are computed first, on the values and the layers being saved: the row
    // stores what the results tab shows.
    ElaboraVti(ctlStrati->strcode());
    const DatiStrutturaVti valori = valoriForm();
    const bool nuovo = OpType != OpModifica;
    const bool pavimentoInterrato = StrType == QLatin1String("P") && valori.TipoTrasm == QLatin1String("G") &&
                                    valori.Ground.TipoGround == 3;

    db::Transazione t(*job);
    if (!t.Attiva()) {
        ui::Messaggio(descrizione + QStringLiteral("\r\n") + t.Errore(), QLatin1Char('x'));
        return false;
    }
    // The row: the values the form holds (as read or typed, at full precision; an empty field
    // is missing) and the results of the calculation above, written by the one writer of a
    // structure's row.
    RigaStruttura riga = rigaForm();
    // Only a basement floor names its wall.
    if (!pavimentoInterrato) riga.CodiceM = 0;
    const EsitoScritturaStruttura scritta = SalvaRigaStruttura(*job, riga, m_ultimo ? &m_ultimo->Calcolo : nullptr, nuovo);
    if (!scritta.Errore.isEmpty()) {
        ui::Messaggio(descrizione + QStringLiteral("\r\n") + scritta.Errore + QStringLiteral("\r\n") + scritta.Istruzione,
                      QLatin1Char('x'));
        return false;
    }
    const long codice = scritta.Codice;
    // Without a climate the structure made of layers was not computed.
    const bool senzaClima = m_ultimo && m_ultimo->Calcolo.ClimaNonImpostato;

    // The layers shown, with the structure.
    bool stratiScritti = false;
    if (m_stratiModificati || (nuovo && ctlStrati->NumeroStrati() > 0)) {
        const QString errore = ctlStrati->SalvaStrati(codice);
        if (!errore.isEmpty()) {
            ui::Messaggio(descrizione + QStringLiteral("\r\n") + errore, QLatin1Char('x'));
            return false;
        }
        stratiScritti = true;
    }

    // The wall of a basement floor takes the floor's new values.
    DatiStrutturaVti salvato = valori;
    salvato.Codice = codice;
    // A failed rewrite has been reported; the floor stays saved.
    if (pavimentoInterrato && valori.CodiceM > 0 && m_ultimo) MuroPavInterrato(*job, salvato, m_ultimo->Uproprie);

    const QString esito = t.Conferma();
    if (!esito.isEmpty()) {
        if (stratiScritti) ctlStrati->SalvataggioAnnullato();
        ui::Messaggio(descrizione + QStringLiteral("\r\n") + esito, QLatin1Char('x'));
        return false;
    }

    // Saved: the form now shows the stored structure.
    m_caricamento = true;
    txtForm[CampiStruttura::Codice]->SetValue(static_cast<qlonglong>(codice));
    m_caricamento = false;
    if (!stratiScritti && ctlStrati->strcode() != codice) ctlStrati->setStrcode(codice);
    m_stratiModificati = false;
    OpType = OpModifica;
    SetUpdated(false);
    VerificaControterra(*job);
    if (clsBvDoc* doc = m_app.CurrClsDoc()) {
        doc->Update = true;
        doc->RefreshGrid = true;
    }
    // Saved, but not computed: the user hears why, once per save.
    if (senzaClima) ui::Messaggio(MessaggioClimaNonImpostato(), QLatin1Char('!'));
    return true;
}

// ---- Calculation --------------------------------------------------------------------------------

bool frmI21Str::ElaboraVti(long codice) {
    using namespace CampiStruttura;
    if (m_caricamento) return false;
    db::Database* job = lavoro();
    if (!job) return false;
    DatiStrutturaVti valori = valoriForm();
    valori.Codice = codice;
    RisultatoElaboraVti r;
    if (!EseguiPasso(QStringLiteral("ElaboraVti"), [&] { r = bv::ElaboraVti(m_motore, valori, stratiForm(), *job, datiLavoro()); }))
        return false;
    m_ultimo = r;
    const QScopedValueRollback<bool> calcolo(m_calcolando, true);
    const bool nota = chkForm[CaselleStruttura::TrasmNota]->isChecked();
    auto imposta = [this](int i, double v) {
        txtForm[i]->SetValue(v);
        m_esatti[i] = v;
    };
    auto effettive = [this, &r] {
        const int campi[] = {Uvti, Upotenza, Uccr};
        for (int k = 0; k < 3; ++k) {
            const double u = r.Ueffettive ? (*r.Ueffettive)[static_cast<std::size_t>(k)] : 0.0;
            if (r.Ueffettive && std::isfinite(u)) {
                txtForm[campi[k]]->SetValue(u);
                m_esatti[campi[k]] = u;
            } else {
                m_esatti.remove(campi[k]);
                txtForm[campi[k]]->SetText(NonDisponibile());
            }
        }
    };

    // A value the calculation could not give (the energy set's outside resistance without a
    // climate) is shown as not available and stored as Null; a field the user types (vuoto)
    // is left empty.
    auto impostaSeCalcolato = [&](int i, double v, bool vuoto = false) {
        if (std::isfinite(v)) {
            imposta(i, v);
        } else {
            txtForm[i]->SetText(vuoto ? QString() : NonDisponibile());
            m_esatti.remove(i);
        }
    };
    impostaSeCalcolato(ResSupInt_P, r.Calcolo.Struttura.RsiPot);
    impostaSeCalcolato(ResSupInt_C, r.Calcolo.Struttura.RsiCcr);
    impostaSeCalcolato(ResSupEst_P, r.Calcolo.Struttura.RsePot);
    impostaSeCalcolato(ResSupEst_C, r.Calcolo.Struttura.RseCcr);
    imgTip[Suggerimenti::Ventilata]->setVisible(r.MostraSuggerimentoVentilata);
    // Why the structure is not computed: a value not valid or missing, or the job's climate.
    const bool senzaUmidita = r.Calcolata && !r.Calcolo.VerificaVtiCalcolata();
    if (r.Calcolo.DatiNonValidi) lblClima->setText(QStringLiteral("Struttura non calcolata: ") + r.Calcolo.MotivoNonCalcolata);
    else if (senzaUmidita) lblClima->setText(MotivoUmiditaMancante(r.Calcolo.UmiditaMancante));
    else lblClima->setText(lblClima->property("testoClima").toString());
    lblClima->setVisible(r.Calcolo.SenzaClima || r.Calcolo.DatiNonValidi || senzaUmidita);
    // The verdict as the row will store it and the lists read it: judged, or not verifiable and
    // why (no climate, a value missing, a known transmittance, the inside humidity).
    mostraVerdettoVti(r.Verdetto);
    // No part's verdict stays on show where nothing was checked.
    const auto nessunaVerifica = [&] {
        for (int i : {MeseCritico, FattoreRichiesto, FattoreComponente, CondensaMassima, Evaporazione}) {
            txtForm[i]->SetText(QString());
            m_esatti.remove(i);
        }
        for (int i = 0; i < 3; ++i) impostaIcona(i, IconaEsito{});
        fraCondInt->hide();
        lblNoCondensa->hide();
    };
    if (!r.Calcolata && !(r.Calcolo.UCalcolate && !nota)) {
        // Nothing computed from layers: a known transmittance keeps the typed values; a
        // structure without layers, or in a job without a climate, has no U values or periodic
        // transmittance, and none of an earlier calculation may stay on show to be stored.
        if (!nota) {
            // The own values first: the fields typed for a known transmittance are left
            // empty, and their copies, the effective values, are shown as not computed.
            // Thickness and masses are the layers' where they are known (none without layers).
            const double nd = std::numeric_limits<double>::quiet_NaN();
            const bool strati = !r.Calcolo.Strati.Alimentati.empty();
            const bool massa = strati && r.Calcolo.MassaNota;
            const auto digitato = [&](int i, double v) { impostaSeCalcolato(i, v, true); };
            for (int i : {Uvti_O, Upot_O, Uccr_O, YIE}) digitato(i, nd);
            digitato(Spessore, strati ? r.SpessoreMm : nd);
            digitato(MassaAreica, massa ? r.MassaAreica : nd);
            impostaSeCalcolato(MassaNoInt, massa ? r.MassaNoInt : nd);
            impostaSeCalcolato(Permeanza, strati ? r.Permeanza : nd);
            // The copies of an empty field show that they are not computed.
            for (int i : {SpessoreTotale, MassaSuperficiale, TrasmPeriodica})
                if (txtForm[i]->Text().trimmed().isEmpty()) impostaSeCalcolato(i, nd);
            effettive();
        }
        if (!nota || r.Calcolo.SenzaClima || r.Calcolo.DatiNonValidi)
            for (int i : {FattoreAttenuazione, Sfasamento}) impostaSeCalcolato(i, std::numeric_limits<double>::quiet_NaN());
        // Nothing of the check computed (a known transmittance that asks it included): no part
        // is shown, nor the text that no interstitial condensate forms.
        nessunaVerifica();
        return false;
    }

    if (r.Calcolata) {
        txtForm[QammUtente]->setProperty("tag", r.CondensaAmmessaDefault);
        if (!chkForm[CaselleStruttura::QammProdotto]->isChecked()) imposta(QammUtente, r.CondensaAmmessaDefault);
    }
    // Toward the outside air without a climate the hygrothermal U is computed, the energy one not.
    impostaSeCalcolato(Uvti_O, r.Uproprie.igrometrica);
    imposta(Upot_O, r.Uproprie.potenza);
    // The energy set's U and outside resistance are not computed without the job's wind.
    impostaSeCalcolato(Uccr_O, r.Uproprie.energia);
    imposta(Spessore, r.SpessoreMm);
    imposta(MassaAreica, r.MassaAreica);
    effettive();
    // The copies made by the typed fields' changes end here: the hygrothermal own U and the
    // mass without plasters stand as computed.
    impostaSeCalcolato(Uvti_O, r.Uproprie.igrometrica);
    imposta(MassaNoInt, r.MassaNoInt);
    imposta(Permeanza, r.Permeanza);
    imposta(ResSupInt_P, r.RsiPot);
    imposta(ResSupInt_C, r.RsiCcr);
    imposta(ResSupEst_P, r.RsePot);
    impostaSeCalcolato(ResSupEst_C, r.RseCcr);
    if (!r.Calcolata) {
        // The layers computed without the climate: the hygrothermal check was not.
        nessunaVerifica();
    } else if (senzaUmidita) {
        // Without the inside humidity the check rests on nothing: no factor, month or
        // condensate (the verdict, when asked, is not verifiable).
        nessunaVerifica();
    } else {
        imposta(FattoreRichiesto, r.FattoreRichiesto);
        imposta(FattoreComponente, r.FattoreComponente);
        txtForm[MeseCritico]->SetText(r.MeseCritico);
        txtForm[MeseCritico]->setProperty("tag", r.MeseMaMax);
        imposta(CondensaMassima, r.CondensaMassima);

        if (!chkForm[CaselleStruttura::VerificaVti]->isChecked()) {
            fraCondInt->hide();
        } else {
            fraCondInt->setVisible(r.MostraCondensaInterstiziale);
            lblNoCondensa->setVisible(!r.MostraCondensaInterstiziale);
            impostaIcona(IconeVerifica::Superficiale, r.IconaSuperficie);
            impostaIcona(IconeVerifica::Condensa, r.IconaCondensa);
            impostaIcona(IconeVerifica::Evaporazione, r.IconaEvaporazione);
            txtForm[Evaporazione]->SetText(r.Evaporazione);
        }
    }
    if (r.YIE) {
        imposta(YIE, *r.YIE);
        imposta(TrasmPeriodica, *r.YIE);
    } else {
        txtForm[YIE]->SetText(QString());
        txtForm[TrasmPeriodica]->SetText(NonDisponibile());
    }
    // The attenuation and the time shift come with the periodic transmittance.
    impostaSeCalcolato(FattoreAttenuazione, r.YIE ? r.FattoreAttenuazione : std::numeric_limits<double>::quiet_NaN());
    // The engine keeps the time shift signed (a lag); the window shows its length in hours.
    impostaSeCalcolato(Sfasamento, r.YIE ? std::abs(r.Sfasamento) : std::numeric_limits<double>::quiet_NaN());
    return false;
}

} // namespace bv
