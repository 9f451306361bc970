// The plant of the CENED+ file: plant rooms with their storage and generators, plant systems,
// branches and the associations of the thermal zones with them.
#include "export/CenedPiuDocumento.h"
#include "export/CenedPiuSezioni.h"
#include "export/CenedPiuXml.h"
#include "metodo/Conversioni.h"
#include "risultati/Combustibili.h"
#include "risultati/EnergiaZona.h"

#include <cmath>

namespace bv::esporta {

void IdentificativiCenedPiu(StatoCenedPiu& s) {
    s.centrali.clear();
    s.sistemi.clear();
    for (ZonaCenedPiu& z : s.zone)
        z.riscIdCentrale = z.riscIdSisImpianto = z.riscIdRamificazione = z.acsIdCentrale = z.acsIdSisImpianto =
            z.acsIdRamificazione = 0;
    if (s.soloInvolucro || s.zone.empty()) return;
    const auto lunghezza = [](const QStringList& l) { return static_cast<int>(l.size()); };
    if (s.riscaldamentoAutonomo != 0) {
        for (ZonaCenedPiu& z : s.zone) {
            const QString r = QStringLiteral("R%1").arg(z.idZonaBV), a = QStringLiteral("A%1").arg(z.idZonaBV);
            s.centrali.append(r);
            s.sistemi.append(r);
            z.riscIdCentrale = lunghezza(s.centrali);
            z.riscIdSisImpianto = z.riscIdRamificazione = lunghezza(s.sistemi);
            if (z.tipoGen == 1) s.centrali.append(a);
            s.sistemi.append(a);
            z.acsIdCentrale = lunghezza(s.centrali);
            z.acsIdSisImpianto = z.acsIdRamificazione = lunghezza(s.sistemi);
        }
        return;
    }
    s.centrali.append(QStringLiteral("R0"));
    s.sistemi.append(QStringLiteral("R0"));
    for (ZonaCenedPiu& z : s.zone) z.riscIdCentrale = z.riscIdSisImpianto = z.riscIdRamificazione = 1;
    if (s.zone.front().tipoGen != 1) {
        s.sistemi.append(QStringLiteral("A0"));
        for (ZonaCenedPiu& z : s.zone) {
            z.acsIdCentrale = 1;
            z.acsIdSisImpianto = z.acsIdRamificazione = 2;
        }
    } else if (s.acsAutonoma == 0) {
        s.centrali.append(QStringLiteral("A-1"));
        s.sistemi.append(QStringLiteral("A0"));
        for (ZonaCenedPiu& z : s.zone) z.acsIdCentrale = z.acsIdSisImpianto = z.acsIdRamificazione = 2;
    } else {
        for (ZonaCenedPiu& z : s.zone) {
            const QString a = QStringLiteral("A%1").arg(z.idZonaBV);
            s.centrali.append(a);
            s.sistemi.append(a);
            z.acsIdCentrale = lunghezza(s.centrali);
            z.acsIdSisImpianto = z.acsIdRamificazione = lunghezza(s.sistemi);
        }
    }
}

QString CombustibileCenedPiu(std::optional<int> combustibile) {
    static const QString codici = QStringLiteral("13412555");
    // No fuel 0: a Null or 0 is a fuel never given, not gas oil.
    const int f = combustibile.value_or(0);
    if (f < 1 || f >= codici.size()) return {};
    return codici.mid(f, 1);
}

namespace {

const QString& VuotoImp() {
    static const QString v;
    return v;
}

void VuoteImp(ScrittoreCenedPiu& x, std::initializer_list<const char*> nomi) {
    for (const char* n : nomi) x.Voce(QLatin1StringView(n), VuotoImp());
}

// What the messages call a plant: "Impianto dell'edificio", "Impianto della zona 4", ...
QString NomeImpiantoImp(long numero, int tipo) {
    const QString servizio = tipo == 0 ? QStringLiteral("riscaldamento") : QStringLiteral("acqua calda sanitaria");
    if (numero < 0) return QStringLiteral("Generatore centralizzato separato per l'acqua calda sanitaria");
    if (numero == 0) return QStringLiteral("Impianto di ") + servizio + QStringLiteral(" dell'edificio");
    return QStringLiteral("Impianto di ") + servizio + QStringLiteral(" della zona con identificativo %1").arg(numero);
}

// A number leaf of the plant: written, or left empty and named.
class NumeriImpianto {
public:
    NumeriImpianto(ScrittoreCenedPiu& x, const StatoCenedPiu& s, QString dove) : m_x(x), m_s(s), m_dove(std::move(dove)) {}
    // The field of the row divided by `divisore`, with `decimali`.
    void Campo(const QString& nome, const RecordCenedPiu& r, const QString& campo, double divisore = 1,
               int decimali = SenzaArrotondamento) {
        const std::optional<double> v = r.Numero(campo);
        if (!v) m_s.Manca(m_dove + QStringLiteral(": ") + campo);
        m_x.Numero(nome, v ? std::optional<double>(*v / divisore) : std::nullopt, decimali);
    }
    // The sum of two fields divided by `divisore`.
    void Somma(const QString& nome, const RecordCenedPiu& r, const QString& a, const QString& b, double divisore) {
        const std::optional<double> va = r.Numero(a), vb = r.Numero(b);
        if (!va) m_s.Manca(m_dove + QStringLiteral(": ") + a);
        if (!vb) m_s.Manca(m_dove + QStringLiteral(": ") + b);
        m_x.Numero(nome, va && vb ? std::optional<double>((*va + *vb) / divisore) : std::nullopt, SenzaArrotondamento);
    }
    void Valore(const QString& nome, std::optional<double> v, const QString& cosa, int decimali = SenzaArrotondamento) {
        if (!v) m_s.Manca(m_dove + QStringLiteral(": ") + cosa);
        m_x.Numero(nome, v, decimali);
    }
    // A text leaf: written, or left empty and named.
    void Testo(const QString& nome, const QString& v, const QString& cosa) {
        if (v.isEmpty()) m_s.Manca(m_dove + QStringLiteral(": ") + cosa);
        m_x.Voce(nome, v);
    }
    // The fuel of the field: a code the job does not name (Null, 0, unknown) is left empty and
    // named; electricity (8) has no code of its own here and is written empty as the format asks.
    void Combustibile(const RecordCenedPiu& r, const QString& campo) {
        const int codice = r.Codice(campo);
        if (!CombustibileNoto(codice)) m_s.Manca(m_dove + QStringLiteral(": combustibile (") + campo + QLatin1Char(')'));
        m_x.Voce(QStringLiteral("combustibile"), CombustibileCenedPiu(codice));
    }
    void Manca(const QString& cosa) const { m_s.Manca(m_dove + QStringLiteral(": ") + cosa); }

private:
    ScrittoreCenedPiu& m_x;
    const StatoCenedPiu& m_s;
    QString m_dove;
};

// ---- Storage -----------------------------------------------------------------------------

void AccumuloVuotoImp(ScrittoreCenedPiu& x) {
    VuoteImp(x, {"anno_installazione", "dispersione_termica", "temperatura_media", "ubicazione", "temp_gen", "temp_feb",
                 "temp_mar", "temp_apr", "temp_mag", "temp_giu", "temp_lug", "temp_ago", "temp_set", "temp_ott", "temp_nov",
                 "temp_dic", "superficie_serbatoio", "spessore_isolante", "conduttivita_isolante", "volume",
                 "coefficiente_perdita"});
}

void AccumuloImp(ScrittoreCenedPiu& x, bool conDati, const ImpiantoCenedPiu& p, NumeriImpianto& n) {
    x.Apri(QStringLiteral("accumulo"));
    const int tipo = p.rendimenti.Codice(QStringLiteral("Accumulo"));
    if (tipo == 0 || !conDati) {
        AccumuloVuotoImp(x);
    } else {
        x.Voce(QStringLiteral("anno_installazione"), QStringLiteral("Prima del 20 Luglio 2007"));
        x.Voce(QStringLiteral("dispersione_termica"), VuotoImp());
        if (tipo == 11) {
            n.Campo(QStringLiteral("temperatura_media"), p.rendimenti, QStringLiteral("AccTemp"));
            x.Voce(QStringLiteral("ubicazione"), QStringLiteral("In ambiente non riscaldato"));
            for (int m = 0; m < 12; ++m)
                n.Valore(QStringLiteral("temp_") + MesiCenedPiu()[static_cast<size_t>(m)], p.accTamb[static_cast<size_t>(m)],
                         QStringLiteral("temperatura dell'ambiente dell'accumulo di ") + MesiCenedPiu()[static_cast<size_t>(m)] +
                             QStringLiteral(" (AccTamb)"));
            n.Campo(QStringLiteral("superficie_serbatoio"), p.rendimenti, QStringLiteral("AccSup"));
            n.Campo(QStringLiteral("spessore_isolante"), p.rendimenti, QStringLiteral("AccSpess"), 1000, 3);
            n.Campo(QStringLiteral("conduttivita_isolante"), p.rendimenti, QStringLiteral("AccLambda"));
        } else {
            VuoteImp(x, {"temperatura_media", "ubicazione", "temp_gen", "temp_feb", "temp_mar", "temp_apr", "temp_mag",
                         "temp_giu", "temp_lug", "temp_ago", "temp_set", "temp_ott", "temp_nov", "temp_dic",
                         "superficie_serbatoio", "spessore_isolante", "conduttivita_isolante"});
        }
        if (tipo == 10) {
            static const char* const volumi[] = {"da 10 fino a 50 litri", "da 50 a 200 litri", "200 a 1500 litri",
                                                 "da 1.500 a 10.000 litri", "oltre i 10.000"};
            static const char* const coefficienti[] = {"30", "60", "120", "500", "900"};
            const int litri = p.rendimenti.Codice(QStringLiteral("AccLitri"));
            if (litri >= 0 && litri <= 4) {
                x.Voce(QStringLiteral("volume"), QString::fromUtf8(volumi[litri]));
                x.Voce(QStringLiteral("coefficiente_perdita"), QString::fromLatin1(coefficienti[litri]));
            }
        } else {
            VuoteImp(x, {"volume", "coefficiente_perdita"});
        }
    }
    x.Voce(QStringLiteral("resistenza_back_up"), QStringLiteral("Assente"));
    x.Voce(QStringLiteral("potenza_elettrica"), VuotoImp());
    x.Chiudi();
}

// ---- Generators --------------------------------------------------------------------------

QString EtaCaldaiaImp(const QString& stato, std::optional<double> pd) {
    static const QString t[] = {QStringLiteral("Nuova installazione"), QStringLiteral("Fino a 5 anni ben isolato"),
                                QStringLiteral("Da 6 a 11 anni mediamente isolato"),
                                QStringLiteral("Da 6 a 11 anni privo di isolamento"), QStringLiteral("Superiore ai 12 anni")};
    if (stato == QStringLiteral("1") || stato == QStringLiteral("2")) return t[0];
    if (stato == QStringLiteral("3")) return t[1];
    if (stato == QStringLiteral("4")) return t[2];
    if (stato == QStringLiteral("5")) return t[3];
    if (stato == QStringLiteral("6")) return t[4];
    if (stato == QStringLiteral("VN") && pd) {
        const double v = *pd;
        return v < 2.16 ? t[0] : v < 3.25 ? t[1] : v < 4.33 ? t[2] : v < 5.41 ? t[3] : t[4];
    }
    return {};
}

const QString& SpentoImp(int i) {
    static const QString t[] = {
        QStringLiteral("Bruciatori ad aria soffiata a combustibile liquido e gassoso con chiusura dell'aria comburente all'arresto"),
        QStringLiteral("Bruciatori ad aria soffiata senza chiusura dell'aria comburente all'arresto con camino di altezza fino a 10 m"),
        QStringLiteral("Bruciatori ad aria soffiata senza chiusura dell'aria comburente all'arresto con camino di altezza maggiore di 10 m"),
        QStringLiteral("Bruciatori atmosferici a gas con camino di altezza fino a 10 m"),
        QStringLiteral("Bruciatori atmosferici a gas con camino di altezza maggiore di 10 m"),
        QStringLiteral("Bruciatori soffiati a combustibile liquido e gassoso a premiscelazione totale"),
        QStringLiteral("Generatori con scarico a parete")};
    return t[i - 1];
}

QString PerditeSpentoImp(const QString& c, std::optional<double> pfbs) {
    bool ok = false;
    const int n = c.toInt(&ok);
    if (ok && n >= 1 && n <= 7 && c == QString::number(n)) return SpentoImp(n);
    if (c == QStringLiteral("VN") && pfbs) {
        const double v = *pfbs;
        return v < 0.2 ? SpentoImp(1) : v < 1 ? SpentoImp(2) : v < 1.2 ? SpentoImp(3) : SpentoImp(5);
    }
    return {};
}

QString PerditeAccesoImp(const QString& c, std::optional<double> pf) {
    const QString b = QStringLiteral("Generatore atmosferico tipo B"), c11 = QStringLiteral("Generatore di tipo C11 (tiraggio forzato)");
    if (c == QStringLiteral("1")) return b;
    if (c == QStringLiteral("2") || c == QStringLiteral("C")) return c11;
    if (c == QStringLiteral("3")) return QStringLiteral("Caldaia a gas con bruciatore ad aria soffiata");
    if (c == QStringLiteral("4")) return QStringLiteral("Caldaia a gasolio/biodiesel con bruciatore ad aria soffiata");
    if ((c == QStringLiteral("VN") || c == QStringLiteral("TN") || c == QStringLiteral("CN")) && pf) return *pf < 12 ? c11 : b;
    return {};
}

QString TipoPerPesoImp(const QString& c) {
    if (c == QStringLiteral("1") || c == QStringLiteral("2")) return QStringLiteral("Generatore a parete, generatore in alluminio");
    if (c == QStringLiteral("5")) return QStringLiteral("Generatore di acciaio");
    if (c == QStringLiteral("3") || c == QStringLiteral("4") || c == QStringLiteral("6")) return QStringLiteral("Generatore in ghisa");
    return {};
}

void VoceSeImp(ScrittoreCenedPiu& x, const QString& nome, const QString& valore) {
    if (!valore.isEmpty()) x.Voce(nome, valore);
}

void CaldaiaImp(ScrittoreCenedPiu& x, const StatoCenedPiu& s, const ImpiantoCenedPiu& p, int genScelto, NumeriImpianto& n,
                const QString& dove) {
    const RecordCenedPiu& c = p.caldaia;
    if (!c.Esiste()) {
        s.Manca(dove + QStringLiteral(": dati del generatore (Caldaia) non trovati, generatore non esportato"));
        return;
    }
    const QString tipo = QString::number(genScelto) + QString::number(c.Codice(QStringLiteral("Modulante")));
    QString elemento;
    if (tipo == QStringLiteral("10")) elemento = QStringLiteral("generatore_tradizionale");
    else if (tipo == QStringLiteral("11")) elemento = QStringLiteral("generatore_multistadio");
    else if (tipo == QStringLiteral("50")) elemento = QStringLiteral("generatore_condensazione");
    else if (tipo == QStringLiteral("51")) elemento = QStringLiteral("generatore_condensazione_multistadio");
    else {
        s.Manca(dove + QStringLiteral(": tipo di caldaia %1 non previsto dal formato, generatore non esportato").arg(tipo));
        return;
    }
    const QString ambi = c.Testo(QStringLiteral("AMBI_INSTA")).toUpper();
    const int tipoCalc = c.Codice(QStringLiteral("TipoCalc"));
    const QString tipoCal = c.Testo(QStringLiteral("TIPO_CAL_CA"));
    QString installazione;
    if (ambi == QStringLiteral("CT")) installazione = QStringLiteral("Generatore installato in centrale termica");
    else if (ambi == QStringLiteral("E")) installazione = QStringLiteral("Generatore installato all'esterno");
    else if (ambi == QStringLiteral("I"))
        installazione = (tipoCal == QStringLiteral("1") || tipoCal == QStringLiteral("3") || tipoCal.isEmpty()) && tipoCalc == 0
                            ? QStringLiteral("Generatore di tipo B installato entro lo spazio riscaldato")
                            : QStringLiteral("Generatore installato entro lo spazio riscaldato");

    x.Apri(elemento);
    x.Voce(QStringLiteral("codice_generatore"), QStringLiteral("1"));
    x.Voce(QStringLiteral("indice"), QStringLiteral("1"));
    x.Voce(QStringLiteral("descrizione"), QStringLiteral("Generatore"));
    n.Combustibile(c, QStringLiteral("TIPO_COMBU"));
    // The efficiency of every type is the stored efficiency as a fraction; for the traditional
    // and multi-stage boilers the full-load one, at most 1.
    const auto rendimento = [&](const QString& nome, const QString& campo, bool limitato) {
        std::optional<double> v = p.rendimenti.Numero(campo);
        if (v) v = limitato ? std::min(*v / 100, 1.0) : *v / 100;
        n.Valore(nome, v, campo, 3);
    };
    if (tipo == QStringLiteral("10")) {
        rendimento(QStringLiteral("rendimento"), QStringLiteral("ETAu_100_CAL"), true);
    } else if (tipo == QStringLiteral("11")) {
        x.Voce(QStringLiteral("installazione_generatore"), installazione);
        rendimento(QStringLiteral("rendimento"), QStringLiteral("ETAu_100_CAL"), true);
    } else if (tipo == QStringLiteral("50")) {
        x.Voce(QStringLiteral("installazione_generatore"), installazione);
        rendimento(QStringLiteral("rendimento"), QStringLiteral("ETAu_100_CAL"), false);
        x.Voce(QStringLiteral("temperatura_riferimento"), QStringLiteral("30-40"));
    } else {
        x.Voce(QStringLiteral("installazione_generatore"), installazione);
        rendimento(QStringLiteral("rendimento_max"), QStringLiteral("ETAu_100_CAL"), false);
        x.Voce(QStringLiteral("temperatura_riferimento"), QStringLiteral("30-40"));
        rendimento(QStringLiteral("rendimento_min"), QStringLiteral("ETAu_30_CAL"), false);
    }
    const bool multistadio = tipo == QStringLiteral("11") || tipo == QStringLiteral("51");
    if (multistadio) {
        n.Campo(QStringLiteral("potenza_termica_massima"), c, QStringLiteral("PNF_CA"), 1000);
        n.Campo(QStringLiteral("potenza_termica_minima"), c, QStringLiteral("PNF_MIN"), 1000);
        n.Campo(QStringLiteral("potenza_totale_elettrica_bruciatori_max"), c, QStringLiteral("PE_BR_CA"), 1000);
        n.Campo(QStringLiteral("potenza_totale_elettrica_bruciatori_min"), c, QStringLiteral("PE_BR_MIN"), 1000);
        n.Campo(QStringLiteral("potenza_totale_elettrica_pompe_max"), c, QStringLiteral("PPO"), 1000);
    } else if (tipoCalc == 0) {
        n.Campo(QStringLiteral("potenza_termica_nominale"), c, QStringLiteral("PNF_CA"), 1000);
        n.Campo(QStringLiteral("potenza_totale_elettrica_bruciatori"), c, QStringLiteral("PE_BR_CA"), 1000);
        n.Campo(QStringLiteral("potenza_totale_elettrica_pompe"), c, QStringLiteral("PPO"), 1000);
    } else {
        n.Campo(QStringLiteral("potenza_termica_nominale"), c, QStringLiteral("PUtileN"), 1000);
        n.Campo(QStringLiteral("potenza_totale_elettrica_bruciatori"), c, QStringLiteral("PAuxN"), 1000);
        x.Voce(QStringLiteral("potenza_totale_elettrica_pompe"), QStringLiteral("0"));
    }
    if (tipo == QStringLiteral("10")) x.Voce(QStringLiteral("installazione_generatore"), installazione);
    if (ambi == QStringLiteral("CT")) x.Voce(QStringLiteral("ubicazione_generatore"), QStringLiteral("Centrale termica isolata o adiacente a locale non riscaldato"));
    else if (ambi == QStringLiteral("E")) x.Voce(QStringLiteral("ubicazione_generatore"), QStringLiteral("Caldaia all'esterno"));
    else if (ambi == QStringLiteral("I")) x.Voce(QStringLiteral("ubicazione_generatore"), QStringLiteral("Caldaia all'interno"));
    const bool condensazione = tipo.startsWith(QLatin1Char('5'));
    const auto temperature = [&] {
        if (condensazione) {
            x.Voce(QStringLiteral("temperatura_media_acqua"), QStringLiteral("30"));
            x.Voce(QStringLiteral("temperatura_media_acqua_condizioni_test"), QStringLiteral("35"));
        } else {
            x.Voce(QStringLiteral("temperatura_media_acqua"), QStringLiteral("50"));
        }
    };
    if (tipoCalc == 0) {
        VoceSeImp(x, QStringLiteral("tipo_per_peso"), TipoPerPesoImp(tipoCal));
        VoceSeImp(x, QStringLiteral("eta"), EtaCaldaiaImp(c.Testo(QStringLiteral("STATO_GEN_CA")), c.Numero(QStringLiteral("PD_CA"))));
        VoceSeImp(x, QStringLiteral("tipo_perdite_camino_bruciatore_acceso"),
                  PerditeAccesoImp(c.Testo(QStringLiteral("TIPO_GEN_CA")), c.Numero(QStringLiteral("PF_CA"))));
        VoceSeImp(x, QStringLiteral("tipo_perdite_camino_bruciatore_spento"),
                  PerditeSpentoImp(c.Testo(QStringLiteral("CARATT_GEN_CA")), c.Numero(QStringLiteral("PFBS_CA"))));
        temperature();
        n.Campo(QStringLiteral("perdite_nominali_attraverso_mantello"), c, QStringLiteral("PD_CA"));
        n.Campo(QStringLiteral("perdite_nominali_camino_bruciatore_spento"), c, QStringLiteral("PFBS_CA"));
        n.Campo(QStringLiteral("perdite_nominali_camino_bruciatore_acceso"), c, QStringLiteral("PF_CA"));
        if (multistadio) n.Campo(QStringLiteral("perdite_nominali_camino_bruciatore_acceso_min"), c, QStringLiteral("PF_MIN"));
    } else {
        const bool atmosferico = c.Codice(QStringLiteral("TipoGen")) == 0;
        x.Voce(QStringLiteral("tipo_per_peso"), QStringLiteral("Generatore a parete, generatore in alluminio"));
        x.Voce(QStringLiteral("eta"), QStringLiteral("Nuova installazione"));
        x.Voce(QStringLiteral("tipo_perdite_camino_bruciatore_acceso"),
               atmosferico ? QStringLiteral("Generatore atmosferico tipo B")
                           : QStringLiteral("Caldaia a gas con bruciatore ad aria soffiata"));
        x.Voce(QStringLiteral("tipo_perdite_camino_bruciatore_spento"), atmosferico ? SpentoImp(4) : SpentoImp(1));
        temperature();
        x.Voce(QStringLiteral("perdite_nominali_attraverso_mantello"), QStringLiteral("3"));
        x.Voce(QStringLiteral("perdite_nominali_camino_bruciatore_spento"), atmosferico ? QStringLiteral("1.2") : QStringLiteral("0.2"));
        x.Voce(QStringLiteral("perdite_nominali_camino_bruciatore_acceso"), atmosferico ? QStringLiteral("12") : QStringLiteral("10"));
    }
    x.Chiudi();
}

void GeneratoreRiscaldamentoImp(ScrittoreCenedPiu& x, const StatoCenedPiu& s, const ImpiantoCenedPiu& p, NumeriImpianto& n,
                                const QString& dove) {
    const int gen = p.rendimenti.Codice(QStringLiteral("GEN_SCELTO"));
    if (gen == 1 || gen == 5) {
        CaldaiaImp(x, s, p, gen, n, dove);
    } else if (gen == 2) {
        const RecordCenedPiu& a = p.ariaCalda;
        if (!a.Esiste()) {
            s.Manca(dove + QStringLiteral(": dati del generatore d'aria calda (Aria_Calda) non trovati, generatore non esportato"));
            return;
        }
        x.Apri(QStringLiteral("generatore_ad_aria_calda"));
        x.Voce(QStringLiteral("codice_generatore"), QStringLiteral("1"));
        x.Voce(QStringLiteral("indice"), QStringLiteral("1"));
        x.Voce(QStringLiteral("descrizione"), QStringLiteral("Caldaia"));
        n.Combustibile(a, QStringLiteral("TIPO_COMBU"));
        n.Campo(QStringLiteral("potenza_termica_nominale"), a, QStringLiteral("PNF_CA"), 1000);
        n.Somma(QStringLiteral("potenza_elettrica"), a, QStringLiteral("PPO"), QStringLiteral("PE_BR_CA"), 1000);
        x.Voce(QStringLiteral("tipo_generatore"), QStringLiteral("Generatori di aria calda a gas o gasolio con bruciatori ad aria "
                                                                 "soffiata o premiscelato, funzionamento on-off"));
        const QString ambi = a.Testo(QStringLiteral("AMBI_INSTA")).toUpper();
        if (ambi == QStringLiteral("CT") || ambi == QStringLiteral("I")) x.Voce(QStringLiteral("ubicazione"), QStringLiteral("In centrale termica"));
        else if (ambi == QStringLiteral("E")) x.Voce(QStringLiteral("ubicazione"), QStringLiteral("All'esterno"));
        n.Campo(QStringLiteral("rendimento"), p.rendimenti, QStringLiteral("ETAC_100_CAL"), 100);
        x.Chiudi();
    } else if (gen == 3) {
        const RecordCenedPiu& pc = p.pompaCalore;
        if (!pc.Esiste()) {
            s.Manca(dove + QStringLiteral(": dati della pompa di calore (Pompa_Calore) non trovati, generatore non esportato"));
            return;
        }
        x.Apri(QStringLiteral("pompa_calore"));
        x.Voce(QStringLiteral("codice_generatore"), QStringLiteral("1"));
        x.Voce(QStringLiteral("indice"), QStringLiteral("1"));
        x.Voce(QStringLiteral("descrizione"), QStringLiteral("Caldaia"));
        double d = 1;
        if (pc.Codice(QStringLiteral("ELETTR_CHIMICA")) != 0) {
            x.Voce(QStringLiteral("combustibile"), QStringLiteral("7"));
            const double eta = metodo::RendimentoSistemaElettrico(p.rendimenti.Numero(QStringLiteral("ETA_SEN")).value_or(0));
            if (eta > 0) d = eta;
        } else {
            n.Combustibile(pc, QStringLiteral("TIPO_COMBU"));
        }
        x.Voce(QStringLiteral("tipo_scambio"),
               pc.Numero(QStringLiteral("TES_C_V")).value_or(0) == 0 ? QStringLiteral("Aria - Aria") : QStringLiteral("Aria - Acqua"));
        x.Voce(QStringLiteral("temperatura_nominale_evaporatore"), QStringLiteral("0"));
        for (size_t m = 0; m < 12; ++m) {
            const std::optional<double> cop = p.copm[m];
            std::optional<double> v;
            if (cop) v = *cop == 0 ? 1.0 : *cop / d;
            n.Valore(QStringLiteral("cop_") + MesiCenedPiu()[m], v,
                     QStringLiteral("COP della pompa di calore di ") + MesiCenedPiu()[m] + QStringLiteral(" (COPm)"), 2);
        }
        n.Somma(QStringLiteral("potenza_elettrica"), pc, QStringLiteral("PPO_PO"), QStringLiteral("PAV_PO"), 1000);
        n.Campo(QStringLiteral("potenza_termica_nominale"), pc, QStringLiteral("PN_PO"), 1000);
        x.Chiudi();
    } else if (gen == 4) {
        const RecordCenedPiu& c = p.caldaia;
        if (!c.Esiste()) {
            s.Manca(dove + QStringLiteral(": dati del generatore (Caldaia) non trovati, generatore non esportato"));
            return;
        }
        const int comb = c.Codice(QStringLiteral("TIPO_COMBU"));
        x.Apri(comb == 8 ? QStringLiteral("generatore_infrarossi") : QStringLiteral("teleriscaldamento"));
        x.Voce(QStringLiteral("codice_generatore"), QStringLiteral("1"));
        x.Voce(QStringLiteral("indice"), QStringLiteral("1"));
        x.Voce(QStringLiteral("descrizione"), QStringLiteral("Caldaia"));
        if (comb == 8) {
            x.Voce(QStringLiteral("combustibile"), QStringLiteral("7"));
        } else {
            n.Combustibile(c, QStringLiteral("TIPO_COMBU"));
            n.Campo(QStringLiteral("potenza_termica_nominale"), p.rendimenti, QStringLiteral("PN"));
            x.Voce(QStringLiteral("fattore_di_perdita"), QStringLiteral("Non noto"));
            x.Voce(QStringLiteral("fattore_conversione_energia_primaria"), QStringLiteral("1.2"));
            x.Voce(QStringLiteral("kss"), VuotoImp());
            x.Voce(QStringLiteral("ubicazione"), QStringLiteral("Ambiente esterno"));
            x.Voce(QStringLiteral("temperatura_media"), QStringLiteral("50"));
        }
        x.Chiudi();
    } else {
        s.Manca(dove + QStringLiteral(": tipo di generatore non indicato (GEN_SCELTO), generatore non esportato"));
    }
}

void GeneratoreAcsImp(ScrittoreCenedPiu& x, const StatoCenedPiu& s, long numero, const ImpiantoCenedPiu& p, NumeriImpianto& n,
                      const QString& dove) {
    x.Apri(QStringLiteral("generatore_acs"));
    x.Voce(QStringLiteral("codice_generatore"), QStringLiteral("1"));
    x.Voce(QStringLiteral("indice"), QStringLiteral("1"));
    if (numero < 0) {
        const RecordCenedPiu& c = p.caldaia;
        if (!c.Esiste()) {
            s.Manca(dove + QStringLiteral(": dati del generatore (Caldaia) non trovati, generatore non esportato"));
        } else {
            x.Voce(QStringLiteral("tipo_apparecchio"),
                   QStringLiteral("Generatore a gas ad accumulo per sola produzione di acqua calda sanitaria"));
            x.Voce(QStringLiteral("descrizione"), QStringLiteral("Tipo B con pilota permanente"));
            n.Combustibile(c, QStringLiteral("TIPO_COMBU"));
            x.Voce(QStringLiteral("rendimento"), VuotoImp());
            const QString ambi = c.Testo(QStringLiteral("AMBI_INSTA")).toUpper();
            if (ambi == QStringLiteral("CT")) x.Voce(QStringLiteral("ubicazione"), QStringLiteral("In ambiente non riscaldato"));
            else if (ambi == QStringLiteral("E")) x.Voce(QStringLiteral("ubicazione"), QStringLiteral("Ambiente esterno"));
            else if (ambi == QStringLiteral("I"))
                x.Voce(QStringLiteral("ubicazione"), QStringLiteral("In ambiente a temperatura controllata"));
            if (c.Codice(QStringLiteral("TipoCalc")) == 0) {
                const QString k = c.Testo(QStringLiteral("CARATT_GEN_CA"));
                QString b;
                if (k == QStringLiteral("1") || k == QStringLiteral("2") || k == QStringLiteral("3") || k == QStringLiteral("6"))
                    b = QStringLiteral("Bruciatore ad aria soffiata");
                else if (k == QStringLiteral("4") || k == QStringLiteral("5") || k == QStringLiteral("7"))
                    b = QStringLiteral("Bruciatore atmosferico");
                else if (k == QStringLiteral("VN")) {
                    if (const std::optional<double> pf = c.Numero(QStringLiteral("PFBS_CA")))
                        b = *pf < 1.2 ? QStringLiteral("Bruciatore ad aria soffiata") : QStringLiteral("Bruciatore atmosferico");
                }
                VoceSeImp(x, QStringLiteral("tipo_bruciatore"), b);
                n.Somma(QStringLiteral("potenza_elettrica"), c, QStringLiteral("PPO"), QStringLiteral("PE_BR_CA"), 1000);
            } else {
                x.Voce(QStringLiteral("tipo_bruciatore"), QStringLiteral("Bruciatore atmosferico"));
                n.Campo(QStringLiteral("potenza_elettrica"), c, QStringLiteral("PAuxN"));
            }
        }
    } else {
        const RecordCenedPiu& r = p.rendimenti;
        QString apparecchio, descrizione, bruciatore;
        const bool elettrico = r.Codice(QStringLiteral("TipoComb")) == CombElettrico;
        // The appliance is known by its conventional efficiency; one not above 0 (the column's
        // default) was never given, and no appliance, location or burner is made up for it.
        const std::optional<double> rendConv = r.Numero(QStringLiteral("RendConv"));
        const bool descritto = elettrico || (rendConv && *rendConv > 0);
        if (elettrico) {
            apparecchio = QStringLiteral("Bollitore elettrico ad accumulo");
        } else if (!descritto) {
            n.Manca(QStringLiteral("generatore di acqua calda sanitaria non descritto (RendConv): tipo di apparecchio, "
                                   "descrizione, ubicazione e bruciatore"));
        } else {
            const int conv = static_cast<int>(std::floor(*rendConv));
            int classe = 1;
            if (s.raccAcsUtile == 0) {
                switch (conv) {
                case 45: classe = 1; break;
                case 65: classe = 4; break;
                case 75: classe = 5; break;
                case 85: classe = 2; break;
                case 88: classe = 3; break;
                case 90: classe = 9; break;
                default: classe = 1;
                }
            } else {
                switch (conv) {
                case 40: classe = 4; break;
                case 45: classe = 1; break;
                case 70: classe = 8; break;
                case 72: classe = 5; break;
                case 75: classe = 6; break;
                case 77: classe = 2; break;
                case 80: classe = 3; break;
                case 90: classe = 9; break;
                default: classe = 1;
                }
            }
            const QString istantaneo =
                QStringLiteral("Generatore a gas di tipo istantaneo per sola produzione di acqua calda sanitaria");
            const QString accumulo = QStringLiteral("Generatore a gas ad accumulo per sola produzione di acqua calda sanitaria");
            const QString bollitore = QStringLiteral("Bollitori ad accumulo a fuoco diretto");
            switch (classe) {
            case 2: apparecchio = istantaneo; descrizione = QStringLiteral("Tipo B senza pilota"); break;
            case 3: apparecchio = istantaneo; descrizione = QStringLiteral("Tipo C senza pilota"); break;
            case 4: apparecchio = accumulo; descrizione = QStringLiteral("Tipo B con pilota permanente"); break;
            case 5: apparecchio = accumulo; descrizione = QStringLiteral("Tipo B senza pilota"); break;
            case 6: apparecchio = accumulo; descrizione = QStringLiteral("Tipo C senza pilota"); break;
            case 8: apparecchio = bollitore; descrizione = QStringLiteral("A camera aperta"); break;
            case 9: apparecchio = bollitore; descrizione = QStringLiteral("A condensazione"); break;
            default: apparecchio = istantaneo; descrizione = QStringLiteral("Tipo B con pilota permanente");
            }
            bruciatore = QStringLiteral("Bruciatore atmosferico");
        }
        x.Voce(QStringLiteral("tipo_apparecchio"), apparecchio);
        x.Voce(QStringLiteral("descrizione"), descrizione);
        if (elettrico) x.Voce(QStringLiteral("combustibile"), QStringLiteral("7"));
        else n.Combustibile(r, QStringLiteral("TipoComb"));
        x.Voce(QStringLiteral("rendimento"), VuotoImp());
        QString ubicazione;
        if (descritto)
            ubicazione = r.Codice(QStringLiteral("AcsInstInt")) == 0 ? QStringLiteral("Ambiente esterno")
                                                                     : QStringLiteral("In ambiente a temperatura controllata");
        x.Voce(QStringLiteral("ubicazione"), ubicazione);
        x.Voce(QStringLiteral("tipo_bruciatore"), bruciatore);
        x.Voce(QStringLiteral("potenza_elettrica"), QStringLiteral("0"));
        s.Fisso(QStringLiteral("Generatore di acqua calda sanitaria: potenza_elettrica 0"));
    }
    x.Chiudi();
}

// ---- Tables of the plant systems -----------------------------------------------------------

QString TerminaliImp(int codice) {
    switch (codice) {
    case 1: return QStringLiteral("Termoconvettori");
    case 2: return QStringLiteral("Ventilconvettori (valori riferiti a tmedia acqua=45 Gradi)");
    case 3: return QStringLiteral("Bocchette in sistemi ad aria calda");
    case 4:
    case 5: return QStringLiteral("Radiatori su parete esterna isolata");
    case 6:
    case 17: return QStringLiteral("Pannelli isolati annegati a pavimento disaccoppiati termicamente");
    case 7:
    case 16: return QStringLiteral("Pannelli annegati a pavimento disaccoppiati termicamente");
    case 8: return QStringLiteral("Pannelli annegati a soffitto disaccoppiati termicamente");
    case 11: return QStringLiteral("Generatore d'aria calda singolo a basamento o pensile");
    case 12: return QStringLiteral("Aerotermi ad acqua");
    case 13: return QStringLiteral("Generatore d'aria calda singolo pensile a condensazione");
    case 14: return QStringLiteral("Strisce radianti ad acqua, a vapore, a fuoco diretto");
    case 15: return QStringLiteral("Riscaldatori ad infrarossi");
    default: return {};
    }
}

// The regulation (type, characteristic) of a code; nullopt for a code outside the table.
std::optional<std::pair<QString, QString>> RegolazioneImp(int codice) {
    const QString p1 = QStringLiteral("P banda prop. 1 Gradi C"), p2 = QStringLiteral("P banda prop. 2 Gradi C"),
                  p05 = QStringLiteral("P banda prop. 0,5 Gradi C"), onoff = QStringLiteral("On off"),
                  pid = QStringLiteral("PI o PID");
    const auto gruppo = [&](int c, int base, int pi, int mezzo, const QString& tipo) -> std::optional<std::pair<QString, QString>> {
        if (c == base) return std::pair{tipo, onoff};
        if (c == base + 1) return std::pair{tipo, p1};
        if (c == base + 2) return std::pair{tipo, p2};
        if (c == pi) return std::pair{tipo, pid};
        if (c == mezzo) return std::pair{tipo, p05};
        return std::nullopt;
    };
    if (codice == 1) return std::pair{QString(), QString()};
    if (codice == 2) return std::pair{QStringLiteral("Sola climatica  (compensazione con sonda esterna)"), QString()};
    if (auto r = gruppo(codice, 3, 21, 22, QStringLiteral("Solo ambiente con regolatore "))) return r;
    if (auto r = gruppo(codice, 6, 23, 24, QStringLiteral("Climatica+ambiente con regolatore"))) return r;
    if (auto r = gruppo(codice, 9, 25, 26, QStringLiteral("Solo zona con regolatore"))) return r;
    if (auto r = gruppo(codice, 12, 27, 28, QStringLiteral("Climatica+zona con regolatore"))) return r;
    return std::nullopt;
}

QString IsolamentoImp(const QString& isol) {
    bool ok = false;
    const int n = isol.trimmed().toInt(&ok);
    if (!ok) return {};
    switch (n) {
    case 0: return QStringLiteral("Legge 10/91  Dopo il 1993");
    case 1: return QStringLiteral("Discreto. Tra 1977-1993");
    case 2: return QStringLiteral("Medio. Tra 1961-1976");
    case 3: return QStringLiteral("Insufficiente. Prima del 1961");
    default: return {};
    }
}

long NumeroImp(const QString& id) { return id.mid(1).toLong(); }

// A heating plant is described once its generator kind is given (1 to 5): the calculation that
// chooses it also fills the fans' and pumps' fields of the row.
bool ImpiantoDescrittoImp(const ImpiantoCenedPiu& p) {
    const int gen = p.rendimenti.Codice(QStringLiteral("GEN_SCELTO"));
    return gen >= 1 && gen <= 5;
}
int TipoImp(const QString& id) { return id.startsWith(QLatin1Char('R')) ? 0 : 1; }

const ImpiantoCenedPiu* ImpiantoImp(const StatoCenedPiu& s, long numero) {
    const auto i = s.impianti.constFind(numero);
    return i == s.impianti.cend() || !i->rendimenti.Esiste() ? nullptr : &*i;
}

} // namespace

void ScriviCentraliCenedPiu(ScrittoreCenedPiu& x, const StatoCenedPiu& s) {
    const int combinate = s.generatoriSeparati == 0 ? 1 : 0;
    for (qsizetype i = 0; i < s.centrali.size(); ++i) {
        const long numero = NumeroImp(s.centrali[i]);
        const int tipo = TipoImp(s.centrali[i]);
        const long z = numero < 0 ? 0 : numero;
        const ImpiantoCenedPiu* p = ImpiantoImp(s, numero);
        const QString dove = NomeImpiantoImp(numero, tipo);
        if (!p) continue; // named with the associations that point at it
        NumeriImpianto n(x, s, dove);
        const QString modo = z == 0 ? QStringLiteral("centralizzata") : QStringLiteral("autonoma");
        x.Apri(QStringLiteral("dati_centrale_termica"));
        x.Intero(QStringLiteral("centrale_termica"), i + 1);
        if (tipo == 0) {
            x.Voce(QStringLiteral("descrizione"),
                   (combinate == 1 ? QStringLiteral("Centrale combinata ") : QStringLiteral("Centrale riscaldamento ")) + modo);
            x.Voce(QStringLiteral("riscaldamento"), QStringLiteral("1"));
        } else {
            x.Voce(QStringLiteral("descrizione"), QStringLiteral("Centrale ACS ") + modo);
            x.Voce(QStringLiteral("riscaldamento"), QStringLiteral("0"));
        }
        for (const char* nome : {"climatizzazione_invernale", "climatizzazione_estiva", "ventilazione_pre_riscaldamento",
                                 "raffrescamento", "ventilazione_pre_raffrescamento"})
            x.Voce(QLatin1StringView(nome), QStringLiteral("0"));
        if (tipo == 0) {
            x.Intero(QStringLiteral("acqua_calda_sanitaria"), combinate);
            AccumuloImp(x, combinate == 1, *p, n);
            if (ImpiantoDescrittoImp(*p))
                x.Voce(QStringLiteral("tipo_funzionamento_generatori"),
                       p->rendimenti.Codice(QStringLiteral("DistrPompaRun")) == 0
                           ? QStringLiteral("Interruzione della circolazione in caldaia a temperatura ambiente raggiunta")
                           : QStringLiteral("Circolazione permanente di acqua in caldaia"));
            else
                n.Testo(QStringLiteral("tipo_funzionamento_generatori"), QString(),
                        QStringLiteral("funzionamento dei generatori (DistrPompaRun): impianto senza generatore (GEN_SCELTO)"));
            x.Voce(QStringLiteral("funzionamento_parallelo"), QStringLiteral("Con priorità"));
        } else {
            x.Voce(QStringLiteral("acqua_calda_sanitaria"), QStringLiteral("1"));
            AccumuloImp(x, true, *p, n);
            VuoteImp(x, {"tipo_funzionamento_generatori", "funzionamento_parallelo"});
        }
        // The total need, only in a file of some zones of a building with central heating.
        std::optional<double> fabbisogno;
        if (s.riscaldamentoAutonomo == 0 && s.parziale) {
            if (tipo == 0) {
                const std::optional<double> q = p->rendimenti.Numero(QStringLiteral("QHSTOT_CCR"));
                if (q && (combinate == 0 || s.qhIdealEdificio)) fabbisogno = KWhDaMJ(*q + (combinate == 1 ? *s.qhIdealEdificio : 0));
                else s.Manca(dove + QStringLiteral(": fabbisogno totale (QHSTOT_CCR)"));
            } else if (s.acsAutonoma == 0) {
                if (s.qhIdealEdificio) fabbisogno = KWhDaMJ(s.qhIdealEdificio);
                else s.Manca(dove + QStringLiteral(": fabbisogno di acqua calda sanitaria dell'edificio (QhIdeal)"));
            }
        }
        x.Voce(QStringLiteral("volume_totale"), VuotoImp());
        x.Numero(QStringLiteral("fabbisogno_totale"), fabbisogno && *fabbisogno > 0 ? fabbisogno : std::nullopt, 0);
        x.Apri(QStringLiteral("generatori"));
        if (tipo == 0) GeneratoreRiscaldamentoImp(x, s, *p, n, dove);
        else GeneratoreAcsImp(x, s, numero, *p, n, dove);
        x.Chiudi();
        x.Chiudi();
    }
}

void ScriviSistemiCenedPiu(ScrittoreCenedPiu& x, const StatoCenedPiu& s) {
    for (qsizetype i = 0; i < s.sistemi.size(); ++i) {
        const long numero = NumeroImp(s.sistemi[i]);
        const int tipo = TipoImp(s.sistemi[i]);
        const ImpiantoCenedPiu* p = ImpiantoImp(s, numero);
        if (!p) continue;
        const RecordCenedPiu& r = p->rendimenti;
        NumeriImpianto n(x, s, NomeImpiantoImp(numero, tipo));
        const QString modo = numero == 0 ? QStringLiteral("centralizzato") : QStringLiteral("autonomo");
        x.Apri(QStringLiteral("dati_sistema_impiantistico"));
        x.Intero(QStringLiteral("sistema_impiantistico"), i + 1);
        x.Voce(QStringLiteral("descrizione"),
               (tipo == 0 ? QStringLiteral("Sist.imp. riscaldamento ") : QStringLiteral("Sist.imp. ACS ")) + modo);
        x.Voce(QStringLiteral("servizio"), tipo == 0 ? QStringLiteral("1") : QStringLiteral("4"));
        x.Apri(QStringLiteral("emissione"));
        if (tipo == 0) {
            x.Voce(QStringLiteral("tipologia"), TerminaliImp(r.Codice(QStringLiteral("TERM_DI_EROGA"))));
            VuoteImp(x, {"rendimento", "descrizione_acs"});
        } else {
            x.Voce(QStringLiteral("tipologia"), VuotoImp());
            x.Voce(QStringLiteral("rendimento"), QStringLiteral("0.95"));
            x.Voce(QStringLiteral("descrizione_acs"), QStringLiteral("Sottosistema erogazione ACS"));
        }
        x.Chiudi();
        x.Apri(QStringLiteral("controllo"));
        if (tipo == 0) {
            if (const auto reg = RegolazioneImp(r.Codice(QStringLiteral("TIPO_REGOLAZ")))) {
                x.Voce(QStringLiteral("tipo_regolazione"), reg->first);
                x.Voce(QStringLiteral("caratteristiche"), reg->second);
            }
            n.Campo(QStringLiteral("rendimento"), r, QStringLiteral("ETA_C"), 100);
        } else {
            VuoteImp(x, {"tipo_regolazione", "caratteristiche", "rendimento"});
        }
        x.Chiudi();
        x.Apri(QStringLiteral("distribuzione"));
        if (tipo == 0) {
            if (s.distrRiscSempl == 0) {
                const QString posa = r.Testo(QStringLiteral("TIPO_POSA_TUBAZ")).toUpper();
                const QString isol = IsolamentoImp(r.Testo(QStringLiteral("ISOL_TUBI")));
                const QString centr = QStringLiteral("Impianto centralizzato");
                const auto tre = [&](const QString& tipologia, const QString& isolamento, const QString& impianto) {
                    x.Voce(QStringLiteral("tipologia"), tipologia);
                    VoceSeImp(x, QStringLiteral("isolamento"), isolamento);
                    x.Voce(QStringLiteral("tipo_impianto"), impianto);
                };
                if (posa == QStringLiteral("A")) tre(QString(), isol, QStringLiteral("Impianto autonomo"));
                else if (posa == QStringLiteral("B")) tre(QStringLiteral("ORIZZONTALE"), isol, centr);
                else if (posa == QStringLiteral("C"))
                    tre(QStringLiteral("VERTICALE. Montanti in traccia nei paramenti interni. Isolamento secondo legge 10/91. "
                                       "Tubazioni posteriori al 1993."),
                        QStringLiteral("Legge 10/91  Dopo il 1993"), centr);
                else if (posa == QStringLiteral("D"))
                    tre(QStringLiteral("VERTICALE. Montanti in traccia nei paramenti interni o nell'intercapedine. Isolamento "
                                       "leggero. Tubazioni realizzate tra 1993-1977."),
                        isol, centr);
                else if (posa == QStringLiteral("E"))
                    tre(QStringLiteral("VERTICALE. Montanti correnti nell'intercapedine. Senza isolamento. Tubazioni precedenti "
                                       "al 1977"),
                        isol, centr);
            } else {
                x.Voce(QStringLiteral("tipologia"), VuotoImp());
                x.Voce(QStringLiteral("isolamento"), QStringLiteral("Legge 10/91  Dopo il 1993"));
                x.Voce(QStringLiteral("tipo_impianto"), QStringLiteral("Impianto autonomo"));
            }
            n.Campo(QStringLiteral("rendimento"), r, QStringLiteral("ETA_D"), 100, 3);
            x.Voce(QStringLiteral("impianto_temp_variabile"), QStringLiteral("0"));
            VuoteImp(x, {"anno_installazione_acs", "circuito_primario"});
        } else {
            x.Voce(QStringLiteral("tipologia"), QStringLiteral("Senza ricircolo"));
            VuoteImp(x, {"isolamento", "tipo_impianto", "rendimento"});
            x.Voce(QStringLiteral("impianto_temp_variabile"), QStringLiteral("0"));
            x.Voce(QStringLiteral("anno_installazione_acs"), QStringLiteral("Dopo la 373/76"));
            x.Voce(QStringLiteral("circuito_primario"), QStringLiteral("Assente"));
        }
        x.Chiudi();
        x.Apri(QStringLiteral("accumulo"));
        AccumuloVuotoImp(x);
        x.Chiudi();
        x.Apri(QStringLiteral("tratti_rete"));
        x.Chiudi();
        x.Chiudi();
    }
}

void ScriviRamificazioniCenedPiu(ScrittoreCenedPiu& x, const StatoCenedPiu& s) {
    for (qsizetype i = 0; i < s.sistemi.size(); ++i) {
        const long numero = NumeroImp(s.sistemi[i]);
        const int tipo = TipoImp(s.sistemi[i]);
        const ImpiantoCenedPiu* p = ImpiantoImp(s, numero);
        if (!p) continue;
        const RecordCenedPiu& r = p->rendimenti;
        NumeriImpianto n(x, s, NomeImpiantoImp(numero, tipo));
        const QString modo = numero == 0 ? QStringLiteral("centralizzata") : QStringLiteral("autonoma");
        x.Apri(QStringLiteral("dati_ramificazione"));
        x.Intero(QStringLiteral("ramificazione"), i + 1);
        x.Intero(QStringLiteral("codice_sistema"), i + 1);
        x.Voce(QStringLiteral("descrizione"),
               (tipo == 0 ? QStringLiteral("Ramific. riscaldamento ") : QStringLiteral("Ramific. ACS ")) + modo);
        x.Apri(QStringLiteral("trattamento_aria"));
        x.Voce(QStringLiteral("potenza_elettrica"), VuotoImp());
        x.Chiudi();
        x.Apri(QStringLiteral("emissione"));
        x.Voce(QStringLiteral("numero_terminali"), QStringLiteral("1"));
        s.Fisso(QStringLiteral("Ramificazioni: numero_terminali 1"));
        // The fans and pumps of a heating plant that names no generator were never described:
        // their flags and powers hold the columns' defaults, so they are missing.
        const bool descritto = ImpiantoDescrittoImp(*p);
        if (tipo == 0) {
            if (descritto) {
                x.Voce(QStringLiteral("tipo_funzionamento"),
                       r.Codice(QStringLiteral("EmissPompaRun")) == 0
                           ? QStringLiteral("Con arresto del ventilatore al raggiungimento della temperatura prefissata")
                           : QStringLiteral("Unità con ventilatore sempre in funzione"));
                n.Campo(QStringLiteral("potenza_elettrica"), r, QStringLiteral("EmissPompaW"), 1000);
            } else {
                n.Manca(QStringLiteral("ventilatori e pompe (EmissPompaRun, EmissPompaW, DistrPompaRun, DistrPompaVar, "
                                       "DistrPompaW): impianto senza generatore (GEN_SCELTO)"));
                VuoteImp(x, {"tipo_funzionamento", "potenza_elettrica"});
            }
            n.Valore(QStringLiteral("potenza_termica"),
                     p->potenzaTermica ? std::optional<double>(*p->potenzaTermica / 1000) : std::nullopt,
                     numero == 0 ? QStringLiteral("potenza termica dell'edificio (Qd_Edificio, Qv_Edificio)")
                                 : QStringLiteral("potenza termica della zona (Qg)"));
        } else {
            x.Voce(QStringLiteral("tipo_funzionamento"), VuotoImp());
            x.Voce(QStringLiteral("potenza_elettrica"), QStringLiteral("0"));
            x.Voce(QStringLiteral("potenza_termica"), VuotoImp());
        }
        x.Chiudi();
        x.Apri(QStringLiteral("distribuzione"));
        if (tipo == 0 && !descritto) {
            VuoteImp(x, {"tipo_funzionamento", "elettropompa", "potenza_elettrica"});
        } else if (tipo == 0) {
            x.Voce(QStringLiteral("tipo_funzionamento"), r.Codice(QStringLiteral("DistrPompaRun")) == 0
                                                             ? QStringLiteral("Asservito alla produzione di calore")
                                                             : QStringLiteral("Continuo"));
            x.Voce(QStringLiteral("elettropompa"), r.Codice(QStringLiteral("DistrPompaVar")) == 0
                                                       ? QStringLiteral("Pompa a velocità costante")
                                                       : QStringLiteral("Pompa a velocità variabile"));
            n.Campo(QStringLiteral("potenza_elettrica"), r, QStringLiteral("DistrPompaW"), 1000);
        } else {
            VuoteImp(x, {"tipo_funzionamento", "elettropompa"});
            x.Voce(QStringLiteral("potenza_elettrica"), QStringLiteral("0"));
            s.Fisso(QStringLiteral("Ramificazioni di acqua calda sanitaria: potenza_elettrica 0 di emissione e distribuzione"));
        }
        x.Chiudi();
        x.Apri(QStringLiteral("distribuzione_av"));
        x.Voce(QStringLiteral("potenza_elettrica"), VuotoImp());
        x.Chiudi();
        x.Apri(QStringLiteral("accumulo"));
        x.Voce(QStringLiteral("resistenza_back_up"), QStringLiteral("Assente"));
        x.Voce(QStringLiteral("potenza_elettrica"), VuotoImp());
        x.Chiudi();
        x.Chiudi();
    }
}

void ScriviAssociazioniCenedPiu(ScrittoreCenedPiu& x, const StatoCenedPiu& s) {
    x.Apri(QStringLiteral("associazioni_zone_termiche"));
    // A plant whose efficiency row is missing is written nowhere: its zones are not associated
    // with it, and the user is told.
    const auto scritto = [&](const QStringList& elenco, int posizione) {
        return posizione > 0 && posizione <= elenco.size() && ImpiantoImp(s, NumeroImp(elenco[posizione - 1])) != nullptr;
    };
    int contatore = 0;
    const auto associa = [&](const ZonaCenedPiu& z, int ram, int sis, int cen, int tipo) {
        if (ram <= 0) return;
        if (!scritto(s.sistemi, sis) || !scritto(s.centrali, cen)) {
            const QString id = !scritto(s.sistemi, sis) ? s.sistemi.value(sis - 1) : s.centrali.value(cen - 1);
            s.Avvisa(QStringLiteral("Zona %1 - %2: ").arg(z.idSub).arg(z.descrizione) + NomeImpiantoImp(NumeroImp(id), tipo) +
                     QStringLiteral(" senza dati di rendimento (Rendimenti): la zona non è associata all'impianto."));
            return;
        }
        x.Apri(QStringLiteral("dati_associazione_zone_termiche"));
        x.Intero(QStringLiteral("associazione_zona_termica"), ++contatore);
        x.Intero(QStringLiteral("subalterno"), z.idSub);
        x.Voce(QStringLiteral("zona_termica"), z.idZona);
        x.Intero(QStringLiteral("ramificazione"), ram);
        x.Intero(QStringLiteral("sistema_impiantistico"), sis);
        x.Intero(QStringLiteral("centrale_termica"), cen);
        x.Voce(QStringLiteral("accumulo_centrale_termica"), VuotoImp());
        x.Chiudi();
    };
    for (const ZonaCenedPiu& z : s.zone) {
        associa(z, z.riscIdRamificazione, z.riscIdSisImpianto, z.riscIdCentrale, 0);
        associa(z, z.acsIdRamificazione, z.acsIdSisImpianto, z.acsIdCentrale, 1);
    }
    x.Chiudi();
}

} // namespace bv::esporta
