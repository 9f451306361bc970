// The envelope tables of the reports: which components are listed, their limits and
// verdicts, and the "not required" note, on hand-made component tables.
#include "report/RelazioneFixture.h"

#include "report/relazione/TabelleInvolucro.h"
#include "verify/CodiciVerifica.h"

using namespace bv;
using namespace bv::test;

namespace {

struct Componente {
    const char* codice;
    const char* tipo;
    QVariant u;
    QVariant limite;
};

TabellaRecord Opache(std::initializer_list<Componente> righe) {
    TabellaRecord t({"Codice", "Tipo", "Descr", "Sup", "Trasm", "TrAmm", "TrStr"});
    for (const Componente& c : righe) {
        const int r = t.Aggiungi();
        t.Imposta(QStringLiteral("Codice"), r, QString::fromLatin1(c.codice));
        t.Imposta(QStringLiteral("Tipo"), r, QString::fromLatin1(c.tipo));
        t.Imposta(QStringLiteral("Descr"), r, QStringLiteral("Struttura ") + QString::fromLatin1(c.codice));
        t.Imposta(QStringLiteral("Trasm"), r, c.u);
        t.Imposta(QStringLiteral("TrAmm"), r, c.limite);
    }
    return t;
}

TabellaRecord Vetrate(std::initializer_list<Componente> righe) {
    TabellaRecord t({"Codice", "Tipo", "Descr", "Sup", "TrasmI", "TrAmmI", "TrasmV", "TrAmmV"});
    for (const Componente& c : righe) {
        const int r = t.Aggiungi();
        t.Imposta(QStringLiteral("Codice"), r, QString::fromLatin1(c.codice));
        t.Imposta(QStringLiteral("Tipo"), r, QString::fromLatin1(c.tipo));
        t.Imposta(QStringLiteral("TrasmI"), r, c.u);
        t.Imposta(QStringLiteral("TrAmmI"), r, c.limite);
        t.Imposta(QStringLiteral("TrasmV"), r, c.u);
        t.Imposta(QStringLiteral("TrAmmV"), r, c.limite);
    }
    return t;
}

// "code:verdict" of the rows written.
QStringList Righe(const StatoRelazione& st) {
    QStringList r;
    for (const auto& riga : st.RigheArray) r << riga[1].toString() + QLatin1Char(':') + riga[5].toString();
    return r;
}

} // namespace

class Tabelle : public RelazioneTest {
protected:
    // Writes one table and answers its rows; written tells whether the header went out.
    QStringList Tabella(int tipoRelazione, const char* richieste, const char* tipo, const char* categoria, bool* scritta = nullptr) {
        StatoRelazione& st = sessione->Stato;
        st.TipoRelazione = tipoRelazione;
        st.VerificheRichieste = MaskVerifiche(QString::fromLatin1(richieste));
        EXPECT_TRUE(ReportNew(rtf));
        ReportInit(rtf, Modelli(), QStringLiteral("RT"));
        CollegamentoRisolutore risolutore(*sessione);
        st.RigheArray.clear();
        RtfArray(*sessione, QString::fromLatin1(tipo), QString::fromLatin1(categoria), QStringLiteral("75_Int1TabPag11"),
                 QStringLiteral("76_Dati1TabPag11"));
        QFile f(rtf.PercorsoReport);
        const QByteArray b = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        if (scritta) *scritta = b.contains("75_Int1TabPag11");
        EXPECT_EQ(b.count("{\\*\\BvRptName 76_Dati1TabPag11}"), b.contains("75_Int1TabPag11") ? st.RigheArray.size() : 0);
        ReportKill(rtf);
        return b.contains("75_Int1TabPag11") ? Righe(st) : QStringList();
    }
};

