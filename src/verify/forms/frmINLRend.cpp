#include "verify/forms/frmINLRend.h"

#include "platform/campi/ubvText.h"
#include "platform/db/Dati.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"
#include "verify/CodiceImpianto.h"
#include "verify/Combustibili.h"
#include "verify/EnergieAcsLavoro.h"
#include "verify/RegoleLombardia.h"
#include "verify/RigheRegionali.h"
#include "verify/TabellaRecord.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace bv {

namespace c = CampiRisultati;

namespace {

struct Voce {
    const char* didascalia;
    int cened;
    int bv410;
    const char* unita;
    const char* campo;  // Rendimenti field written
    bool positivo;      // an index or an efficiency: only a value above 0 is one
};

constexpr Voce VociRisultati[] = {
    {"Indice di prestazione energetica invernale EPh", c::CenedEPh, c::EPh, "kWh / m²", "NL_EPh", true},
    {"Indice di prestazione energetica estivo ETc", c::CenedETc, c::ETc, "kWh / m²", "NL_ETc", true},
    {"Efficienza globale media stagionale", c::CenedGlobale, c::Globale, "%", "NL_EtaGs", true},
};
constexpr Voce VociUlteriori[] = {
    {"Rendimento di generazione", c::CenedGenerazione, c::Generazione, "%", "NL_EtaGn", true},
    {"Rendimento di regolazione", c::CenedRegolazione, c::Regolazione, "%", "NL_EtaC", true},
    {"Rendimento di distribuzione", c::CenedDistribuzione, c::Distribuzione, "%", "NL_EtaD", true},
    {"Rendimento di emissione", c::CenedEmissione, c::Emissione, "%", "NL_EtaE", true},
    {"Fabbisogno di combustibile per riscaldamento", c::CenedCombRis, c::CombRis, "kWh", "NL_FabbCombRis", false},
    {"Fabbisogno di energia elettrica da rete per riscaldamento", c::CenedElRis, c::ElRis, "kWh e", "NL_FabbEletRis", false},
    {"Fabbisogno di combustibile per acqua calda sanitaria", c::CenedCombAcs, c::CombAcs, "kWh", "NL_FabbCombAcs", false},
    {"Fabbisogno di energia elettrica da rete per acqua calda", c::CenedElAcs, c::ElAcs, "kWh e", "NL_FabbEletAcs", false},
};

// The unit of a yearly fuel: Nm³ for methane, kWh e for electricity, kg for the others.
QString UnitaCombustibile(std::optional<int> codice) {
    if (codice == 3) return QStringLiteral("Nm³ ");
    if (codice == CombElettrico) return QStringLiteral("kWh e");
    return QStringLiteral("kg ");
}

// The fuel of a zone's hot-water generator, by its plant code: the heating generator's when it
// also heats the water, the zone's own (or the first zone's, for a building whose zones have
// their own heaters), the separate central generator's.
std::optional<int> CombustibileAcsZona(long id, int generatore, db::Database& lavoro) {
    const QString codice = CodiceImpianto(id, lavoro);
    if (codice == QLatin1String("Rc+Ac") || codice == QLatin1String("Ra+Aa")) return TipoCombZona(generatore, id, lavoro);
    if (codice == QLatin1String("Ra-Aa"))
        return TipoCombNz(db::LeggiValore(lavoro, db::Istruzione(QStringLiteral("SELECT TipoComb FROM Rendimenti WHERE ID_ZONA=?"),
                                                                 {QVariant::fromValue<qlonglong>(id)})));
    if (codice == QLatin1String("Rc-Aa"))
        return TipoCombNz(db::LeggiValore(
            lavoro, db::LeggiNumero(lavoro, QStringLiteral("SELECT COUNT(*) FROM Zone")) > 0
                        ? QStringLiteral("SELECT TipoComb FROM Rendimenti WHERE ID_ZONA>0 ORDER BY ID_ZONA")
                        : QStringLiteral("SELECT TipoComb FROM Rendimenti WHERE ID_ZONA=0")));
    if (codice == QLatin1String("Rc-Ac"))
        return TipoCombZona(static_cast<int>(db::LeggiNumero(lavoro, QStringLiteral("SELECT GEN_SCELTO FROM Rendimenti WHERE ID_ZONA=-1"))),
                            -1, lavoro);
    return std::nullopt;
}

} // namespace

