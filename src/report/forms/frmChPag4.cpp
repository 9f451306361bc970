/*
 * Builds and drives report page 4. The page holds the generators list with its compile command,
 * the operation type chosen by three radio buttons plus a free "Altro" text, and the
 * regulation-systems list that its check box enables. On show, MostraAltro maps the stored
 * E4-1_Tipo_conduzione code back onto the buttons and refills both lists; on save, AggiungiCampi
 * writes the code back. CompilaGeneratori rebuilds the generators from the calculation data after
 * a confirmation and a zone choice, then refills the list.
 */
#include "report/forms/frmChPag4.h"

#include "platform/campi/ubvText.h"
#include "platform/controls/Lista.h"
#include "report/relazione/RigaRelazione.h"
#include "platform/ui/Ui.h"
#include "report/forms/ListaRT.h"
#include "report/forms/frmIRTGeneratore.h"
#include "report/forms/frmSRTGenZone.h"
#include "report/forms/frmSRTRegSis.h"
#include "report/relazione/GeneratoriRelazione.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

namespace bv {

frmChPag4::frmChPag4(SessioneRelazione& sessione, QWidget* padre)
    : PaginaDati(sessione, QStringLiteral("Pagina 4 - Generatori"), padre) {
    QFormLayout* b = Gruppo(QStringLiteral("b) Specifiche dei generatori di energia"));
    // Rows of RT_Generatori keyed by "Id". The editor factory below reads Sessione() each time it
    // is called, not when it is set.
    lvwGeneratori = new ListaRT(sessione, QStringLiteral("RT_Generatori"), QStringLiteral("Id"), QStringLiteral("Generatori"),
                                b->parentWidget());
    lvwGeneratori->Titoli = TitoliColonneGeneratori();
    b->addRow(lvwGeneratori);
    lvwGeneratori->Editore = [this](QWidget* p) -> ItemEditor* {
        return new frmIRTGeneratore(Sessione().App, lvwGeneratori->lista, Sessione().Dati.NormaL, p);
    };
    cmdCompila = new QPushButton(QStringLiteral("Compila generatori da Rendimenti"), b->parentWidget());
    b->addRow(cmdCompila);
    connect(cmdCompila, &QPushButton::clicked, this, [this] { CompilaGeneratori(); });

    QFormLayout* c = Gruppo(QStringLiteral("c) Specifiche relative ai sistemi di regolazione dell'impianto termico"));
    auto* riga = new QHBoxLayout();
    static const char* const opzioni[3] = {"Continua con attenuazione notturna", "Intermittente", "Altro"};
    for (int i = 0; i < 3; ++i) {
        optConduzione[i] = new QRadioButton(QString::fromUtf8(opzioni[i]), c->parentWidget());
        riga->addWidget(optConduzione[i]);
        // The handler acts only when a button becomes checked. toggled also fires for the button
        // turning off, so without this check the lock and the change notice would run twice for
        // each choice.
        connect(optConduzione[i], &QRadioButton::toggled, this, [this](bool si) {
            if (!si) return;
            // The free text is editable only while "Altro" is the chosen button.
            txtAltro->setLocked(!optConduzione[2]->isChecked());
            Cambiato();
        });
    }
    txtAltro = new campi::ubvText(c->parentWidget());
    txtAltro->setObjectName(QStringLiteral("txtAltro"));
    txtAltro->setMaxlength(50);
    riga->addWidget(txtAltro, 1);
    connect(txtAltro, &campi::ubvText::Cambiato, this, [this] { Cambiato(); });
    c->addRow(QStringLiteral("Tipo di conduzione"), riga);
    // Starting on "Altro" means a button is checked from the start and the text is unlocked on a
    // new page.
    optConduzione[2]->setChecked(true);
    Testo(c, QStringLiteral("E4-2_Sistema_telegestione"), QStringLiteral("Sist.telegestione impianto, se esistente"), 50);
    chkRegolazione = Casella(c, QStringLiteral("E4-3_Sistema_regolazione"),
                             QStringLiteral("Presenza di sistemi di regolazione climatica in centrale termica (per impianti "
                                            "centralizzati)"));
    // Ticked before the toggled connection is made and before lvwSistemi exists, so regolazione
    // does not run here. MostraAltro applies the list's enabled state later.
    chkRegolazione->setChecked(true);
    lvwSistemi = new ListaRT(sessione, QStringLiteral("RT_Sistemi_Regolaz"), QStringLiteral("Id"),
                             QStringLiteral("RegolSistemi"), c->parentWidget());
    c->addRow(QStringLiteral("CENTRALINA CLIMATICA / ORGANI DI ATTUAZIONE"), lvwSistemi);
    lvwSistemi->Editore = [this](QWidget* p) -> ItemEditor* {
        return new frmSRTRegSis(Sessione().App, lvwSistemi->lista, p);
    };
    connect(chkRegolazione, &QCheckBox::toggled, this, [this](bool si) { regolazione(si); });
    Colonna()->addStretch(1);
    ShowItem();
}

void frmChPag4::regolazione(bool si) { lvwSistemi->setEnabled(si); }

void frmChPag4::MostraAltro(const RigaRelazione& riga) {
    // Only a row that was actually read sets the buttons; otherwise they keep their current state.
    if (riga.Letta()) {
        const QString tipo = riga.Testo(QStringLiteral("E4-1_Tipo_conduzione"));
        // Worked mapping: "C" gives continuous (0) and "I" gives intermittent (1). Any other text,
        // an empty one included, gives Altro (2) and is kept in txtAltro, so "Ad orari" shows as
        // Altro with "Ad orari".
        const int i = tipo == QLatin1String("C") ? 0 : tipo == QLatin1String("I") ? 1 : 2;
        optConduzione[i]->setChecked(true);
        txtAltro->SetText(i == 2 ? tipo : QString());
        txtAltro->setLocked(i != 2);
    }
    // Runs on every show, whether a row was read or not, because toggled is not emitted for a box
    // that is already in its state.
    regolazione(chkRegolazione->isChecked());
    lvwGeneratori->Riempi();
    lvwSistemi->Riempi();
}

void frmChPag4::AggiungiCampi(RigaRelazione& riga) {
    // The inverse of MostraAltro. The first two buttons store their one-letter code and Altro
    // stores the typed text itself, so a typed "C" or "I" reads back as the matching button.
    const QString tipo = optConduzione[0]->isChecked()   ? QStringLiteral("C")
                         : optConduzione[1]->isChecked() ? QStringLiteral("I")
                                                         : txtAltro->Text();
    riga.ImpostaTesto(QStringLiteral("E4-1_Tipo_conduzione"), tipo);
}

void frmChPag4::CompilaGeneratori() {
    db::Database* lavoro = Sessione().Lavoro();
    // Without an open job there is nothing to compile into.
    if (!lavoro) return;
    // The question is asked only when the list already has items; an empty list is compiled
    // without asking.
    if (lvwGeneratori->lista->ContaElementi() > 0 &&
        ui::Domanda(QStringLiteral("Verranno eliminati i generatori già inseriti! Proseguire ?"), ui::Pulsanti::SiNo,
                    QLatin1Char('!')) != ui::Si)
        return;
    QList<long> zone;
    if (GeneratoriDiEdificio(*lavoro)) {
        // When GeneratoriDiEdificio holds, no chooser is shown and the fixed list {0, -1} goes to
        // the compile.
        zone = {0, -1};
    } else {
        frmSRTGenZone scelta(*lavoro, window());
        scelta.exec();
        // Only the "v" Tag goes on; closing the chooser any other way returns here.
        if (scelta.Tag != QLatin1String("v")) return;  // nothing deleted
        zone = scelta.ZoneScelte();
    }
    clsBvMain& app = Sessione().App;
    // The component library is passed only while it is open; otherwise a null pointer is passed.
    const QString errore = bv::CompilaGeneratori(*lavoro, app.conLib.Aperto() ? &app.conLib : nullptr, zone,
                                                 Sessione().Dati.ZONA_CLIMATICA);
    // On an error the message is shown and no document is flagged. On success the current
    // document, if there is one, gets Update set.
    if (!errore.isEmpty()) ui::Messaggio(errore, QLatin1Char('x'));
    else if (clsBvDoc* doc = app.CurrClsDoc()) doc->Update = true;
    // The list is refilled either way, so it shows whatever the compile left in the table.
    lvwGeneratori->Riempi();
}

} // namespace bv
