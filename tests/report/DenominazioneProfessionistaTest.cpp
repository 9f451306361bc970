// A professional's full name in the report: a missing title, surname or name never blanks the
// rest.
#include "report/RelazioneFixture.h"

#include "report/relazione/DatiPagineGenerali.h"
#include "report/relazione/RisolutoreRT.h"

using namespace bv;
using namespace bv::test;

class Denominazione : public RelazioneTest {};

TEST_F(Denominazione, MissingPartsAreLeftOut) {
    Esegui("DELETE FROM RT_Profess");
    Esegui("INSERT INTO RT_Profess (TipoProf, Titolo, Cognome, Nome, Tel) VALUES ('RT_PrgIso', NULL, 'Verdi', 'Carla', NULL)");
    Esegui("INSERT INTO RT_Profess (TipoProf, Titolo, Cognome, Nome) VALUES ('RT_DirIso', 'Arch.', 'Neri', NULL)");
    for (const auto& [nome, atteso] : {std::pair{"PR.PDenom", "Verdi Carla"}, std::pair{"PR.DDenom", "Arch. Neri"}}) {
        QString n = QString::fromLatin1(nome);
        bool formatta = true;
        EXPECT_EQ(sessione->RtfSubstLink_RT(n, formatta).toStdString(), atteso) << nome;
    }
    EXPECT_EQ(DenominazioneProfessionista(QVariant(), QStringLiteral("Verdi"), QVariant()), QStringLiteral("Verdi"));
    EXPECT_EQ(DenominazioneProfessionista(QStringLiteral("Ing."), QStringLiteral(" Neri "), QStringLiteral("Paola")),
              QStringLiteral("Ing. Neri Paola"));
}
