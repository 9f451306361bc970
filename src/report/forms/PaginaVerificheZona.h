#pragma once
// What the regional pages 10 share. Each shows the checks of the building or of one zone: the
// zone chooser (the building when one plant serves it, else a zone chosen or typed by its
// number), the warning of a zone without results, read-only value fields by their place on the
// page and one verdict box per check with its caption, frame and reason line. A zone is shown
// always in the same order: the region's record of its checks loaded, every value field cleared,
// the warning, the region's values, the rows enabled as the record asks them, the verdicts.
//
// A region's page derives from PaginaVerificheZona<its page base, its record, its count of
// checks>, lays out its groups with the helpers below and gives its loader, its values and the
// enabling of its rows. The record holds idZona, trovata, avviso, richieste, esiti and motivi.

#include "platform/num/Figure.h"
#include "platform/num/Formato.h"
#include "report/forms/SceltaZonaPagina.h"
#include "report/forms/SemaforoVerifica.h"
#include "report/forms/frmRT_311.h"
#include "report/relazione/DatiRelTec.h"
#include "report/relazione/SessioneRelazione.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <utility>

namespace bv {

// The value fields every regional page 10 has (txtForm), by their place on the page; each
// region's page adds its own.
namespace CampiPagina10 {
inline constexpr int Descrizione = 1, MetodoCalcolo = 2, LimiteEP = 4, EPProgetto = 11, TipoGeneratore = 14;
} // namespace CampiPagina10

template <class Base, class Record, int Righe>
class PaginaVerificheZona : public Base {
public:
    // Loads and shows the zone (0 the building).
    void ShowZona(long idZona) {
        db::Database* lavoro = m_sessione.Lavoro();
        if (!m_sessione.Dati.ImpiantoCentralizzato) MostraZonaScelta(cboZona, txtForm(CampiPagina10::Descrizione), lavoro, idZona);
        if (lavoro) {
            // The computed job as it stands when the zone is shown.
            m_ris = CaricaVerifiche(*lavoro, risultati::LeggiLavoroCalcolato(*lavoro), idZona);
        } else {
            m_ris = Record();
            m_ris.idZona = idZona;
            PreparaSenzaLavoro(m_ris);
            m_ris.esiti.fill(Esito::NonVerificabile);
        }
        // Everything is shown again from nothing: a zone without results shows none.
        for (auto it = m_campi.begin(); it != m_campi.end(); ++it)
            if (it.key() != CampiPagina10::Descrizione && it.key() != CampiPagina10::MetodoCalcolo) it.value()->clear();
        lblAvviso->setText(m_ris.avviso);
        lblAvviso->setVisible(!m_ris.trovata);
        MostraValori();
        Abilita();
        MostraSemaforiZona(m_sem, lblMotivo, m_ris);
    }
    // The number typed in the zone chooser, as when the field is left.
    void ZonaDigitata() {
        db::Database* lavoro = m_sessione.Lavoro();
        if (!lavoro || m_sessione.Dati.ImpiantoCentralizzato) return;
        if (const std::optional<long> z = ZonaDelNumeroDigitato(cboZona, *lavoro, m_ris.idZona)) ShowZona(*z);
    }
    long ZonaMostrata() const { return m_ris.idZona; }
    const Record& Verifiche() const { return m_ris; }

    QLineEdit* txtForm(int indice) const { return m_campi.value(indice); }
    // The verdict box (nullptr for a box the page has not).
    QLineEdit* txtSem(int indice) const { return indice >= 0 && indice < Righe ? m_sem[indice] : nullptr; }
    // The verdict box: empty on the button face when the row is not required, else the verdict
    // ("Non verificabile" with what the check lacks under it).
    void VerSemaforo(Esito esito, int indice) { MostraSemaforoZona(txtSem(indice), lblMotivo[indice], m_ris, indice, esito); }

