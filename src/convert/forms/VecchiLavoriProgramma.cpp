#include "convert/forms/VecchiLavoriProgramma.h"

#include "platform/ui/CursoreAttesa.h"
#include "convert/ConversioneLavoro.h"
#include "convert/forms/frmUBvOpen.h"
#include "platform/files/File.h"
#include "platform/ini/Ini.h"
#include "platform/ui/Ui.h"
#include "shell/clsBvMain.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace bv {

ConvertitoreVecchiLavori ConvertitoreDelProgramma(clsBvMain& app) {
    return [&app](const RichiestaConversione& richiesta) {
        convert::AmbienteConversione ambiente;
        ambiente.master = files::AggiungiBarra(app.PathMaster) + QStringLiteral("Bv410v7.mst");
        ambiente.cartellaTemporanea = files::CartellaTemp();
        ambiente.clima = app.conClima.Aperto() ? &app.conClima : nullptr;
        ambiente.materiali = &app.ArchiviComponenti();
        ambiente.stato = richiesta.stato;
        ambiente.attesa = richiesta.attesa;
        const QString vecchio = QDir(richiesta.cartella).filePath(richiesta.lavoro);
        convert::RisultatoConversione r;
        {
            const ui::CursoreAttesa attesa;
            r = convert::ConvertiVecchioLavoro(vecchio, ambiente);
        }
        if (!r.riuscita) {
            ui::Messaggio(r.errore, QLatin1Char('x'));
            return EsitoConversione{};
        }
        if (!r.avvisi.isEmpty())
            ui::Messaggio(QStringLiteral("Il lavoro \"%1\" è stato convertito con le seguenti avvertenze:\n\n")
                                  .arg(QDir::toNativeSeparators(vecchio)) +
                              r.avvisi.join(QLatin1Char('\n')),
                          QLatin1Char('!'));
        return EsitoConversione{true, richiesta.lavoro, r.cartella};
    };
}

ImpostazioniVecchiLavori ImpostazioniDelProgramma() {
    QString documenti = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documenti.isEmpty() || !QFileInfo(documenti).isDir()) documenti = QDir::homePath();
    return {ini::CartellaImpostazioni(), documenti, {}};
}

void CollegaVecchiLavori(clsBvMain& app) {
    app.Registro.ApriVecchiLavori = [&app](QWidget* padre, QString& origine, QString& cartella) {
        return ApriVecchiLavori(padre, ImpostazioniDelProgramma(), ConvertitoreDelProgramma(app), origine, cartella);
    };
}

} // namespace bv
