// The structure editor and the structure archive (archive 23): a structure loaded from the
// maker's or the user's archive, or saved with its layers into a group of the user's archive.

#include "envelope/forms/frmI21Str.h"

#include "platform/archivi/ArchivioComponenti.h"
#include "platform/archivi/BvArch20.h"
#include "platform/campi/ubvText.h"
#include "platform/strati/ubvStrati.h"
#include "platform/ui/Ui.h"
#include "envelope/forms/frmS21ArcSave.h"
#include "shell/GestioneErrore.h"
#include "shell/Programma.h"
#include "shell/clsBvMain.h"

#include <QCheckBox>
#include <QLineEdit>

namespace bv {

namespace {

// Fields 1 to 21 of an archived layer: the layer fields in this order.
const ctrl::CampoStrato CampiArchivioStrato[21] = {
    ctrl::csStrato,       ctrl::csCodMateriale, ctrl::csDescr,        ctrl::csSpessore,     ctrl::csConduttivita,
    ctrl::csMaggiorazione, ctrl::csPermeanza50, ctrl::csPermeanza95,  ctrl::csCapacitaTerm, ctrl::csMassaVol,
    ctrl::csMassaSup,     ctrl::csResistenza,   ctrl::csTrasmittanza, ctrl::csSpessoreStd,  ctrl::csDisegno,
    ctrl::csPathFileImg,  ctrl::csPassoMin,     ctrl::csPassoMax,     ctrl::csPassoStep,    ctrl::csCodPannello,
    ctrl::csCodFamiglia,
};

// Boundary class of the archive: 1 outside, 3 ground, 2 any other boundary.
int ClasseConfine(const QString& codice) {
    if (codice == QLatin1String("T") || codice == QLatin1String("E")) return 1;
    if (codice == QLatin1String("G")) return 3;
    return 2;
}

} // namespace

QString frmI21Str::FiltroGruppi(const QString& tipo) {
    if (tipo == QLatin1String("M")) return QStringLiteral("(@6@=1 OR @6@=3) AND (@3@=1)");
    if (tipo == QLatin1String("P")) return QStringLiteral("(@6@=1 OR @6@=3) AND (@3@=2 OR @3@=5)");
    return QStringLiteral("(@6@=1 OR @6@=3) AND (@3@=3 OR @3@=5)");
}

long frmI21Str::GroupSel(const QString& filtro) {
    frmS21ArcSave scelta(m_app.GestoreArchivi(), this);
    scelta.Where = filtro;
    scelta.OpType = OpNuovoDa;
    scelta.LoadPag();
    scelta.exec();
    return scelta.Pagina;
}

void frmI21Str::StruttArc(const QString& funzione) {
    const bool caricaBv = funzione == QLatin1String("LoadBv");
    const bool caricaUs = funzione == QLatin1String("LoadUs");
    const bool salva = funzione == QLatin1String("SaveUs");
    if (!caricaBv && !caricaUs && !salva) return;
    EseguiPasso(QStringLiteral("StruttArc"), [&] { struttArc(caricaUs, salva); });
}

void frmI21Str::struttArc(bool caricaUs, bool salva) {
    // The structure must be saved first (a structure that does not pass its check is not
    // archived, and a loaded one replaces a stored one).
    if (!SaveItem()) return;
    const QString filtro = FiltroGruppi(StrType);
    archivi::ArchivioComponenti& gestore = m_app.GestoreArchivi();
    archivi::BvArch20& archivio = gestore.Archivi();

    if (salva) {
        const long gruppo = GroupSel(filtro);
        if (gruppo < 1) return;
        const QString codiceTrasm = txtForm[CampiStruttura::TipoTrasm]->Text().trimmed().toUpper();
        QList<int> campi{1, 2, 3, 4, 5, 6, 20, 21};
        QVariantList valori{static_cast<qlonglong>(gruppo),
                            txtDescr->text(),
                            valoreEsatto(CampiStruttura::Upot_O),
                            valoreEsatto(CampiStruttura::Spessore),
                            valoreEsatto(CampiStruttura::MassaAreica),
                            valoreEsatto(CampiStruttura::Permeanza),
                            ClasseConfine(codiceTrasm),
                            // A known transmittance goes with the structure, which then has no layers.
                            chkForm[CaselleStruttura::TrasmNota]->isChecked() ? 1 : 0};
        const long codice = archivio.GetNextCounter(archivi::ArchivioStrutture, 1, gruppo);
        if (codice < 1) {
            ui::Messaggio(QStringLiteral("Errore in inserimento struttura in archivio (Pagina esaurita)"), QLatin1Char('x'));
            return;
        }
        campi.prepend(0);
        valori.prepend(static_cast<qlonglong>(codice));
        if (archivio.InsRec(archivi::ArchivioStrutture, 1, campi, valori) != 0) {
            ui::Messaggio(QStringLiteral("Errore in inserimento struttura in archivio"), QLatin1Char('x'));
            return;
        }
        // A structure whose layers could not all be archived is not left half in the archive.
        if (!StratiArcSave(codice)) archivio.EliminaRec(archivi::ArchivioStrutture, 1, codice);
        return;
    }

    archivi::SceltaArchivio scelta;
    if (gestore.ScegliDaArchivio(this, archivi::ArchivioStrutture, caricaUs, scelta, filtro)) return;
    if (scelta.tracciato.vuoto() || scelta.valori.isEmpty()) return;
    auto campo = [&scelta](int n) { return archivi::ArchivioComponenti::CampoArchivio(scelta.valori, scelta.tracciato, n); };
    txtDescr->setText(campo(2).toString());
    switch (campo(20).toInt()) {
    case 1: txtForm[CampiStruttura::TipoTrasm]->SetText(QStringLiteral("T")); break;
    case 2: txtForm[CampiStruttura::TipoTrasm]->SetText(QStringLiteral("U")); break;
    case 3: txtForm[CampiStruttura::TipoTrasm]->SetText(QStringLiteral("G")); break;
    default: break;
    }
    txtForm[CampiStruttura::Spessore]->SetValue(campo(4));
    txtForm[CampiStruttura::MassaAreica]->SetValue(campo(5));
    txtForm[CampiStruttura::Upot_O]->SetValue(campo(3));
    txtForm[CampiStruttura::Uccr_O]->SetValue(campo(3));
    if (campo(21).toInt() == 1) {
        // The job's layers are kept; the structure takes the archived values as typed ones.
        chkForm[CaselleStruttura::TrasmNota]->setChecked(true);
    } else {
        chkForm[CaselleStruttura::TrasmNota]->setChecked(false);
        StratiArcLoad(caricaUs ? -1 : 0, campo(0).toLongLong(), ctlStrati->strcode());
    }
    SetUpdated(true);
}

bool frmI21Str::StratiArcLoad(int utente, long codiceArchivio, long codiceLavoro) {
    QList<int> colonne;
    for (int c = 1; c <= 21; ++c) colonne << c;
    const QList<QVariantList> righe = m_app.GestoreArchivi().LeggiRigheArchivio(archivi::ArchivioStrutture, 2, utente != 0,
                                                                          QString::number(codiceArchivio), QString(), colonne);
    if (righe.size() < 21 || righe[0].isEmpty()) return false;
    std::vector<ctrl::StratoSezione> strati;
    for (int r = 0; r < righe[0].size(); ++r) {
        ctrl::StratoSezione s;
        for (int c = 0; c < 21; ++c) s[CampiArchivioStrato[c]] = righe[c][r];
        strati.push_back(s);
    }

    // The structure shown: the archived layers become the layers shown, stored with the
    // structure by the next save (or dropped with it).
    if (codiceLavoro == ctlStrati->strcode()) {
        ctlStrati->ImpostaStrati(strati);
        return true;
    }

    // Another structure of the job: its layers are replaced all at once, or not at all.
    db::Database* job = lavoro();
    if (!job) return false;
    QString strato;
    const QString errore = ctrl::ScriviStratiSezione(*job, codiceLavoro, strati, &strato);
    if (errore.isEmpty()) return true;
    ui::Messaggio((strato.isEmpty() ? QStringLiteral("Errore cancellazione Strati precedenti.")
                                    : QStringLiteral("Errore scrittura dati Strato : ") + strato) +
                      QStringLiteral("\r\n") + errore,
                  QLatin1Char('x'));
    return false;
}

bool frmI21Str::StratiArcSave(long codiceArchivio) {
    archivi::BvArch20& archivio = m_app.GestoreArchivi().Archivi();
    QList<int> campi;
    for (int c = 0; c <= 21; ++c) campi << c;
    for (const ctrl::StratoSezione& s : ctlStrati->Strati()) {
        QVariantList valori{static_cast<qlonglong>(codiceArchivio)};
        for (int c = 0; c < 21; ++c) {
            const int campo = CampiArchivioStrato[c];
            QVariant v = s[campo];
            if (v.isNull()) {
                if (campo == ctrl::csPathFileImg || campo == ctrl::csCodPannello) v = QString();
                else if (campo == ctrl::csPassoMin || campo == ctrl::csPassoMax || campo == ctrl::csPassoStep ||
                         campo == ctrl::csCodFamiglia)
                    v = 0;
            }
            valori << v;
        }
        if (archivio.InsRec(archivi::ArchivioStrutture, 2, campi, valori) != 0) {
            ui::Messaggio(QStringLiteral("Errore in inserimento strato ") + s.Testo(ctrl::csStrato) +
                              QStringLiteral(" in archivio Strutture"),
                          QLatin1Char('x'));
            return false;
        }
    }
    return true;
}

} // namespace bv
