// The placeholder resolver of the technical report: its edge cases as one table. Each case
// sets the writer state it needs, then asks one name; numbers are checked against hand
// calculations, with the Italian decimal comma.
#include "report/ModelliInstallati.h"
#include "report/RelazioneFixture.h"

#include "platform/num/Formato.h"
#include "report/relazione/RelazioneEmilia.h"
#include "report/relazione/RelazioneLombardia.h"
#include "report/relazione/RelazionePiemonte.h"
#include "report/relazione/RisolutoreRT.h"
#include "site/clima/modUni10349.h"
#include "verify/CodiciVerifica.h"

#include <QRegularExpression>

#include <functional>
#include <map>

using namespace bv;
using namespace bv::test;

namespace {

// Leaves the member of the verification record missing, as a load that could not fill it
// does ("EtaGAcs" with its limit, which is shown only with its value).
void Togli(DatiVerifica& v, const QString& membro) {
    const std::map<QString, std::function<void()>> membri{
        {QStringLiteral("EP"), [&] { v.EPRisc.reset(); }},
        {QStringLiteral("EPLim"), [&] { v.EPLim.reset(); }},
        {QStringLiteral("EPLimSV07"), [&] { v.EPLimSV07.reset(); }},
        {QStringLiteral("QSTOT_CCR"), [&] { v.QSTOT_CCR.reset(); }},
        {QStringLiteral("QwAcs"), [&] { v.QwAcs.reset(); }},
        {QStringLiteral("EPacs"), [&] { v.EPacsRegionale.reset(); }},
        {QStringLiteral("EPacsLimA"), [&] { v.EPacsLimA.reset(); }},
        {QStringLiteral("QhSan"), [&] { v.QhSan.reset(); }},
        {QStringLiteral("QhSanRinn"), [&] { v.QhSanRinn.reset(); }},
        {QStringLiteral("EtaG"), [&] { v.EtaG.reset(); }},
        {QStringLiteral("EtaGLim"), [&] { v.EtaGLim.reset(); }},
        {QStringLiteral("EtaGAcs"), [&] { v.EtaGAcs.reset(); v.EtaGAcsLim.reset(); }},
        {QStringLiteral("EPe"), [&] { v.EPe.reset(); }},
        {QStringLiteral("EPeLim"), [&] { v.EPeLim.reset(); }},
        {QStringLiteral("EtaU100Lim"), [&] { v.EtaU100Lim.reset(); }},
        {QStringLiteral("EtaU30LimGen"), [&] { v.EtaU30LimGen.reset(); }},
        {QStringLiteral("EtaU100LimGen"), [&] { v.EtaU100LimGen.reset(); }},
        {QStringLiteral("ETAU_30_CAL"), [&] { v.ETAU_30_CAL.reset(); }},
        {QStringLiteral("UmInvolucro"), [&] { v.UmInvolucro.reset(); }},
        {QStringLiteral("UmOpache"), [&] { v.UmOpache.reset(); }},
        {QStringLiteral("UmFinestre"), [&] { v.UmFinestre.reset(); }},
    };
    const auto it = membri.find(membro);
    ASSERT_NE(it, membri.end()) << membro.toStdString();
    it->second();
}

RecordDati Riga(std::initializer_list<std::pair<const char*, QVariant>> campi) {
    QStringList nomi;
    QVariantList valori;
    for (const auto& [n, v] : campi) {
        nomi.append(QString::fromLatin1(n));
        valori.append(v);
    }
    return RecordDati(nomi, valori);
}

struct Caso {
    const char* nome;                                 // as written in the template
    std::function<void(SessioneRelazione&)> prepara;  // the writer state
    QString atteso;
    const char* nomeDopo = nullptr;                   // the caller's name afterwards, when it changes
};

// The state of a Lombardia 2008 report writing the mass row of the structure codice, subject
// to the mass check (chkMassa 1) or not.
std::function<void(SessioneRelazione&)> MassaLombardia(const char* codice, int chkMassa) {
    return [codice, chkMassa](SessioneRelazione& s) {
        s.Stato.TipoRelazione = 4;
        s.Verifica.NL_Abil = MaskVerifiche(QStringLiteral("C"));
        s.Stato.TabMassa = TabellaRecord({"Codice", "Massa", "YIE"});
        s.Stato.TabMassa.Imposta(QStringLiteral("Codice"), s.Stato.TabMassa.Aggiungi(), QString::fromLatin1(codice));
        s.Stato.RigaCorrente = 0;
        s.Stato.RsTabella = Riga({{"ChkMassa", chkMassa}, {"MassaAreica", 300}});
    };
}

} // namespace

class Risolutore : public RelazioneTest {
protected:
    // Zone 1 (its own plant) under the rule tipo with the checks codici required, its record
    // holding the values of the regional tests; answers the record for the case's changes.
    DatiVerifica& RecordDiProva(int tipo, const char* codici) {
        Ricarica();
        sessione->Stato = StatoRelazione();
        sessione->Stato.TipoRelazione = tipo;
        sessione->Stato.RsZona = RecordDati({QStringLiteral("ID_ZONA")}, {1});
        sessione->Dati.ImpiantoCentralizzato = false;  // the zone's own values
        DatiVerifica& v = sessione->Verifica;
        v = DatiVerifica();
        v.ID_ZONA = 1;
        v.NL_Abil = MaskVerifiche(QString::fromLatin1(codici));
        v.EPRisc = 50;
        v.EPLim = 60;
        v.EPLimSV07 = 55;
        v.QSTOT_CCR = 36000;
        v.QwAcs = 3600;
        v.SUPERF_PIANTA_NETTA = 100;
        v.EPacsRegionale = 12.5f;
        v.EPacsLimA = 15.5f;
        v.EPacsLimB = 10;
        v.QhSan = 1000;
        v.QhSanRinn = 600;
        v.EtaG = 80;
        v.EtaGLim = 80;
        v.EtaGAcs = 65;
        v.EtaGAcsLim = 60;
        v.EPe = 5;
        v.EPeLim = 10;
        v.ETAU_100_CAL = 93;
        v.ETAU_30_CAL = 89;
        v.EtaU100Lim = 91;
        v.EtaU30LimGen = 88;
        v.EtaU100LimGen = 90.5;
        v.UmInvolucro = 0.3f;
        v.UmOpache = 0.31f;
        v.UmFinestre = 1.6f;
        return v;
    }
    // Zone 1's row as the writers read it: the plant row with the zone's columns.
    RecordDati RigaZona1() {
        const std::vector<RecordDati> r = LeggiRecord(
            p->Job(), QStringLiteral("SELECT Rendimenti.*,Zone.Descrizione,Zone.CATEG_DPR412,Zone.VOLUME_LORDO,"
                                     "Zone.SUPERF_PIANTA_NETTA,Zone.SUP_EST_LORDA_PR,Zone.SUPERF_EST_LORDA FROM Rendimenti "
                                     "LEFT JOIN Zone ON Rendimenti.ID_ZONA=Zone.ID_ZONA WHERE Rendimenti.ID_ZONA=1"));
        EXPECT_EQ(r.size(), 1u);
        return r.empty() ? RecordDati() : r.front();
    }
    QString Chiedi(const char* nome, QString* dopo = nullptr) {
        QString n = QString::fromUtf8(nome);
        bool formatta = true;
        const QString v = sessione->RtfSubstLink_RT(n, formatta);
        EXPECT_TRUE(formatta) << nome;
        if (dopo) *dopo = n;
        return v;
    }
};

