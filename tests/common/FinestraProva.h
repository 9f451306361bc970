#pragma once
// A stand-in job window holding one job document, for tests of the routines that reach the
// open job through the application object. It does what the job window does with its
// document: it is the window the document shows its job in (keeping what it was shown), it
// follows the job opened (LavoroAperto, counted where the window loads its general-data tab),
// and its menu handlers save, save as and close through the document and tell the user what
// could not be done.

#include "shell/CambiamentiLavoro.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"

#include <array>

namespace bv::test {

class FinestraDocumento : public FinestraLavoro, public EventiDocumento {
public:
    clsBvDoc doc;
    bool riquadro = false;
    QString titolo;
    std::array<QString, 9> recenti;
    int caricamenti = 0; // jobs opened (and general data shown again) in this window

    FinestraDocumento() = default;
    FinestraDocumento(const FinestraDocumento&) = delete;
    FinestraDocumento& operator=(const FinestraDocumento&) = delete;
    ~FinestraDocumento() override {
        if (m_app) m_app->Cambiamenti.Ritira(m_iscrizione);
    }

    // As the job window is made: the application object's job window and document, the
    // document started with this window, which follows the job the document opens.
    void Avvia(clsBvMain& app) {
        if (m_app) m_app->Cambiamenti.Ritira(m_iscrizione);
        m_app = &app;
        app.ImpostaLavoro(this, &doc);
        doc.Start(this, &app, QStringLiteral("-Root"), clsBvDoc::SqlDatiGenerali());
        m_iscrizione = app.Cambiamenti.IscriviInTesta(Cambiamento::LavoroAperto, [this](const CambiamentoLavoro& c) {
            if (&c.documento == &doc) ++caricamenti;
        });
    }

    clsBvDoc& Documento() { return doc; }
    void MostraRiquadroLavoro(bool visibile) override { riquadro = visibile; }
    void ImpostaTitoloFinestra(const QString& t) override { titolo = t; }
    void CursoreAttesa(bool) override {}
    void MenuRecenti(const std::array<QString, 9>& r) override { recenti = r; }
    void GestioneToolbar() override {}
    QWidget* Finestra() override { return nullptr; }

    // The File menu's Save, Save as and Close: true when saved; the frame shows while the job
    // stays open.
    bool mnuSalva_Click() { return mostra(doc.Salva()); }
    bool mnuSalvaNome_Click() { return mostra(doc.SaveDoc(true, true)); }
    void mnuChiudi_Click() { riquadro = !mostra(doc.Finish()); }

private:
    static bool mostra(const EsitoLavoro& esito) {
        MostraEsito(esito);
        return esito.riuscito;
    }

    clsBvMain* m_app = nullptr;
    int m_iscrizione = -1;
};

} // namespace bv::test
