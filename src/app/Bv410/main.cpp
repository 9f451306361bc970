// The building program.
#include "app/TraduzioniQt.h"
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
#include <QLocale>

namespace {

// The services of the later subsystems that the shell calls.
void CollegaServizi() {
    bv::ServiziLavoro& s = bv::Servizi();
    s.VersioneLavoro = [](bv::clsBvDoc& doc) { return bv::VersioneLavoro(doc); };
    s.DatiStratiVer = [](bv::clsBvDoc& doc) {
        return !doc.JobConn() || bv::DatiStratiVer(*doc.JobConn(), bv::GestoreArchivi(), bv::App());
    };
    s.ArchivioMaterialiUtente = [](QWidget* proprietario) { bv::GestoreArchivi().MostraArchivio(proprietario, 22, false); };
    s.VerMassaRichiesta = [](int norma, const QString& zona, float irraggiamento, const QString& trasmissione) {
        return bv::VerMassaRichiesta(norma, zona, irraggiamento, trasmissione);
    };
    s.DL192LimiteUOpache = [](const QString& zona, const QString& categoria, const QString& tipo,
                              const QString& trasmissione, int norma, int stadio) {
        return bv::DL192LimiteUOpache(zona, categoria, tipo, trasmissione, norma, stadio);
    };
    s.DL192LimiteUFinestre = [](const QString& zona, const QString& trasmissione, int stadio) {
        return bv::DL192LimiteUFinestre(zona, trasmissione, stadio);
    };
    bv::CollegaServiziInvolucro();
    bv::CollegaEditoriStrutture();
    bv::CollegaImportaStrutture();
    s.IrradMaxOrizzMese = [](bv::clsBvDoc& doc) {
        return doc.Conn() ? static_cast<float>(bv::IrradMaxOrizzMese(*doc.Conn())) : 0.0f;
    };
    bv::CollegaFinestreSito();
    bv::frmS10DatiClima::AggiornaSchedaGenerale() = [](const bv::DatiClimaSito& dati, double adottata) {
        if (auto* finestra = dynamic_cast<bv::frmBvJob*>(bv::App().Main))
            finestra->DatiGenerali()->AggiornaSito(dati.Comune, dati.ZonaClimatica, dati.GradiGiorno, dati.TempProgetto, adottata);
    };
    bv::AllaFine([] { bv::ReportKill(); });

    // The job window's commands: the dispatcher, the windows of its menus, and the starts of
    // the calculation program asked by the default-room-data window.
    bv::CollegaComandi();
    s.Finestre.insert(QStringLiteral("frmS00Esposiz"), &bv::MostraEsposizione);
    s.Finestre.insert(QStringLiteral("frmS00Ric10339"), &bv::MostraRicambi10339);
    bv::AvviaBv310() = [](const QString& funzione, QWidget*) {
        bv::clsBvDoc* doc = bv::App().CurrClsDoc();
        bv::AvviaModulo(doc ? doc->NomeTemp : QString(), QStringLiteral("Bv310"), funzione, true, false);
        return true;
    };
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication applicazione(argc, argv);
    if (QLocale::system().language() == QLocale::C) QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    bv::CaricaTraduzioniQt();
    bv::ui::UiQt interfaccia;
    bv::ui::ImpostaInterfaccia(&interfaccia);
    bv::ui::ImpostaTitolo(QStringLiteral("Brenvalto srl - BV410"));

    bv::clsBvMain app;
    bv::ImpostaApp(&app);
    bv::ImpostaFineAnomala([] { bv::FineProgramma(false); });
    if (!bv::IstanzaUnica(QStringLiteral("Bv410"))) {
        bv::ui::Messaggio(QStringLiteral("Programma già attivo"), QLatin1Char('x'));
        bv::FineProgramma(false);
    }
    app.ImpostaExeName(QStringLiteral("Bv410"));
    app.LeggiFileINI();
    bv::PreparaCartelleUtente(app);
    bv::Stringhe().carica(QCoreApplication::applicationDirPath() + QStringLiteral("/Bv410.str"));
    bv::Stringhe().impostaLingua(app.Lingua);
    bv::ui::MostraSplash(true, app.PathImage + QStringLiteral("Splash.jpg"));
    bv::ui::ImpostaTitolo(QStringLiteral("Brenvalto srl - ") + app.ProgramName + QStringLiteral(" - ") + app.DescrizioneJob);

    // The regional rules module reports its version (0 when it is missing or silent).
    bv::ImpostaVersioneModulo(bv::VersioneModuloRegionale());
    if (!bv::ApriArchivi(app)) bv::FineProgramma(false);
    CollegaServizi();

    bv::frmBvJob finestra(app);
    QString comando;
    for (int i = 1; i < argc; ++i) comando += (i > 1 ? QStringLiteral(" ") : QString()) + QString::fromLocal8Bit(argv[i]);
    finestra.MainActivate(comando);
    return QApplication::exec();
}