TEST_F(Risolutore, EdgeCases) {
    ImpostaSeparatori({QLatin1Char(','), QLatin1Char('.')});
    const auto zona0 = [](SessioneRelazione& s) {
        s.Stato.TipoRelazione = -3;
        s.Dati.ImpiantoCentralizzato = true;
        s.Stato.RsZona = Riga({{"ID_ZONA", 0}, {"QSTOT_CCR", 59400.0}, {"PN", 36.0}, {"ETAGS_LIMITE", 70.1}});
    };
    // A public building, DLgs 311/06 report with check "B": a 20 kW plant of stored limit
    // 65 + 3 log10 20 = 68.903 and global efficiency eta.
    const auto pubblico20 = [zona0](double eta) {
        return [zona0, eta](SessioneRelazione& s) {
            zona0(s);
            s.Stato.TipoRelazione = -2;
            s.Dati.EdPubblico = 1;
            s.Stato.VerificheRichieste = MaskVerifiche(QStringLiteral("B"));
            s.Stato.RsZona = Riga({{"ID_ZONA", 0}, {"PN", 20.0}, {"ETAGS_LIMITE", 68.90309}, {"ETAGS_CCR", eta}});
        };
    };
    const auto generale = [](std::initializer_list<std::pair<const char*, QVariant>> campi) {
        return [campi = std::vector<std::pair<const char*, QVariant>>(campi)](SessioneRelazione& s) {
            QStringList n;
            QVariantList v;
            for (const auto& [a, b] : campi) {
                n << QString::fromLatin1(a);
                v << b;
            }
            s.Stato.RsGenerale = RecordDati(n, v);
            // Under DLgs 311/06 the public-building box is the one typed with the report.
            s.Dati.Norma = 2;
            s.Dati.EdPubblico = 0;
        };
    };
    // Under DPR 59/09 it is the job's flag, the one the limits are reduced by, whatever the
    // report row holds.
    const auto pubblico59 = [](int edPubblico, const QVariant& a8) {
        return [edPubblico, a8](SessioneRelazione& s) {
            s.Stato.RsGenerale = RecordDati({QStringLiteral("A8_Edificio_pubblico")}, {a8});
            s.Dati.Norma = 3;
            s.Dati.EdPubblico = static_cast<std::int16_t>(edPubblico);
        };
    };
    const std::vector<Caso> casi{
        // Check-box suffixes: cut from the caller's name; the suffix code chooses the mark.
        {"A8_Edificio_pubblico(NO)", generale({{"A8_Edificio_pubblico", -1}}), " ", "A8_Edificio_pubblico"},
        {"A8_Edificio_pubblico", generale({{"A8_Edificio_pubblico", -1}}), "X"},
        {"A8_Edificio_pubblico(SI)", generale({{"A8_Edificio_pubblico", QVariant()}}), " "},
        {"A8_Edificio_pubblico(SI)", pubblico59(1, 0), "X"},
        {"A8_Edificio_pubblico(NO)", pubblico59(1, 0), " "},
        {"A8_Edificio_pubblico(SI)", pubblico59(0, -1), " "},
        {"A8_Edificio_pubblico(NO)", pubblico59(0, -1), "X"},
        {"E4-1_Tipo_conduzione(CA)", generale({{"E4-1_Tipo_conduzione", "C"}}), ""},
        {"E4-1_Tipo_conduzione(CA)", generale({{"E4-1_Tipo_conduzione", "X"}}), "X"},
        {"E4-1_Tipo_conduzione(CI)", generale({{"E4-1_Tipo_conduzione", "I"}}), "X"},
        {"E4-1_Tipo_conduzione(CC)", generale({{"E4-1_Tipo_conduzione", "I"}}), " "},
        {"B1_Piante_num", generale({{"B1_Piante_num", "3"}}), "3"},
        {"B1_Piante_num(SI)", generale({{"B1_Piante_num", QVariant()}}), " "},
        // The field part is taken before the cut: the job has no field "TEMP_OUT_BA(SI)".
        {"CM.TEMP_OUT_BA(SI)", nullptr, "", "CM.TEMP_OUT_BA"},
        // A name of 4 characters is never cut.
        {"(SI)", generale({{"(SI)", "x"}}), "x", "(SI)"},
        // Names are compared exactly; a prefixed unknown name reads the current table row.
        {"cm.comune", [](SessioneRelazione& s) { s.Stato.RsTabella = Riga({{"Comune", "Como"}}); }, "Como"},
        {"cm.comune", nullptr, ""},
        {"XY.Descrizione", [](SessioneRelazione& s) { s.Stato.RsTabella = Riga({{"Descrizione", "Caldaia"}}); }, "Caldaia"},
        {"Descrizione", generale({{"Descrizione", "Generale"}}), "Generale"},
        {"_QwAcs", generale({{"_QwAcs", "letto"}}), "letto"},
        // Notes: printed once, with the reference of the document kind.
        {"Fa_NotaC",
         [](SessioneRelazione& s) {
             s.Stato.TipoRelazione = 1;
             s.Stato.NotaNRC = true;
         },
         "(*) Verifica non richiesta secondo le indicazioni di cui al punto 4 del D.g.r. 31.10.2007, n. 8/5773"},
        {"Fa_NotaC", [](SessioneRelazione& s) { s.Stato.TipoRelazione = 1; }, ""},
        {"Fa_NotaB",
         [](SessioneRelazione& s) {
             s.Stato.TipoRelazione = 5;
             s.Stato.NotaNRB = true;
         },
         "(*) Verifica non richiesta "},
        // Generators: the values of another kind of generator do not apply.
        {"GE.Valore_Costrut_30", [](SessioneRelazione& s) { s.Stato.RsTabella = Riga({{"Volume_riscaldato", "2"}, {"Valore_Costrut_30", 90.0}}); },
         "--"},
        {"GE.Valore_Costrut_100",
         [](SessioneRelazione& s) { s.Stato.RsTabella = Riga({{"Volume_riscaldato", "2"}, {"Valore_Costrut_100", 92.5}}); },
         "92,5"},
        {"GE.Ver100",
         [](SessioneRelazione& s) {
             s.Stato.RsTabella = Riga({{"Volume_riscaldato", "1"}, {"Valore_Costrut_100", 92.5}, {"Valore_Minimo_100", 92.5}});
         },
         "Positiva"},
        // Zone headings.
        {"ZN.Descrizione", zona0, "DELL'EDIFICIO (Palazzina \u00abLe Querce\u00bb)"},
        {"ZN.Descrizione", [](SessioneRelazione& s) { s.Stato.RsZona = Riga({{"ID_ZONA", 3}, {"Descrizione", "Negozi"}}); },
         "DELLA ZONA : Negozi"},
        // No description: no heading text at all.
        {"ZN.Descrizione",
         [zona0](SessioneRelazione& s) {
             zona0(s);
             s.Dati.EDIFICIO_DESCR.clear();
         },
         ""},
        {"ZN.Descrizione",
         [zona0](SessioneRelazione& s) {
             zona0(s);
             s.Dati.EDIFICIO_DESCR = QStringLiteral("  ");
         },
         ""},
        {"ZN.Descrizione", [](SessioneRelazione& s) { s.Stato.RsZona = Riga({{"ID_ZONA", 3}, {"Descrizione", ""}}); }, ""},
        {"ZN.Descrizione", [](SessioneRelazione& s) { s.Stato.RsZona = Riga({{"ID_ZONA", 3}, {"Descrizione", QVariant()}}); }, ""},
        {"ZN.SV", [](SessioneRelazione& s) { s.Stato.RsZona = Riga({{"ID_ZONA", 3}, {"VOLUME_LORDO", 0}, {"SUP_EST_LORDA_PR", 10}}); },
         "n.d."},
        // S/V of the building: 900 / 1500 = 0.60.
        {"ED.SV", nullptr, "0,60"},
        // The design heating index of the building, per m2: 59400 MJ / 3.6 / 400 m2 = 41.25.
        {"RE.FEP_Calc", zona0, "41,25"},
        // The index is the zone's in the job, never one of the row written: zone 2, per m3,
        // 9000 MJ / 3.6 / 500 m3 = 5.00 (two decimals, as page 7 prints an index); a zone the job does not hold has none.
        {"RE.FEP_Calc",
         [](SessioneRelazione& s) {
             s.Stato.TipoRelazione = -3;
             s.Stato.RsZona = Riga({{"ID_ZONA", 2}, {"QSTOT_CCR", 1.0}, {"CATEG_DPR412", "E.1 (1)"}, {"SUPERF_PIANTA_NETTA", 0}});
         },
         "5,00"},
        {"RE.FEP_Calc",
         [](SessioneRelazione& s) {
             s.Stato.TipoRelazione = -3;
             s.Stato.RsZona = Riga({{"ID_ZONA", 9}, {"QSTOT_CCR", 9000.0}, {"SUPERF_PIANTA_NETTA", 280}});
         },
         "n.d."},
        // Global efficiency limit, DLgs 311/06, check "1" not required and "B" required:
        // the stored 70.1 plus 10; above 1000 kW 74 plus 10.
        {"RE.ETAGS_LIMITE",
         [zona0](SessioneRelazione& s) {
             zona0(s);
             s.Stato.TipoRelazione = -2;
             s.Stato.VerificheRichieste = MaskVerifiche(QStringLiteral("B"));
         },
         "80,1"},
        {"RE.ETAGS_LIMITE",
         [zona0](SessioneRelazione& s) {
             zona0(s);
             s.Stato.TipoRelazione = -2;
             s.Stato.VerificheRichieste = MaskVerifiche(QStringLiteral("B"));
             s.Stato.RsZona = Riga({{"ID_ZONA", 0}, {"PN", 1200.0}, {"ETAGS_LIMITE", 70.1}});
         },
         "84,0"},
        // A public building is judged at the same ten points above the plant's limit, and the
        // report prints the limit it judges by: 20 kW, 65 + 3 log10 20 = 68.903 stored, limit
        // 78.903; 79.0 passes beside "78,9", 78.5 fails.
        {"RE.ETAGS_LIMITE", pubblico20(79.0), "78,9"},
        {"RE.GlobaleVer", pubblico20(79.0), "Positiva"},
        {"RE.GlobaleVer", pubblico20(78.5), "Negativa"},
        // Not required: "NR*" and the note flag raised for the next note placeholder.
        {"RE.ETAGS_LIMITE",
         [zona0](SessioneRelazione& s) {
             zona0(s);
             s.Stato.VerificheRichieste = 0;
         },
         "NR*"},
        {"Fa_NotaB", [](SessioneRelazione& s) { s.Stato.TipoRelazione = -3; },
         "(*) Verifica non richiesta secondo le indicazioni di cui all'articolo 4 del DPR 59/09"},
        // No check of the generator applies: no verdict (never a pass, never an error).
        {"RE.EtaU_Ver", zona0, "n.d."},
        // Envelope rows: the class of the first row on every row.
        {"SO.ClasseP",
         [](SessioneRelazione& s) {
             s.Stato.RigheArray = {{QVariant(), "M1", "Parete", 9.5, 0.2, "II"}, {QVariant(), "M2", "Parete", 6.0, 0.5, "IV"}};
             s.Stato.RigaCorrente = 1;
         },
         "II"},
        {"SO.Valore",
         [](SessioneRelazione& s) {
             s.Stato.RigheArray = {{QVariant(), "M1", "Parete", 0.3004, 0.34, "Positiva"}};
             s.Stato.RigaCorrente = 0;
         },
         "0,300"},
        {"NL_ETc_Lim", [](SessioneRelazione& s) { s.Stato.TipoRelazione = -3; }, "???"},
        // Regional kinds over the verification record.
        {"RE.UtileC",
         [](SessioneRelazione& s) {
             s.Stato.TipoRelazione = 2;
             s.Verifica.GEN_SCELTO = 3;
         },
         "Rendimento utile riferito all'energia primaria"},
        // A hot-water need known to be 0: nothing to cover, the requirement is met.
        {"RE.Acs_Ver",
         [](SessioneRelazione& s) {
             s.Stato.TipoRelazione = 5;
             s.Verifica.NL_Abil = MaskVerifiche(QStringLiteral("F"));
             s.Verifica.QhSan = 0;
             s.VerificaCaricata = true;
         },
         "Positiva"},
        // No share of a need known to be 0: the share and the renewable fraction of the need
        // and the primary energy (0 + 0 x 1000 / 1000 = 0) are left empty, never "n.d.".
        {"RE.AcsPerc",
         [](SessioneRelazione& s) {
             s.Stato.TipoRelazione = 5;
             s.Verifica.QhSan = 0;
             s.Verifica.QhSanRinn = 0;
             s.VerificaCaricata = true;
         },
         ""},
        {"ZN.QFRinn",
         [](SessioneRelazione& s) {
             s.Stato.TipoRelazione = 5;
             s.Verifica.QhSan = 0;
             s.Verifica.QhSanRinn = 0;
             s.Verifica.NL_Qp = 0;
             s.VerificaCaricata = true;
         },
         ""},
        // Mass check of a structure, Lombardia 2008: a floor "-", a wall 230, a wall not
        // subject to the check "-".
        {"IG.MSl", MassaLombardia("P1", 1), "-"},
        {"IG.MSl", MassaLombardia("M1", 1), "230"},
        {"IG.MSl", MassaLombardia("M1", 0), "-"},
        // A value never computed prints "n.d." and its check is not verifiable, never a
        // verdict or a zero: the building's plant row with no efficiency limit, a generator
        // row never filled in, a wall whose mass was never computed.
        {"RE.ETAGS_LIMITE",
         [](SessioneRelazione& s) {
             s.Stato.TipoRelazione = -2;
             s.Dati.ImpiantoCentralizzato = true;
             s.Stato.VerificheRichieste = MaskVerifiche(QStringLiteral("1"));
             s.Stato.RsZona = Riga({{"ID_ZONA", 0}, {"PN", QVariant()}, {"ETAGS_LIMITE", QVariant()}, {"ETAGS_CCR", 88.0}});
         },
         "n.d."},
        {"RE.GlobaleVer",
         [](SessioneRelazione& s) {
             s.Stato.TipoRelazione = -2;
             s.Dati.ImpiantoCentralizzato = true;
             s.Stato.VerificheRichieste = MaskVerifiche(QStringLiteral("1"));
             s.Stato.RsZona = Riga({{"ID_ZONA", 0}, {"PN", QVariant()}, {"ETAGS_LIMITE", QVariant()}, {"ETAGS_CCR", 88.0}});
         },
         "Non verificabile"},
        // The EP limit needs S/V: a building without volume has none, and no verdict.
        {"RE.FEP_Lim",
         [zona0](SessioneRelazione& s) {
             zona0(s);
             s.Dati.VOLUME_LORDO = 0;
             s.Stato.VerificheRichieste = MaskVerifiche(QStringLiteral("0"));
         },
         "n.d."},
        {"RE.FEP_Ver",
         [zona0](SessioneRelazione& s) {
             zona0(s);
             s.Dati.VOLUME_LORDO = 0;
             s.Stato.VerificheRichieste = MaskVerifiche(QStringLiteral("0"));
         },
         "Non verificabile"},
        {"ED.SV", [](SessioneRelazione& s) { s.Dati.SUPERF_EST_LORDA = 0; }, "n.d."},
        // The site's and the building's temperatures the job does not hold: "n.d.", never 0.
        {"CP.TEMP_OUT_ADOTTATA", [](SessioneRelazione& s) { s.Dati.TEMP_OUT_ADOTTATA.reset(); }, "n.d."},
        {"CP.TEMP_OUT_ADOTTATA", [](SessioneRelazione& s) { s.Dati.TEMP_OUT_ADOTTATA = -5.5f; }, "-5,5"},
        {"ED.TEMP_INT", [](SessioneRelazione& s) { s.Dati.TEMP_INT.reset(); }, "n.d."},
        {"GE.Valore_Minimo_100", [](SessioneRelazione& s) { s.Stato.RsTabella = Riga({{"Volume_riscaldato", "1"}}); }, "n.d."},
        {"GE.Ver100",
         [](SessioneRelazione& s) { s.Stato.RsTabella = Riga({{"Volume_riscaldato", "1"}, {"Valore_Costrut_100", 92.5}}); },
         "Non verificabile"},
        {"IG.Valore",
         [](SessioneRelazione& s) {
             s.Stato.TipoRelazione = -2;
             s.Stato.RsTabella = Riga({{"ChkMassa", 1}, {"MassaNoInt", QVariant()}});
         },
         "n.d."},
        // Lombardia prints the mass its checks judge, without the plasters: 250, not 300.
        {"IG.Valore",
         [](SessioneRelazione& s) {
             s.Stato.TipoRelazione = 4;
             s.Stato.RsTabella = Riga({{"ChkMassa", 3}, {"MassaAreica", 300.0}, {"MassaNoInt", 250.0}});
         },
         "250"},
        {"IG.Verifica",
         [](SessioneRelazione& s) {
             s.Stato.TipoRelazione = 2;
             s.Verifica.NL_Abil = MaskVerifiche(QStringLiteral("J"));
             s.Stato.RsTabella = Riga({{"ChkMassa", 3}, {"MassaNoInt", QVariant()}});
         },
         "Non verificabile"},
        // Emilia-Romagna 2008: a wall of 180 kg/m2 fails, unless the thermal wave passed;
        // the next note then tells why.
        {"IG.Verifica",
         [](SessioneRelazione& s) {
             s.Stato.TipoRelazione = 2;
             s.Verifica.NL_Abil = MaskVerifiche(QStringLiteral("J"));
             s.Stato.RsTabella = Riga({{"ChkMassa", 3}, {"MassaNoInt", 180}});
         },
         "Negativa"},
        {"IG.Verifica",
         [](SessioneRelazione& s) {
             s.Stato.TipoRelazione = 2;
             s.Verifica.NL_Abil = MaskVerifiche(QStringLiteral("J"));
             s.Verifica.VerOndaT = 1;
             s.Stato.RsTabella = Riga({{"ChkMassa", 3}, {"MassaNoInt", 180}});
         },
         "Positiva(*)"},
        {"Fa_NotaA", [](SessioneRelazione& s) { s.Stato.TipoRelazione = 2; },
         "(*) La struttura risulta in una classe prestazionale per il benessere estivo inferiore alla III, avendo uno "
         "sfasamento dell'onda termica superiore ad 8 ore ed un fattore di attenuazione inferiore a 0,40."},
        {"Fa_NotaA", [](SessioneRelazione& s) { s.Stato.TipoRelazione = 2; }, ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        StatoRelazione note;
        note.NotaNR = sessione->Stato.NotaNR;
        note.NotaNRB = sessione->Stato.NotaNRB;
        note.NotaNRC = sessione->Stato.NotaNRC;
        note.NotaOndaT = sessione->Stato.NotaOndaT;
        // Every case starts from the record of the job and an empty state, the note flags
        // going on from the case before.
        Ricarica();
        sessione->Stato = note;
        sessione->Verifica = DatiVerifica();
        sessione->VerificaCaricata = false;
        if (c.prepara) c.prepara(*sessione);
        QString dopo;
        EXPECT_EQ(Chiedi(c.nome, &dopo), c.atteso);
        if (c.nomeDopo) { EXPECT_EQ(dopo, QString::fromLatin1(c.nomeDopo)); }
    }
}

// The values of the verification record the regional pages print: "n.d." (and no verdict)
// until a load of the zone has filled the record, and for each member the load named missing;
// the numbers once known. Known values, by hand: EP 50 against 60;
// hot water 1000 MJ of which 600 renewable, 60 %, at the 60 % required; global efficiency
// 80 at its limit of 80 (not below it); summer index 5 under its 10.
// The hygrothermal verdict of a structure's table row (IG.VTI) is the stored one while the job
// holds its climate; a pass judged before the climate was removed is not verifiable, as the
// calculation now gives it.
// A verdict at the rounding edge: a global efficiency of 68.8808 % against a limit of 68.9031 %
// fails, though both read 68,9 at one decimal; the report prints both with the decimal that
// shows why (68,88 against 68,90), in the national report (DPR 59/09, check "1", the plant's
// stored limit) and in the Emilia-Romagna one (DAL 156/08, the loaded record's EtaG and
// EtaGLim). A difference the first decimal shows keeps its one decimal.
TEST_F(Risolutore, VerdictAtTheRoundingEdgeReadsFromItsFigures) {
    ImpostaSeparatori({QLatin1Char(','), QLatin1Char('.')});
    struct Caso {
        double eta, limite;
        const char *testoEta, *testoLimite, *verdetto;
    };
    const Caso casi[] = {{68.8808, 68.9031, "68,88", "68,90", "Negativa"},
                         {68.9031, 68.8808, "68,90", "68,88", "Positiva"},
                         {74.7441, 79.1406, "74,7", "79,1", "Negativa"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.eta);
        Ricarica();
        sessione->Stato = StatoRelazione();
        sessione->Stato.TipoRelazione = -3;
        sessione->Dati.ImpiantoCentralizzato = true;
        sessione->Stato.VerificheRichieste = MaskVerifiche(QStringLiteral("1"));
        sessione->Stato.RsZona = Riga({{"ID_ZONA", 0}, {"PN", 20.0}, {"ETAGS_LIMITE", c.limite}, {"ETAGS_CCR", c.eta}});
        EXPECT_EQ(Chiedi("RE.ETAGS_CCR"), QString::fromLatin1(c.testoEta));
        EXPECT_EQ(Chiedi("RE.ETAGS_LIMITE"), QString::fromLatin1(c.testoLimite));
        EXPECT_EQ(Chiedi("RE.GlobaleVer"), QString::fromLatin1(c.verdetto));

        DatiVerifica& v = RecordDiProva(2, "6");
        v.EtaG = c.eta;
        v.EtaGLim = c.limite;
        sessione->VerificaCaricata = true;
        EXPECT_EQ(Chiedi("RE.ETAGS_CCR"), QString::fromLatin1(c.testoEta));
        EXPECT_EQ(Chiedi("RE.ETAGS_LIMITE"), QString::fromLatin1(c.testoLimite));
        EXPECT_EQ(Chiedi("RE.GlobaleVer"), QString::fromLatin1(c.verdetto));
        // A check the intervention does not require still prints its limit; the verdict says
        // it is not required.
        v.NL_Abil = 0;
        EXPECT_EQ(Chiedi("RE.ETAGS_LIMITE"), QString::fromLatin1(c.testoLimite));
        EXPECT_EQ(Chiedi("RE.GlobaleVer"), QStringLiteral("NR*"));
    }
}

// The heating index beside its limit in the Lombardia (kind 4) and Piemonte (kind 5) reports,
// and the Piemonte plant's efficiency beside its limit:
// 41.251 against 41.254 passes, though both read 41,25 at two decimals; the report prints the
// digit that shows why, on both sides of the row.
TEST_F(Risolutore, RegionalIndexAtTheRoundingEdgeReadsFromItsFigures) {
    ImpostaSeparatori({QLatin1Char(','), QLatin1Char('.')});
    for (const int tipo : {4, 5}) {
        SCOPED_TRACE(tipo);
        DatiVerifica& v = RecordDiProva(tipo, "1");
        v.EPRisc = 41.251;
        v.EPLim = 41.254;
        sessione->VerificaCaricata = true;
        EXPECT_EQ(Chiedi("RE.FEP_Calc"), QStringLiteral("41,251"));
        EXPECT_EQ(Chiedi("RE.FEP_Lim"), QStringLiteral("41,254"));
        EXPECT_EQ(Chiedi("RE.FEP_Ver"), QStringLiteral("Positiva"));
        // Not required: the index alone at its own decimals.
        v.NL_Abil = 0;
        EXPECT_EQ(Chiedi("RE.FEP_Calc"), QStringLiteral("41,25"));
        EXPECT_EQ(Chiedi("RE.FEP_Lim"), QStringLiteral("NR*"));
    }
    // The Piemonte plant's global efficiency: 68.8808 against 68.9031 fails beside 68,88 and 68,90.
    DatiVerifica& v = RecordDiProva(5, "G");
    v.EtaG = 68.8808;
    v.EtaGLim = 68.9031;
    sessione->VerificaCaricata = true;
    EXPECT_EQ(Chiedi("RE.ETAGS_CCR"), QStringLiteral("68,88"));
    EXPECT_EQ(Chiedi("RE.ETAGS_LIMITE"), QStringLiteral("68,90"));
    EXPECT_EQ(Chiedi("RE.GlobaleVer"), QStringLiteral("Negativa"));
}

TEST_F(Risolutore, AStoredVerdictFollowsTheJobsClimate) {
    Esegui("UPDATE Dati_Climatici SET OTT=14, NOV=8, DIC=3.5, GEN=1.5, FEB=3.5, MAR=8, APR=12, MAG=16.5, GIU=20.5, LUG=23, "
           "AGO=22.5, \"SET\"=18.5 WHERE VARIABILE='Tmed'");
    Esegui("UPDATE Dati_Climatici SET OTT=1200, NOV=900, DIC=650, GEN=600, FEB=650, MAR=750, APR=950, MAG=1250, GIU=1550, "
           "LUG=1700, AGO=1700, \"SET\"=1500 WHERE VARIABILE='Pvap'");
    const auto prepara = [&] {
        Ricarica();
        sessione->Stato = StatoRelazione();
        sessione->Stato.TipoRelazione = 4;
        sessione->Verifica = DatiVerifica();
        sessione->Verifica.NL_Abil = MaskVerifiche(QStringLiteral("B"));
        sessione->Stato.RsTabella = Riga({{"ChkVTI", 15}, {"MotivoVTI", QVariant()}});
    };
    prepara();
    EXPECT_EQ(Chiedi("IG.VTI"), QStringLiteral("Positiva"));
    Esegui("UPDATE Dati_Climatici SET OTT=NULL WHERE VARIABILE='Pvap'");
    prepara();
    EXPECT_EQ(Chiedi("IG.VTI"), QStringLiteral("Non verificabile (dati climatici del lavoro mancanti)"));
}

TEST_F(Risolutore, RegionalValuesNotLoadedOrMissingPrintNd) {
    ImpostaSeparatori({QLatin1Char(','), QLatin1Char('.')});
    struct Caso {
        const char* nome;
        int tipo;
        const char* codici;
        const char* noto;
        bool verdetto;
    };
    const Caso casi[] = {
        {"RE.FEP_Calc", 4, "1", "50,00", false},       {"RE.FEP_Lim", 4, "1", "60,00", false},
        {"RE.FEP_Ver", 4, "1", "Positiva", true},      {"RE.FEP_CalcPm", 6, "", "50,00", false},
        {"RE.FEP_LimPm", 6, "", "60,00", false},       {"RE.FepAcs_Calc", 6, "", "12,50", false},
        {"RE.AcsQp", 5, "F", "1000", false},           {"RE.AcsQrin", 5, "F", "600", false},
        {"RE.AcsPerc", 5, "F", "60,0", false},         {"RE.Acs_Ver", 5, "F", "Positiva", true},
        {"RE.GlobaleVer", 6, "6", "Positiva", true},   {"RE.ETAGS_CCR", 4, "", "80,0", false},
        {"NL_ETc", 6, "", "5,00", false},              {"NL_ETc_Lim", 6, "", "10,00", false},
        {"RE.FEPe_Ver", 5, "2", "Positiva", true},
    };
    const QSet<QString> tutti{QStringLiteral("EP"),    QStringLiteral("EPLim"),   QStringLiteral("QSTOT_CCR"),
                              QStringLiteral("QwAcs"), QStringLiteral("EPacs"),   QStringLiteral("QhSan"),
                              QStringLiteral("QhSanRinn"), QStringLiteral("EtaG"), QStringLiteral("EtaGLim"),
                              QStringLiteral("EPe"),   QStringLiteral("EPeLim")};
    enum Stato { NonCaricato, Mancanti, Noti };
    for (Stato stato : {NonCaricato, Mancanti, Noti}) {
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.nome) + " state " + std::to_string(stato));
            RecordDiProva(c.tipo, c.codici);
            if (stato != NonCaricato) sessione->VerificaCaricata = true;
            if (stato == Mancanti)
                for (const QString& m : tutti) Togli(sessione->Verifica, m);
            const QString atteso = stato == Noti     ? QString::fromUtf8(c.noto)
                                   : c.verdetto       ? QStringLiteral("Non verificabile")
                                                      : QStringLiteral("n.d.");
            EXPECT_EQ(Chiedi(c.nome), atteso);
        }
    }
}

