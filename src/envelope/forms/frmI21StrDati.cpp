// The structure editor: showing a structure, checking and saving it, and the calculation of
// the results tab.

#include "envelope/NumeroStruttura.h"
#include "envelope/forms/frmI21Str.h"

#include "platform/campi/ubvText.h"
#include "platform/db/Db.h"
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

// The colour number of a structure: cycle of seven by its number.
int ColoreStruttura(long numStr) {
    static const QString colori = QStringLiteral("05,06,07,08,09,12,01,03,");
    if (numStr < 1) return 0;
    return colori.mid(static_cast<int>(3 * ((numStr - 1) % 7)), 2).toInt();
}

QVariant Numero(double v) { return QVariant(v); }

} // namespace

// ---- Access ---------------------------------------------------------------------------------

db::Database* frmI21Str::lavoro() const { return m_app.CurrJobConn(); }

QVariant frmI21Str::datoLavoro(const QString& nome, const QVariant& predefinito) const {
    clsBvDoc* doc = m_app.CurrClsDoc();
    if (!doc) return predefinito;
    try {
        return doc->JobData(nome);
    } catch (...) {
        return predefinito;
    }
}

DatiLavoroVti frmI21Str::datiLavoro() const {
    if (db::Database* d = lavoro()) return LeggiDatiLavoroVti(*d);
    return {};
}

