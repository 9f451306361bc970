// The changes of the open job: told to the observers of that kind, in the order they
// subscribed; an observer taken off is told nothing; one that subscribes or withdraws while
// being told does not disturb the telling under way; a document bound to no application
// object tells nobody.

#include "shell/CambiamentiLavoro.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace bv {
namespace {

TEST(CambiamentiLavoro, ObserversOfTheKindInOrderAndWithdrawn) {
    clsBvMain app;
    clsBvDoc doc;
    doc.Start(nullptr, &app, QString(), QString());
    QStringList diario;
    app.Cambiamenti.Iscrivi(Cambiamento::ClimaCambiato, [&](const CambiamentoLavoro& c) {
        diario << QStringLiteral("a %1").arg(c.temperatura.value_or(std::nan("")));
    });
    const int b = app.Cambiamenti.Iscrivi(Cambiamento::ClimaCambiato, [&](const CambiamentoLavoro&) { diario << "b"; });
    app.Cambiamenti.Iscrivi(Cambiamento::TemperaturaCambiata, [&](const CambiamentoLavoro&) { diario << "t"; });

    CambiamentoLavoro clima{Cambiamento::ClimaCambiato, doc};
    clima.temperatura = -5;
    doc.Comunica(clima);
    EXPECT_EQ(diario, (QStringList{"a -5", "b"}));

    app.Cambiamenti.Ritira(b);
    diario.clear();
    doc.Comunica(clima);
    doc.Comunica(Cambiamento::StruttureEliminate); // nobody follows it
    EXPECT_EQ(diario, (QStringList{"a -5"}));
}

TEST(CambiamentiLavoro, SubscribingWhileToldAndUnboundDocuments) {
    clsBvMain app;
    clsBvDoc doc;
    doc.Start(nullptr, &app, QString(), QString());
    int detti = 0;
    int prima = 0;
    prima = app.Cambiamenti.Iscrivi(Cambiamento::LavoroAperto, [&](const CambiamentoLavoro&) {
        ++detti;
        // Withdraws itself and adds another: neither changes this telling.
        app.Cambiamenti.Ritira(prima);
        app.Cambiamenti.Iscrivi(Cambiamento::LavoroAperto, [&](const CambiamentoLavoro&) { detti += 10; });
    });
    doc.Comunica(Cambiamento::LavoroAperto);
    EXPECT_EQ(detti, 1);
    doc.Comunica(Cambiamento::LavoroAperto);
    EXPECT_EQ(detti, 11);

    clsBvDoc slegato;
    slegato.Comunica(Cambiamento::LavoroAperto);
    EXPECT_EQ(detti, 11);
}

// The window that shows the job is told before the subsystems, whenever it subscribed: those
// subscribed in head in their order, then the others in theirs; a withdrawn one is told no more.
TEST(CambiamentiLavoro, HeadSubscribersAreToldFirst) {
    clsBvMain app;
    clsBvDoc doc;
    doc.Start(nullptr, &app, QString(), QString());
    QStringList diario;
    auto nota = [&](const char* chi) { return [&diario, chi](const CambiamentoLavoro&) { diario << chi; }; };
    app.Cambiamenti.Iscrivi(Cambiamento::ClimaCambiato, nota("motore"));
    const int finestra = app.Cambiamenti.IscriviInTesta(Cambiamento::ClimaCambiato, nota("finestra"));
    app.Cambiamenti.Iscrivi(Cambiamento::ClimaCambiato, nota("strutture"));
    app.Cambiamenti.IscriviInTesta(Cambiamento::ClimaCambiato, nota("seconda finestra"));
    app.Cambiamenti.IscriviInTesta(Cambiamento::LavoroAperto, nota("altro cambiamento"));
    doc.Comunica(Cambiamento::ClimaCambiato);
    EXPECT_EQ(diario, (QStringList{"finestra", "seconda finestra", "motore", "strutture"}));

    app.Cambiamenti.Ritira(finestra);
    diario.clear();
    doc.Comunica(Cambiamento::ClimaCambiato);
    EXPECT_EQ(diario, (QStringList{"seconda finestra", "motore", "strutture"}));
}

} // namespace
} // namespace bv