// The fuel and grid-electricity lines of the results editor (Lombardia, a Rendimenti "NL_"
// column, Null until typed): the value typed, 0 included, whether or not the monthly results are
// computed, the fuels with one decimal, the electricity in whole kWh as every energy (12.5 ->
// "13", half away from zero); "n.d." never typed. The national grid
// electricity for hot water (the plant row's 0 before the calculation): "n.d." until the zone's
// hot water is computed (its need written in every month), then the value.
TEST_F(Risolutore, FuelAndElectricityNotComputedPrintNd) {
    ImpostaSeparatori({QLatin1Char(','), QLatin1Char('.')});
    Esegui("UPDATE Rendimenti SET GEN_CON_ACS=0 WHERE ID_ZONA=1");  // zone 1 heats its water apart: "Ra-Aa"
    struct Caso {
        const char* nome;
        int tipo;
        const char* campo;
        QVariant valore;
        const char* primaDeiMesi;
        const char* dopo;
    };
    const Caso casi[] = {
        {"RE.AcsElettrRete", 4, "NL_FabbEletAcs", 0.0, "0", "0"},
        {"RE.AcsElettrRete", 4, "NL_FabbEletAcs", QVariant(), "n.d.", "n.d."},
        {"RE.AcsElettrRete", 1, "NL_FabbEletAcs", 12.5, "13", "13"},
        {"RE.AcsComb", 4, "NL_FabbCombAcs", 0.0, "0,0", "0,0"},
        {"RE.FabbComb", 4, "NL_FabbCombRis", 0.0, "0,0", "0,0"},
        {"RE.FabbElettrRete", 1, "NL_FabbEletRis", 0.0, "0", "0"},
        {"RE.FabbElettrRete", 1, "NL_FabbEletRis", 12.5, "13", "13"},
        {"RE.AcsElettrRete", -3, "FabbElAcs", 0, "n.d.", "0"},
        {"RE.AcsElettrRete", -2, "FabbElAcs", 7, "n.d.", "7"},
    };
    Esegui("UPDATE Ris_Zone_CCR SET Qhsan=NULL WHERE ID_ZONA=1 AND MESE=3");
    for (bool mesi : {false, true}) {
        if (mesi) Esegui("UPDATE Ris_Zone_CCR SET Qhsan=1000 WHERE ID_ZONA=1 AND MESE=3");
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.nome) + " " + c.campo + (mesi ? " computed" : " not computed"));
            Ricarica();
            sessione->Stato = StatoRelazione();
            sessione->Stato.TipoRelazione = c.tipo;
            sessione->Stato.RsZona = Riga({{"ID_ZONA", 1}, {c.campo, c.valore}});
            EXPECT_EQ(Chiedi(c.nome), QString::fromLatin1(mesi ? c.dopo : c.primaDeiMesi));
        }
    }
    // A row the user typed all 0 prints its fuels and electricity 0, a row never typed (every
    // result Null) "n.d.", under both Lombardia rules.
    for (const QVariant& v : {QVariant(0.0), QVariant()})
        for (int tipo : {1, 4}) {
            for (const char* nome : {"RE.FabbComb", "RE.FabbElettrRete", "RE.AcsComb", "RE.AcsElettrRete"}) {
                SCOPED_TRACE(std::string(nome) + (v.isNull() ? " never typed" : " typed 0") + ", rule " + std::to_string(tipo));
                Ricarica();
                sessione->Stato = StatoRelazione();
                sessione->Stato.TipoRelazione = tipo;
                sessione->Stato.RsZona = Riga({{"ID_ZONA", 1}, {"NL_EtaGn", v}, {"NL_EtaC", v}, {"NL_EtaD", v},
                                               {"NL_EtaE", v}, {"NL_EtaGS", v}, {"NL_EPh", v}, {"NL_FabbCombRis", v},
                                               {"NL_FabbEletRis", v}, {"NL_FabbCombAcs", v}, {"NL_FabbEletAcs", v},
                                               {"NL_ETc", v}});
                const bool elettrica = QString::fromLatin1(nome).contains(QLatin1String("Elettr"));
                EXPECT_EQ(Chiedi(nome), v.isNull() ? QStringLiteral("n.d.") : elettrica ? QStringLiteral("0") : QStringLiteral("0,0"));
            }
        }
    // The editor's efficiencies: no efficiency is 0, and none was entered while Null.
    for (const QVariant& v : {QVariant(0.0), QVariant()}) {
        Ricarica();
        sessione->Stato = StatoRelazione();
        sessione->Stato.TipoRelazione = 4;
        sessione->Stato.RsZona = Riga({{"ID_ZONA", 1}, {"NL_EtaGn", v}});
        EXPECT_EQ(Chiedi("RE.ETAPS_CCR"), QStringLiteral("n.d."));
    }
    sessione->Stato.RsZona = Riga({{"ID_ZONA", 1}, {"NL_EtaGn", 92.5}});
    EXPECT_NE(Chiedi("RE.ETAPS_CCR"), QStringLiteral("n.d."));
}