DatiStrutturaVti frmI21Str::valoriForm() const {
    auto n = [this](int i) { return txtForm[i]->Numero(); };
    DatiStrutturaVti s;
    s.Codice = static_cast<long>(n(69));
    s.TipoStr = StrType;
    s.NumStr = static_cast<int>(ValNum(txtCodice->text()));
    s.TipoTrasm = txtForm[1]->Text().trimmed().toUpper();
    s.TempInterna = n(30);
    s.TempEsterna = n(11);
    s.UmiditaRelAmm = n(31);
    s.TipoTeURest = opzioneTeUR();
    s.TempEstVTI = n(20);
    s.UmiditaRelVTI = n(21);
    s.ResSupInterna = n(28);
    s.ResSupEsterna = n(29);
    s.AumentoUmid = criterioUmidita();
    s.ClasseConcVap = n(23);
    s.UmiditaCost = n(22);
    s.PortataVap = n(24);
    s.VolumeVap = n(25);
    s.RicambioCost = n(26);
    s.RicambioVar = n(27);
    s.VerificaVti = chkForm[1]->isChecked();
    s.VerificaMassa = chkForm[2]->isChecked();
    s.QammUtente = chkForm[6]->isChecked() ? n(49) : -1.0;
    s.TrasmNota = chkForm[0]->isChecked();
    s.Upot_O = n(15);
    s.Uccr_O = n(17);
    s.Spessore = n(18);
    s.MassaAreica = n(19);
    if (!txtForm[74]->Text().trimmed().isEmpty()) s.YIE = n(74);
    s.Ground.TipoGround = casoGround();
    s.Ground.Area = n(57);
    s.Ground.Perimetro = n(54);
    s.Ground.Spess_Perim = n(55);
    s.Ground.Condut_Terreno = n(56);
    s.Ground.Posizione_Iso = std::max(0, cboForm[2]->currentIndex());
    s.Ground.Largh_Iso = n(64);
    s.Ground.Spessore_Iso = n(65);
    s.Ground.Condut_Iso = n(66);
    s.Ground.Altezza = n(60);
    s.Ground.Trasmittanza = n(61);
    s.Ground.Area_Aperture = n(62);
    s.Ground.Protezione_Vento = n(63);
    s.Ground.Profondita = n(58);
    s.CodiceM = static_cast<long>(n(59));
    return s;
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
        if (it.key() <= 74) it.value()->SetText(QString());
    txtForm[53]->setBackcolor(0x80000005);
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
        tabMain->setCurrentIndex(0);
        txtForm[0]->SetText(StrType);
        txtCodice->setText(prossimoNumero());
        txtDescr->setText(QStringLiteral("Copia di ") + txtDescr->text());
        txtForm[69]->SetValue(0);
        // The layers shown are stored under the new structure by the save.
        m_stratiModificati = true;
    } else if (OpType == OpNuovo) {
        tabMain->setCurrentIndex(0);
        m_caricamento = true;
        svuotaCampi();
        txtDescr->setText(QStringLiteral("Nuova struttura"));
        txtForm[0]->SetText(StrType);
        txtCodice->setText(prossimoNumero());
        m_caricamento = false;
        txtForm[1]->SetText(QStringLiteral("T"));
        txtForm[11]->SetValue(datoLavoro(QStringLiteral("Temp_Out_Adottata"), 0));
        txtForm[16]->SetValue(datoLavoro(QStringLiteral("TEMP_OUT_BA"), 0));
        txtForm[30]->SetValue(datoLavoro(QStringLiteral("Temp_Int"), 0));
        txtForm[28]->SetValue(0.25);
        txtForm[31]->SetValue(80);
        txtForm[22]->SetValue(60);
        optTeUR[0]->setChecked(true);
        sceltaTeUR(0);
        optUmid[1]->setChecked(true);
        applicaUmid();
        chkForm[0]->setChecked(false);
        chkForm[1]->setChecked(true);
        chkForm[3]->setChecked(false);
        chkForm[4]->setChecked(false);
        chkForm[5]->setChecked(true);
        chkForm[6]->setChecked(false);
        chkForm[7]->setChecked(false);
        chkForm[9]->setChecked(false);
        cboForm[1]->setCurrentIndex(0);
        optAttiguo[0]->setChecked(true);
        chkForm[8]->setChecked(false);
        cboForm[2]->setCurrentIndex(0);
        cliccaGround(0);
        ctlStrati->setStrcode(0);
        m_stratiModificati = false;
        tabMain->setTabEnabled(2, false);
        TagBarra.clear();
    } else {
        long codice = 0;
        if (Lista && Lista->ContaRighe() > 0) {
            TagBarra = QString::number(Lista->RigaSelezionata());
            codice = static_cast<long>(ValNum(Lista->ChiaveSelezionata()));
        }
        txtForm[69]->SetValue(static_cast<qlonglong>(codice));
        caricaRiga(codice);
        m_stratiModificati = false;
    }

    // In every case: the limits of the mass and periodic-transmittance checks.
    txtForm[44]->SetValue(MassaMinimaAmmessa);
    txtForm[52]->SetValue(YieMassimaAmmessa(StrType));
    for (int i : {0, 1, 2, 5, 6, 8, 9}) applicaCheck(i);
    aggiornaIntestazione();
    QApplication::processEvents();
    if (!tabMain->isTabEnabled(tabMain->currentIndex())) tabMain->setCurrentIndex(0);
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
    txtForm[0]->SetText(StrType);
    txtCodice->setText(v("NumStr").toString());
    txtDescr->setText(v("Descr").toString());
    txtForm[1]->SetText(v("TipoTrasm").toString());
    uscitaCampo(1);
    const std::pair<int, const char*> campi[] = {
        {18, "Spessore"},     {19, "MassaAreica"},    {15, "Upot_O"},        {17, "Uccr_O"},
        {14, "SuperficieDefault"}, {12, "Inclinazione"}, {13, "TempAttiguo"}, {28, "ResSupInterna"},
        {29, "ResSupEsterna"}, {30, "TempInterna"},  {11, "TempEsterna"},   {16, "TempOutEnEst"},
        {31, "UmiditaRelAmm"}, {20, "TempEstVTI"},   {21, "UmiditaRelVTI"}, {23, "ClasseConcVap"},
        {22, "UmiditaCost"},  {24, "PortataVap"},     {25, "VolumeVap"},     {26, "RicambioCost"},
        {27, "RicambioVar"},  {50, "QammRifer"},      {74, "YIE"},           {57, "Area"},
        {54, "Perimetro"},    {55, "Spess_Perim"},    {56, "Condut_Terreno"}, {64, "Largh_Iso"},
        {65, "Spessore_Iso"}, {66, "Condut_Iso"},     {60, "Altezza"},       {61, "Trasmittanza"},
        {62, "Area_Aperture"}, {63, "Protezione_Vento"}, {58, "Profondita"}, {59, "CodiceM"},
    };
    for (const auto& [indice, nome] : campi) {
        const QVariant valore = v(nome);
        txtForm[indice]->SetValue(valore);
        if (!valore.isNull() && indice != 50) m_esatti[indice] = valore.toDouble();
    }
    const int caso = i("TipoGround");
    tabOpz->setCurrentIndex(caso >= 1 && caso <= 3 ? caso - 1 : 0);
    cboForm[2]->setCurrentIndex(std::clamp(i("Posizione_Iso"), 0, 2));
    cliccaGround(tabOpz->currentIndex());
    const QVariant qamm = v("QammUtente");
    if (qamm.isNull() || qamm.toDouble() == -1.0) {
        txtForm[49]->SetText(QString());
        chkForm[6]->setChecked(false);
    } else {
        txtForm[49]->SetValue(qamm);
        chkForm[6]->setChecked(true);
    }
    const int colore = i("Colore");
    cboForm[0]->setCurrentIndex(std::clamp(colore % 100 - 1, -1, 3));
    chkForm[4]->setChecked(colore >= 100);
    cboForm[1]->setCurrentIndex(((i("ContributoInvEst") % 3) + 3) % 3);
    chkForm[1]->setChecked(i("ChkVTI") % 2 != 0);
    chkForm[2]->setChecked(i("ChkMassa") % 2 != 0);
    chkForm[3]->setChecked(i("Sottrarre") != 0);
    chkForm[7]->setChecked(i("ChkEsiste") != 0);
    chkForm[9]->setChecked(i("PortaOpaca") != 0);
    optAttiguo[i("TempAttiguoCost") == 1 ? 1 : 0]->setChecked(true);
    chkForm[8]->setChecked(i("TempAttiguoCost") == 1);
    const int aumento = i("AumentoUmid");
    chkForm[5]->setChecked(aumento == 2);
    const int teur = std::clamp(i("TipoTeURest"), 0, 2);
    optTeUR[static_cast<std::size_t>(teur)]->setChecked(true);
    const QVariant te = v("TempEstVTI"), ur = v("UmiditaRelVTI");
    sceltaTeUR(teur);
    // The stored fixed conditions win over what the option proposes.
    if (teur == 2) {
        txtForm[20]->SetValue(te);
        txtForm[21]->SetValue(ur);
    }
    optUmid[static_cast<std::size_t>(aumento >= 2 ? 2 : std::clamp(aumento, 0, 1))]->setChecked(true);
    applicaUmid();
    chkForm[5]->setChecked(aumento == 2);
    chkForm[0]->setChecked(i("TrasmNota") != 0);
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
    const QString codice = txtForm[1]->Text().trimmed().toUpper();

    // The boundary code must be one of the list of the kind.
    bool codiceValido = false;
    if (m_app.Config.Aperto() && !codice.isEmpty()) {
        QVariantList parametri = ParametriLista(1);
        parametri << codice;
        codiceValido = db::LeggiNumero(m_app.Config, db::Istruzione(QStringLiteral("SELECT COUNT(*) FROM (") + SqlLista(1) +
                                                                        QStringLiteral(" AND Codice=?) AS L"),
                                                                    parametri)) > 0;
    }
    if (!codiceValido) {
        aggiungi(QStringLiteral("Inserire un valore corretto per il tipo di struttura"));
        errore = true;
        if (tabMain->currentIndex() == 0) txtForm[1]->setFocus();
    }

    // The fields of the humidity criterion.
    auto vuoto = [this](int i) { return txtForm[i]->Text().trimmed().isEmpty() || txtForm[i]->Numero() == 0; };
    {
        if (optUmid[1]->isChecked() && vuoto(22)) {
            aggiungi(QStringLiteral("Inserire il dato per l'Umidità relativa interna"));
            errore = true;
        } else if (optUmid[0]->isChecked() && vuoto(23)) {
            aggiungi(QStringLiteral("Inserire il dato per la Classe di concentrazione del vapore"));
            errore = true;
        } else if (optUmid[2]->isChecked()) {
            const std::pair<int, const char*> produzione[] = {
                {24, "Inserire il dato di Portata (G) per la Produzione di vapore"},
                {25, "Inserire il dato di Volume (V) per la Produzione di vapore"},
                {26, "Inserire il dato di Ricambio d'aria per la Produzione di vapore"}};
            for (const auto& [i, m] : produzione)
                if (vuoto(i) || txtForm[i]->Numero() < 0) { // a negative value is no value either
                    aggiungi(QString::fromUtf8(m));
                    errore = true;
                }
        }
    }

    // Limits of the fields that have them.
    for (int i : {12, 22}) {
        const QString m = txtForm[i]->ControllaLimiti();
        if (!m.isEmpty()) {
            aggiungi(m);
            errore = true;
        }
    }

    // A basement floor without its wall: a warning only.
    if (StrType == QLatin1String("P") && codice == QLatin1String("G") && casoGround() == 3 && txtForm[59]->Numero() == 0)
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
        if (OpType == OpModifica) sql.Aggiungi(QStringLiteral(" AND Codice<>?"), {static_cast<qlonglong>(txtForm[69]->Numero())});
        if (db::LeggiNumero(*job, sql) > 0) {
            aggiungi(QStringLiteral("Numero struttura già in uso !"));
            errore = true;
            numeroInUso = true;
        }
    }

    ui::Messaggio(messaggi, errore ? QLatin1Char('x') : QLatin1Char('!'));
    if (numeroInUso) {
        tabMain->setCurrentIndex(0);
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
    auto n = [this](int i) { return Numero(valoreEsatto(i)); };
    // U values that could not be computed are stored as Null, never as 0.
    auto risultato = [this](int i) {
        const QString testo = txtForm[i]->Text().trimmed();
        return testo.isEmpty() || testo == NonDisponibile ? QVariant() : Numero(valoreEsatto(i));
    };
    const int chkVti = m_ultimo ? m_ultimo->Calcolo.ChkVTI : (chkForm[1]->isChecked() ? 1 : 0);
    const int chkMassa = m_ultimo ? m_ultimo->Calcolo.ChkMassa : 0;
    db::CostruttoreSql b;
    b.CampoSql(QStringLiteral("TipoStr"), txtForm[0]->Text(), db::vbString, true);
    b.CampoSql(QStringLiteral("NumStr"), valori.NumStr, db::vbInteger);
    b.CampoSql(QStringLiteral("Descr"), txtDescr->text(), db::vbString);
    b.CampoSql(QStringLiteral("TipoTrasm"), valori.TipoTrasm, db::vbString);
    b.CampoSql(QStringLiteral("Spessore"), n(18), db::vbSingle);
    b.CampoSql(QStringLiteral("MassaAreica"), n(19), db::vbSingle);
    b.CampoSql(QStringLiteral("MassaNoInt"), n(43), db::vbSingle);
    b.CampoSql(QStringLiteral("Upotenza"), risultato(32), db::vbSingle);
    b.CampoSql(QStringLiteral("Uccr"), risultato(34), db::vbSingle);
    b.CampoSql(QStringLiteral("Uvti"), risultato(67), db::vbSingle);
    // Without a climate the own U values of a structure made of layers were not computed.
    const bool senzaClima = m_ultimo && m_ultimo->Calcolo.ClimaNonImpostato;
    auto propria = [&](int i) { return senzaClima ? QVariant() : n(i); };
    b.CampoSql(QStringLiteral("Upot_O"), propria(15), db::vbSingle);
    b.CampoSql(QStringLiteral("Uccr_O"), propria(17), db::vbSingle);
    b.CampoSql(QStringLiteral("Uvti_O"), propria(68), db::vbSingle);
    b.CampoSql(QStringLiteral("SuperficieDefault"), n(14), db::vbSingle);
    b.CampoSql(QStringLiteral("Inclinazione"), n(12), db::vbSingle);
    b.CampoSql(QStringLiteral("TempAttiguo"), n(13), db::vbSingle);
    b.CampoSql(QStringLiteral("ResSupInterna"), n(28), db::vbSingle);
    b.CampoSql(QStringLiteral("ResSupEsterna"), n(29), db::vbSingle);
    b.CampoSql(QStringLiteral("TempInterna"), n(30), db::vbSingle);
    b.CampoSql(QStringLiteral("TempEsterna"), n(11), db::vbSingle);
    b.CampoSql(QStringLiteral("TempOutEnEst"), n(16), db::vbSingle);
    b.CampoSql(QStringLiteral("UmiditaRelAmm"), n(31), db::vbSingle);
    b.CampoSql(QStringLiteral("TempEstVTI"), n(20), db::vbSingle);
    b.CampoSql(QStringLiteral("UmiditaRelVTI"), n(21), db::vbSingle);
    b.CampoSql(QStringLiteral("ClasseConcVap"), n(23), db::vbSingle);
    b.CampoSql(QStringLiteral("UmiditaCost"), n(22), db::vbSingle);
    b.CampoSql(QStringLiteral("PortataVap"), n(24), db::vbSingle);
    b.CampoSql(QStringLiteral("VolumeVap"), n(25), db::vbSingle);
    b.CampoSql(QStringLiteral("RicambioCost"), n(26), db::vbSingle);
    b.CampoSql(QStringLiteral("RicambioVar"), n(27), db::vbSingle);
    b.CampoSql(QStringLiteral("QammRifer"), txtForm[50]->Text(), db::vbString);
    b.CampoSql(QStringLiteral("dbcColor"), ColoreStruttura(valori.NumStr), db::vbInteger);
    b.CampoSql(QStringLiteral("Colore"), cboForm[0]->currentIndex() + 1 + (chkForm[4]->isChecked() ? 100 : 0), db::vbInteger);
    b.CampoSql(QStringLiteral("ContributoInvEst"), std::max(0, cboForm[1]->currentIndex()), db::vbInteger);
    b.CampoSql(QStringLiteral("TrasmNota"), chkForm[0]->isChecked() ? 1 : 0, db::vbInteger);
    b.CampoSql(QStringLiteral("Sottrarre"), chkForm[3]->isChecked() ? 1 : 0, db::vbInteger);
    b.CampoSql(QStringLiteral("TempAttiguoCost"), chkForm[8]->isChecked() ? 1 : 0, db::vbInteger);
    b.CampoSql(QStringLiteral("PortaOpaca"), chkForm[9]->isChecked() ? 1 : 0, db::vbInteger);
    b.CampoSql(QStringLiteral("ChkVTI"), chkVti, db::vbInteger);
    b.CampoSql(QStringLiteral("ChkMassa"), chkMassa, db::vbInteger);
    b.CampoSql(QStringLiteral("ChkEsiste"), chkForm[7]->isChecked() ? 1 : 0, db::vbInteger);
    b.CampoSql(QStringLiteral("QammUtente"), chkForm[6]->isChecked() ? n(49) : QVariant(-1.0), db::vbSingle);
    b.CampoSql(QStringLiteral("TipoTeURest"), opzioneTeUR(), db::vbInteger);
    b.CampoSql(QStringLiteral("AumentoUmid"), criterioUmidita(), db::vbInteger);
    b.CampoSql(QStringLiteral("ResSupEst_P"), n(40), db::vbSingle);
    b.CampoSql(QStringLiteral("ResSupEst_C"), risultato(42), db::vbSingle);
    b.CampoSql(QStringLiteral("YIE"), risultato(74), db::vbSingle);
    b.CampoSql(QStringLiteral("TipoGround"), casoGround(), db::vbInteger);
    b.CampoSql(QStringLiteral("Posizione_Iso"), std::max(0, cboForm[2]->currentIndex()), db::vbInteger);
    b.CampoSql(QStringLiteral("Area"), n(57), db::vbSingle);
    b.CampoSql(QStringLiteral("Perimetro"), n(54), db::vbSingle);
    b.CampoSql(QStringLiteral("Spess_Perim"), n(55), db::vbSingle);
    b.CampoSql(QStringLiteral("Condut_Terreno"), n(56), db::vbSingle);
    b.CampoSql(QStringLiteral("Largh_Iso"), n(64), db::vbSingle);
    b.CampoSql(QStringLiteral("Spessore_Iso"), n(65), db::vbSingle);
    b.CampoSql(QStringLiteral("Condut_Iso"), n(66), db::vbSingle);
    b.CampoSql(QStringLiteral("Altezza"), n(60), db::vbSingle);
    b.CampoSql(QStringLiteral("Trasmittanza"), n(61), db::vbSingle);
    b.CampoSql(QStringLiteral("Area_Aperture"), n(62), db::vbSingle);
    b.CampoSql(QStringLiteral("Protezione_Vento"), n(63), db::vbSingle);
    b.CampoSql(QStringLiteral("Profondita"), n(58), db::vbSingle);
    b.CampoSql(QStringLiteral("CodiceM"), pavimentoInterrato ? static_cast<qlonglong>(txtForm[59]->Numero()) : 0LL, db::vbLong);

    db::Istruzione sql;
    if (nuovo) {
        sql = b.SqlInserimento(*job, QStringLiteral("StrOpache"));
    } else {
        sql = b.SqlAggiornamento(*job, QStringLiteral("StrOpache"));
        sql.Aggiungi(QStringLiteral(" WHERE Codice=?"), {static_cast<qlonglong>(txtForm[69]->Numero())});
    }
    if (m_app.CurrJobExec(sql, descrizione, 1)) return false;
    long codice = static_cast<long>(txtForm[69]->Numero());
    if (nuovo) codice = static_cast<long>(db::LeggiNumero(*job, QStringLiteral("SELECT MAX(Codice) FROM StrOpache")));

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
    txtForm[69]->SetValue(static_cast<qlonglong>(codice));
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
    if (m_caricamento) return false;
    db::Database* job = lavoro();
    if (!job) return false;
    DatiStrutturaVti valori = valoriForm();
    valori.Codice = codice;
    RisultatoElaboraVti r;
    if (!EseguiPasso(QStringLiteral("ElaboraVti"), [&] { r = bv::ElaboraVti(m_motore, valori, stratiForm(), *job, datiLavoro()); }))
        return false;
    m_ultimo = r;
    const bool nota = chkForm[0]->isChecked();
    auto imposta = [this](int i, double v) {
        txtForm[i]->SetValue(v);
        m_esatti[i] = v;
    };
    auto effettive = [this, &r] {
        const int campi[] = {67, 32, 34};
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
    imposta(37, r.Calcolo.Struttura.RsiPot);
    imposta(39, r.Calcolo.Struttura.RsiCcr);
    imposta(40, r.Calcolo.Struttura.RsePot);
    impostaSeCalcolato(42, r.Calcolo.Struttura.RseCcr);
    imgTip[6]->setVisible(r.MostraSuggerimentoVentilata);
    lblClima->setVisible(r.Calcolo.SenzaClima);
    if (!r.Calcolata) {
        // Nothing computed from layers: a known transmittance keeps the typed values; a
        // structure without layers, or in a job without a climate, has no U values or periodic
        // transmittance, and none of an earlier calculation may stay on show to be stored.
        if (!nota) {
            // The own values first: their fields copy themselves into the effective ones,
            // which are then shown as not computed. Thickness and masses do not depend on
            // the climate: they are the layers' (0 without layers).
            for (int i : {68, 15, 17, 38, 41}) imposta(i, 0.0);
            imposta(18, r.SpessoreMm);
            imposta(19, r.MassaAreica);
            imposta(43, r.MassaNoInt);
            imposta(36, r.Permeanza);
            effettive();
            txtForm[74]->SetText(QString());
            txtForm[33]->SetText(NonDisponibile);
            m_esatti.remove(74);
            m_esatti.remove(33);
        }
        if (r.Calcolo.SenzaClima) {
            // No verdict stays on show: nothing was checked.
            for (int i : {45, 46, 47, 48, 51}) {
                txtForm[i]->SetText(QString());
                m_esatti.remove(i);
            }
            for (int i : {38, 41}) {
                txtForm[i]->SetText(NonDisponibile);
                m_esatti.remove(i);
            }
            txtForm[53]->SetText(NonDisponibile);
            txtForm[53]->setBackcolor(0x80000005);
            for (int i = 0; i < 3; ++i) impostaIcona(i, IconaEsito{});
            fraCondInt->hide();
            lblNoCondensa->hide();
        }
        return false;
    }

    txtForm[49]->setProperty("tag", r.CondensaAmmessaDefault);
    if (!chkForm[6]->isChecked()) imposta(49, r.CondensaAmmessaDefault);
    imposta(68, r.Uproprie[0]);
    imposta(15, r.Uproprie[1]);
    imposta(17, r.Uproprie[2]);
    imposta(18, r.SpessoreMm);
    imposta(19, r.MassaAreica);
    effettive();
    // The copies made by the typed fields' changes end here: the hygrothermal own U and the
    // mass without plasters stand as computed.
    imposta(68, r.Uproprie[0]);
    imposta(43, r.MassaNoInt);
    imposta(36, r.Permeanza);
    imposta(37, r.RsiPot);
    imposta(39, r.RsiCcr);
    imposta(40, r.RsePot);
    imposta(42, r.RseCcr);
    imposta(46, r.FattoreRichiesto);
    imposta(47, r.FattoreComponente);
    txtForm[45]->SetText(r.MeseCritico);
    txtForm[45]->setProperty("tag", r.MeseMaMax);
    imposta(48, r.CondensaMassima);

    if (!chkForm[1]->isChecked()) {
        fraCondInt->hide();
    } else {
        fraCondInt->setVisible(r.MostraCondensaInterstiziale);
        lblNoCondensa->setVisible(!r.MostraCondensaInterstiziale);
        impostaIcona(0, r.IconaSuperficie);
        impostaIcona(1, r.IconaCondensa);
        impostaIcona(2, r.IconaEvaporazione);
        txtForm[51]->SetText(r.Evaporazione);
        txtForm[53]->SetText(r.Esito.Testo);
        txtForm[53]->setBackcolor(r.Esito.Sfondo);
    }
    if (r.YIE) {
        imposta(74, *r.YIE);
        imposta(33, *r.YIE);
    } else {
        txtForm[74]->SetText(QString());
        txtForm[33]->SetText(NonDisponibile);
    }
    imposta(38, r.FattoreAttenuazione);
    imposta(41, r.Sfasamento);
    return false;
}

} // namespace bv
