#pragma once
// A job window stand-in for the application object's job-file operations, with private
// temporary, settings and jobs folders per test.

#include "platform/ui/UiScriptata.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace bv::test {

class FinestraFinta : public FinestraLavoro, public EventiDocumento {
public:
    clsBvDoc doc;
    bool riquadro = false;
    QString titolo;
    std::array<QString, 9> recenti;
    int caricamenti = 0;     // OnShow
    bool rifiutaApertura = false;

    clsBvDoc& Documento() override { return doc; }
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

class AmbienteLavoro : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A job file holding the master's database, saved under the jobs folder.
    QString CreaLavoro(const QString& nome);
    // Files left in the private temporary folder (working copies, placeholders, register).
    QStringList FileTemporanei() const;
    QString Registro(const QString& chiave) const;

    QTemporaryDir temp, config, lavori;
    ui::UiScriptata ui;
    clsBvMain app;
    FinestraFinta finestra;
};

} // namespace bv::test
