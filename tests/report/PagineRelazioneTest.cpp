// What the report window decides from the regional rule: page counts, page forms, captions,
// navigation, help topics, list keys and the popup.
#include "report/relazione/PagineRelazione.h"

#include "common/QtPrint.h"

#include <gtest/gtest.h>

using namespace bv;

TEST(PagineRelazione, PagesAndCaptionsByRegionalRule) {
    struct Caso {
        int normaL, pagine;
        const char *pagina10, *pagina11, *stampa1;
        bool abilitata;
    };
    for (const Caso& c : {Caso{0, 9, "", "", "Normativa Locale - Nessuna", false},
                          Caso{1, 11, "frmChPagR03", "frmChPagR03Att", "DGR n. 8/5773", true},
                          Caso{4, 11, "frmChPagR03_09", "frmChPagR03Att", "DGR n. 8/8745", true},
                          Caso{2, 11, "frmChPagR08", "frmChPagR08Att", "DAL n. 156/08", true},
                          Caso{6, 11, "frmChPagR08_10", "frmChPagR08Att10", "DGR n. 1362/10", true},
                          Caso{3, 11, "frmChPagR01", "frmChPagR01Att", "Rel.Rispondenza DCR n. 98-1247", true},
                          Caso{5, 11, "frmChPagR01_10", "frmChPagR01Att", "Rel.Rispondenza DGR n. 46-11968", true},
                          Caso{7, 11, "frmChPagR01_10", "frmChPagR01Att", "Rel.Rispondenza DGR n. 46-11968", true},
                          Caso{8, 10, "", "", "Normativa Locale - Nessuna", false}}) {
        SCOPED_TRACE(c.normaL);
        EXPECT_EQ(ContaPagine(c.normaL), c.pagine);
        EXPECT_EQ(FormPagina(10, c.normaL), QString::fromLatin1(c.pagina10));
        EXPECT_EQ(FormPagina(11, c.normaL), QString::fromLatin1(c.pagina11));
        EXPECT_EQ(Didascalie(c.normaL).stampa1, QString::fromLatin1(c.stampa1));
        EXPECT_EQ(Didascalie(c.normaL).stampa1Abilitata, c.abilitata);
    }
    EXPECT_EQ(Didascalie(8).pagina10, QStringLiteral("Pagina 10 - Nessuna Norma Locale"));
    EXPECT_EQ(FormPagina(3, 0), QStringLiteral("frmChPag3"));
}

TEST(PagineRelazione, Navigation) {
    EXPECT_EQ(PaginaRichiesta(0, true, 1, 9), 1);
    EXPECT_EQ(PaginaRichiesta(3, false, 0, 9), 4);
    EXPECT_EQ(PaginaRichiesta(9, false, 0, 9), 9);
    EXPECT_EQ(PaginaRichiesta(3, true, 25, 11), 11);
    EXPECT_EQ(PaginaRichiesta(3, true, 0, 11), 1);
    EXPECT_EQ(PaginaRichiesta(1, true, -1, 11), 1);
    EXPECT_EQ(PaginaRichiesta(5, true, -1, 11), 4);
}

TEST(PagineRelazione, HelpTopics) {
    EXPECT_EQ(GuidaDiPagina("", "Bv410.chm").argomento, QStringLiteral("4_15.htm"));
    EXPECT_EQ(GuidaDiPagina("", "Bv410.chm").file, QStringLiteral("Bv410.chm"));
    EXPECT_EQ(GuidaDiPagina("32", "Bv410.chm").argomento, QStringLiteral("REGIONE_LOMBARDIA.htm#PAR32"));
    EXPECT_EQ(GuidaDiPagina("43", "Bv410.chm").argomento, QStringLiteral("REGIONE_EMILIA_ROMAGNA.htm#PAR43"));
    EXPECT_EQ(GuidaDiPagina("52", "Bv410.chm").file, QStringLiteral("BV480.chm"));
    EXPECT_TRUE(GuidaDiPagina("99", "Bv410.chm").file.isEmpty());
}

TEST(PagineRelazione, ListKeys) {
    struct Caso {
        int tasto, shift;
        const char* lettera;
        bool inghiottito;
    };
    for (const Caso& c : {Caso{TastoIns, 0, "N", true}, Caso{TastoInvio, 0, "M", true}, Caso{TastoCanc, 0, "E", true},
                          Caso{TastoSinistra, ShiftCtrl, "", true},  // "D" not allowed, the key swallowed
                          Caso{TastoIns, ShiftMaiuscolo, "", true}, Caso{TastoIns, ShiftAlt, "", true},
                          Caso{65, 0, "", false}, Caso{65, ShiftCtrl, "", false}}) {
        SCOPED_TRACE(c.tasto * 10 + c.shift);
        int tasto = c.tasto, shift = c.shift;
        EXPECT_EQ(LvwKeyUp(QStringLiteral("NME"), tasto, shift), QString::fromLatin1(c.lettera));
        EXPECT_EQ(tasto == 0 && shift == 0, c.inghiottito);
    }
    int tasto = TastoDestra, shift = ShiftCtrl;
    EXPECT_EQ(LvwKeyUp(QStringLiteral("DS"), tasto, shift), QStringLiteral("S"));
}

TEST(PagineRelazione, PopupEntriesAndText) {
    VocePopup v[6];
    StatoPopup(QStringLiteral("DS"), false, v);
    EXPECT_FALSE(v[3].visibile);
    EXPECT_TRUE(v[4].visibile && v[5].visibile);
    EXPECT_FALSE(v[5].abilitata);
    StatoPopup(QStringLiteral("NMEDS"), true, v);
    EXPECT_TRUE(v[3].visibile && v[1].abilitata);
    EXPECT_EQ(LetteraPopup(4), QStringLiteral("D"));
    EXPECT_EQ(LetteraPopup(3), QString());
    EXPECT_EQ(InsTestoCursore(QStringLiteral("abcdef"), 3, 0, QStringLiteral("XY")), QStringLiteral("abcXYdef"));
    EXPECT_EQ(InsTestoCursore(QStringLiteral("abcdef"), 1, 2, QStringLiteral("XY")), QStringLiteral("aXYdef"));
}
