// A stand-in job window with a document of its own, for the benchmarks that open and save jobs
// through the application object.
#pragma once

#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"

#include <QString>

#include <array>

namespace bv::bench {

class FinestraProva : public FinestraLavoro {
public:
    clsBvDoc doc;
    clsBvDoc& Documento() { return doc; }
    void MostraRiquadroLavoro(bool) override {}
    void ImpostaTitoloFinestra(const QString&) override {}
    void CursoreAttesa(bool) override {}
    void MenuRecenti(const std::array<QString, 9>&) override {}
    void GestioneToolbar() override {}
    QWidget* Finestra() override { return nullptr; }
};

} // namespace bv::bench
