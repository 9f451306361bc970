// The services the building program's subsystems give the shell, wired once for the program
// and for the tests that run the job window as the program does.
#include "app/Bv410/ServiziBv410.h"

#include "convert/DatiStrati.h"
#include "convert/VersioneLavoro.h"
#include "envelope/VtiClimaLavoro.h"
#include "envelope/VtiElabora.h"
#include "envelope/forms/frmS21StrLav.h"
#include "envelope/forms/frmI21Str.h"
#include "platform/archivi/ArchivioComponenti.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiQt.h"
#include "report/rtf/modRtfPublic.h"
#include "shell/GestioneErrore.h"
#include "shell/ModuliEsterni.h"
#include "shell/Programma.h"
#include "shell/ServiziLavoro.h"
#include "shell/TabellaStringhe.h"
#include "shell/clsBvMain.h"
#include "shell/forms/frmBvJob.h"
#include "shell/forms/FunzioniLavoro.h"
#include "shell/forms/TabDatiGenerali.h"
#include "site/clima/modUni10349.h"
#include "site/forms/AvvioBv310.h"
#include "site/forms/FinestreSito.h"
#include "site/forms/frmS10DatiClima.h"
#include "verify/LimitiNazionali.h"

#include <QApplication>

namespace bv {

// The services of the later subsystems that the shell calls.
void CollegaServiziBv410() {
    ServiziLavoro& s = Servizi();
    s.VersioneLavoro = [](clsBvDoc& doc) { return VersioneLavoro(doc); };
    s.DatiStratiVer = [](clsBvDoc& doc) {
        return !doc.JobConn() || DatiStratiVer(*doc.JobConn(), GestoreArchivi(), App());
    };
    s.ArchivioMaterialiUtente = [](QWidget* proprietario) { GestoreArchivi().MostraArchivio(proprietario, 22, false); };
    s.VerMassaRichiesta = [](int norma, const QString& zona, float irraggiamento, const QString& trasmissione) {
        return VerMassaRichiesta(norma, zona, irraggiamento, trasmissione);
    };
    s.DL192LimiteUOpache = [](const QString& zona, const QString& categoria, const QString& tipo,
                              const QString& trasmissione, int norma, int stadio) {
        return DL192LimiteUOpache(zona, categoria, tipo, trasmissione, norma, stadio);
    };
    s.DL192LimiteUFinestre = [](const QString& zona, const QString& trasmissione, int stadio) {
        return DL192LimiteUFinestre(zona, trasmissione, stadio);
    };
    CollegaServiziInvolucro();
    CollegaEditoriStrutture();
    CollegaImportaStrutture();
    s.IrradMaxOrizzMese = [](clsBvDoc& doc) {
        return doc.Conn() ? static_cast<float>(IrradMaxOrizzMese(*doc.Conn())) : 0.0f;
    };
    CollegaFinestreSito();
    frmS10DatiClima::AggiornaSchedaGenerale() = [](const DatiClimaSito& dati, double adottata) {
        if (auto* finestra = dynamic_cast<frmBvJob*>(App().Main))
            finestra->DatiGenerali()->AggiornaSito(dati.Comune, dati.ZonaClimatica, dati.GradiGiorno, dati.TempProgetto, adottata);
    };
    AllaFine([] { ReportKill(); });

    // The job window's commands: the dispatcher, the windows of its menus, and the starts of
    // the calculation program asked by the default-room-data window.
    CollegaComandi();
    s.Finestre.insert(QStringLiteral("frmS00Esposiz"), &MostraEsposizione);
    s.Finestre.insert(QStringLiteral("frmS00Ric10339"), &MostraRicambi10339);
    AvviaBv310() = [](const QString& funzione, QWidget*) {
        clsBvDoc* doc = App().CurrClsDoc();
        AvviaModulo(doc ? doc->NomeTemp : QString(), QStringLiteral("Bv310"), funzione, true, false);
        return true;
    };
}


} // namespace bv
