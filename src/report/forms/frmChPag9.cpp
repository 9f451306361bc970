/*
 * Builds the ninth report page: a memo on renewable sources, a checklist of attachment kinds, two
 * further memos and the report date. The checklist is rebuilt from the configuration archive each
 * time a row is shown, and the i-th item (counting from 0) is bound to the field I_Allegato(i+1)
 * both when reading in MostraAltro and when writing in AggiungiCampi. The order of the
 * configuration entries therefore decides which field each box stores. Clicks, checks and date
 * edits all call Cambiato to mark the page as changed.
 */
#include "report/forms/frmChPag9.h"

#include "platform/campi/ubvText.h"
#include "platform/controls/Elenchi.h"
#include "platform/controls/Lista.h"
#include "report/relazione/ElenchiRelazione.h"
#include "report/relazione/RigaRelazione.h"
#include "report/relazione/SessioneRelazione.h"
#include "shell/clsBvMain.h"

#include <QDate>
#include <QFormLayout>
#include <QLabel>

namespace bv {

frmChPag9::frmChPag9(SessioneRelazione& sessione, QWidget* padre)
    : PaginaDati(sessione, QStringLiteral("Pagina 9 - Allegati"), padre) {
    QFormLayout* h = Gruppo(QStringLiteral("8. VALUTAZIONI SPECIFICHE PER L'UTILIZZO DELLE FONTI RINNOVABILI DI ENERGIA"));
    auto* tecnologie = new QLabel(QStringLiteral("Tecnologie che, in sede di progetto, sono state valutate ai fini del "
                                                 "soddisfacimento del fabbisogno energetico mediante ricorso a fonti "
                                                 "rinnovabili di energia o assimilate"),
                                  h->parentWidget());
    tecnologie->setWordWrap(true);
    h->addRow(tecnologie);
    Memo(h, QStringLiteral("H_ValutFontiRinn"), QStringLiteral("Descrizione"));
    QFormLayout* i = Gruppo(QStringLiteral("9. DOCUMENTAZIONE ALLEGATA"));
    lvwAllegati = new ctrl::Lista(i->parentWidget());
    lvwAllegati->ImpostaCaselle(true);
    lvwAllegati->setMinimumHeight(120);
    i->addRow(QStringLiteral("Allegati"), lvwAllegati);
    // Both list signals mark the page as changed; the item index they carry is ignored.
    connect(lvwAllegati, &ctrl::Lista::ItemClick, this, [this](int) { Cambiato(); });
    connect(lvwAllegati, &ctrl::Lista::ItemCheck, this, [this](int) { Cambiato(); });
    Memo(i, QStringLiteral("I_Altri_Allegati"), QStringLiteral("Altri allegati"));
    Memo(i, QStringLiteral("I_Ulteriori_note"), QStringLiteral("Ulteriori note"));
    txtData = new campi::ubvText(i->parentWidget());
    txtData->setObjectName(QStringLiteral("I_Data"));
    txtData->setControltype(campi::ubvText::Data);
    // Ten characters fit the dd/MM/yyyy form: two digits for the day, two for the month, four for
    // the year and two slashes.
    txtData->setMaxlength(10);
    i->addRow(QStringLiteral("Data relazione"), txtData);
    connect(txtData, &campi::ubvText::Cambiato, this, [this] { Cambiato(); });
    Colonna()->addStretch(1);
    ShowItem();
}

void frmChPag9::MostraAltro(const RigaRelazione& riga) {
    // The attachment kinds of the configuration archive, at most as many as the job's fields.
    lvwAllegati->Svuota();
    // The single Descrizione column is added only on the first show; later shows only empty the
    // rows.
    if (lvwAllegati->ContaColonne() == 0) {
        ctrl::Colonna c;
        c.chiave = c.campo = c.titolo = QStringLiteral("Descrizione");
        c.larghezza = 400;
        lvwAllegati->AggiungiColonna(c);
    }
    // With the archive closed the list stays empty, so no I_Allegato field is read here or written
    // by AggiungiCampi.
    if (Sessione().App.Config.Aperto())
        for (const QString& voce : VociConfigurazione(Sessione().App.Config, QStringLiteral("Alleg"), MassimoAllegati))
            lvwAllegati->AggiungiElemento(QStringLiteral("x%1").arg(lvwAllegati->ContaElementi() + 1), voce);
    // Without a read row the boxes stay unchecked and the date keeps whatever it showed before.
    if (!riga.Letta()) return;
    const QString dataLetta = riga.Testo(QStringLiteral("I_Data"));
    // Three cases: a null field shows empty, a present but blank field shows today's date as
    // dd/MM/yyyy, and anything else shows as stored.
    if (riga.Nullo(QStringLiteral("I_Data"))) txtData->SetText(QString());
    else if (dataLetta.trimmed().isEmpty()) txtData->SetText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    else txtData->SetText(dataLetta);
    // Item i is bound to I_Allegato(i+1); for example the third item (i = 2) reads I_Allegato3,
    // and with at most MassimoAllegati items the last field is I_Allegato10.
    for (int i = 0; i < lvwAllegati->ContaElementi(); ++i)
        lvwAllegati->ImpostaSpunta(i, riga.SiNo(QStringLiteral("I_Allegato%1").arg(i + 1)));
}

// Writes back what MostraAltro read: the trimmed date, so a blank date stays blank rather than
// becoming today's, and one yes/no per listed item; I_Allegato fields past the listed items are
// not set.
void frmChPag9::AggiungiCampi(RigaRelazione& riga) {
    riga.ImpostaTesto(QStringLiteral("I_Data"), txtData->Text().trimmed());
    for (int i = 0; i < lvwAllegati->ContaElementi(); ++i)
        riga.ImpostaSiNo(QStringLiteral("I_Allegato%1").arg(i + 1), lvwAllegati->Spuntato(i));
}

} // namespace bv