TEST_F(Tabelle, RowsListedAndVerdictsByDocumentKind) {
    StatoRelazione& st = sessione->Stato;
    st.TabOpacheNaz = Opache({{"M1", "T", 0.30, 0.34},
                              {"M2", "T", 0.3404, 0.34},  // 0.340 after rounding: at the limit
                              {"M3", "N", 0.75, 0.8},
                              {"M4", "E", 0.9, 0.8},
                              {"P1", "G", 0.33, 0.33},
                              {"F9", "T", 1.0, 2.0},      // not a wall, floor or ceiling
                              {"S1", "U", QVariant(), 0.3}}); // U not known
    sessione->Verifica.TabOpache = st.TabOpacheNaz;
    sessione->Verifica.NL_Abil = MaskVerifiche(QStringLiteral("9A"));
    EXPECT_EQ(Tabella(-3, "7H", "Opache", "E.1 (1)"),
              QStringList({"M1:Positiva", "M2:Positiva", "M4:Negativa", "P1:Positiva", "F9:Positiva", "S1:n.d."}));
    // Without "H" and "I": walls, floors and ceilings only.
    EXPECT_EQ(Tabella(-3, "7", "Opache", "E.1 (1)"),
              QStringList({"M1:Positiva", "M2:Positiva", "M4:Negativa", "P1:Positiva", "S1:n.d."}));
    // E.8 with "H": walls only, none toward "E".
    EXPECT_EQ(Tabella(-3, "7H", "Opache", "E.8"), QStringList({"M1:Positiva", "M2:Positiva"}));
    // Lombardia: at the limit fails.
    EXPECT_EQ(Tabella(4, "", "Opache", "E.1 (1)"), QStringList({"M1:Positiva", "M2:Negativa", "P1:Negativa", "S1:n.d."}));
    // Partitions between dwellings.
    EXPECT_EQ(Tabella(-2, "7", "Divisori", "E.1 (1)"), QStringList({"M3:Positiva"}));
    EXPECT_EQ(Tabella(-2, "7", "Divisori", "E.8"), QStringList());
}

TEST_F(Tabelle, RowsNotRequiredRaiseTheNoteOnceWritten) {
    StatoRelazione& st = sessione->Stato;
    st.TabOpacheNaz = Opache({{"M1", "T", 0.30, 0.34}, {"M3", "N", 0.75, 0.8}, {"M4", "E", 0.9, 0.8}});
    // "I" without "H": toward "E" checked, "N" left out, the others not required.
    st.NotaNR = false;
    EXPECT_EQ(Tabella(-3, "I", "Opache", "E.1 (1)"), QStringList({"M1:NR*", "M4:Negativa"}));
    EXPECT_TRUE(st.NotaNR);
    // A table with rows and no "NR*" keeps a note raised before it.
    EXPECT_EQ(Tabella(-3, "7H", "Opache", "E.1 (1)"), QStringList({"M1:Positiva", "M4:Negativa"}));
    EXPECT_TRUE(st.NotaNR);
    // No component listed: nothing written, not even the header; the note as it was.
    st.TabOpacheNaz = Opache({{"M3", "N", 0.75, 0.8}});
    st.NotaNR = false;
    bool scritta = true;
    EXPECT_EQ(Tabella(-3, "7H", "Opache", "E.1 (1)", &scritta), QStringList());
    EXPECT_FALSE(scritta);
    EXPECT_FALSE(st.NotaNR);
}

TEST_F(Tabelle, GlassTableLeavesOutTheModulesInAnyCase) {
    StatoRelazione& st = sessione->Stato;
    st.TabTrasparentiNaz = Vetrate({{"F1", "T", 1.9, 2.2}, {"M1", "T", 1.0, 2.2}, {"m2", "T", 1.0, 2.2}, {"F2", "N", 2.6, 0}});
    EXPECT_EQ(Tabella(-3, "6", "Vetri", "E.1 (1)"), QStringList({"F1:Positiva", "F2:-"}));
    EXPECT_EQ(Tabella(-3, "", "Trasparenti", "E.1 (1)"), QStringList({"F1:NR*", "M1:NR*", "m2:NR*", "F2:NR*"}));
}

