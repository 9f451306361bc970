#include "shell/forms/FunzioniLavoro.h"

#include "platform/controls/Elenchi.h"
#include "platform/controls/Lista.h"
#include "platform/db/Istruzione.h"
#include "platform/ui/Ui.h"
#include "shell/EliminazioniLavoro.h"
#include "shell/GestioneErrore.h"
#include "shell/ModuliEsterni.h"
#include "shell/Programma.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"
#include "platform/controls/ItemEditor.h"
#include "platform/controls/ListaPadreElenco.h"
#include "shell/forms/frmBvJob.h"

#include <QHash>
#include <memory>

namespace bv {

namespace {

// The list of the job window's current node.
ctrl::Lista* ListaLavoro(const clsBvMain& app, QWidget* frmParent) {
    if (auto* job = dynamic_cast<frmBvJob*>(frmParent)) return job->lvwJob;
    if (auto* job = dynamic_cast<frmBvJob*>(app.Main)) return job->lvwJob;
    return nullptr;
}

QVariantList ChiaviLista(const clsBvMain& app, QWidget* frmParent) {
    const ctrl::Lista* lista = ListaLavoro(app, frmParent);
    if (!lista) return {};
    int conteggio = 0;
    return ctrl::ChiaviSelezionate(*lista, conteggio, 0);
}

// Structure commands: the structure kind and the operation of the editor.
struct ComandoStruttura {
    const char* comando;
    const char* tipo;
    long operazione; // 0: delete
};
constexpr ComandoStruttura kStrutture[] = {
    {"NewWall", "M", OpNuovo},  {"UpdWall", "M", OpModifica},  {"DelWall", "M", 0},
    {"NewFloor", "P", OpNuovo}, {"UpdFloor", "P", OpModifica}, {"DelFloor", "P", 0},
    {"NewCeil", "S", OpNuovo},  {"UpdCeil", "S", OpModifica},  {"DelCeil", "S", 0},
};

} // namespace

QVariantList ElencoSelezionati(const ctrl::Lista& lvwList, int vintSubItem) {
    QVariantList valori;
    if (vintSubItem < 0 || vintSubItem >= lvwList.ContaColonne()) return valori;
    for (int riga : lvwList.RigheSelezionate()) valori << lvwList.Valore(riga, vintSubItem);
    return valori;
}

bool ApriEditoreLavoro(clsBvMain& app, const QString& finestra, const QString& parametro, QWidget* frmParent, long operazione) {
    const auto& editori = app.Registro.Editori;
    const auto fabbrica = editori.constFind(finestra);
    if (fabbrica == editori.constEnd() || !fabbrica.value()) return false;
    std::unique_ptr<ItemEditor> editore(fabbrica.value()(parametro, frmParent));
    if (!editore) return true; // the editor declined to open
    ListaPadreElenco lista(ListaLavoro(app, frmParent));
    if (!editore->Lista) editore->Lista = &lista;
    FormModal(editore.get(), frmParent, operazione, 1, false);
    return true;
}

QString FunzioniStrutture(clsBvMain& app, const QString& vstrFunzione, QWidget* frmParent) {
    clsBvDoc* doc = app.CurrClsDoc();
    for (const ComandoStruttura& c : kStrutture) {
        if (vstrFunzione != QLatin1String(c.comando)) continue;
        const QString tipo = QString::fromLatin1(c.tipo);
        if (c.operazione != 0)
            return ApriEditoreLavoro(app, QStringLiteral("frmI21Str"), tipo, frmParent, c.operazione) ? QString() : vstrFunzione;
        if (doc) {
            const ctrl::Lista* lista = ListaLavoro(app, frmParent);
            EliminaStrutture(*doc, tipo, ChiaviLista(app, frmParent), lista ? ElencoSelezionati(*lista, 2) : QVariantList());
        }
        return {};
    }
    // Structures taken from another job, and floors from ceilings and back.
    if (vstrFunzione == QLatin1String("OthWall") || vstrFunzione == QLatin1String("Ceiling") ||
        vstrFunzione == QLatin1String("Floor"))
        return ApriEditoreLavoro(app, QStringLiteral("frmS21StrLav"), vstrFunzione, frmParent, OpModifica) ? QString() : vstrFunzione;

    struct Editore { const char* comando; const char* finestra; long operazione; };
    static constexpr Editore editori[] = {
        {"NewPonte", "frmI24PontiT", OpNuovo}, {"UpdPonte", "frmI24PontiT", OpModifica},
        {"NewOmbra", "frmI26Ombre", OpNuovo},  {"UpdOmbra", "frmI26Ombre", OpModifica},
    };
    for (const Editore& e : editori)
        if (vstrFunzione == QLatin1String(e.comando))
            return ApriEditoreLavoro(app, QString::fromLatin1(e.finestra), QString(), frmParent, e.operazione) ? QString() : vstrFunzione;
    if (vstrFunzione == QLatin1String("DelPonte")) {
        if (doc) EliminaPontiTermici(*doc, ChiaviLista(app, frmParent));
        return {};
    }
    if (vstrFunzione == QLatin1String("DelOmbra")) {
        if (doc) EliminaOmbre(*doc, ChiaviLista(app, frmParent));
        return {};
    }
    return vstrFunzione;
}

QString FunzioniPiani(clsBvMain& app, const QString& vstrFunzione, QWidget* frmParent) {
    clsBvDoc* doc = app.CurrClsDoc();
    struct Editore { const char* comando; const char* finestra; long operazione; };
    static constexpr Editore editori[] = {
        {"DefPiani", "frmS30Piani", OpNuovo},
        {"NewPiano", "frmI30Piani", OpNuovo},
        {"InsPiano", "frmI30Piani", OpCopia},
        {"UpdPiano", "frmI30Piani", OpModifica},
    };
    for (const Editore& e : editori)
        if (vstrFunzione == QLatin1String(e.comando))
            return ApriEditoreLavoro(app, QString::fromLatin1(e.finestra), QString(), frmParent, e.operazione) ? QString() : vstrFunzione;
    if (vstrFunzione == QLatin1String("DelPiano")) {
        if (doc) EliminaPiani(*doc, ChiaviLista(app, frmParent));
        return {};
    }
    if (vstrFunzione == QLatin1String("BV420")) {
        // The plans program opens the plan of the selected row: its number, never any text.
        const ctrl::Lista* lista = ListaLavoro(app, frmParent);
        const QVariant valore = lista ? ctrl::ValoreColonna(QStringLiteral("ID_Piano"), *lista) : QVariant();
        bool numero = false;
        const qlonglong piano = db::TestoValore(valore).trimmed().toLongLong(&numero);
        if (!numero) {
            ui::Messaggio(QStringLiteral("Selezionare nell'elenco il piano da disegnare."), QLatin1Char('!'));
            return {};
        }
        AvviaModulo(doc ? doc->NomeTemp : QString(), QStringLiteral("Bv420"), QString::number(piano), false, false);
        return {};
    }
    if (vstrFunzione == QLatin1String("Import")) {
        if (const auto importa = app.Registro.Finestre.value(QStringLiteral("Import"))) {
            importa(frmParent);
            return {};
        }
    }
    return vstrFunzione;
}

QString FunzioniAltre(clsBvMain&, const QString& vstrFunzione, QWidget*) { return vstrFunzione; }

namespace {
// The window a command of the chain opens, by the name the user knows it by.
QString FinestraDelComando(const QString& comando) {
    static const QHash<QString, QString> finestre{
        {QStringLiteral("NewWall"), QStringLiteral("Strutture opache")},  {QStringLiteral("UpdWall"), QStringLiteral("Strutture opache")},
        {QStringLiteral("NewFloor"), QStringLiteral("Strutture opache")}, {QStringLiteral("UpdFloor"), QStringLiteral("Strutture opache")},
        {QStringLiteral("NewCeil"), QStringLiteral("Strutture opache")},  {QStringLiteral("UpdCeil"), QStringLiteral("Strutture opache")},
        {QStringLiteral("OthWall"), QStringLiteral("Importa strutture")}, {QStringLiteral("Ceiling"), QStringLiteral("Importa strutture")},
        {QStringLiteral("Floor"), QStringLiteral("Importa strutture")},   {QStringLiteral("NewPonte"), QStringLiteral("Ponti termici")},
        {QStringLiteral("UpdPonte"), QStringLiteral("Ponti termici")},    {QStringLiteral("NewOmbra"), QStringLiteral("Ombreggiamenti")},
        {QStringLiteral("UpdOmbra"), QStringLiteral("Ombreggiamenti")},   {QStringLiteral("DefPiani"), QStringLiteral("Numerazione piani")},
        {QStringLiteral("NewPiano"), QStringLiteral("Piani")},            {QStringLiteral("InsPiano"), QStringLiteral("Piani")},
        {QStringLiteral("UpdPiano"), QStringLiteral("Piani")},            {QStringLiteral("Import"), QStringLiteral("Importazione input grafico")},
    };
    return finestre.value(comando);
}
} // namespace

void EseguiFunzione(clsBvMain& app, const QString& vstrFunzione, QWidget* frmParent) {
    EseguiPasso(QStringLiteral("modBvMain.EseguiFunzione"), [&] {
        QString resto = FunzioniStrutture(app, vstrFunzione, frmParent);
        if (!resto.isEmpty()) resto = FunzioniPiani(app, resto, frmParent);
        if (!resto.isEmpty()) resto = FunzioniAltre(app, resto, frmParent);
        // A command whose window this program does not have yet says so instead of doing
        // nothing; an unknown command still does nothing.
        const QString finestra = resto.isEmpty() ? QString() : FinestraDelComando(resto);
        if (!finestra.isEmpty())
            ui::Messaggio(QStringLiteral("Videata ") + finestra + QStringLiteral(", non ancora abilitata!"), QLatin1Char('!'));
    });
}

} // namespace bv