// The verification record loaded for the report by the zone's regional rule: the values its
// load knows print, those it could not fill "n.d.". Zone 1 under the Piemonte rule of 2009
// (rule 5): heating need 8400 MJ in each of six months = 50400 MJ over 280 m2:
// 50400 / 3.6 / 280 = 50.0 kWh/m2; the limit for 1000 m3 and 2404 degree days (held to 3000)
// is 65 kWh/m2 (table of the rule). Without the zone's volume the limit is not known, the index
// still is.
TEST_F(Risolutore, LoadedZonePrintsWhatItsLoadKnows) {
    ImpostaSeparatori({QLatin1Char(','), QLatin1Char('.')});
    Esegui("UPDATE Calcoli SET NormaL=5");
    Esegui("UPDATE Ris_Zone_CCR SET QH=CASE WHEN MESE IN (1, 2, 3, 10, 11, 12) THEN 8400 ELSE 0 END WHERE ID_ZONA=1");
    Esegui("UPDATE Dati_Edificio SET NL_DataCert='2010-03-12', NL_DataCert_Exp='2020-03-12'");
    Esegui("UPDATE Rendimenti SET NL_RT_DataAbil='2009-05-04', NL_PrestRagg=45, NL_Qs=50400, NL_Qw=3600, NL_Qp=40000, "
           "NL_Qh=50400 WHERE ID_ZONA=1");
    Ricarica();
    sessione->Stato = StatoRelazione();
    sessione->Stato.TipoRelazione = 5;
    sessione->Stato.RsZona = Riga({{"ID_ZONA", 1}});
    EXPECT_EQ(Chiedi("RE.FEP_CalcPm"), QStringLiteral("n.d."));  // nothing loaded yet
    ASSERT_TRUE(sessione->CaricaVerifica(1));
    ASSERT_TRUE(sessione->VerificaCaricata);
    EXPECT_EQ(Chiedi("RE.FEP_CalcPm"), QStringLiteral("50,00"));
    EXPECT_EQ(Chiedi("RE.FEP_LimPm"), QStringLiteral("65,00"));

    Esegui("UPDATE Zone SET VOLUME_LORDO=NULL WHERE ID_ZONA=1");
    ASSERT_TRUE(sessione->CaricaVerifica(1));
    EXPECT_FALSE(sessione->Verifica.EPLim.has_value());
    EXPECT_EQ(Chiedi("RE.FEP_CalcPm"), QStringLiteral("50,00"));
    EXPECT_EQ(Chiedi("RE.FEP_LimPm"), QStringLiteral("n.d."));

    // Emilia-Romagna 2010 (rule 6): the certificate's indices of the zone loaded, over the same
    // 280 m2: heating 50400 MJ / 3.6 / 280 = 50.00, hot water 12 x 1000 MJ / 0.9 / 3.6 / 280 =
    // 13.23, total 63.23 kWh/m2, class "C" (60 < 63.23 <= 90); the total and class "n.d." while a
    // month of hot water was never computed. Lombardia 2008 (rule 4): the index typed in the results editor, not there
    // until typed (its 0 is the column's default), then 42.5 as typed.
    Esegui("UPDATE Calcoli SET NormaL=6");
    sessione->Stato.TipoRelazione = 6;
    ASSERT_TRUE(sessione->CaricaVerifica(1));
    EXPECT_EQ(Chiedi("RE.EpRisc"), QStringLiteral("50,00"));
    EXPECT_EQ(Chiedi("RE.EpAcs"), QStringLiteral("13,23"));
    EXPECT_EQ(Chiedi("RE.EpTot"), QStringLiteral("63,23"));
    EXPECT_EQ(Chiedi("CL.ClasseEn"), QStringLiteral("C"));
    Esegui("UPDATE Ris_Zone_CCR SET Qhsan=NULL WHERE ID_ZONA=1 AND MESE=12");
    ASSERT_TRUE(sessione->CaricaVerifica(1));
    EXPECT_EQ(Chiedi("RE.EpRisc"), QStringLiteral("50,00"));
    EXPECT_EQ(Chiedi("RE.EpTot"), QStringLiteral("n.d."));
    EXPECT_EQ(Chiedi("CL.ClasseEn"), QStringLiteral("n.d."));
    Esegui("UPDATE Ris_Zone_CCR SET Qhsan=1000 WHERE ID_ZONA=1 AND MESE=12");
    Esegui("UPDATE Calcoli SET NormaL=4");
    sessione->Stato.TipoRelazione = 4;
    ASSERT_TRUE(sessione->CaricaVerifica(1));
    EXPECT_EQ(Chiedi("RE.FEP_CalcPm"), QStringLiteral("n.d."));
    Esegui("UPDATE Rendimenti SET NL_EPh=42.5 WHERE ID_ZONA=1");
    ASSERT_TRUE(sessione->CaricaVerifica(1));
    EXPECT_EQ(Chiedi("RE.FEP_CalcPm"), QStringLiteral("42,50"));

    // A zone without plant row, and a national report: nothing known.
    Esegui("DELETE FROM Rendimenti WHERE ID_ZONA=2");
    EXPECT_FALSE(sessione->CaricaVerifica(2));
    EXPECT_FALSE(sessione->VerificaCaricata);
    EXPECT_EQ(Chiedi("RE.FEP_CalcPm"), QStringLiteral("n.d."));
    sessione->Stato.TipoRelazione = -3;
    EXPECT_FALSE(sessione->CaricaVerifica(1));
    EXPECT_FALSE(sessione->VerificaCaricata);
}

