#pragma once
// A stand-in job window holding one job document, for tests of the routines that reach the
// open job through the application object.

#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"

namespace bv::test {

class FinestraDocumento : public FinestraLavoro {
public:
    clsBvDoc doc;
    clsBvDoc& Documento() override { return doc; }
    void MostraRiquadroLavoro(bool) override {}
    void ImpostaTitoloFinestra(const QString&) override {}
    void CursoreAttesa(bool) override {}
    void MenuRecenti(const std::array<QString, 9>&) override {}
    void GestioneToolbar() override {}
    QWidget* Finestra() override { return nullptr; }
};

} // namespace bv::test
