#pragma once
// A stand-in job window holding one job document, for tests of the routines that reach the
// open job through the application object. It keeps what the application object showed in
// it and, when the document was started with it as its window, counts the jobs shown.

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
    int caricamenti = 0;          // OnShow
    bool rifiutaApertura = false; // OnShow cancels

    clsBvDoc& Documento() { return doc; }
    void MostraRiquadroLavoro(bool visibile) override { riquadro = visibile; }
    void ImpostaTitoloFinestra(const QString& t) override { titolo = t; }
    void CursoreAttesa(bool) override {}
    void MenuRecenti(const std::array<QString, 9>& r) override { recenti = r; }
    void GestioneToolbar() override {}
    QWidget* Finestra() override { return nullptr; }

    void OnShow(bool& cancel) override {
        ++caricamenti;
        cancel = rifiutaApertura;
    }
};

} // namespace bv::test