    QLabel* lblDescr = nullptr;      // "Edificio" or "Zona"
    QComboBox* cboZona = nullptr;    // the zone chooser (txtForm(0)): the zones' numbers, typed or chosen
    QLabel* lblAvviso = nullptr;     // a zone without results says so
    QLabel* lblUnitaEP = nullptr;    // the unit of the winter index (RigheEP)
    QGroupBox* fraVer[Righe] = {};   // the frames of the rows that have one
    QLabel* lblMotivo[Righe] = {};

protected:
    // descrizione and metodo: the places of the zone's description and of the calculation
    // method, which showing a zone leaves as they are; the rest goes to the page's base.
    template <class... Argomenti>
    PaginaVerificheZona(SessioneRelazione& sessione, Argomenti&&... argomenti)
        : Base(std::forward<Argomenti>(argomenti)...), m_sessione(sessione) {}

    // The region's record of the zone's checks.
    virtual Record CaricaVerifiche(db::Database& lavoro, const risultati::LavoroCalcolato& calcolato, long idZona) = 0;
    // What the record holds before any loading when there is no job (idZona is set).
    virtual void PreparaSenzaLavoro(Record& /*v*/) {}
    // The region's values of the zone (the fields are empty, the warning shown).
    virtual void MostraValori() = 0;
    // The region's rows enabled as the record asks them (the verdicts come after).
    virtual void Abilita() = 0;

