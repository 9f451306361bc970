// The building, administration, use category and context sections, and the constant closing
// sections, on records made by hand; each expected line is written out from the format's
// description.
#include "export/Cened2008Sezioni.h"

#include <QFile>
#include <gtest/gtest.h>

// Inside the export's namespace, so that its names are found before any other test's in a
// unity batch.
namespace bv::cened2008 {
namespace {

struct CasoCategoria {
    const char* testo;
    int id;  // 0: none
    const char* codice;
    const char* descrizione;
};

TEST(Cened2008Categoria, TabellaDelleCategorie) {
    const CasoCategoria casi[] = {
        {"E.1 (1)", 1, "E.1(1,2)", "Edifici residenziali"},
        {"E.1 (1) - Abitazioni adibite a residenza con carattere continuativo", 1, "E.1(1,2)", "Edifici residenziali"},
        {"E.1 (2)", 1, "E.1(1,2)", "Edifici residenziali"},
        {"E.1 (1)*", 2, "E.1(1,2)", "Collegi, luoghi di ricovero, case di pena, caserme, conventi"},
        {"E.1 (3)", 4, "E.1(3)", "Alberghi, pensioni con doccia ogni camera"},
        {"  E.2  ", 6, "E.2", "Edifici per uffici e assimilabili"},
        {"E.3", 8, "E.3", "Ospedali, cliniche, case di cura e assimilabili con servizi in ogni stanza"},
        {"E.4 (2)", 9, "E.4", "Edifici adibiti ad attivita` ricreative, associative e di culto"},
        {"E.5", 10, "E.8 - E.5", "Edifici adibiti ad attivita` industriali, commerciali e assimilabili"},
        {"E.8", 10, "E.8 - E.5", "Edifici adibiti ad attivita` industriali, commerciali e assimilabili"},
        {"E.6 (3)", 11, "E.6", "Edifici adibiti ad attivita` sportive"},
        {"E.7 - Scuole", 12, "E.7", "Edifici adibiti ad attivita` scolastiche"},
        // Outside the table: no id, the text before " - " as code, no description.
        {"E.9 - Altro", 0, "E.9", ""},
        {"e.1 (1)", 0, "e.1 (1)", ""},  // matched exactly
        {"", 0, "", ""},
    };
    for (const CasoCategoria& c : casi) {
        const CategoriaCened r = CategoriaUso(QString::fromLatin1(c.testo));
        EXPECT_EQ(r.id.value_or(0), c.id) << c.testo;
        EXPECT_EQ(r.id.has_value(), c.id != 0) << c.testo;
        EXPECT_EQ(r.codice, QString::fromLatin1(c.codice)) << c.testo;
        EXPECT_EQ(r.descrizione, QString::fromLatin1(c.descrizione)) << c.testo;
    }
}

TEST(Cened2008Contesto, SoglieDellaVariazioneDiTemperatura) {
    const struct {
        double variazione;
        const char* id;
        const char* descrizione;
    } casi[] = {
        {0, "2", "Centro citta`"},   {1.0, "2", "Centro citta`"}, {-0.49, "2", "Centro citta`"},
        {-0.5, "3", "Periferia"},    {-1.0, "3", "Periferia"},    {-1.49, "3", "Periferia"},
        {-1.5, "4", "Campagna"},     {-3.0, "4", "Campagna"},
    };
    for (const auto& c : casi) {
        const ContestoCened r = Contesto(c.variazione);
        EXPECT_EQ(r.id, QString::fromLatin1(c.id)) << c.variazione;
        EXPECT_EQ(r.descrizione, QString::fromLatin1(c.descrizione)) << c.variazione;
    }
}

DatiEdificio RecordCompleto() {
    DatiEdificio d;
    d.zona = 0;
    d.dove = QStringLiteral("Edificio");
    d.caption = QStringLiteral("Casa");
    d.siglaProvincia = QStringLiteral("CO");
    d.provincia = QStringLiteral("Como");
    d.comune = QStringLiteral("CANTU'");
    d.indirizzo = QStringLiteral("Via dell'Universit\u00e0 12");
    d.committente = QStringLiteral("Rossi & Bianchi <S.r.l.>");
    d.categoria = QStringLiteral("E.1 (1) - E.2");
    d.variazioneTemp = -1.0;
    d.annoCostruzione = QStringLiteral("2008");
    d.direttoreLavori = QStringLiteral("D'Amico Luca");
    d.progettista = QStringLiteral("Verdi Anna");
    d.interventoLomb = 1;
    return d;
}

QString Righe(std::initializer_list<const char16_t*> righe) {
    QString s;
    for (const char16_t* r : righe) s += QString::fromUtf16(r) + QStringLiteral("\r\n");
    return s;
}

TEST(Cened2008Edificio, SezioniDiUnRecordCompleto) {
    Avvisi avvisi;
    const QString s = Cened_Edificio(RecordCompleto(), avvisi);
    const QString atteso = Righe({
        u"<edificio>",
        u"<Nome_edificio>Casa</Nome_edificio>",
        u"<regione>Lombardia</regione>",
        u"<provincia>Como</provincia>",
        u"<comune>Cant\u00f9</comune>",
        u"<serrasolare>False</serrasolare>",
        u"<intervento1>0</intervento1>", u"<intervento2>0</intervento2>", u"<intervento3>0</intervento3>",
        u"<intervento4>0</intervento4>", u"<intervento5>0</intervento5>", u"<intervento6>0</intervento6>",
        u"<intervento7>0</intervento7>", u"<intervento8>0</intervento8>",
        u"<rangeanni><id>7</id><Descrizione>Dopo il 2007</Descrizione></rangeanni>",
        u"</edificio>",
        u"<datiamministrativi>",
        u"<Certificatore />",
        u"<Costruttore />",
        u"<Direttore_lavori>D`Amico Luca</Direttore_lavori>",
        u"<Foglio />",
        u"<Indirizzo>Via dell`Universit\u00e0 12</Indirizzo>",
        u"<Intestatario>Rossi &amp; Bianchi &lt;S.r.l.&gt;</Intestatario>",
        u"<Note />", u"<Num_albo />", u"<Oggetto_intervento />", u"<Particella />",
        u"<Progettista>Verdi Anna</Progettista>",
        u"<Protocollo_anno />", u"<Protocollo_istat />", u"<Protocollo_progr />", u"<Subalterno />",
        // "Edifici di nuova costruzione" has 28 characters: the format keeps 27.
        u"<Tipologia_intervento>Edifici di nuova costruzion</Tipologia_intervento>",
        u"<Appunti_involucro></Appunti_involucro>",
        u"<Appunti_impianto></Appunti_impianto>",
        u"<Appunti_fonti_rinnovabili></Appunti_fonti_rinnovabili>",
        u"<Anno_costruzione>2008</Anno_costruzione>",
        u"</datiamministrativi>",
        u"<destinazione_uso>",
        u"<id>1</id>",
        u"<Affollamento_ns>0</Affollamento_ns>",
        u"<Apporti_interni>0</Apporti_interni>",
        u"<Codice>E.1(1,2)</Codice>",
        u"<Descrizione>Edifici residenziali</Descrizione>",
        u"<Occupazione_foc>0</Occupazione_foc>",
        u"<Portata_aria_vop>0</Portata_aria_vop>",
        u"</destinazione_uso>",
        u"<struttura>", u"<id>0</id>", u"<Descrizione></Descrizione>", u"</struttura>",
        u"<contesto>",
        u"<id>3</id>",
        u"<Descrizione>Periferia</Descrizione>",
        u"<E>0</E>", u"<N>0</N>", u"<NE>0</NE>", u"<NO>0</NO>", u"<O>0</O>", u"<S>0</S>", u"<SE>0</SE>", u"<SO>0</SO>",
        u"</contesto>",
        u"<ristrutturazioni>", u"<ristrutturazione_1>", u"<id>1</id>",
        u"<Descrizione>Nessuna ristrutturazione</Descrizione>", u"</ristrutturazione_1>", u"</ristrutturazioni>",
    });
    EXPECT_EQ(s, atteso);
    EXPECT_TRUE(avvisi.empty());
}

// The line of an element in the section text, or "" when absent.
QString Riga(const QString& s, const QString& elemento) {
    for (const QString& r : s.split(QStringLiteral("\r\n")))
        if (r.startsWith(QLatin1Char('<') + elemento + QLatin1Char('>'))) return r;
    return {};
}

bool Avvisato(const Avvisi& a, const char* elemento) {
    for (const Avviso& x : a)
        if (x.elemento == QLatin1String(elemento)) return true;
    return false;
}

TEST(Cened2008Edificio, NomeDellaZona) {
    // 50-character caption: its first 42 characters, "-Zona " and the number, cut to 50.
    const QString c50 = QStringLiteral("Condominio Le Querce via Garibaldi 12 - lotto B"
                                       "123");
    ASSERT_EQ(c50.size(), 50);
    const QString c42 = c50.left(42);
    struct {
        long nr;
        QString atteso;
    } casi[] = {
        {3, c42 + QStringLiteral("-Zona 3")},      // 49 characters
        {12, c42 + QStringLiteral("-Zona 12")},    // 50
        {123, c42 + QStringLiteral("-Zona 12")},   // 51, cut to 50
    };
    for (const auto& c : casi) {
        DatiEdificio d = RecordCompleto();
        d.zona = 7;
        d.nrZona = c.nr;
        d.caption = c50;
        Avvisi a;
        EXPECT_EQ(Riga(Cened_Edificio(d, a), QStringLiteral("Nome_edificio")),
                  QStringLiteral("<Nome_edificio>") + c.atteso + QStringLiteral("</Nome_edificio>"))
            << c.nr;
    }
    // The building keeps the caption, cut to 50.
    DatiEdificio d = RecordCompleto();
    d.caption = c50 + QStringLiteral("XYZ");
    Avvisi a;
    EXPECT_EQ(Riga(Cened_Edificio(d, a), QStringLiteral("Nome_edificio")),
              QStringLiteral("<Nome_edificio>") + c50 + QStringLiteral("</Nome_edificio>"));
}

TEST(Cened2008Edificio, AnnoDiCostruzione) {
    const struct {
        std::optional<QString> anno;
        const char* riga;
        bool avviso;
    } casi[] = {
        {std::nullopt, "<Anno_costruzione>-</Anno_costruzione>", true},
        {QStringLiteral("19805"), "<Anno_costruzione>1980</Anno_costruzione>", false},
        {QStringLiteral("1975"), "<Anno_costruzione>1975</Anno_costruzione>", false},
        {QStringLiteral("<'9"), "<Anno_costruzione>&lt;`9</Anno_costruzione>", false},
    };
    for (const auto& c : casi) {
        DatiEdificio d = RecordCompleto();
        d.annoCostruzione = c.anno;
        Avvisi a;
        EXPECT_EQ(Riga(Cened_Edificio(d, a), QStringLiteral("Anno_costruzione")), QString::fromLatin1(c.riga));
        EXPECT_EQ(Avvisato(a, "Anno_costruzione"), c.avviso) << c.riga;
    }
}

TEST(Cened2008Edificio, ValoriMancantiVuotiEDetti) {
    DatiEdificio d = RecordCompleto();
    d.zona = 2;
    d.nrZona = 2;
    d.dove = QStringLiteral("Zona 2");
    d.provincia.reset();
    d.motivoProvincia = QStringLiteral("sigla di provincia \"XX\" non trovata nell'archivio climatico");
    d.comune.clear();
    d.indirizzo.clear();
    d.committente = QStringLiteral("  ");
    d.direttoreLavori.reset();
    d.progettista.reset();
    d.variazioneTemp.reset();
    d.categoria = QStringLiteral("E.9");
    d.interventoLomb = 15;
    Avvisi a;
    const QString s = Cened_Edificio(d, a);
    EXPECT_EQ(Riga(s, QStringLiteral("provincia")), QStringLiteral("<provincia></provincia>"));
    EXPECT_EQ(Riga(s, QStringLiteral("comune")), QStringLiteral("<comune></comune>"));
    EXPECT_EQ(Riga(s, QStringLiteral("Direttore_lavori")), QStringLiteral("<Direttore_lavori></Direttore_lavori>"));
    EXPECT_EQ(Riga(s, QStringLiteral("Progettista")), QStringLiteral("<Progettista></Progettista>"));
    EXPECT_EQ(Riga(s, QStringLiteral("Tipologia_intervento")), QStringLiteral("<Tipologia_intervento></Tipologia_intervento>"));
    EXPECT_TRUE(s.contains(QStringLiteral("<destinazione_uso>\r\n<id></id>\r\n")));
    EXPECT_TRUE(s.contains(QStringLiteral("<Codice>E.9</Codice>\r\n<Descrizione></Descrizione>\r\n")));
    // The context of a site whose temperature variation was never given is not the town centre.
    EXPECT_TRUE(s.contains(QStringLiteral("<contesto>\r\n<id></id>\r\n<Descrizione></Descrizione>\r\n<E>0</E>")));
    for (const char* e : {"provincia", "comune", "Indirizzo", "Intestatario", "Direttore_lavori", "Progettista",
                          "Tipologia_intervento", "destinazione_uso", "contesto"})
        EXPECT_TRUE(Avvisato(a, e)) << e;
    for (const Avviso& x : a) EXPECT_EQ(x.dove, QStringLiteral("Zona 2"));
    EXPECT_EQ(a.front().Testo(),
              QStringLiteral("Zona 2, provincia: sigla di provincia \"XX\" non trovata nell'archivio climatico: lasciata vuota"));
}

TEST(Cened2008Schema, SezioniDiChiusuraCostanti) {
    // The closing sections as the format lists them (golden file, CR LF lines).
    QFile f(QStringLiteral(BV_SOURCE_DIR "/tests/export/golden/Cened2008Chiusura.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(Cened_Schema().toLatin1(), f.readAll());
    EXPECT_EQ(Cened_Schema(), Cened_Schema());
}

} // namespace
} // namespace bv::cened2008