TEST_F(Risolutore, RecommendationsInOneText) {
    Esegui("INSERT INTO RT_Raccom (ID_ZONA, Tipo, Descr, Energia, TempoRit) VALUES (2, 0, 'Cappotto', 12.5, 8), "
           "(2, 0, 'Valvole termostatiche', 3, 2)");
    sessione->Stato.RsZona = Riga({{"ID_ZONA", 2}});
    EXPECT_EQ(Chiedi("RT_Raccom"),
              QStringLiteral("  -   Cappotto, energia primaria risparmiata = 12,5 kWh/m\u00b2, tempo di ritorno = 8 anni."
                             "  -   Valvole termostatiche, energia primaria risparmiata = 3 kWh/m\u00b2, tempo di ritorno = 2 "
                             "anni."));
    sessione->Stato.RsZona = Riga({{"ID_ZONA", 1}});
    EXPECT_EQ(Chiedi("RT_Raccom"), QString());
}

// The grid electricity for hot water of a zone with its own heater (plant per zone, generator
// without hot water: "Ra-Aa"): the plant row's FabbElAcs is 0 until the calculation program has
// run, so without the zone's monthly results the report says "n.d.", never "0,0"; with them
// it prints the stored value, and so does the total of the electricity.
TEST_F(Risolutore, HotWaterElectricityNeverComputedIsNotAvailable) {
    ImpostaSeparatori({QLatin1Char(','), QLatin1Char('.')});
    Esegui("UPDATE Rendimenti SET GEN_CON_ACS=0, FabbElAcs=0, EleAnno_CCR=100 WHERE ID_ZONA=2");
    Esegui("UPDATE Ris_Zone_CCR SET Qhsan=NULL WHERE ID_ZONA=2");
    const auto zona = [this] {
        Ricarica();
        sessione->Stato.TipoRelazione = -3;
        sessione->Stato.RsZona = RecordDati(
            {"ID_ZONA", "FabbElAcs", "Eleanno_CCR"},
            {2, db::LeggiValore(p->Job(), "SELECT FabbElAcs FROM Rendimenti WHERE ID_ZONA=2"), 100.0});
    };
    zona();
    EXPECT_EQ(Chiedi("RE.AcsElettrRete"), "n.d.");
    EXPECT_EQ(Chiedi("NL_QelFabb"), "n.d.");
    // Computed: every month with its hot-water need; 12 kWh for hot water, 100 + 12 in all.
    Esegui("UPDATE Ris_Zone_CCR SET Qhsan=500 WHERE ID_ZONA=2");
    Esegui("UPDATE Rendimenti SET FabbElAcs=12 WHERE ID_ZONA=2");
    zona();
    EXPECT_EQ(Chiedi("RE.AcsElettrRete"), "12");
    EXPECT_EQ(Chiedi("NL_QelFabb"), "112");
}