    // The frame of the page's checks (titolo) added to col, with the zone chooser's row
    // (RigaZona); the form of the head fields. Gruppo adds the groups of checks in it.
    QFormLayout* CorniceVerifiche(QVBoxLayout* col, const QString& titolo, const QString& didascalia) {
        m_cornice = new QGroupBox(titolo, col->parentWidget());
        m_gruppi = new QVBoxLayout(m_cornice);
        col->addWidget(m_cornice);
        return RigaZona(m_cornice, m_gruppi, didascalia);
    }
    // A group of checks with its title, under the ones before; its form.
    QFormLayout* Gruppo(const QString& titolo) {
        auto* g = new QGroupBox(titolo, m_cornice);
        m_gruppi->addWidget(g);
        return new QFormLayout(g);
    }
    // Called once the zone chooser is made.
    virtual void SceltaZonaCreata() {}
    // The zone chooser's row with the caption, the warning under it, then a form for the head
    // fields, added to colonna inside riquadro.
    QFormLayout* RigaZona(QGroupBox* riquadro, QVBoxLayout* colonna, const QString& didascalia) {
        const RigaSceltaZona scelta = CreaRigaSceltaZona(riquadro, didascalia);
        lblDescr = scelta.etichetta;
        cboZona = scelta.scelta;
        m_campi.insert(CampiPagina10::Descrizione, scelta.descrizione);
        colonna->addLayout(scelta.riga);
        this->connect(cboZona, &QComboBox::activated, this, [this](int i) { ShowZona(cboZona->itemData(i).toLongLong()); });
        this->connect(cboZona->lineEdit(), &QLineEdit::editingFinished, this, [this] { ZonaDigitata(); });
        SceltaZonaCreata();
        lblAvviso = new QLabel(riquadro);
        lblAvviso->setObjectName(QStringLiteral("lblAvviso"));
        lblAvviso->setWordWrap(true);
        lblAvviso->hide();
        colonna->addWidget(lblAvviso);
        auto* testa = new QFormLayout();
        colonna->addLayout(testa);
        return testa;
    }
    // A read-only value field ("txtForm<indice>") with its caption and, when given, its unit.
    QLineEdit* campo(QFormLayout* f, int indice, const QString& etichetta, const QString& unita = QString()) {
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
    // The frame of row i ("fraVer<i>", with its title when given) as a row of dentro; its form.
    QFormLayout* sottoCornice(int i, QFormLayout* dentro, const QString& titolo = QString()) {
        fraVer[i] = new QGroupBox(titolo, dentro->parentWidget());
        fraVer[i]->setObjectName(QStringLiteral("fraVer%1").arg(i));
        dentro->addRow(fraVer[i]);
        return new QFormLayout(fraVer[i]);
    }
    // The verdict box of row i after its caption (nullptr: "Verifica"), with its reason line.
    void semaforo(int i, QFormLayout* f, QLabel* etichetta) { m_sem[i] = AggiungiSemaforo(f, i, etichetta, lblMotivo[i]); }
    // The chooser filled as the report's data say, the calculation method shown and the first
    // zone shown.
    void MostraPrimaZona() {
        const DatiRelTec& d = m_sessione.Dati;
        if (QLineEdit* metodo = txtForm(CampiPagina10::MetodoCalcolo)) metodo->setText(d.Metodologia_Uni);
        ShowZona(RiempiSceltaZona(cboZona, lblDescr, txtForm(CampiPagina10::Descrizione), d, m_sessione.Lavoro()));
    }
    // The winter primary-energy rows: the calculation method, the design value with its unit
    // under it and, in the frame of row ep, the limit and its verdict.
    void RigheEP(QFormLayout* c, int ep) {
        campo(c, CampiPagina10::MetodoCalcolo, QStringLiteral("Metodo di calcolo"));
        campo(c, CampiPagina10::EPProgetto, QStringLiteral("Valore di progetto"));
        lblUnitaEP = new QLabel(QStringLiteral("kWh/m²anno"), c->parentWidget());
        c->addRow(QString(), lblUnitaEP);
        QFormLayout* limite = sottoCornice(ep, c);
        campo(limite, CampiPagina10::LimiteEP, QStringLiteral("Valore limite"));
        semaforo(ep, limite, nullptr);
    }
    // The generator's and the intervention's type (at place tipoIntervento) of the zone shown.
    void MostraImpianto(int tipoIntervento) {
        txtForm(CampiPagina10::TipoGeneratore)->setText(m_ris.generatore);
        txtForm(tipoIntervento)->setText(m_ris.intervento);
    }
    // Whether the zone shown has results and asks check i.
    bool Richiesta(int i) const { return m_ris.trovata && m_ris.richieste[static_cast<std::size_t>(i)]; }

    // The four envelope rows of group a): each its caption (didascalie, with the texts given)
    // and its verdict box.
    void RigheInvolucro(QFormLayout* f, QLabel* (&didascalie)[4], const QStringList& testi) {
        for (int i = 0; i < 4; ++i) {
            didascalie[i] = new QLabel(testi.value(i), f->parentWidget());
            semaforo(i, f, didascalie[i]);
        }
    }
    // Group b) of the seasonal efficiencies: the global one, its limit and verdict in the frame
    // of row globale; the useful one and its minimum (each with "%" after it, under captions the
    // zone's generator gives, made here with the texts given) and their verdict in the frame of
    // row utile. The fields' places: campi = {global, its limit, useful, its minimum}.
    void GruppoRendimenti(QFormLayout* b, int globale, int utile, const int (&campi)[4], QLabel*& didascaliaUtile,
                          QLabel*& didascaliaMinimo, const QString& testoUtile, const QString& testoMinimo) {
        campo(b, campi[0], QStringLiteral("Rendimento globale medio stagionale (%)"));
        QFormLayout* fg = sottoCornice(globale, b);
        campo(fg, campi[1], QStringLiteral("Rendimento globale medio stagionale limite (%)"));
        semaforo(globale, fg, nullptr);
        QFormLayout* fu = sottoCornice(utile, b);
        didascaliaUtile = new QLabel(testoUtile, fraVer[utile]);
        didascaliaMinimo = new QLabel(testoMinimo, fraVer[utile]);
        for (auto [indice, didascalia] : {std::pair{campi[2], didascaliaUtile}, std::pair{campi[3], didascaliaMinimo}}) {
            auto* e = new QLineEdit(fraVer[utile]);
            e->setObjectName(QStringLiteral("txtForm%1").arg(indice));
            e->setReadOnly(true);
            m_campi.insert(indice, e);
            auto* r = new QHBoxLayout();
            r->addWidget(e);
            r->addWidget(new QLabel(QStringLiteral("%"), fraVer[utile]));
            fu->addRow(didascalia, r);
        }
        semaforo(utile, fu, nullptr);
    }
    // The global efficiency with its limit, and the useful one with its minimum where the
    // generator gives it a caption.
    void MostraRendimenti(int globale, int globaleLimite, int utile, int utileMinimo) {
        MostraAffiancati(globale, globaleLimite, Figura::Rendimento, m_ris.etaG, m_ris.etaGLim);
        if (!m_ris.didascaliaUtile.isEmpty())
            MostraAffiancati(utile, utileMinimo, Figura::Rendimento, m_ris.etaUtile, m_ris.etaUtileMinimo);
    }
    // A value and its limit in their fields, with the digits that tell them apart, so that the
    // verdict beside them reads from them.
    void MostraAffiancati(int campoValore, int campoLimite, Figura f, const std::optional<double>& valore,
                          const std::optional<double>& limite) {
        bv::MostraAffiancati(txtForm(campoValore), txtForm(campoLimite), f, valore, limite);
    }
    // The captions and boxes of the four envelope rows, enabled when asked.
    void AbilitaInvolucro(QLabel* const (&didascalie)[4]) {
        for (int i = 0; i < 4; ++i) {
            didascalie[i]->setEnabled(Richiesta(i));
            m_sem[i]->setEnabled(Richiesta(i));
        }
    }
    // Rows in a frame with a limit field: the frame enabled when asked, and a row not asked
    // shows no limit.
    void AbilitaRigheConLimite(std::initializer_list<std::pair<int, int>> righe) {
        for (auto [riga, limite] : righe) {
            fraVer[riga]->setEnabled(Richiesta(riga));
            if (!Richiesta(riga)) txtForm(limite)->clear();
        }
    }
    // Rows in a frame of their own, shown only when asked.
    void MostraRigheRichieste(std::initializer_list<int> righe) {
        for (int riga : righe) {
            fraVer[riga]->setEnabled(Richiesta(riga));
            fraVer[riga]->setVisible(Richiesta(riga));
        }
    }

    SessioneRelazione& m_sessione;
    QHash<int, QLineEdit*> m_campi;
    QLineEdit* m_sem[Righe] = {};
    Record m_ris;

private:
    QGroupBox* m_cornice = nullptr;
    QVBoxLayout* m_gruppi = nullptr;
};

// A page 10 that stores nothing (it shows what the job holds): a number typed in the zone
// chooser marks it changed until the page is shown again.
template <class Record, int Righe>
class PaginaVerificheSolaLettura : public PaginaVerificheZona<PaginaRelazione, Record, Righe> {
    using Pagina = PaginaVerificheZona<PaginaRelazione, Record, Righe>;

public:
    bool Updated() const override { return m_updated; }
    void ShowItem() override {
        this->MostraPrimaZona();
        m_updated = false;
    }
    // Stores nothing, and the job is not changed.
    bool SaveItem() override {
        m_updated = false;
        return true;
    }

protected:
    PaginaVerificheSolaLettura(SessioneRelazione& sessione, QWidget* padre) : Pagina(sessione, padre) {}

    void SceltaZonaCreata() override {
        this->connect(this->cboZona->lineEdit(), &QLineEdit::textEdited, this, [this] { m_updated = true; });
    }
    // Group 5 of the plant's data (CorniceVerifiche), with the generator's and the
    // intervention's type (at place tipoIntervento) among the head fields; their form.
    QFormLayout* GruppoImpianto(QVBoxLayout* col, const QString& didascalia, int tipoIntervento) {
        QFormLayout* testa = this->CorniceVerifiche(col, QStringLiteral("5. DATI RELATIVI ALL'IMPIANTO TERMICO"), didascalia);
        this->campo(testa, CampiPagina10::TipoGeneratore, QStringLiteral("Tipo di generatore"));
        this->campo(testa, tipoIntervento, QStringLiteral("Tipo di intervento"));
        return testa;
    }

private:
    bool m_updated = false;
};

} // namespace bv