frmINLRend::frmINLRend(clsBvMain& app, ListaPadre* listaZone, QWidget* parent) : EditoreLavoro(app, parent) {
    Lista = listaZone;
    setWindowTitle(QStringLiteral("Modifica risultati"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* l = qobject_cast<QVBoxLayout*>(layout());
    if (!l) l = new QVBoxLayout(this);
    if (tlbItem()) l->addWidget(tlbItem());
    auto* testa = new QLabel(QStringLiteral("Modifica dei risultati di calcolo da riportare nella stampa della Relazione Tecnica"), this);
    QFont f = testa->font();
    f.setBold(true);
    testa->setFont(f);
    l->addWidget(testa);
    lblSubT = new QLabel(QStringLiteral("Inserire nella colonna CENED i valori ottenuti con il software fornito dalla Regione "
                                        "Lombardia, calcolati secondo gli algoritmi di cui al "),
                         this);
    lblSubT->setWordWrap(true);
    l->addWidget(lblSubT);
    auto* nota = new QLabel(QStringLiteral("Nella colonna BV410 vengono proposti i risultati calcolati secondo le norme UNI TS "
                                           "11300, come richiesto dal regolamento nazionale. Premere il tasto COPIA VALORI se si "
                                           "desidera acquisire questi risultati."),
                            this);
    nota->setWordWrap(true);
    l->addWidget(nota);
    auto* zona = new QHBoxLayout;
    lblTitolo = new QLabel(QStringLiteral("Zona / Edificio"), this);
    zona->addWidget(lblTitolo);
    txtForm[c::Descrizione] = new campi::ubvText(this);
    txtForm[c::Descrizione]->setControltype(2);
    txtForm[c::Descrizione]->setLocked(true);
    zona->addWidget(txtForm[c::Descrizione], 1);
    l->addLayout(zona);
    txtCodice = new QLineEdit(this);
    txtCodice->hide();

    const auto cornice = [&](const QString& titolo, const auto& voci) {
        auto* g = new QGroupBox(titolo, this);
        auto* grid = new QGridLayout(g);
        grid->addWidget(new QLabel(QStringLiteral("CENED               BV410"), g), 0, 1, 1, 2);
        int r = 1;
        for (const Voce& v : voci) {
            grid->addWidget(new QLabel(QString::fromUtf8(v.didascalia), g), r, 0);
            for (int i : {v.cened, v.bv410}) {
                auto* campo = new campi::ubvText(g);
                campo->setControltype(1);
                campo->setFormato(QStringLiteral("0.0"));
                campo->setObjectName(QStringLiteral("txtForm%1").arg(i));
                txtForm[i] = campo;
                grid->addWidget(campo, r, i == v.cened ? 1 : 2);
            }
            txtForm[v.bv410]->setLocked(true);
            lblUnita[v.bv410] = new QLabel(QString::fromUtf8(v.unita), g);
            grid->addWidget(lblUnita[v.bv410], r, 3);
            ++r;
        }
        l->addWidget(g);
    };
    cornice(QStringLiteral("Risultati ottenuti da software CENED"), VociRisultati);
    cornice(QStringLiteral("Ulteriori dati per la Relazione Tecnica"), VociUlteriori);
    cmdOK = new QPushButton(QStringLiteral("<<    &Copia valori"), this);
    l->addWidget(cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, &frmINLRend::CopiaValori);
    for (campi::ubvText* t : txtForm)
        connect(t, &campi::ubvText::Cambiato, this, [this] {
            if (!m_riempiendo) SetUpdated(true);
        });
}

frmINLRend::~frmINLRend() = default;

void frmINLRend::OpenItem() {
    DatiVerifica d;
    if (db::Database* lavoro = m_app.CurrJobConn())
        d.NormaL = static_cast<std::uint8_t>(db::LeggiNumero(*lavoro, QStringLiteral("SELECT NormaL FROM Calcoli")));
    lblSubT->setText(lblSubT->text() + (d.NormaL == 4 ? QStringLiteral("DDG n.5796 del 2 giugno 2009.")
                                                      : QStringLiteral("Decreto n.15833 del 13 dicembre 2007.")));
    OpenTableItem(this, QString(), Lista);
    m_fileGuidaPrecedente = m_app.FileHelp;
    m_app.FileHelp = QStringLiteral("BV480.chm");
    ArgomentoGuida = QStringLiteral("REGIONE_LOMBARDIA.htm#PAR312");
}

void frmINLRend::ShowItem() {
    db::Database* lavoro = m_app.CurrJobConn();
    if (!lavoro || !Lista) return;
    const long id = Lista->ChiaveSelezionata().section(QLatin1Char('\\'), 0, 0).toLong();
    TagBarra = QString::number(Lista->RigaSelezionata());
    txtCodice->setText(QString::number(id));
    m_riempiendo = true;
    DatiVerifica d;
    const StatoLombardia stato = Lomb_CaricaVerificheLavoro(id, *lavoro, d);
    // The program's results exist once the zone's monthly results are computed: before, the
    // plant row's sums and its defaults are no results and the column stays empty.
    const bool mesi = MesiCalcolati(*lavoro, id);
    const TabellaRecord r = LoadRec(db::Istruzione(QStringLiteral("SELECT * FROM Rendimenti WHERE ID_ZONA=?"),
                                                   {QVariant::fromValue<qlonglong>(id)}),
                                    *lavoro);
    const auto valore = [&](const char* campo) { return r.Valore(QString::fromLatin1(campo), 0); };
    const auto imposta = [&](int i, const QVariant& v) { txtForm[i]->SetValue(v.isValid() && !v.isNull() ? v : QVariant()); };
    // The program's own results: the efficiencies of the calculation program, the indices of
    // its heating and summer needs over the zone's reference, the fuels and the hot-water
    // electricity. The heating electricity (Eleanno_CCR) is not among the results the job
    // holds: left empty.
    imposta(c::Generazione, valore("ETAPS_CCR"));
    imposta(c::Regolazione, valore("ETAC_MED_CCR"));
    imposta(c::Distribuzione, valore("ETA_D"));
    imposta(c::Emissione, valore("ETA_E"));
    imposta(c::Globale, valore("ETAGS_CCR"));
    const double rif = d.Riferimento();
    imposta(c::EPh, rif > 0 && stato.Noto(QStringLiteral("QSTOT_CCR")) ? QVariant(d.QSTOT_CCR / 3.6 / rif) : QVariant());
    const std::optional<double> estivo = FabbisognoEstivo(*lavoro, id);
    imposta(c::ETc, rif > 0 && estivo ? QVariant(*estivo / 3.6 / rif) : QVariant());
    const auto numero = [&](const std::optional<double>& x) { return mesi && x ? QVariant(*x) : QVariant(); };
    imposta(c::CombRis, numero(CombustibileRiscaldamento(id, *lavoro)));
    imposta(c::ElRis, QVariant());
    imposta(c::CombAcs, numero(ConsumoCombustibile(id, *lavoro, m_app.conLib)));
    const QVariant fabbElAcs = valore("FabbElAcs");
    imposta(c::ElAcs, fabbElAcs.isValid() && !fabbElAcs.isNull()
                          ? numero(EnergiaElettricaAcs(id, fabbElAcs.toDouble(), *lavoro))
                          : QVariant());
    // Units: the indices per m³ or m², the fuels by their kind.
    const QString indice = d.EPVolume ? QStringLiteral("kWh/m³") : QStringLiteral("kWh/m²");
    lblUnita[c::EPh]->setText(indice);
    lblUnita[c::ETc]->setText(indice);
    const int generatore = static_cast<int>(db::NonNullo(valore("GEN_SCELTO"), true).toDouble());
    lblUnita[c::CombRis]->setText(UnitaCombustibile(TipoCombZona(generatore, id, *lavoro)));
    lblUnita[c::CombAcs]->setText(UnitaCombustibile(CombustibileAcsZona(id, generatore, *lavoro)));
    // The CENED values stored: the column's default 0 is none for an index or an efficiency,
    // and for a fuel or an electricity while the results are not computed.
    const auto cened = [&](const Voce& v, bool ripiego) {
        QVariant s = valore(v.campo);
        const bool noto = s.isValid() && !s.isNull();
        if (noto && s.toDouble() == 0 && (v.positivo || !mesi)) s = QVariant();
        imposta(v.cened, (s.isValid() && !s.isNull()) || !ripiego ? s : txtForm[v.bv410]->Value());
    };
    for (const Voce& v : VociRisultati) cened(v, false);
    for (const Voce& v : VociUlteriori) cened(v, true);
    if (id == 0) {
        lblTitolo->setText(QStringLiteral("Edificio"));
        txtForm[c::Descrizione]->SetValue(db::LeggiValore(
            *lavoro, QStringLiteral("SELECT COALESCE(NULLIF(TRIM(Descrizione), ''), 'Edificio') FROM Dati_Edificio")));
    } else {
        lblTitolo->setText(QStringLiteral("ZONA"));
        txtForm[c::Descrizione]->SetValue(db::LeggiValore(*lavoro, db::Istruzione(QStringLiteral("SELECT DESCRIZIONE FROM Zone "
                                                                                                 "WHERE ID_ZONA=?"),
                                                                                  {QVariant::fromValue<qlonglong>(id)})));
    }
    m_riempiendo = false;
    SetUpdated(false);
}

void frmINLRend::CopiaValori() {
    for (const Voce& v : VociUlteriori) txtForm[v.cened]->SetValue(txtForm[v.bv410]->Value());
}

bool frmINLRend::SaveItem() {
    if (!Updated()) return true;
    QVariantList valori;
    QStringList campi;
    for (int i : {c::CenedGenerazione, c::CenedRegolazione, c::CenedDistribuzione, c::CenedEmissione, c::CenedGlobale,
                  c::CenedEPh, c::CenedETc, c::CenedCombRis, c::CenedElRis, c::CenedCombAcs, c::CenedElAcs}) {
        const char* campo = nullptr;
        for (const Voce& v : VociRisultati)
            if (v.cened == i) campo = v.campo;
        for (const Voce& v : VociUlteriori)
            if (v.cened == i) campo = v.campo;
        campi << QString::fromLatin1(campo) + QStringLiteral("=?");
        const QVariant v = txtForm[i]->Value();
        valori << (v.isValid() && !v.isNull() ? QVariant(static_cast<double>(static_cast<float>(v.toDouble()))) : QVariant());
    }
    valori << QVariant::fromValue<qlonglong>(txtCodice->text().toLongLong());
    const db::Istruzione sql(QStringLiteral("UPDATE Rendimenti SET ") + campi.join(QStringLiteral(", ")) +
                                 QStringLiteral(" WHERE Id_Zona=?"),
                             valori);
    if (m_app.CurrJobExec(sql, QStringLiteral("Errore scrittura dati Rendimenti."), 1)) return false;
    if (clsBvDoc* doc = m_app.CurrClsDoc()) {
        doc->RefreshGrid = true;
        // The job has changed: its next closing asks to save it.
        doc->Update = true;
    }
    SetUpdated(false);
    return true;
}

bool frmINLRend::CloseItem() {
    if (!CloseItemGen(this)) return false;
    if (!m_fileGuidaPrecedente.isEmpty()) m_app.FileHelp = m_fileGuidaPrecedente;
    m_fileGuidaPrecedente.clear();
    return true;
}

} // namespace bv
