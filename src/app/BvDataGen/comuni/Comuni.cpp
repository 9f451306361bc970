#include "Comuni.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace bv::comuni {

namespace {

// Provinces created after 1993 out of the provinces the law names: a row of the law's table
// under one of the keys may belong today to one of the provinces listed (D.Lgs. 6 marzo 1992,
// nn. 248-254 for BI, VB, LC, LO, RN, PO, KR, VV; L. 11 giugno 2004, nn. 146-148 for MB, FM,
// BT; L.R. Sardegna 4 febbraio 2016, n. 2 for SU; L. 5 dicembre 2017, n. 182 for Sappada
// passing from BL to UD; L. 3 agosto 2009, n. 117 for the Valmarecchia passing from PU to RN).
// "FO" (Forli) and "PS" (Pesaro e Urbino) are the old codes of FC and PU.
const std::map<std::string, std::vector<std::string>> kProvinceSuccessive = {
    {"VC", {"BI"}}, {"NO", {"VB"}},       {"CO", {"LC"}},       {"BG", {"LC"}},
    {"MI", {"LO", "MB"}}, {"FO", {"FC", "RN"}}, {"PS", {"PU", "RN"}}, {"AP", {"FM"}},
    {"FI", {"PO"}}, {"BA", {"BT"}},       {"FG", {"BT"}},       {"CZ", {"KR", "VV"}},
    {"CA", {"SU"}}, {"NU", {"SU", "OR", "SS"}}, {"BL", {"UD"}},
};

// Mends of the transcription of Allegato A, each checked against the law and the ISTAT list.
struct Rinomina {
    const char* provincia;
    const char* scritto;   // as the transcription writes it
    const char* corretto;  // the municipality's name
    const char* motivo;
};
const Rinomina kRinomine[] = {
    {"PG", "BASTIA", "BASTIA UMBRA", "nome precedente al 1995 (Bastia, ora Bastia Umbra)"},
    {"UD", "BUIA", "BUJA", "grafia del nome (Buia, nome ufficiale Buja)"},
    {"AR", "BADIA TEBALDA", "BADIA TEDALDA", "errore di trascrizione (Badia Tebalda per Badia Tedalda)"},
    // Cortenuova (BG, 133 m); Cortenova, 483 m, is the row of CO (today LC).
    {"BG", "CORTENOVA", "CORTENUOVA", "errore di trascrizione (Cortenova per Cortenuova)"},
    // Rows the transcription misspelt; the Regione Piemonte table gives the same zone and
    // degree-days under the right name.
    {"TO", "PIORINO", "POIRINO", "errore di trascrizione (Piorino per Poirino)"},
    {"TO", "SANT ANTONIO DI SUSA", "SANT'ANTONINO DI SUSA", "errore di trascrizione (Sant'Antonio per Sant'Antonino di Susa)"},
    {"TO", "LOBRIASCO", "LOMBRIASCO", "errore di trascrizione (Lobriasco per Lombriasco)"},
    {"CN", "CERRETO LANGHE", "CERRETTO LANGHE", "errore di trascrizione (Cerreto per Cerretto Langhe)"},
    {"CN", "COSTIGLIONE SALUZZO", "COSTIGLIOLE SALUZZO", "errore di trascrizione (Costiglione per Costigliole Saluzzo)"},
    {"TO", "VENARIA", "VENARIA REALE", "nome precedente (Venaria, ora Venaria Reale)"},
    {"AT", "AGLIANO", "AGLIANO TERME", "nome precedente (Agliano, ora Agliano Terme)"},
    // No other municipality of Naples has a name near "Brisciano".
    {"NA", "BRISCIANO", "BRUSCIANO", "errore di trascrizione (Brisciano per Brusciano)"},
};

// GeoNames gives a few cities under their English name.
const std::pair<const char*, const char*> kNomiInglesi[] = {
    {"TURIN", "TORINO"}, {"GENOA", "GENOVA"},  {"MILAN", "MILANO"},   {"MANTUA", "MANTOVA"}, {"VENICE", "VENEZIA"},
    {"PADUA", "PADOVA"}, {"FLORENCE", "FIRENZE"}, {"ROME", "ROMA"}, {"NAPLES", "NAPOLI"},
};

// Province of a Piedmont municipality from the first digits of its ISTAT code.
std::string ProvinciaPiemonte(int codice)
{
    switch (codice / 1000) {
    case 1: return "TO";
    case 2: return "VC";
    case 3: return "NO";
    case 4: return "CN";
    case 5: return "AT";
    case 6: return "AL";
    case 96: return "BI";
    case 103: return "VB";
    default: return "";
    }
}
struct CorrezioneProvincia {
    const char* scritta;
    const char* nome;
    const char* corretta;
};
const CorrezioneProvincia kProvinceErrate[] = {
    {"MR", "IRSINA", "MT"},
};

const char* const kFonteBase = "ISTAT";
const char* const kFonteDpr = "DPR 412/1993, Allegato A";
const char* const kFonteGeo = "GeoNames";
const char* const kFontePiemonte = "Regione Piemonte, tabella dei gradi giorno";

std::vector<std::string> Righe(const std::string& testo)
{
    std::vector<std::string> righe;
    std::string t = testo;
    if (t.rfind("\xEF\xBB\xBF", 0) == 0) t.erase(0, 3);
    std::istringstream in(t);
    std::string r;
    while (std::getline(in, r)) {
        if (!r.empty() && r.back() == '\r') r.pop_back();
        if (!r.empty()) righe.push_back(r);
    }
    return righe;
}

std::vector<std::string> Campi(const std::string& riga, char sep)
{
    std::vector<std::string> c;
    std::string cur;
    for (char ch : riga) {
        if (ch == sep) {
            c.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    c.push_back(cur);
    return c;
}

std::optional<int> Intero(const std::string& s)
{
    try {
        size_t pos = 0;
        const int v = std::stoi(s, &pos);
        if (pos != s.size()) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<double> Reale(const std::string& s)
{
    try {
        size_t pos = 0;
        const double v = std::stod(s, &pos);
        if (pos != s.size()) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

// The name and, for bilingual names ("Bolzano/Bozen"), each of its parts.
std::vector<std::string> Varianti(const std::string& nome)
{
    std::vector<std::string> v{Normalizza(nome)};
    if (nome.find('/') != std::string::npos)
        for (const auto& p : Campi(nome, '/')) v.push_back(Normalizza(p));
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    v.erase(std::remove(v.begin(), v.end(), std::string()), v.end());
    return v;
}

struct RigaDpr {
    std::string provincia, zona, nome;
    int gg = 0, altitudine = 0;
    bool conflitto = false;  // same municipality twice with different values
    bool usata = false;
};

struct Luogo {
    std::string nome, sigla;
    double lat = 0, lng = 0;
};

std::string Etichetta(const std::string& nome, const std::string& provincia)
{
    return nome + " (" + provincia + ")";
}

std::string Codice6(int c)
{
    char b[16];
    std::snprintf(b, sizeof b, "%06d", c);
    return b;
}

bool Contiene(const std::vector<std::string>& v, const std::string& s)
{
    return std::find(v.begin(), v.end(), s) != v.end();
}

} // namespace

std::string Normalizza(const std::string& nome)
{
    const QString d = QString::fromUtf8(nome).normalized(QString::NormalizationForm_D).toUpper();
    std::string out;
    bool spazio = false;
    for (const QChar ch : d) {
        if (ch.category() == QChar::Mark_NonSpacing) continue;
        const char16_t u = ch.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')) {
            if (spazio && !out.empty()) out += ' ';
            spazio = false;
            out += static_cast<char>(u);
        } else if (ch.isLetter()) {
            // A letter with no ASCII base (rare in Italian names): keep it as written.
            if (spazio && !out.empty()) out += ' ';
            spazio = false;
            out += QString(ch).toUtf8().toStdString();
        } else {
            spazio = true;
        }
    }
    return out;
}

int Distanza(const std::string& a, const std::string& b)
{
    std::vector<int> riga(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) riga[j] = static_cast<int>(j);
    for (size_t i = 1; i <= a.size(); ++i) {
        int diagonale = riga[0];
        riga[0] = static_cast<int>(i);
        for (size_t j = 1; j <= b.size(); ++j) {
            const int sopra = riga[j];
            riga[j] = std::min({riga[j] + 1, riga[j - 1] + 1, diagonale + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonale = sopra;
        }
    }
    return static_cast<int>(riga[b.size()]);
}

std::string Maiuscolo(const std::string& nome)
{
    return QString::fromUtf8(nome).toUpper().toUtf8().toStdString();
}

std::string ZonaDaGradiGiorno(int gg)
{
    if (gg <= 600) return "A";
    if (gg <= 900) return "B";
    if (gg <= 1400) return "C";
    if (gg <= 2100) return "D";
    if (gg <= 3000) return "E";
    return "F";
}

void GradiMinuti(double decimali, int& gradi, int& minuti)
{
    const long tot = std::lround(decimali * 60.0);
    gradi = static_cast<int>(tot / 60);
    minuti = static_cast<int>(tot % 60);
}

bool LeggiFonti(const std::string& cartella, Fonti& fonti, std::string& errore)
{
    const std::pair<const char*, std::string*> file[] = {
        {"dpr412-tabella-a.csv", &fonti.dpr412},
        {"istat-comuni.tsv", &fonti.istat},
        {"geonames-it.tsv", &fonti.geonames},
        {"piemonte-gradi-giorno.csv", &fonti.piemonte},
    };
    for (const auto& [nome, dest] : file) {
        const std::string p = cartella + "/" + nome;
        std::ifstream in(p, std::ios::binary);
        if (!in) {
            errore = p + ": file non leggibile";
            return false;
        }
        std::ostringstream b;
        b << in.rdbuf();
        *dest = b.str();
    }
    return true;
}

bool Costruisci(const Fonti& fonti, Risultato& r, std::string& errore)
{
    r = Risultato{};

    // --- ISTAT: one row per municipality of today.
    struct RigaIstat {
        int codice;
        std::string nome, sigla, catastale;
    };
    std::vector<RigaIstat> istat;
    {
        const auto righe = Righe(fonti.istat);
        for (size_t i = 1; i < righe.size(); ++i) {
            const auto c = Campi(righe[i], '\t');
            const auto cod = c.size() >= 6 ? Intero(c[0]) : std::nullopt;
            if (!cod || c[1].empty() || c[2].size() != 2) {
                errore = "istat-comuni.tsv, riga " + std::to_string(i + 1) + ": riga non valida";
                return false;
            }
            istat.push_back({*cod, c[1], c[2], c[5]});
        }
    }
    r.righeIstat = static_cast<int>(istat.size());

    // --- DPR 412/1993, Allegato A, with the transcription mended.
    std::vector<RigaDpr> dpr;
    {
        const auto righe = Righe(fonti.dpr412);
        for (size_t i = 1; i < righe.size(); ++i) {
            const auto c = Campi(righe[i], ';');
            const auto gg = c.size() == 5 ? Intero(c[2]) : std::nullopt;
            const auto alt = c.size() == 5 ? Intero(c[3]) : std::nullopt;
            if (!gg || !alt || c[1].size() != 1 || c[4].empty()) {
                errore = "dpr412-tabella-a.csv, riga " + std::to_string(i + 1) + ": riga non valida";
                return false;
            }
            dpr.push_back({c[0], c[1], c[4], *gg, *alt});
        }
    }
    r.righeDpr = static_cast<int>(dpr.size());
    for (const auto& k : kProvinceErrate) {
        bool fatto = false;
        for (auto& d : dpr)
            if (d.provincia == k.scritta && Normalizza(d.nome) == k.nome) {
                d.provincia = k.corretta;
                fatto = true;
            }
        r.correzioni.push_back(std::string(k.nome) + ": sigla di provincia \"" + k.scritta + "\" corretta in \"" +
                               k.corretta + "\"" + (fatto ? "" : " (RIGA NON TROVATA)"));
    }
    for (const auto& k : kRinomine) {
        bool fatto = false;
        for (auto& d : dpr)
            if (d.provincia == k.provincia && Normalizza(d.nome) == k.scritto) {
                d.nome = k.corretto;
                fatto = true;
            }
        r.correzioni.push_back(Etichetta(k.scritto, k.provincia) + " letto come " + k.corretto + ": " + k.motivo +
                               (fatto ? "" : " (RIGA NON TROVATA)"));
    }
    // The same municipality twice: equal rows count once, different rows are both set aside.
    {
        std::map<std::pair<std::string, std::string>, std::vector<size_t>> gruppi;
        for (size_t i = 0; i < dpr.size(); ++i) gruppi[{Normalizza(dpr[i].nome), dpr[i].provincia}].push_back(i);
        for (const auto& [chiave, idx] : gruppi) {
            if (idx.size() < 2) continue;
            bool uguali = true;
            for (size_t j : idx)
                uguali = uguali && dpr[j].zona == dpr[idx[0]].zona && dpr[j].gg == dpr[idx[0]].gg &&
                         dpr[j].altitudine == dpr[idx[0]].altitudine;
            std::string valori;
            for (size_t j : idx)
                valori += (valori.empty() ? "" : "; ") + dpr[j].zona + " " + std::to_string(dpr[j].gg) + " GG " +
                          std::to_string(dpr[j].altitudine) + " m";
            if (uguali) {
                for (size_t j = 1; j < idx.size(); ++j) dpr[idx[j]].usata = true;  // never matched again
                r.correzioni.push_back(Etichetta(dpr[idx[0]].nome, chiave.second) + ": riga ripetuta con gli stessi valori, contata una volta");
            } else {
                for (size_t j : idx) dpr[j].conflitto = true;
                r.correzioni.push_back(Etichetta(dpr[idx[0]].nome, chiave.second) +
                                       ": riga ripetuta con valori diversi (" + valori +
                                       "); nessuna delle due e' verificabile: valori lasciati vuoti");
            }
        }
    }
    std::map<std::string, std::vector<size_t>> dprPerNome;
    for (size_t i = 0; i < dpr.size(); ++i)
        for (const auto& v : Varianti(dpr[i].nome)) dprPerNome[v].push_back(i);
    const auto provinciaAmmessa = [](const std::string& p1993, const std::string& oggi) {
        if (p1993 == oggi) return true;
        const auto it = kProvinceSuccessive.find(p1993);
        return it != kProvinceSuccessive.end() && Contiene(it->second, oggi);
    };

    // --- GeoNames, by normalised name and province.
    std::map<std::pair<std::string, std::string>, std::vector<Luogo>> luoghi;
    {
        const auto righe = Righe(fonti.geonames);
        for (size_t i = 1; i < righe.size(); ++i) {
            const auto c = Campi(righe[i], '\t');
            const auto lat = c.size() >= 5 ? Reale(c[1]) : std::nullopt;
            const auto lng = c.size() >= 5 ? Reale(c[2]) : std::nullopt;
            if (!lat || !lng) {
                errore = "geonames-it.tsv, riga " + std::to_string(i + 1) + ": riga non valida";
                return false;
            }
            Luogo l{c[0], c[4], *lat, *lng};
            auto varianti = Varianti(c[0]);
            for (const auto& [inglese, italiano] : kNomiInglesi)
                if (varianti.size() == 1 && varianti[0] == inglese) {
                    varianti[0] = italiano;
                    r.correzioni.push_back(std::string("GeoNames: ") + c[0] + " (" + c[4] + ") letto come " + italiano);
                }
            for (const auto& v : varianti) luoghi[{v, c[4]}].push_back(l);
            ++r.righeGeonames;
        }
    }

    // --- Regione Piemonte: ISTAT code, name, zone, degree-days.
    struct RigaPiemonte {
        int codice;
        std::string nome, zona;
        int gg;
    };
    std::map<int, RigaPiemonte> piemonte;
    {
        const auto righe = Righe(fonti.piemonte);
        for (size_t i = 1; i < righe.size(); ++i) {
            const auto c = Campi(righe[i], ',');
            const auto cod = c.size() >= 4 ? Intero(c[0]) : std::nullopt;
            const auto gg = c.size() >= 4 ? Intero(c.back()) : std::nullopt;
            if (!cod || !gg) {
                errore = "piemonte-gradi-giorno.csv, riga " + std::to_string(i + 1) + ": riga non valida";
                return false;
            }
            std::string nome = c[1];
            for (size_t j = 2; j + 2 < c.size(); ++j) nome += "," + c[j];
            piemonte[*cod] = {*cod, nome, c[c.size() - 2], *gg};
        }
    }

    // --- Join.
    std::sort(istat.begin(), istat.end(), [](const auto& a, const auto& b) { return a.codice < b.codice; });
    // Why a row is still without climate values or coordinates (by row index), listed at the end.
    std::map<size_t, std::string> motivoClima, motivoCoord;
    std::set<std::pair<double, double>> luoghiUsati;
    std::vector<std::vector<std::string>> origini(istat.size(), std::vector<std::string>{kFonteBase});
    const auto assegnaDpr = [&](Comune& c, RigaDpr& d, size_t i) {
        d.usata = true;
        c.zona = d.zona;
        c.gradiGiorno = d.gg;
        c.altitudine = d.altitudine;
        origini[i].push_back(kFonteDpr);
        ++r.daDpr;
    };
    const auto assegnaLuogo = [&](Comune& c, const Luogo& l, size_t i) {
        int g = 0, m = 0;
        GradiMinuti(l.lat, g, m);
        c.latGr = g;
        c.latMin = m;
        GradiMinuti(l.lng, g, m);
        c.lonGr = g;
        c.lonMin = m;
        origini[i].push_back(kFonteGeo);
        luoghiUsati.insert({l.lat, l.lng});
    };
    for (size_t i = 0; i < istat.size(); ++i) {
        const auto& is = istat[i];
        Comune c;
        c.nome = Maiuscolo(is.nome);
        c.provincia = is.sigla;
        c.codIstat = is.codice;
        c.codFisc = is.catastale;

        std::set<size_t> candidati;
        for (const auto& v : Varianti(is.nome)) {
            const auto it = dprPerNome.find(v);
            if (it == dprPerNome.end()) continue;
            for (size_t k : it->second)
                if (provinciaAmmessa(dpr[k].provincia, is.sigla) && !(dpr[k].usata && !dpr[k].conflitto)) candidati.insert(k);
        }
        const bool conflitto = std::any_of(candidati.begin(), candidati.end(), [&](size_t k) { return dpr[k].conflitto; });
        if (conflitto) {
            for (size_t k : candidati) dpr[k].usata = true;
            motivoClima[i] = "righe in conflitto in Allegato A";
        } else if (candidati.size() == 1) {
            assegnaDpr(c, dpr[*candidati.begin()], i);
        } else if (candidati.size() > 1) {
            motivoClima[i] = "piu' righe di Allegato A con lo stesso nome";
        } else {
            motivoClima[i] = "nessuna riga in Allegato A (comune istituito o rinominato dopo il 1993, o nome diverso)";
        }

        std::vector<Luogo> trovati;
        for (const auto& v : Varianti(is.nome)) {
            const auto it = luoghi.find({v, is.sigla});
            if (it == luoghi.end()) continue;
            for (const auto& l : it->second) {
                const bool gia = std::any_of(trovati.begin(), trovati.end(),
                                             [&](const Luogo& t) { return t.lat == l.lat && t.lng == l.lng; });
                if (!gia) trovati.push_back(l);
            }
        }
        if (trovati.size() == 1) {
            assegnaLuogo(c, trovati[0], i);
        } else if (trovati.empty()) {
            motivoCoord[i] = "nessun luogo di GeoNames con questo nome nella provincia";
        } else {
            motivoCoord[i] = std::to_string(trovati.size()) + " luoghi di GeoNames con questo nome nella provincia, nessuno scelto";
        }
        r.comuni.push_back(std::move(c));
    }

    // Piedmont municipalities the national table does not name: the Regione Piemonte table
    // by ISTAT code (zone and degree-days; it gives no altitude).
    for (size_t i = 0; i < istat.size(); ++i) {
        Comune& c = r.comuni[i];
        if (c.gradiGiorno || motivoClima[i].rfind("righe in conflitto", 0) == 0) continue;
        const auto it = piemonte.find(c.codIstat);
        if (it == piemonte.end() || it->second.zona.size() != 1) continue;
        c.zona = it->second.zona;
        c.gradiGiorno = it->second.gg;
        origini[i].push_back(kFontePiemonte);
        ++r.daPiemonte;
        r.daRegione.push_back(Codice6(c.codIstat) + " " + Etichetta(c.nome, c.provincia) + ": " + c.zona + " " +
                              std::to_string(it->second.gg) + " GG (riga " + Codice6(it->first) + " " + it->second.nome + ")");
        motivoClima.erase(i);
    }

    // Spelling variants, one to one among the rows still unmatched on both sides.
    {
        const auto compatta = [](const std::string& n) {
            std::string k;
            for (char ch : Normalizza(n))
                if (ch != ' ') k += ch == 'J' ? 'I' : ch;
            return k;
        };
        const auto parole = [](const std::string& n) { return Campi(Normalizza(n), ' '); };
        // The law's names of each 1993 province, for the merger test.
        const auto fusione = [&](const std::vector<std::string>& resto, const std::string& sigla, size_t esclusa) {
            if (resto.empty()) return false;
            if (resto[0] == "E" || resto[0] == "ED" || resto[0] == "CON") return true;
            for (size_t k = 0; k < dpr.size(); ++k) {
                if (k == esclusa || !provinciaAmmessa(dpr[k].provincia, sigla)) continue;
                const auto w = parole(dpr[k].nome);
                // The further words begin with a name of the law, or a name of the law begins
                // with the first further word ("ACQUARICA" of Acquarica del Capo).
                if (w.size() <= resto.size() && std::equal(w.begin(), w.end(), resto.begin())) return true;
                if (!w.empty() && w[0] == resto[0] && resto[0].size() >= 4) return true;
            }
            return false;
        };
        enum class Regola { Compatta, Prolungato, Grafia };
        const auto regolaDi = [&](const RigaIstat& is, const RigaDpr& d, size_t k) -> std::optional<Regola> {
            const std::string ci = compatta(is.nome);
            std::vector<std::string> nomiDpr{d.nome};
            if (d.nome.find('-') != std::string::npos)
                for (const auto& p : Campi(d.nome, '-')) nomiDpr.push_back(p);
            for (const auto& n : nomiDpr)
                if (compatta(n) == ci) return Regola::Compatta;
            const auto wi = parole(is.nome);
            const auto wd = parole(d.nome);
            const std::string cd = compatta(d.nome);
            for (size_t n = 1; n < wi.size(); ++n) {
                std::string testa;
                for (size_t j = 0; j < n; ++j) testa += wi[j];
                std::string tj;
                for (char ch : testa) tj += ch == 'J' ? 'I' : ch;
                if (tj == cd) {
                    const std::vector<std::string> resto(wi.begin() + static_cast<long>(n), wi.end());
                    if (fusione(resto, is.sigla, k)) return std::nullopt;
                    return Regola::Prolungato;
                }
            }
            if (ci.size() >= 6 && cd.size() >= 6 && Distanza(ci, cd) <= 2) return Regola::Grafia;
            return std::nullopt;
        };
        // Merged municipalities whose name reads as a lengthened name of one of them.
        const std::pair<const char*, const char*> kFusioni[] = {
            {"DIMARO FOLGARIDA", "TN"},     // Dimaro and Monclassico, 2016
            {"MONTIGLIO MONFERRATO", "AT"}, // Montiglio, Colcavagno and Scandeluzza, 1998
        };
        std::map<size_t, std::vector<std::pair<size_t, Regola>>> perComune;
        std::map<size_t, int> perRiga;
        for (size_t i = 0; i < istat.size(); ++i) {
            if (r.comuni[i].gradiGiorno || motivoClima[i].rfind("nessuna riga", 0) != 0) continue;
            const std::string n = Normalizza(istat[i].nome);
            if (std::any_of(std::begin(kFusioni), std::end(kFusioni),
                            [&](const auto& f) { return n == f.first && istat[i].sigla == f.second; }))
                continue;
            for (size_t k = 0; k < dpr.size(); ++k) {
                if (dpr[k].usata || dpr[k].conflitto || !provinciaAmmessa(dpr[k].provincia, istat[i].sigla)) continue;
                if (const auto regola = regolaDi(istat[i], dpr[k], k)) {
                    perComune[i].push_back({k, *regola});
                    ++perRiga[k];
                }
            }
        }
        for (const auto& [i, cand] : perComune) {
            if (cand.size() != 1 || perRiga[cand[0].first] != 1) continue;
            RigaDpr& d = dpr[cand[0].first];
            Comune& c = r.comuni[i];
            assegnaDpr(c, d, i);
            const char* regola = cand[0].second == Regola::Compatta     ? "stesso nome senza spazi, J per I o parte di un nome con trattino"
                                 : cand[0].second == Regola::Prolungato ? "nome della legge seguito da altre parole"
                                                                        : "grafia diversa per al piu' due lettere";
            r.varianti.push_back(Codice6(c.codIstat) + " " + Etichetta(c.nome, c.provincia) + " letto come " +
                                 Etichetta(d.nome, d.provincia) + " di Allegato A (" + regola + "): " + d.zona + " " +
                                 std::to_string(d.gg) + " GG");
            motivoClima.erase(i);
        }
    }

    // Coordinates by a variant of the place's or the municipality's name, among the places
    // no municipality took.
    {
        std::map<std::pair<std::string, std::string>, std::vector<const Luogo*>> perTesta;
        for (const auto& [chiave, elenco] : luoghi)
            for (const auto& l : elenco) {
                if (luoghiUsati.count({l.lat, l.lng})) continue;
                std::vector<std::string> nomi{Normalizza(l.nome)};
                if (l.nome.find('-') != std::string::npos) nomi.push_back(Normalizza(Campi(l.nome, '-')[0]));
                for (const auto& n : nomi) {
                    auto& v = perTesta[{n, l.sigla}];
                    if (std::none_of(v.begin(), v.end(), [&](const Luogo* t) { return t->lat == l.lat && t->lng == l.lng; }))
                        v.push_back(&l);
                }
            }
        std::set<std::pair<std::string, std::string>> nomiComuni;
        for (const auto& is : istat) nomiComuni.insert({Normalizza(is.nome), is.sigla});
        std::map<std::pair<double, double>, int> richieste;
        std::map<size_t, std::pair<const Luogo*, std::string>> scelte;
        for (size_t i = 0; i < istat.size(); ++i) {
            if (r.comuni[i].latGr || motivoCoord[i].rfind("nessun luogo", 0) != 0) continue;
            const std::string n = Normalizza(istat[i].nome);
            std::vector<std::string> teste;
            // The part before a hyphen or a joining "e".
            for (const std::string sep : {"-", " e ", " E "}) {
                const auto p = istat[i].nome.find(sep);
                if (p != std::string::npos && p > 0) teste.push_back(Normalizza(istat[i].nome.substr(0, p)));
            }
            // The first words.
            const auto w = Campi(n, ' ');
            std::string t;
            for (size_t j = 0; j + 1 < w.size(); ++j) {
                t += (j ? " " : "") + w[j];
                if (!nomiComuni.count({t, istat[i].sigla})) teste.push_back(t);
            }
            teste.insert(teste.begin(), n);
            for (const auto& testa : teste) {
                const auto it = perTesta.find({testa, istat[i].sigla});
                if (it == perTesta.end()) continue;
                if (it->second.size() == 1) {
                    scelte[i] = {it->second[0], testa};
                    ++richieste[{it->second[0]->lat, it->second[0]->lng}];
                }
                break;
            }
        }
        for (const auto& [i, scelta] : scelte) {
            if (richieste[{scelta.first->lat, scelta.first->lng}] != 1) continue;
            Comune& c = r.comuni[i];
            assegnaLuogo(c, *scelta.first, i);
            r.coordinateVarianti.push_back(Codice6(c.codIstat) + " " + Etichetta(c.nome, c.provincia) + ": luogo \"" +
                                           scelta.first->nome + "\" di GeoNames");
            motivoCoord.erase(i);
        }
    }

    for (size_t i = 0; i < istat.size(); ++i) {
        Comune& c = r.comuni[i];
        const std::string et = Codice6(c.codIstat) + " " + Etichetta(c.nome, c.provincia);
        if (c.gradiGiorno) ++r.conClima;
        else r.senzaClima.push_back(et + ": " + motivoClima[i]);
        if (c.latGr) ++r.conCoordinate;
        else r.senzaCoordinate.push_back(et + ": " + motivoCoord[i]);
        if (c.gradiGiorno && ZonaDaGradiGiorno(*c.gradiGiorno) != c.zona)
            r.zoneNonConformi.push_back(et + ": zona " + c.zona + " di Allegato A con " + std::to_string(*c.gradiGiorno) +
                                        " GG (zona " + ZonaDaGradiGiorno(*c.gradiGiorno) + " per i gradi giorno)");
        for (size_t j = 0; j < origini[i].size(); ++j) c.fonte += (j ? "; " : "") + origini[i][j];
    }
    for (const auto& d : dpr)
        if (!d.usata) r.dprNonUsate.push_back(Etichetta(d.nome, d.provincia) + ": " + d.zona + " " + std::to_string(d.gg) + " GG");

    // --- Cross-check of the transcription with the Regione Piemonte table, by name and
    // province, so that municipalities merged since 1993 are compared too.
    r.piemonte.righe = static_cast<int>(piemonte.size());
    for (const auto& [cod, p] : piemonte) {
        const std::string sigla = ProvinciaPiemonte(cod);
        std::set<size_t> candidati;
        const auto it = dprPerNome.find(Normalizza(p.nome));
        if (it != dprPerNome.end())
            for (size_t i : it->second)
                if (!dpr[i].conflitto && provinciaAmmessa(dpr[i].provincia, sigla)) candidati.insert(i);
        if (candidati.size() != 1) {
            r.piemonte.senzaDpr.push_back(Codice6(cod) + " " + p.nome);
            continue;
        }
        const auto& d = dpr[*candidati.begin()];
        if (d.zona == p.zona && d.gg == p.gg)
            ++r.piemonte.concordi;
        else
            r.piemonte.diversi.push_back(Etichetta(Maiuscolo(p.nome), sigla) + ": DPR " + d.zona + " " +
                                         std::to_string(d.gg) + ", Regione " + p.zona + " " + std::to_string(p.gg));
    }
    return true;
}

std::string Sql(const Risultato& r)
{
    const auto testo = [](const std::string& s) {
        if (s.empty()) return std::string("NULL");
        std::string q = "'";
        for (char ch : s) {
            if (ch == '\'') q += '\'';
            q += ch;
        }
        return q + "'";
    };
    const auto num = [](const std::optional<int>& v) { return v ? std::to_string(*v) : std::string("NULL"); };
    std::ostringstream o;
    o << "-- Generated by BvDataGen comuni from data/sources/municipalities: do not edit.\n";
    for (const auto& c : r.comuni) {
        o << "INSERT INTO Comuni (Comune, Provincia, Altitudine, Latitudine_Gr, Latitudine_Min, Longitudine_Gr, "
             "Longitudine_Min, Gradi_Giorno, Zona_Climatica, CodIstat, CodFisc) VALUES ("
          << testo(c.nome) << ", " << testo(c.provincia) << ", " << num(c.altitudine) << ", " << num(c.latGr) << ", "
          << num(c.latMin) << ", " << num(c.lonGr) << ", " << num(c.lonMin) << ", " << num(c.gradiGiorno) << ", "
          << testo(c.zona) << ", " << c.codIstat << ", " << testo(c.codFisc) << ");\n";
    }
    return o.str();
}

std::string Rapporto(const Risultato& r)
{
    std::ostringstream o;
    const auto elenco = [&o](const char* titolo, const std::vector<std::string>& v) {
        o << "\n## " << titolo << " (" << v.size() << ")\n\n";
        for (const auto& s : v) o << "- " << s << '\n';
    };
    o << "# Comuni dell'archivio climatico BvClima.dat: rapporto di costruzione\n\n"
         "Fonti: ISTAT, elenco dei comuni (CC BY 3.0 IT, \"Fonte: ISTAT\"); DPR 412/1993, Allegato A "
         "(zona climatica, gradi giorno, altitudine); GeoNames (coordinate della sede, CC BY 4.0, "
         "www.geonames.org); Regione Piemonte, tabella dei gradi giorno (EUPL-1.2, solo per la verifica).\n"
         "Ogni riga: nome, provincia, codice ISTAT e codice catastale da ISTAT; zona, gradi giorno e altitudine da "
         "Allegato A; coordinate da GeoNames, salvo le eccezioni elencate qui sotto.\n"
         "Regione di vento, distanza dal mare e localita' di riferimento (UNI 10349) restano vuote; i dati mensili "
         "di riferimento della UNI 10349 non sono forniti: si inseriscono nella griglia dei dati mensili o "
         "nell'archivio Utente.\n\n";
    o << "Righe lette: ISTAT " << r.righeIstat << ", Allegato A " << r.righeDpr << ", GeoNames " << r.righeGeonames
      << ", Regione Piemonte " << r.piemonte.righe << "\n";
    o << "Comuni scritti: " << r.comuni.size() << "; con zona e gradi giorno: " << r.conClima << " (da Allegato A: "
      << r.daDpr << ", di cui per variante del nome: " << r.varianti.size() << "; dalla tabella della Regione Piemonte: "
      << r.daPiemonte << "); con coordinate: " << r.conCoordinate << " (per variante del nome del luogo: "
      << r.coordinateVarianti.size() << ")\n"
         "I comuni nati da una fusione restano senza zona e gradi giorno: non e' stata trovata la regola della legge o "
         "del ministero per i loro gradi giorno.\n";
    elenco("Correzioni delle fonti", r.correzioni);
    elenco("Comuni abbinati ad Allegato A per variante del nome", r.varianti);
    elenco("Comuni del Piemonte con i valori della tabella regionale (per codice ISTAT; altitudine non data)", r.daRegione);
    elenco("Coordinate trovate per variante del nome", r.coordinateVarianti);
    elenco("Zona di Allegato A diversa da quella dei suoi gradi giorno (si tiene la zona della legge)", r.zoneNonConformi);
    o << "\n## Confronto con la tabella della Regione Piemonte\n\nRighe " << r.piemonte.righe << ": concordi "
      << r.piemonte.concordi << ", diverse " << r.piemonte.diversi.size() << ", senza valori di Allegato A "
      << r.piemonte.senzaDpr.size() << "\n";
    elenco("Righe diverse (si tengono i valori di Allegato A)", r.piemonte.diversi);
    elenco("Righe della Regione senza valori di Allegato A", r.piemonte.senzaDpr);
    elenco("Comuni senza zona e gradi giorno", r.senzaClima);
    elenco("Comuni senza coordinate", r.senzaCoordinate);
    elenco("Righe di Allegato A non attribuite a un comune di oggi", r.dprNonUsate);
    return o.str();
}

} // namespace bv::comuni