// The yearly fuel for hot water of a zone with its own heater ("Ra-Aa", gas oil of the
// shipped library, 42.3 MJ/kg): twelve months of 1000 MJ over RendConv 85 % =
// 14117.65 MJ / 42.3 = 333.75 kg; with one month never computed (its need Null) the year has
// no fuel use, where the old sum of the other eleven printed 305,9.
TEST_F(Risolutore, HotWaterFuelWithAMonthNeverComputedIsNotAvailable) {
    ImpostaSeparatori({QLatin1Char(','), QLatin1Char('.')});
    Esegui("UPDATE Rendimenti SET GEN_CON_ACS=0 WHERE ID_ZONA=1");
    const auto zona = [this] {
        Ricarica();
        sessione->Stato = StatoRelazione();
        sessione->Stato.TipoRelazione = -3;
        sessione->Stato.RsZona = Riga({{"ID_ZONA", 1}});
    };
    zona();
    EXPECT_EQ(Chiedi("RE.AcsComb"), "333,8");
    Esegui("UPDATE Ris_Zone_CCR SET Qhsan=NULL WHERE ID_ZONA=1 AND MESE=12");
    zona();
    EXPECT_EQ(Chiedi("RE.AcsComb"), "n.d.");
}

// The place of issue of the certificate ("Emesso a"): "n.d." on a new job and when the field
// holds the Lombardia certificate type, the place when one was typed.
TEST_F(Risolutore, PlaceOfIssueNeverPrintsTheLombardiaType) {
    for (const auto& [campo, atteso] : std::vector<std::pair<const char*, const char*>>{
             {"''", "n.d."}, {"'0'", "n.d."}, {"NULL", "n.d."}, {"'Torino'", "Torino"}}) {
        Esegui(QStringLiteral("UPDATE Dati_Edificio SET NL_LuogoCert=%1").arg(QString::fromLatin1(campo)).toUtf8().constData());
        Ricarica();
        EXPECT_EQ(Chiedi("ED.NL_LuogoCert"), QString::fromUtf8(atteso)) << campo;
    }
}

TEST(VocabolarioRT, HoldsTheNamesOfTheTwoLists) {
    // 128 names of the report data, building and tables (the source of the monthly climate
    // and the zone of a certificate's cover among them), 99 of the results (with the unit and
    // reference of the hot-water index); 2 of the network
    // insulation, 9 of the generators' regional data, 64 of the sixteen Lombardia checks, 88
    // of the twenty-two Emilia-Romagna checks and the reason of a class not available; 13 of
    // the Piemonte certificate (7 of the index and class, 4 of the recommendation, 2 of the
    // floor).
    EXPECT_EQ(VocabolarioRT().size(), 302 + 88 + 1 + 13);
    EXPECT_TRUE(NomeNelVocabolarioRT(QStringLiteral("CL.FONTE_CLIMA")));
    EXPECT_TRUE(NomeNelVocabolarioRT(QStringLiteral("RE.FepAcs_UM")));
    EXPECT_TRUE(NomeNelVocabolarioRT(QStringLiteral("ER.Ver22")));
    EXPECT_TRUE(NomeNelVocabolarioRT(QStringLiteral("CL.ClasseNota")));
    EXPECT_TRUE(NomeNelVocabolarioRT(QStringLiteral("ZN.Zona")));
    EXPECT_TRUE(NomeNelVocabolarioRT(QStringLiteral("PM.ImgClasse")));
    EXPECT_TRUE(NomeNelVocabolarioRT(QStringLiteral("PO.Marca_Modello_Velocit\\'e0")));
    EXPECT_TRUE(NomeNelVocabolarioRT(QStringLiteral("_QwAcs ")));
    EXPECT_FALSE(NomeNelVocabolarioRT(QStringLiteral("_QwAcs")));
}

// The summer quality class of zone 1 (280 m2): summer months never computed are no summer need
// known ("n.d.", never class I from a sum of nothing); 2800 MJ in July is 2800 / 3.6 / 280 =
// 2.78 kWh/m2, class I; 25200 MJ is 25 kWh/m2, class III. The summer need in kWh likewise.
TEST_F(Risolutore, SummerClassNeedsTheSummerMonths) {
    const auto zona = [this] {
        Ricarica();
        sessione->Stato = StatoRelazione();
        sessione->Stato.TipoRelazione = 6;
        sessione->Stato.RsZona = RecordDati({"ID_ZONA", "SUPERF_PIANTA_NETTA"}, {1, 280.0});
    };
    // The heating months computed (every month has its days), the summer months not.
    Esegui("UPDATE Ris_Zone_CCR SET GIORNO=30, eQh=NULL, eGIORNO=NULL WHERE ID_ZONA=1");
    zona();
    EXPECT_EQ(Chiedi("RE.QualitaRaf"), "n.d.");
    EXPECT_EQ(Chiedi("RE.QHSTOT_CCR_Est_W"), "n.d.");
    // A summer month's need never computed leaves the year unknown.
    Esegui("UPDATE Ris_Zone_CCR SET eQh=CASE WHEN MESE=7 THEN 2800 ELSE 0 END, eGIORNO=CASE WHEN MESE=7 THEN 31 ELSE 0 END "
           "WHERE ID_ZONA=1");
    Esegui("UPDATE Ris_Zone_CCR SET eQh=NULL WHERE ID_ZONA=1 AND MESE=1");
    zona();
    EXPECT_EQ(Chiedi("RE.QualitaRaf"), "n.d.");
    Esegui("UPDATE Ris_Zone_CCR SET eQh=0 WHERE ID_ZONA=1 AND MESE=1");
    zona();
    EXPECT_EQ(Chiedi("RE.QualitaRaf"), "I");
    Esegui("UPDATE Ris_Zone_CCR SET eQh=25200 WHERE ID_ZONA=1 AND MESE=7");
    zona();
    EXPECT_EQ(Chiedi("RE.QualitaRaf"), "III");
    // The summer need in kWh: 25200 MJ / 3.6 = 7000.
    EXPECT_EQ(Chiedi("RE.QHSTOT_CCR_Est_W"), "7000");
}

