#include "report/relazione/VerificheEmiliaZona.h"

#include "metodo/CategorieEdificio.h"
#include "report/relazione/DatiRelTec.h"
#include "verify/CodiciVerifica.h"
#include "verify/DatiVerifica.h"
#include "verify/RigheRegionali.h"
#include "verify/ValoriVerifica.h"

#include <QStringList>

#include <initializer_list>

namespace bv {

namespace {

QString GeneratoreEmRom10(int codice) {
    static const char* const nomi[] = {"Caldaia", "Aria calda", "Pompa di calore", "Tabellato", "Caldaia a condensazione"};
    return codice >= 1 && codice <= 5 ? QString::fromUtf8(nomi[codice - 1]) : QString();
}

bool TraEmRom10(int v, std::initializer_list<int> elenco) {
    for (int x : elenco)
        if (x == v) return true;
    return false;
}

// Every verdict must pass: a failed one fails the row, else a missing one leaves it without
// verdict.
Esito TutteEmRom10(const std::vector<Esito>& esiti) {
    Esito e = Esito::Positiva;
    for (Esito x : esiti) {
        if (x == Esito::Negativa) return Esito::Negativa;
        if (x == Esito::NonVerificabile) e = Esito::NonVerificabile;
    }
    return esiti.empty() ? Esito::NonVerificabile : e;
}

// One verdict that passes is enough (the mass or the thermal wave): else a missing one leaves
// the row without verdict.
Esito AlmenoUnaEmRom10(const std::vector<Esito>& esiti) {
    Esito e = Esito::Negativa;
    for (Esito x : esiti) {
        if (x == Esito::Positiva) return Esito::Positiva;
        if (x == Esito::NonVerificabile) e = Esito::NonVerificabile;
    }
    return esiti.empty() ? Esito::NonVerificabile : e;
}

QString MotivoValoriEmRom10(const std::optional<double>& calcolato, const QString& nomeCalcolato,
                            const std::optional<double>& limite, const QString& nomeLimite) {
    QStringList mancano;
    if (!calcolato) mancano << nomeCalcolato;
    if (!limite) mancano << nomeLimite;
    if (mancano.isEmpty()) return {};
    return QStringLiteral("Non disponibile: ") + mancano.join(QStringLiteral(", ")) + QLatin1Char('.');
}

} // namespace

QString CodiciRigaEmRomPagina10(int riga) {
    static const char* const codici[RigheEmRomPagina10] = {"GM", "EF", "I", "JK", "1234", "7ABCD", "6", "5", "L"};
    return riga >= 0 && riga < RigheEmRomPagina10 ? QString::fromLatin1(codici[riga]) : QString();
}

VerificheEmRomZona CaricaVerificheEmRomZona(const DatiRelTec& dati, db::Database& lavoro, db::Database* configurazione,
                                            const CalcoloOnda& onda, const risultati::LavoroCalcolato& calcolato,
                                            long idZona) {
    VerificheEmRomZona z;
    z.idZona = idZona;
    z.esiti.fill(Esito::NonVerificabile);
    z.unitaEP = z.unitaAcs = QStringLiteral("kWh/m²anno");
    z.titoloEP = QStringLiteral("c) Fabbisogno di energia primaria per riscaldamento");
    const bool storico = dati.Storico != 0;
    z.coperturaMinima = EmRom_LimiteRinnovabili(storico);
    DatiVerifica d;
    // The loader and the rows of the verification window: the page and the window agree.
    const StatoEmilia s = EmRom_CaricaVerificheLavoro(idZona, lavoro, configurazione, onda, d, nullptr, calcolato);
    if (!s.trovato) {
        z.avviso = QStringLiteral("Risultati di calcolo della zona non disponibili: eseguire il calcolo della zona.");
        z.motivi.fill(z.avviso);
        return z;
    }
    z.trovata = true;
    const auto noto = [](const auto& v) { return valori::Come<double>(v); };
    const std::array<RigaEmRom, RigheEmilia> righe = EmRom_Righe(d, s, storico);
    const auto riga = [&](int n) -> const RigaEmRom& { return righe[static_cast<size_t>(n - 1)]; };
    const auto richiesta = [&](int n) { return VerificaInMask(d.NL_Abil, riga(n).codice); };

    z.generatore = GeneratoreEmRom10(d.GEN_SCELTO);
    z.intervento = EmRom_Intervento(d.NL_Appl);
    z.categoria = d.CATEG_DPR412;
    z.trasmittanze = {noto(d.UmPareti), noto(d.UmCoperture), noto(d.UmPavimenti),
                      noto(d.UmTrasparenti)};
    z.etaG = riga(6).calcolato;
    z.etaGLim = riga(6).limite;
    if (VerificaInMask(d.NL_Abil, QStringLiteral("12")))
        z.titoloEP = QStringLiteral("c) Fabbisogno di energia primaria per riscaldamento ed ACS");
    if (d.EPVolume) z.unitaEP = QStringLiteral("kWh/m³anno");
    if (CategoriaNonResidenziale(d.CATEG_DPR412)) z.unitaAcs = QStringLiteral("kWh/m³anno");

    // Each page row from the Emilia-Romagna rows of its codes the zone requires; the row the
    // intervention names first, when it is among them.
    const auto scegli = [&](std::initializer_list<int> preferite, std::initializer_list<int> tutte) {
        for (int n : preferite)
            if (richiesta(n)) return n;
        for (int n : tutte)
            if (richiesta(n)) return n;
        return 0;
    };
    const auto esitiRichiesti = [&](std::initializer_list<int> elenco) {
        std::vector<Esito> e;
        for (int n : elenco)
            if (richiesta(n)) e.push_back(riga(n).esito);
        return e;
    };
    const int appl = d.NL_Appl;

    // Envelope.
    z.esiti[E10Opache] = TutteEmRom10(esitiRichiesti({16, 22}));
    z.esiti[E10Finestre] = TutteEmRom10(esitiRichiesti({14, 15}));
    z.esiti[E10Igrometrica] = TutteEmRom10(esitiRichiesti({18}));
    z.esiti[E10Massa] = AlmenoUnaEmRom10(esitiRichiesti({19, 20}));

    // Primary-energy index: the limit by S/V for the interventions 1 and 2.
    const bool limiteSV = appl == 1 || appl == 2;
    const int rigaEP = limiteSV ? scegli({1, 3}, {2, 4}) : scegli({2, 4}, {1, 3});
    // The index of the row judged: heating and hot water for rows 1 and 2 (the page then says
    // so in its title), heating for rows 3 and 4 and when no row is required.
    const int rigaMostrata = rigaEP ? rigaEP : (limiteSV ? 3 : 4);
    z.ep = riga(rigaMostrata).calcolato;
    z.epLim = riga(rigaMostrata).limite;
    if (rigaEP) z.esiti[E10EP] = riga(rigaEP).esito;

    // The generator's useful efficiency, by the intervention.
    const bool pompa = d.GEN_SCELTO == 3;
    int rigaUtile = 0;
    if (TraEmRom10(appl, {2, 4, 6, 8, 16})) rigaUtile = scegli({pompa ? 12 : 10}, {7, 10, 11, 12, 13});
    else if (appl == 14) rigaUtile = scegli({pompa ? 13 : 11}, {7, 10, 11, 12, 13});
    else if (appl == 15) rigaUtile = scegli({7}, {7, 10, 11, 12, 13});
    else rigaUtile = scegli({}, {7, 10, 11, 12, 13});
    switch (rigaUtile) {
    case 7:
        z.didascaliaUtile = QStringLiteral("Rendimento termico utile, 30% Pn");
        z.didascaliaUtileMinimo = QStringLiteral("Rendimento termico utile minimo, 30% Pn");
        break;
    case 10: case 11:
        z.didascaliaUtile = QStringLiteral("Rendimento termico utile, 100% Pn");
        z.didascaliaUtileMinimo = QStringLiteral("Rendimento termico utile minimo, 100% Pn");
        break;
    case 12: case 13:
        z.didascaliaUtile = QStringLiteral("Rendimento utile riferito all'energia primaria");
        z.didascaliaUtileMinimo = QStringLiteral("Rendimento utile minimo rif. all'energia primaria");
        break;
    default: break;
    }
    if (rigaUtile) {
        z.etaUtile = riga(rigaUtile).calcolato;
        z.etaUtileMinimo = riga(rigaUtile).limite;
        z.esiti[E10RendUtile] = riga(rigaUtile).esito;
    }

    z.esiti[E10RendGlobale] = riga(6).esito;

    // Hot water: the zone's index against its limit, or with hot water per dwelling the
    // all-zone verdict and no value.
    z.acsEdificio = EmRom_AcsEdificio(d, s);
    if (!z.acsEdificio) {
        z.epAcs = riga(5).calcolato;
        z.epAcsLim = riga(5).limite;
    }
    z.esiti[E10Acs] = riga(5).esito;
    z.coperturaRinnovabile = riga(21).calcolato;
    // The renewable share passes for a zone known to need no hot water; a need not known leaves
    // it without verdict.
    z.esiti[E10Rinnovabili] = AcsAssente(d) ? Esito::Positiva : riga(21).esito;

    for (int i = 0; i < RigheEmRomPagina10; ++i)
        z.richieste[static_cast<size_t>(i)] = VerificaInMask(d.NL_Abil, CodiciRigaEmRomPagina10(i));

    // What a check without verdict lacks.
    const QString elementi = QStringLiteral("Elementi da verificare mancanti o senza dati sufficienti "
                                            "(vedere l'elenco della verifica nella finestra delle verifiche regionali).");
    for (int i : {E10Opache, E10Finestre, E10Igrometrica, E10Massa}) z.motivi[static_cast<size_t>(i)] = elementi;
    z.motivi[E10EP] = MotivoValoriEmRom10(z.ep, QStringLiteral("indice di prestazione energetica"), z.epLim,
                                          QStringLiteral("valore limite"));
    z.motivi[E10RendGlobale] =
        MotivoValoriEmRom10(z.etaG, QStringLiteral("rendimento globale"), z.etaGLim, QStringLiteral("rendimento limite"));
    z.motivi[E10RendUtile] = rigaUtile ? MotivoValoriEmRom10(z.etaUtile, QStringLiteral("rendimento del generatore"),
                                                             z.etaUtileMinimo, QStringLiteral("rendimento minimo"))
                                       : QStringLiteral("Nessuna verifica del generatore richiesta.");
    z.motivi[E10Acs] = z.acsEdificio ? elementi
                                     : MotivoValoriEmRom10(z.epAcs, QStringLiteral("indice per acqua calda sanitaria"),
                                                           z.epAcsLim, QStringLiteral("valore limite"));
    z.motivi[E10Rinnovabili] = MotivoValoriEmRom10(z.coperturaRinnovabile,
                                                   QStringLiteral("fabbisogno di acqua calda e sua quota rinnovabile"),
                                                   z.coperturaMinima, QStringLiteral("copertura minima"));
    for (int i = 0; i < RigheEmRomPagina10; ++i)
        if (z.esiti[static_cast<size_t>(i)] != Esito::NonVerificabile) z.motivi[static_cast<size_t>(i)].clear();
    return z;
}

} // namespace bv