// Piemonte: the rule's own lists choose the rows and judge them (limits of the 2007 and 2009
// rules: walls 0.35 and 0.33 W/m²K toward the outside, partitions toward heated rooms 0.8 in
// 2009 only); a component of unknown U is listed without a verdict.
TEST_F(Tabelle, PiemonteRowsAreJudgedByTheRulesLists) {
    StatoRelazione& st = sessione->Stato;
    ASSERT_NE(sessione->Lavoro(), nullptr);
    sessione->Verifica.TabOpache = Opache({{"M1", "T", 0.30, QVariant()},
                                           {"M2", "T", 0.34, QVariant()},
                                           {"M3", "N", 0.75, QVariant()},
                                           {"M4", "E", 0.9, QVariant()},
                                           {"S1", "U", QVariant(), QVariant()}});
    st.TabOpacheNaz = TabellaRecord({"Codice"});
    EXPECT_EQ(Tabella(3, "", "Opache", "E.1 (1)"), QStringList({"M1:Positiva", "M2:Positiva", "S1:n.d."}));
    EXPECT_EQ(Tabella(7, "", "Opache", "E.1 (1)"), QStringList({"M1:Positiva", "M2:Negativa", "S1:n.d."}));
    EXPECT_EQ(Tabella(7, "", "Divisori", "E.1 (1)"), QStringList({"M3:Positiva"}));
    EXPECT_EQ(Tabella(3, "", "Divisori", "E.1 (1)"), QStringList());
    // The limit printed is the rule's.
    Tabella(7, "", "Opache", "E.1 (1)");
    ASSERT_FALSE(st.RigheArray.empty());
    EXPECT_DOUBLE_EQ(st.RigheArray[0][4].toDouble(), 0.33);
}

// The summer class of the opaque components, under the Emilia-Romagna 2008 rule only: every
// row with its time shift, decrement factor and class (the worse of the class by time shift and
// by decrement factor); a structure that cannot be computed, or that the job does not hold,
// prints "n.d." and no class.
TEST_F(Tabelle, SummerClassOfTheOpaqueComponents) {
    db::Database& job = p->Job();
    const auto chiave = [&](const char* tn) {
        return static_cast<long>(db::LeggiNumero(
            job, db::Istruzione(QStringLiteral("SELECT Codice FROM StrOpache WHERE TipoStr || CAST(NumStr AS TEXT) = ?"),
                                {QString::fromLatin1(tn)})));
    };
    const long m1 = chiave("M1"), m2 = chiave("M2"), s1 = chiave("S1");
    ASSERT_GT(m1, 0);
    sessione->OndaImpostata = [&](long codice) -> std::optional<OndaTermica> {
        if (codice == m1) return OndaTermica{-10.5, 0.35}; // by time shift II (10-12 h), by factor III (0.3-0.4): III
        if (codice == m2) return OndaTermica{-13, 0.10};   // I and I
        if (codice == s1) return OndaTermica{-7, 0.5};     // IV and IV
        return std::nullopt;                               // P1: not computed
    };
    sessione->Verifica.TabOpache = Opache({{"M1", "T", 0.30, 0.34}, {"M2", "U", 0.45, 0.5}, {"P1", "G", 0.33, 0.33},
                                           {"S1", "T", 0.28, 0.3}, {"M9", "T", 0.5, 0.5}}); // M9: no such structure
    EXPECT_EQ(Tabella(2, "", "ClsPrest", "E.1 (1)"),
              QStringList({"M1:III", "M2:I", "P1:n.d.", "S1:IV", "M9:n.d."}));
    const auto& r = sessione->Stato.RigheArray;
    ASSERT_EQ(r.size(), 5u);
    // The time shift printed as its length (stored signed, a lag).
    EXPECT_DOUBLE_EQ(r[0][3].toDouble(), 10.5);
    EXPECT_DOUBLE_EQ(r[0][4].toDouble(), 0.35);
    EXPECT_EQ(r[2][3].toString(), QStringLiteral("n.d."));
    EXPECT_EQ(r[2][4].toString(), QStringLiteral("n.d."));
    // Another rule writes no such table.
    for (int kind : {-3, 1, 3, 6}) EXPECT_EQ(Tabella(kind, "7", "ClsPrest", "E.1 (1)"), QStringList()) << kind;
}