// The values the verification record holds for the regional checks: each prints from the
// record, and "n.d." (a check "Non verificabile") when its load named the member missing.
// Hand values: EP 50 against the S/V 0.7 limit 55 (checks 1 or 3) or EPLim 60; EP 58 fails
// the 55 that a check 3 takes, where EPLim 60 would pass it; renewable hot water 65 % against
// 60 %; hot-water index 12.5 against 15.5; useful efficiencies 93 against 91 (check "A"), 89
// against 88 (intervention 15 of the 2008 rule), 93 against 90.5 (Lombardia intervention 11);
// mean U 0.3 against 0.33.
TEST_F(Risolutore, RecordValuesAnswered) {
    ImpostaSeparatori({QLatin1Char(','), QLatin1Char('.')});
    struct Caso {
        const char* nome;
        int tipo;
        const char* codici;
        std::function<void(DatiVerifica&)> prepara;
        const char* membro;  // named missing for the second answer
        const char* noto;
        bool verdetto;
    };
    const auto nulla = [](DatiVerifica&) {};
    const auto ep58 = [](DatiVerifica& v) { v.EPRisc = 58; };
    const auto appl = [](long a) { return [a](DatiVerifica& v) { v.NL_Appl = a; }; };
    const Caso casi[] = {
        {"RE.FEP_Lim", 6, "1", nulla, "EPLimSV07", "55,00", false},
        {"RE.FEP_Lim", 6, "2", nulla, "EPLim", "60,00", false},
        {"RE.FEP_Lim", 2, "3", nulla, "EPLimSV07", "55,00", false},
        {"RE.FEP_Ver", 2, "1", nulla, "EPLimSV07", "Positiva", true},
        {"RE.FEP_Ver", 6, "3", ep58, "EPLimSV07", "Negativa", true},
        {"RE.FEP_Ver", 2, "2", ep58, "EP", "Positiva", true},
        {"RE.EtaAcs_C", 5, "H", nulla, "EtaGAcs", "65,0", false},
        {"RE.EtaAcs_L", 7, "H", nulla, "EtaGAcs", "60,0", false},
        {"RE.EtaAcs_V", 5, "H", nulla, "EtaGAcs", "Positiva", true},
        {"RE.FepAcs_Lim", 6, "5", nulla, "EPacsLimA", "15,50", false},
        {"RE.FepAcs_Ver", 2, "5", nulla, "EPacsLimA", "Positiva", true},
        {"RE.EtaU_Lim", 6, "A", nulla, "EtaU100Lim", "91,0", false},
        {"RE.EtaU_Ver", 6, "A", nulla, "EtaU100Lim", "Positiva", true},
        {"RE.EtaU_Lim", 2, "", appl(15), "EtaU30LimGen", "88,0", false},
        {"RE.EtaU_Ver", 2, "", appl(15), "ETAU_30_CAL", "Positiva", true},
        {"RE.EtaU_Lim", 4, "", appl(11), "EtaU100LimGen", "90,5", false},
        {"RE.EtaU_Ver", 1, "", appl(11), "EtaU100LimGen", "Positiva", true},
        {"SO.Umedia_Calc", 5, "", nulla, "UmInvolucro", "0,300", false},
        {"SO.Umedia_Ver", 5, "6", nulla, "UmInvolucro", "Positiva", true},
        {"NL.UmOp", 5, "", nulla, "UmOpache", "0,310", false},
        {"NL.UmFin", 6, "", nulla, "UmFinestre", "1,600", false},
    };
    for (bool manca : {false, true}) {
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.nome) + " rule " + std::to_string(c.tipo) + (manca ? " missing" : ""));
            DatiVerifica& v = RecordDiProva(c.tipo, c.codici);
            c.prepara(v);
            sessione->VerificaCaricata = true;
            if (manca) Togli(v, QString::fromLatin1(c.membro));
            const QString atteso = !manca       ? QString::fromUtf8(c.noto)
                                   : c.verdetto ? QStringLiteral("Non verificabile")
                                                : QStringLiteral("n.d.");
            EXPECT_EQ(Chiedi(c.nome), atteso);
        }
    }
}

// Every placeholder the regional templates and the national report use, asked for zone 1 of
// the verification job with every input present: monthly results computed (winter and summer
// days), the certificate's dates and values typed on page 11, the results at the reference
// municipality stored; zone 1 made the zone being written as each writer makes it (Piemonte
// 2009 and 2011, Emilia-Romagna 2008 and 2010, Lombardia 2008 and its Allegato B, the national
// report under DPR 59/09). None is answered "n.d." or "Non verificabile". The names of a
// table's rows (a structure "IG.", a recommendation "RC.") are asked by the table tests, with
// their row.
TEST_F(Risolutore, RegionalTemplatesAnswerWhatTheJobHolds) {
    ImpostaSeparatori({QLatin1Char(','), QLatin1Char('.')});
    Esegui("UPDATE Ris_Zone_CCR SET GIORNO=30, eGIORNO=CASE WHEN MESE IN (6, 7, 8) THEN 30 ELSE 0 END, "
           "eQh=CASE WHEN MESE IN (6, 7, 8) THEN 1008 ELSE 0 END, QpRinn=0");
    Esegui("UPDATE Ris_Zone_CCR SET QH=CASE WHEN MESE IN (1, 2, 3, 10, 11, 12) THEN 8400 ELSE 0 END WHERE ID_ZONA=1");
    Esegui("UPDATE Dati_Edificio SET NL_DataCert='2010-03-12', NL_DataCert_Exp='2020-03-12', NL_LuogoCert='Torino'");
    Esegui("UPDATE Rendimenti SET NL_RT_DataAbil='2009-05-04', NL_PrestRagg=45, NL_Qs=50400, NL_Qw=3600, NL_Qp=40000, "
           "NL_Qh=50400 WHERE ID_ZONA=1");
    // The inputs of the other regions' pages: the design temperature, the distribution
    // network's insulation, the admissible efficiencies, the occupants and daily hot-water
    // need, the efficiencies of the calculation program's results (and as typed in the
    // Lombardia results editor with its indices and fuel), the boiler's fuel; zone 1's plant
    // an electric heat pump besides (its primary-energy efficiency is a row of the regional
    // checks); one generator row of the report's page 7.
    Esegui("UPDATE Calcoli SET TEMP_OUT_ADOTTATA=-5");
    Esegui("UPDATE Dati_Edificio SET NL_DataQual='2010-03-10'");
    Esegui("UPDATE Rendimenti SET MJm3annoT_CCR=1000, MJm3annoR_CCR=1000, CombAnno_CCR=5000, MJm3annoA_CCR=400, EleAnno_CCR=300 WHERE ID_ZONA=1");
    Esegui("UPDATE RT_Generale SET E8_Isolamento_Conduttivita=0.04, E8_Isolamento_Spessore=30");
    Esegui("UPDATE Rendimenti SET Persone=4, FabbGG=200, ETAU_30_AMM=95, ETAU_100_AMM=93, ETAC_100_AMM=94, ETA_SEN=40, "
           "ETAPS_CCR=95, ETAC_MED_CCR=98, ETA_D=97, ETA_E=95, NL_EPh=80, NL_ETc=10, NL_EtaGS=85, NL_EtaGn=95, NL_EtaC=98, "
           "NL_EtaD=97, NL_EtaE=95, NL_FabbCombRis=1500, NL_FabbEletRis=300, NL_FabbCombAcs=400, NL_FabbEletAcs=0 WHERE ID_ZONA=1");
    Esegui("UPDATE Pompa_Calore SET ELETTR_CHIMICA=1, COPE=3.2 WHERE ID_ZONA=1");
    Esegui("INSERT INTO Caldaia (ID_ZONA, TIPO_COMBU) VALUES (1, 1)");
    Esegui("INSERT INTO RT_Generatori (Id, Quantita, Uso, Marca_Modello_Gen, Combustibile, Valore_Costrut_30, "
           "Valore_Costrut_100, Valore_Minimo_30, Valore_Minimo_100, Volume_riscaldato, NL_PCalCop, NL_PCalCopLim, "
           "NL_PCalTariaIN, NL_PCalTariaOUT, NL_TmandA, NL_TritrA, NL_TmandB, NL_TritrB, NL_PCalTipo) VALUES (1, 1, "
           "'Riscaldamento', 'Caldaia a condensazione', 'Metano', 107, 97, 95, 93, '1 - Caldaia', 3.6, 3.2, 7, 35, 45, 35, 55, "
           "45, 1)");
    const auto piemonte = [](SessioneRelazione& s, RecordDati) {
        const std::vector<RecordDati> zone = ZoneAttestatoPiem(*s.Lavoro(), 1, 1);
        ASSERT_EQ(zone.size(), 1u);
        PreparaZonaAttestatoPiem(s, zone.front(), s.Dati.NormaL);
    };
    const auto emilia = [](SessioneRelazione& s, RecordDati zona) { PreparaZonaEmRom(s, zona); };
    const auto lombardia = [](SessioneRelazione& s, RecordDati zona) { PreparaZonaLomb(s, zona); };
    const auto nazionale = [](SessioneRelazione& s, RecordDati zona) {
        PreparaZona311(s, zona, IrradMaxOrizzMese(*s.Lavoro()));
    };
    struct Regola {
        const char* nome;
        int norma;   // NormaL of a regional rule; 0 for the national report
        QString cartella;
        std::function<void(SessioneRelazione&, RecordDati)> prepara;
        const char* prefisso = "";  // of the rule's templates in a folder shared by two rules
    };
    const Regola regole[] = {
        {"Piemonte 2009", 5, CartellaRptRT_R01(), piemonte},
        {"Piemonte 2011", 7, CartellaRptRT_R01(), piemonte},
        {"Emilia-Romagna 2008", 2, CartellaRptRT_R08(2), emilia},
        {"Emilia-Romagna 2010", 6, CartellaRptRT_R08(6), emilia},
        {"Lombardia 2008", 1, CartellaRptRT_R03(), lombardia},
        {"Lombardia Allegato B", 4, CartellaRptRT_R03(), lombardia, "A"},
        {"DPR 59/09", 0, CartellaRptRT(), nazionale},
    };
    for (const Regola& r : regole) {
        SCOPED_TRACE(r.nome);
        if (r.norma > 0) Esegui(QStringLiteral("UPDATE Calcoli SET NormaL=%1").arg(r.norma).toUtf8().constData());
        else {
            // The national report (last) of a generator replaced: its useful-efficiency check applies.
            Esegui("UPDATE Calcoli SET NormaL=0, Norma=3");
            Esegui("UPDATE Rendimenti SET DL192Appl=11 WHERE ID_ZONA=1");
        }
        Ricarica();
        sessione->Stato = StatoRelazione();
        sessione->Stato.TipoRelazione = r.norma > 0 ? r.norma : -sessione->Dati.Norma;
        r.prepara(*sessione, RigaZona1());
        if (r.norma > 0) {
            ASSERT_TRUE(sessione->VerificaCaricata);
        }
        // The report's general row, as the writer reads it when it starts.
        sessione->Stato.RsGenerale = LeggiRecord(p->Job(), QStringLiteral("SELECT * FROM RT_Generale")).front();
        QSet<QString> nomi;
        const QDir cartella(QDir(p->app.PathArchBV).filePath(r.cartella));
        QStringList modelli = cartella.entryList({QStringLiteral("*.rpt")}, QDir::Files);
        // Lombardia: the rule 4 templates begin with "A", the rule 1 ones those without.
        if (r.norma == 1 || r.norma == 4)
            modelli = modelli.filter(QRegularExpression(QStringLiteral("^") + QString::fromLatin1(r.prefisso) + QStringLiteral("[0-9]")));
        ASSERT_FALSE(modelli.isEmpty());
        for (const QString& m : modelli) {
            QFile f(cartella.filePath(m));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            // The pictures need the GUI application: the certificate tests draw them.
            for (const QString& n : SegnapostiModello(f.readAll()))
                if (NomeNelVocabolarioRT(n) && n != QLatin1String("IMG_CLASSE") && n != QLatin1String("PM.ImgClasse") &&
                    !n.startsWith(QLatin1String("IG.")) && !n.startsWith(QLatin1String("RC.")))
                    nomi.insert(n);
        }
        QStringList nd;
        for (const QString& n : nomi) {
            // A name of a table's row (a structure, a generator) needs the row the table
            // writer sets: the table tests ask those.
            // A name of a table the report writes row by row (the generators) with the table's
            // first row current when it has one, as the table writer makes it.
            const QString tabella = n.size() > 3 && n.at(2) == QLatin1Char('.') ? TabellePrefissoRT().value(n.left(2)) : QString();
            const RecordDati rigaPrima = sessione->Stato.RsTabella;
            const long numeroPrima = sessione->Stato.RigaCorrente;
            const auto ripristina = [&] {
                sessione->Stato.RsTabella = rigaPrima;
                sessione->Stato.RigaCorrente = numeroPrima;
            };
            if (!tabella.isEmpty()) {
                const std::vector<RecordDati> righe =
                    LeggiRecord(p->Job(), QStringLiteral("SELECT * FROM %1 LIMIT 1").arg(tabella));
                if (!righe.empty()) {
                    sessione->Stato.RsTabella = righe.front();
                    sessione->Stato.RigaCorrente = 1;
                }
            }
            QString v;
            try {
                v = Chiedi(n.toUtf8().constData());
            } catch (const std::exception&) {
                ripristina();
                continue;
            }
            ripristina();
            if (v == QLatin1String("n.d.") || v == QLatin1String("Non verificabile")) nd << n;
        }
        nd.sort();
        const QString mancanti = sessione->VerificaCaricata ? QStringLiteral("(record loaded)")
                                                            : QStringLiteral("(record not loaded)");
        EXPECT_TRUE(nd.isEmpty()) << nd.join(QLatin1Char(' ')).toStdString() << "\nmissing in the record: "
                                  << mancanti.toStdString();
    }
}

