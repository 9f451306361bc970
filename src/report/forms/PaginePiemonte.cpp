#include "report/forms/PaginePiemonte.h"

#include "platform/ui/Ui.h"
#include "report/forms/SceltaZonaPagina.h"
#include "report/forms/SemaforoVerifica.h"
#include "report/relazione/ElenchiRelazione.h"
#include "report/relazione/VerificheLombardiaZona.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QScrollArea>
#include <QVBoxLayout>

namespace bv {

namespace {

// A value as page 10 shows it: "n.d." when it cannot be known.
QString MostraPiem10(const std::optional<double>& v, int decimali) {
    return v ? QLocale(QLocale::Italian).toString(*v, 'f', decimali) : NonDisponibile();
}

} // namespace

void RegistraPaginePiemonte(QHash<QString, FabbricaPagina>& pagine) {
    pagine.insert(QStringLiteral("frmChPagR01"), [](SessioneRelazione& s, QWidget* p) -> PaginaRelazione* { return new frmChPagR01(s, p); });
    pagine.insert(QStringLiteral("frmChPagR01_10"),
                  [](SessioneRelazione& s, QWidget* p) -> PaginaRelazione* { return new frmChPagR01_10(s, p); });
}

PaginaVerifichePiem::PaginaVerifichePiem(SessioneRelazione& sessione, bool nove, QWidget* padre)
    : PaginaRelazione(padre), m_s(sessione), m_nove(nove) {
    using namespace CampiPaginaR01;
    auto* esterno = new QVBoxLayout(this);
    esterno->setContentsMargins(0, 0, 0, 0);
    auto* titolo = new QLabel(nove ? QStringLiteral("VERIFICHE SECONDO D.G.R. 04.08.2009, N. 46-11968")
                                   : QStringLiteral("VERIFICHE SECONDO D.C.R. 11.01.2007, N. 98-1247"),
                              this);
    titolo->setObjectName(QStringLiteral("lblTitolo"));
    QFont fb = titolo->font();
    fb.setBold(true);
    titolo->setFont(fb);
    esterno->addWidget(titolo);
    auto* scorri = new QScrollArea(this);
    scorri->setWidgetResizable(true);
    auto* corpo = new QWidget(scorri);
    auto* col = new QVBoxLayout(corpo);
    scorri->setWidget(corpo);
    esterno->addWidget(scorri, 1);

    auto* g5 = new QGroupBox(QStringLiteral("5. DATI RELATIVI ALL'IMPIANTO TERMICO"), corpo);
    auto* v5 = new QVBoxLayout(g5);
    col->addWidget(g5);
    auto* riga = new QHBoxLayout();
    lblDescr = new QLabel(QStringLiteral("Zona"), g5);
    cboZona = new QComboBox(g5);
    cboZona->setObjectName(QStringLiteral("txtForm0"));
    cboZona->setEditable(true);
    cboZona->setInsertPolicy(QComboBox::NoInsert);
    auto* descrizione = new QLineEdit(g5);
    descrizione->setObjectName(QStringLiteral("txtForm1"));
    descrizione->setReadOnly(true);
    m_campi.insert(Descrizione, descrizione);
    riga->addWidget(lblDescr);
    riga->addWidget(cboZona);
    riga->addWidget(descrizione, 1);
    v5->addLayout(riga);
    connect(cboZona, &QComboBox::activated, this, [this](int i) { ShowZona(cboZona->itemData(i).toLongLong()); });
    connect(cboZona->lineEdit(), &QLineEdit::editingFinished, this, [this] { ZonaDigitata(); });
    connect(cboZona->lineEdit(), &QLineEdit::textEdited, this, [this] { m_updated = true; });
    lblAvviso = new QLabel(g5);
    lblAvviso->setObjectName(QStringLiteral("lblAvviso"));
    lblAvviso->setWordWrap(true);
    lblAvviso->hide();
    v5->addWidget(lblAvviso);
    auto* testa = new QFormLayout();
    v5->addLayout(testa);
    campo(testa, TipoGeneratore, QStringLiteral("Tipo di generatore"));
    campo(testa, TipoIntervento, QStringLiteral("Tipo di intervento"));

    const auto gruppo = [&](const QString& t) {
        auto* g = new QGroupBox(t, g5);
        v5->addWidget(g);
        return new QFormLayout(g);
    };
    QFormLayout* involucro = gruppo(QStringLiteral("1) Involucro edilizio"));
    if (nove) {
        semaforo(P10Finestre, involucro, QStringLiteral("Verifica trasmittanza componenti finestrati"));
        semaforo(P10Vetri, involucro, QStringLiteral("Verifica trasmittanza solo vetri"));
        semaforo(P10Opache, involucro, QStringLiteral("Verifica trasmittanza strutture opache"));
        semaforo(P10Periodica, involucro, QStringLiteral("Verifica trasmittanza periodica"));
        semaforo(P10Termoigrometrica, involucro, QStringLiteral("Verifica termoigrometrica"));
        QFormLayout* fabbisogno = gruppo(QStringLiteral("2) Fabbisogno energetico dell'involucro edilizio"));
        semaforo(P10Fabbisogno, fabbisogno, QStringLiteral("Verifica fabbisogno energetico per riscaldamento"));
        semaforo(P10Estivo, fabbisogno, QStringLiteral("Verifica fabbisogno energetico per raffrescamento estivo"));
        QFormLayout* impianto = gruppo(QStringLiteral("3) Sistema impiantistico"));
        semaforo(P10RendGlobale, impianto, QStringLiteral("Verifica rendimento globale medio stagionale"));
        semaforo(P10RendAcs, impianto, QStringLiteral("Verifica rendimento globale per impianto ACS"));
        semaforo(P10Acs, impianto, QStringLiteral("Verifica indice di copertura da fonte rinnovabile per ACS"));
    } else {
        semaforo(P10Opache, involucro, QStringLiteral("Verifica trasmittanza strutture opache"));
        semaforo(P10Finestre, involucro, QStringLiteral("Verifica trasmittanza componenti finestrati"));
        semaforo(P10Periodica, involucro, QStringLiteral("Verifica massa superficiale"));
        const auto sottoCornice = [&](int i, QFormLayout* dentro) {
            fraVer[i] = new QGroupBox(dentro->parentWidget());
            fraVer[i]->setObjectName(QStringLiteral("fraVer%1").arg(i));
            dentro->addRow(fraVer[i]);
            return new QFormLayout(fraVer[i]);
        };
        QFormLayout* fabbisogno = gruppo(QStringLiteral("2) Fabbisogno energetico dell'involucro edilizio"));
        campo(fabbisogno, MetodoCalcolo, QStringLiteral("Metodo di calcolo"));
        campo(fabbisogno, EPProgetto, QStringLiteral("Valore di progetto"), QStringLiteral("kWh/m²anno"));
        QFormLayout* f4 = sottoCornice(P10Fabbisogno, fabbisogno);
        campo(f4, LimiteEP, QStringLiteral("Valore limite"), QStringLiteral("kWh/m²anno"));
        semaforo(P10Fabbisogno, f4, QStringLiteral("Verifica"));
        QFormLayout* acs = gruppo(QStringLiteral("3) Indice di copertura da fonte rinnovabile per ACS"));
        campo(acs, AcsRinnovabile, QStringLiteral("Valore di progetto"), QStringLiteral("MJ"));
        QFormLayout* f7 = sottoCornice(P10RendGlobale, acs);
        campo(f7, AcsMinimo, QStringLiteral("Valore minimo di copertura"), QStringLiteral("MJ"));
        const QString suggerimenti[2] = {
            QStringLiteral("Ai sensi della DCR n. 98-1247, è prescritta una copertura") +
                QStringLiteral(" minima della produzione di acqua calda sanitaria,") +
                QStringLiteral(" pari al 60% rispetto al valore di progetto."),
            QStringLiteral("Ai sensi della DGR n. 45-11967, la verifica viene richiesta anche per gli interventi") +
                QStringLiteral(" di ristrutturazione dell'impianto termico o di nuova installazione di impianto termico") +
                QStringLiteral(" in edifici esistenti e per le destinazioni d’uso E3 ed E5.")};
        auto* suggerimento = new QHBoxLayout();
        for (int i = 0; i < 2; ++i) {
            picTip[i] = new QLabel(QStringLiteral("(?)"), fraVer[P10RendGlobale]);
            picTip[i]->setObjectName(QStringLiteral("picTip%1").arg(i));
            picTip[i]->setToolTip(suggerimenti[i]);
            suggerimento->addWidget(picTip[i]);
        }
        suggerimento->addStretch(1);
        f7->addRow(QString(), suggerimento);
        semaforo(P10RendGlobale, f7, QStringLiteral("Verifica"));
    }
    col->addStretch(1);
    ShowItem();
}

QLineEdit* PaginaVerifichePiem::campo(QFormLayout* f, int indice, const QString& etichetta, const QString& unita) {
    auto* e = new QLineEdit(f->parentWidget());
    e->setObjectName(QStringLiteral("txtForm%1").arg(indice));
    e->setReadOnly(true);
    m_campi.insert(indice, e);
    if (unita.isEmpty()) {
        f->addRow(etichetta, e);
    } else {
        auto* r = new QHBoxLayout();
        r->addWidget(e, 1);
        r->addWidget(new QLabel(unita, f->parentWidget()));
        f->addRow(etichetta, r);
    }
    return e;
}

void PaginaVerifichePiem::semaforo(int i, QFormLayout* f, const QString& etichetta) {
    lblForm[i] = new QLabel(etichetta, f->parentWidget());
    lblForm[i]->setObjectName(QStringLiteral("lblForm%1").arg(i));
    m_sem[i] = new QLineEdit(f->parentWidget());
    m_sem[i]->setObjectName(QStringLiteral("txtSem%1").arg(i));
    m_sem[i]->setReadOnly(true);
    m_sem[i]->setAutoFillBackground(true);
    f->addRow(lblForm[i], m_sem[i]);
    lblMotivo[i] = new QLabel(f->parentWidget());
    lblMotivo[i]->setObjectName(QStringLiteral("lblMotivo%1").arg(i));
    lblMotivo[i]->setWordWrap(true);
    lblMotivo[i]->hide();
    f->addRow(QString(), lblMotivo[i]);
}

void PaginaVerifichePiem::ShowItem() {
    const DatiRelTec& d = m_s.Dati;
    if (QLineEdit* metodo = txtForm(CampiPaginaR01::MetodoCalcolo)) metodo->setText(d.Metodologia_Uni);
    const long zona = RiempiSceltaZona(cboZona, lblDescr, txtForm(CampiPaginaR01::Descrizione), d, m_s.Lavoro());
    ShowZona(zona);
    m_updated = false;
}

bool PaginaVerifichePiem::SaveItem() {
    // The page shows what the job holds: there is nothing to write, and the job is not changed.
    m_updated = false;
    return true;
}

void PaginaVerifichePiem::ZonaDigitata() {
    db::Database* lavoro = m_s.Lavoro();
    if (!lavoro || m_s.Dati.ImpiantoCentralizzato) return;
    if (const std::optional<long> z = ZonaDelNumeroDigitato(cboZona, *lavoro, m_ris.idZona)) ShowZona(*z);
}

void PaginaVerifichePiem::ShowZona(long idZona) {
    using namespace CampiPaginaR01;
    db::Database* lavoro = m_s.Lavoro();
    if (!m_s.Dati.ImpiantoCentralizzato) {
        const int i = cboZona->findData(QVariant::fromValue<qlonglong>(idZona));
        if (i >= 0) {
            cboZona->setCurrentIndex(i);
            cboZona->setEditText(cboZona->itemText(i));
        }
        QString descrizione;
        if (lavoro)
            for (const ZonaRelazione& z : ZoneRelazione(*lavoro))
                if (z.id == idZona) descrizione = z.descrizione;
        txtForm(Descrizione)->setText(descrizione);
    }
    if (lavoro) {
        m_ris = CaricaVerifichePiemZona(m_s.Dati, *lavoro, idZona);
    } else {
        m_ris = VerifichePiemZona();
        m_ris.idZona = idZona;
        m_ris.nove = m_nove;
        m_ris.esiti.fill(Esito::NonVerificabile);
    }
    // Everything is shown again from nothing: a zone without results shows none.
    for (auto it = m_campi.begin(); it != m_campi.end(); ++it)
        if (it.key() != Descrizione && it.key() != MetodoCalcolo) it.value()->clear();
    lblAvviso->setText(m_ris.avviso);
    lblAvviso->setVisible(!m_ris.trovata);
    if (m_ris.trovata) {
        txtForm(TipoGeneratore)->setText(m_ris.generatore);
        txtForm(TipoIntervento)->setText(m_ris.intervento);
        if (!m_nove) {
            txtForm(EPProgetto)->setText(MostraPiem10(m_ris.ep, 2));
            txtForm(LimiteEP)->setText(MostraPiem10(m_ris.epLim, 2));
            txtForm(AcsRinnovabile)->setText(MostraPiem10(m_ris.acsRinnovabile, 0));
            txtForm(AcsMinimo)->setText(MostraPiem10(m_ris.acsMinimo, 0));
        }
    }
    abilita();
}

void PaginaVerifichePiem::abilita() {
    using namespace CampiPaginaR01;
    const auto richiesta = [&](int i) { return m_ris.trovata && m_ris.richieste[static_cast<size_t>(i)]; };
    for (int i = 0; i < BoxPiemPagina10Max; ++i) {
        if (!m_sem[i]) continue;
        if (fraVer[i]) {
            // The frame with everything inside it; a disabled frame shows no limit.
            fraVer[i]->setEnabled(richiesta(i));
            if (!richiesta(i)) txtForm(i == P10Fabbisogno ? LimiteEP : AcsMinimo)->clear();
        } else {
            lblForm[i]->setEnabled(richiesta(i));
            m_sem[i]->setEnabled(richiesta(i));
        }
        VerSemaforo(m_ris.esiti[static_cast<size_t>(i)], i);
    }
}

void PaginaVerifichePiem::VerSemaforo(Esito esito, int indice) {
    QLineEdit* s = txtSem(indice);
    if (!s) return;
    MostraSemaforo(s, lblMotivo[indice], m_ris.trovata && m_ris.richieste[static_cast<size_t>(indice)], esito, m_ris.motivi[static_cast<size_t>(indice)]);
}

} // namespace bv
