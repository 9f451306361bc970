// The structure editor: showing a structure, checking and saving it, and the calculation of
// the results tab.

#include "envelope/NumeroStruttura.h"
#include "envelope/ScritturaStruttura.h"
#include "envelope/forms/frmI21Str.h"

#include "platform/campi/ubvText.h"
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
#include <QTabBar>
#include <QTabWidget>

#include <cmath>

namespace bv {

namespace {

// Text of a result that could not be computed.
const QString NonDisponibile = QStringLiteral("n.d.");

} // namespace

// ---- Access ---------------------------------------------------------------------------------

db::Database* frmI21Str::lavoro() const { return m_app.CurrJobConn(); }

DatiLavoroVti frmI21Str::datiLavoro() const {
    if (db::Database* d = lavoro()) return LeggiDatiLavoroVti(*d);
    return {};
}

DatiStrutturaVti frmI21Str::valoriForm(bool esatti) const {
    using namespace CampiStruttura;
    auto n = [this, esatti](int i) { return esatti ? valoreEsatto(i) : txtForm[i]->Numero(); };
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
    s.AumentoUmid = criterioUmidita();
    s.ClasseConcVap = n(ClasseConcVap);
    s.UmiditaCost = n(UmiditaCost);
    s.PortataVap = n(PortataVap);
    s.VolumeVap = n(VolumeVap);
    s.RicambioCost = n(RicambioCost);
    s.RicambioVar = n(RicambioVar);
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

AltriDatiStruttura frmI21Str::altriDati() const {
    using namespace CampiStruttura;
    AltriDatiStruttura a;
    a.Descr = txtDescr->text();
    a.SuperficieDefault = valoreEsatto(SuperficieDefault);
    a.Inclinazione = valoreEsatto(Inclinazione);
    a.TempAttiguo = valoreEsatto(TempAttiguo);
    a.TempOutEnEst = valoreEsatto(TempOutEnEst);
    a.QammRifer = txtForm[QammRifer]->Text();
    a.Colore = cboForm[ScelteStruttura::Colore]->currentIndex() + 1 +
               (chkForm[CaselleStruttura::InOmbra]->isChecked() ? 100 : 0);
    a.ContributoInvEst = std::max(0, cboForm[ScelteStruttura::ContributoInvEst]->currentIndex());
    a.Sottrarre = chkForm[CaselleStruttura::Sottrarre]->isChecked();
    a.TempAttiguoCost = chkForm[CaselleStruttura::TempAttiguoCost]->isChecked();
    a.PortaOpaca = chkForm[CaselleStruttura::PortaOpaca]->isChecked();
    a.ChkEsiste = chkForm[CaselleStruttura::ChkEsiste]->isChecked();
    return a;
}

std::vector<StratoVti> frmI21Str::stratiForm() const {
    std::vector<StratoVti> strati;
    for (const ctrl::StratoSezione& s : ctlStrati->Strati()) {
        StratoVti v;
        v.Strato = static_cast<int>(s.Numero(ctrl::csStrato));
        v.CodMateriale = s.Testo(ctrl::csCodMateriale);
        v.Spessore = s.Numero(ctrl::csSpessore);
        v.Conduttivita = s.Numero(ctrl::csConduttivita);
        v.Permeanza50 = s.Numero(ctrl::csPermeanza50);
        v.MassaVol = s.Numero(ctrl::csMassaVol);
        v.Maggiorazione = static_cast<int>(std::lround(s.Numero(ctrl::csMaggiorazione)));
        v.CodFamiglia = static_cast<long>(std::lround(s.Numero(ctrl::csCodFamiglia)));
        v.CapacitaTerm = s.Numero(ctrl::csCapacitaTerm);
        strati.push_back(v);
    }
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
    txtForm[CampiStruttura::EsitoVerifica]->setBackcolor(0x80000005);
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
        txtForm[CampiStruttura::UmiditaCost]->SetValue(60);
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
        using namespace CaselleStruttura;
        for (int i : {TrasmNota, VerificaVti, VerificaMassa, RicambioCostante, QammProdotto, TempAttiguoCost, PortaOpaca})
            applicaCheck(i);
    }
    aggiornaIntestazione();
    QApplication::processEvents();
    if (!tabMain->isTabEnabled(tabMain->currentIndex())) tabMain->setCurrentIndex(SchedeStruttura::DatiGenerali);
}

void frmI21Str::caricaRiga(long codice) {
    db::Database* job = lavoro();
    db::Recordset rs;
    if (!job || codice <= 0 ||
        db::ApriRecordset(rs, db::Istruzione(QStringLiteral("SELECT * FROM StrOpache WHERE Codice=?"), {static_cast<qlonglong>(codice)}),
                          *job, db::dbOpenSnapshot) != db::RecordsetConRiga) {
        // A row that cannot be read: empty fields, nothing computed.
        m_caricamento = true;
        svuotaCampi();
        txtCodice->clear();
        txtDescr->clear();
        ctlStrati->setStrcode(0);
        m_caricamento = false;
        return;
    }
    auto v = [&rs](const char* nome) { return rs.Valore(QString::fromLatin1(nome)); };
    auto i = [&rs](const char* nome) { return rs.Valore(QString::fromLatin1(nome)).toInt(); };
    m_caricamento = true;
    txtForm[CampiStruttura::TipoStr]->SetText(StrType);
    txtCodice->setText(v("NumStr").toString());
    txtDescr->setText(v("Descr").toString());
    txtForm[CampiStruttura::TipoTrasm]->SetText(v("TipoTrasm").toString());
    uscitaCampo(CampiStruttura::TipoTrasm);
    {
        using namespace CampiStruttura;
        const std::pair<int, const char*> campi[] = {
            {Spessore, "Spessore"},           {MassaAreica, "MassaAreica"},     {Upot_O, "Upot_O"},
            {Uccr_O, "Uccr_O"},               {SuperficieDefault, "SuperficieDefault"},
            {Inclinazione, "Inclinazione"},   {TempAttiguo, "TempAttiguo"},     {ResSupInterna, "ResSupInterna"},
            {ResSupEsterna, "ResSupEsterna"}, {TempInterna, "TempInterna"},     {TempEsterna, "TempEsterna"},
            {TempOutEnEst, "TempOutEnEst"},   {UmiditaRelAmm, "UmiditaRelAmm"}, {TempEstVTI, "TempEstVTI"},
            {UmiditaRelVTI, "UmiditaRelVTI"}, {ClasseConcVap, "ClasseConcVap"}, {UmiditaCost, "UmiditaCost"},
            {PortataVap, "PortataVap"},       {VolumeVap, "VolumeVap"},         {RicambioCost, "RicambioCost"},
            {RicambioVar, "RicambioVar"},     {QammRifer, "QammRifer"},         {YIE, "YIE"},
            {Area, "Area"},                   {Perimetro, "Perimetro"},         {Spess_Perim, "Spess_Perim"},
            {Condut_Terreno, "Condut_Terreno"}, {Largh_Iso, "Largh_Iso"},       {Spessore_Iso, "Spessore_Iso"},
            {Condut_Iso, "Condut_Iso"},       {Altezza, "Altezza"},             {Trasmittanza, "Trasmittanza"},
            {Area_Aperture, "Area_Aperture"}, {Protezione_Vento, "Protezione_Vento"},
            {Profondita, "Profondita"},       {CodiceM, "CodiceM"},
        };
        for (const auto& [indice, nome] : campi) {
            const QVariant valore = v(nome);
            txtForm[indice]->SetValue(valore);
            if (!valore.isNull() && indice != QammRifer) m_esatti[indice] = valore.toDouble();
        }
    }
    const int caso = i("TipoGround");
    tabOpz->setCurrentIndex(caso >= 1 && caso <= 3 ? caso - 1 : 0);
    cboForm[ScelteStruttura::Posizione_Iso]->setCurrentIndex(std::clamp(i("Posizione_Iso"), 0, 2));
    cliccaGround(tabOpz->currentIndex());
    const QVariant qamm = v("QammUtente");
    if (qamm.isNull() || qamm.toDouble() == -1.0) {
        txtForm[CampiStruttura::QammUtente]->SetText(QString());
        chkForm[CaselleStruttura::QammProdotto]->setChecked(false);
    } else {
        txtForm[CampiStruttura::QammUtente]->SetValue(qamm);
        chkForm[CaselleStruttura::QammProdotto]->setChecked(true);
    }
    const int colore = i("Colore");
    cboForm[ScelteStruttura::Colore]->setCurrentIndex(std::clamp(colore % 100 - 1, -1, 3));
    chkForm[CaselleStruttura::InOmbra]->setChecked(colore >= 100);
    cboForm[ScelteStruttura::ContributoInvEst]->setCurrentIndex(((i("ContributoInvEst") % 3) + 3) % 3);
    chkForm[CaselleStruttura::VerificaVti]->setChecked(i("ChkVTI") % 2 != 0);
    chkForm[CaselleStruttura::VerificaMassa]->setChecked(i("ChkMassa") % 2 != 0);
    chkForm[CaselleStruttura::Sottrarre]->setChecked(i("Sottrarre") != 0);
    chkForm[CaselleStruttura::ChkEsiste]->setChecked(i("ChkEsiste") != 0);
    chkForm[CaselleStruttura::PortaOpaca]->setChecked(i("PortaOpaca") != 0);
    optAttiguo[i("TempAttiguoCost") == 1 ? OpzioniAttiguo::Costante : OpzioniAttiguo::Variabile]->setChecked(true);
    chkForm[CaselleStruttura::TempAttiguoCost]->setChecked(i("TempAttiguoCost") == 1);
    const int aumento = i("AumentoUmid");
    chkForm[CaselleStruttura::RicambioCostante]->setChecked(aumento == 2);
    const int teur = std::clamp<int>(i("TipoTeURest"), OpzioniTeUR::MedieMensili, OpzioniTeUR::Fisse);
    optTeUR[static_cast<std::size_t>(teur)]->setChecked(true);
    const QVariant te = v("TempEstVTI"), ur = v("UmiditaRelVTI");
    sceltaTeUR(teur);
    // The stored fixed conditions win over what the option proposes.
    if (teur == OpzioniTeUR::Fisse) {
        txtForm[CampiStruttura::TempEstVTI]->SetValue(te);
        txtForm[CampiStruttura::UmiditaRelVTI]->SetValue(ur);
    }
    // AumentoUmid: 0 class, 1 constant humidity, 2 and 3 vapour production.
    optUmid[static_cast<std::size_t>(aumento >= 2 ? OpzioniUmidita::ProduzioneVapore
                                                  : std::clamp<int>(aumento, OpzioniUmidita::ClasseVapore,
                                                                    OpzioniUmidita::UmiditaCostante))]
        ->setChecked(true);
    applicaUmid();
    chkForm[CaselleStruttura::RicambioCostante]->setChecked(aumento == 2);
    chkForm[CaselleStruttura::TrasmNota]->setChecked(i("TrasmNota") != 0);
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
    bool codiceValido = false;
    if (m_app.Config.Aperto() && !codice.isEmpty()) {
        QVariantList parametri = ParametriLista(CampiStruttura::TipoTrasm);
        parametri << codice;
        codiceValido = db::LeggiNumero(m_app.Config, db::Istruzione(QStringLiteral("SELECT COUNT(*) FROM (") +
                                                                        SqlLista(CampiStruttura::TipoTrasm) +
                                                                        QStringLiteral(" AND Codice=?) AS L"),
                                                                    parametri)) > 0;
    }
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
        db::Istruzione sql(QStringLiteral("SELECT COUNT(*) FROM StrOpache WHERE TipoStr=? AND NumStr=?"), {StrType, numero});
        if (OpType == OpModifica) sql.Aggiungi(QStringLiteral(" AND Codice<>?"), {static_cast<qlonglong>(txtForm[CampiStruttura::Codice]->Numero())});
        if (db::LeggiNumero(*job, sql) > 0) {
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
    // The row: the values the form holds (as read or typed, at full precision) and the results
    // of the calculation above, written by the one writer of a structure's row.
    DatiStrutturaVti riga = valoriForm(true);
    // Only a basement floor names its wall.
    if (!pavimentoInterrato) riga.CodiceM = 0;
    const AltriDatiStruttura altri = altriDati();
    ScritturaStruttura modo;
    modo.Altri = &altri;
    modo.Nuova = nuovo;
    const EsitoScritturaStruttura scritta = ScriviStruttura(*job, riga, m_ultimo ? &m_ultimo->Calcolo : nullptr, modo);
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
    const bool nota = chkForm[CaselleStruttura::TrasmNota]->isChecked();
    auto imposta = [this](int i, double v) {
        txtForm[i]->SetValue(v);
        m_esatti[i] = v;
    };
    auto effettive = [this, &r] {
        const int campi[] = {Uvti, Upotenza, Uccr};
        for (int k = 0; k < 3; ++k) {
            if (r.Ueffettive) {
                const double u = (*r.Ueffettive)[static_cast<std::size_t>(k)];
                txtForm[campi[k]]->SetValue(u);
                m_esatti[campi[k]] = u;
            } else {
                txtForm[campi[k]]->SetText(NonDisponibile);
            }
        }
    };

    // A value the calculation could not give (the energy set's outside resistance without a
    // climate) is shown as not available and stored as Null.
    auto impostaSeCalcolato = [&](int i, double v) {
        if (std::isfinite(v)) {
            imposta(i, v);
        } else {
            txtForm[i]->SetText(NonDisponibile);
            m_esatti.remove(i);
        }
    };
    imposta(ResSupInt_P, r.Calcolo.Struttura.RsiPot);
    imposta(ResSupInt_C, r.Calcolo.Struttura.RsiCcr);
    impostaSeCalcolato(ResSupEst_P, r.Calcolo.Struttura.RsePot);
    impostaSeCalcolato(ResSupEst_C, r.Calcolo.Struttura.RseCcr);
    imgTip[Suggerimenti::Ventilata]->setVisible(r.MostraSuggerimentoVentilata);
    lblClima->setVisible(r.Calcolo.SenzaClima);
    if (!r.Calcolata) {
        // Nothing computed from layers: a known transmittance keeps the typed values; a
        // structure without layers, or in a job without a climate, has no U values or periodic
        // transmittance, and none of an earlier calculation may stay on show to be stored.
        if (!nota) {
            // The own values first: their fields copy themselves into the effective ones,
            // which are then shown as not computed. Thickness and masses do not depend on
            // the climate: they are the layers' (0 without layers).
            for (int i : {Uvti_O, Upot_O, Uccr_O, FattoreAttenuazione, Sfasamento}) imposta(i, 0.0);
            impostaSeCalcolato(Spessore, r.SpessoreMm);
            impostaSeCalcolato(MassaAreica, r.MassaAreica);
            impostaSeCalcolato(MassaNoInt, r.MassaNoInt);
            impostaSeCalcolato(Permeanza, r.Permeanza);
            effettive();
            txtForm[YIE]->SetText(QString());
            txtForm[TrasmPeriodica]->SetText(NonDisponibile);
            m_esatti.remove(YIE);
            m_esatti.remove(TrasmPeriodica);
        }
        if (r.Calcolo.SenzaClima || r.Calcolo.DatiNonValidi) {
            // No verdict stays on show: nothing was checked.
            for (int i : {MeseCritico, FattoreRichiesto, FattoreComponente, CondensaMassima, Evaporazione}) {
                txtForm[i]->SetText(QString());
                m_esatti.remove(i);
            }
            for (int i : {FattoreAttenuazione, Sfasamento}) {
                txtForm[i]->SetText(NonDisponibile);
                m_esatti.remove(i);
            }
            txtForm[EsitoVerifica]->SetText(NonDisponibile);
            txtForm[EsitoVerifica]->setBackcolor(0x80000005);
            for (int i = 0; i < 3; ++i) impostaIcona(i, IconaEsito{});
            fraCondInt->hide();
            lblNoCondensa->hide();
        }
        return false;
    }

    txtForm[QammUtente]->setProperty("tag", r.CondensaAmmessaDefault);
    if (!chkForm[CaselleStruttura::QammProdotto]->isChecked()) imposta(QammUtente, r.CondensaAmmessaDefault);
    imposta(Uvti_O, r.Uproprie[0]);
    imposta(Upot_O, r.Uproprie[1]);
    imposta(Uccr_O, r.Uproprie[2]);
    imposta(Spessore, r.SpessoreMm);
    imposta(MassaAreica, r.MassaAreica);
    effettive();
    // The copies made by the typed fields' changes end here: the hygrothermal own U and the
    // mass without plasters stand as computed.
    imposta(Uvti_O, r.Uproprie[0]);
    imposta(MassaNoInt, r.MassaNoInt);
    imposta(Permeanza, r.Permeanza);
    imposta(ResSupInt_P, r.RsiPot);
    imposta(ResSupInt_C, r.RsiCcr);
    imposta(ResSupEst_P, r.RsePot);
    imposta(ResSupEst_C, r.RseCcr);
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
        txtForm[EsitoVerifica]->SetText(r.Esito.Testo);
        txtForm[EsitoVerifica]->setBackcolor(r.Esito.Sfondo);
    }
    if (r.YIE) {
        imposta(YIE, *r.YIE);
        imposta(TrasmPeriodica, *r.YIE);
    } else {
        txtForm[YIE]->SetText(QString());
        txtForm[TrasmPeriodica]->SetText(NonDisponibile);
    }
    imposta(FattoreAttenuazione, r.FattoreAttenuazione);
    imposta(Sfasamento, r.Sfasamento);
    return false;
}

} // namespace bv