// The limit of the renewable share of hot water (Lombardia row 13) as the job holds it: under
// the 2008 rule 50 %, 20 % for a building in a historic centre; under its Allegato B always
// 50 %.
TEST_F(Risolutore, LombardiaRenewableHotWaterLimitFromTheJob) {
    ImpostaSeparatori({QLatin1Char(','), QLatin1Char('.')});
    struct Caso {
        int norma;
        int storico;
        const char* atteso;
    };
    for (const Caso& c : {Caso{1, 0, "50,0 %"}, Caso{1, 1, "20,0 %"}, Caso{4, 1, "50,0 %"}}) {
        SCOPED_TRACE("rule " + std::to_string(c.norma) + " historic centre " + std::to_string(c.storico));
        Esegui(QStringLiteral("UPDATE Calcoli SET NormaL=%1").arg(c.norma).toUtf8().constData());
        Esegui(QStringLiteral("UPDATE Dati_Edificio SET Storico=%1").arg(c.storico).toUtf8().constData());
        Ricarica();
        sessione->Stato = StatoRelazione();
        sessione->Stato.TipoRelazione = c.norma;
        PreparaZonaLomb(*sessione, RigaZona1());
        EXPECT_EQ(Chiedi("LR.Lim13"), QString::fromLatin1(c.atteso));
    }
}

// The national class of a certificate's zone (ZN.ClasseG), from the class functions of the
// zone: zone 1 (E.1 (1), EP 63.23 kWh/m2, S/V 600 / 1000 = 0.6, 2404 degree days) on the limit
// of 2010, 72.11 per m2: limits 0.25 L + 9 = 27.03, 0.5 L + 9 = 45.06, 0.75 L + 12 = 66.09:
// "B". Without the S/V ratio or the degree days there is no limit and no class: "n.d.",
// never a class made on S/V 1 or 600 degree days, and no message box from the writer.
TEST_F(Risolutore, NationalClassOfTheZoneNeedsItsShapeAndClimate) {
    struct CasoClasse {
        const char* nome;
        const char* superficie;  // SUP_EST_LORDA_PR of the zone
        std::int16_t gradiGiorno;
        const char* atteso;
    };
    const CasoClasse casi[] = {
        {"known", "600", 2404, "B"},
        {"no dispersing surface", "NULL", 2404, "n.d."},
        {"no degree days", "600", 0, "n.d."},
    };
    for (const CasoClasse& c : casi) {
        SCOPED_TRACE(c.nome);
        Esegui(QStringLiteral("UPDATE Zone SET SUP_EST_LORDA_PR=%1 WHERE ID_ZONA=1").arg(QLatin1String(c.superficie)).toUtf8().constData());
        Ricarica();
        sessione->Stato = StatoRelazione();
        sessione->Stato.TipoRelazione = 5;
        sessione->Dati.ImpiantoCentralizzato = false;
        sessione->Dati.GRADI_GIORNO = c.gradiGiorno;
        sessione->Stato.RsZona = RigaZona1();
        const qsizetype messaggi = p->ui.messaggi().size();
        EXPECT_EQ(Chiedi("ZN.ClasseG"), QString::fromLatin1(c.atteso));
        EXPECT_EQ(p->ui.messaggi().size(), messaggi);
    }
}

// The mass verdict of a structure in the mass tables of the Lombardia 2008 (kind 4) and
// Emilia-Romagna 2010 (kind 6) reports: a wall meets the requirement with a mass above 230
// kg/m2 or a periodic transmittance below 0.12 W/m2K, either alone; a roof with a periodic
// transmittance below 0.20. What is known decides; only what does not decide is not verifiable.
TEST_F(Risolutore, MassVerdictDecidedByEitherValueOfAWall) {
    struct CasoMassa {
        int tipo;
        const char* abilitate;
        const char* codice;
        QVariant massa, yie;
        const char* atteso;
    };
    const CasoMassa casi[] = {
        {4, "C", "M1", QVariant(), 0.05, "Positiva"},  // 0.05 < 0.12, no mass needed
        {6, "J", "M1", QVariant(), 0.05, "Positiva"},
        {4, "C", "M1", 300.0, QVariant(), "Positiva"},  // 300 > 230, no YIE needed
        {6, "J", "M1", QVariant(), 0.15, "Non verificabile"},
        {4, "C", "M1", 200.0, 0.15, "Negativa"},
        {4, "C", "M1", 240.0, 0.15, "Positiva"},  // the table's mass, the one the checks judge
        {6, "J", "S1", QVariant(), 0.25, "Negativa"},  // a roof: 0.25 not below 0.20
    };
    for (const CasoMassa& c : casi) {
        SCOPED_TRACE(std::string(c.codice) + " kind " + std::to_string(c.tipo));
        sessione->Stato.TipoRelazione = c.tipo;
        sessione->Verifica.NL_Abil = MaskVerifiche(QString::fromLatin1(c.abilitate));
        sessione->Stato.TabMassa = TabellaRecord({"Codice", "Massa", "YIE"});
        const int r = sessione->Stato.TabMassa.Aggiungi();
        sessione->Stato.TabMassa.Imposta(QStringLiteral("Codice"), r, QString::fromLatin1(c.codice));
        sessione->Stato.TabMassa.Imposta(QStringLiteral("Massa"), r, c.massa);
        sessione->Stato.TabMassa.Imposta(QStringLiteral("YIE"), r, c.yie);
        sessione->Stato.RigaCorrente = 0;
        // The structure's mass with its plasters is never the one judged.
        sessione->Stato.RsTabella = Riga({{"ChkMassa", 3}, {"MassaAreica", 400.0}, {"MassaNoInt", c.massa}});
        EXPECT_EQ(Chiedi("IG.VerMassa"), QString::fromLatin1(c.atteso));
    }
}
