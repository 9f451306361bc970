#pragma once
// What changed in the open job, told by whoever changed it to the subsystems that follow it.
// The site tells that the climate or the outside design temperature changed, the shell that
// a job was opened or converted, structures deleted, the rule or the shading method changed;
// the envelope, built after them, subscribes at the program's start and recomputes. A change
// nobody follows is told to nobody.

#include <QString>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace bv {

class clsBvDoc;

enum class Cambiamento {
    // The job was opened and its general data read (its climate is to be loaded).
    LavoroAperto,
    // The job's climate was written: every field of the site below holds the new values.
    ClimaCambiato,
    // The outside design temperature adopted changed (temperatura holds it).
    TemperaturaCambiata,
    // An old job was converted into the open one: everything is recomputed at the job's
    // own temperature, windows included.
    LavoroConvertito,
    // Structures were added or their materials' conductivity increases changed: every
    // structure and the ground walls are recomputed at the job's own outside temperature
    // (temperatura holds it), bridges and windows left alone.
    StruttureCambiate,
    // Opaque structures were deleted.
    StruttureEliminate,
    // The national rule of the job changed (norma holds its code).
    NormaCambiata,
    // The shading method changed (metodo11300: the monthly method of UNI/TS 11300-1).
    MetodoOmbreCambiato,
};

struct CambiamentoLavoro {
    CambiamentoLavoro(Cambiamento t, clsBvDoc& d) : tipo(t), documento(d) {}
    Cambiamento tipo;
    clsBvDoc& documento;
    // TemperaturaCambiata, ClimaCambiato, LavoroConvertito, StruttureCambiate: the outside
    // design temperature adopted (°C); empty while the job has none.
    std::optional<double> temperatura;
    // NormaCambiata: the rule code; the climatic zone of the job.
    int norma = 0;
    QString zona;
    bool metodo11300 = false;
    // ClimaCambiato: the site as written.
    QString comune, zonaClimatica;
    double gradiGiorno = 0;
    std::optional<double> tempProgetto; // missing while the site has none
    // MetodoOmbreCambiato: how the teller shows again the method the objects kept, when their
    // conversion fails (empty: nothing to show).
    std::function<void(bool metodo11300)> ripristinaMetodo;
};

class CambiamentiLavoro {
public:
    using Osservatore = std::function<void(const CambiamentoLavoro&)>;
    // The observers of one kind of change are told in the order they subscribed. The number
    // answered takes the observer off again (Ritira), for one that ends before the program.
    int Iscrivi(Cambiamento tipo, Osservatore osservatore) {
        m_osservatori.push_back({++m_ultimo, tipo, std::move(osservatore)});
        return m_ultimo;
    }
    // An observer told before every one subscribed with Iscrivi: the window that shows the job
    // shows what changed before the subsystems recompute from it.
    int IscriviInTesta(Cambiamento tipo, Osservatore osservatore) {
        const auto dopo = std::find_if(m_osservatori.begin(), m_osservatori.end(), [](const Voce& v) { return !v.inTesta; });
        m_osservatori.insert(dopo, {++m_ultimo, tipo, std::move(osservatore), true});
        return m_ultimo;
    }
    void Ritira(int iscrizione) {
        std::erase_if(m_osservatori, [iscrizione](const Voce& v) { return v.numero == iscrizione; });
    }
    void Comunica(const CambiamentoLavoro& cambiamento) const {
        // A copy: an observer may subscribe or withdraw while it is told.
        const std::vector<Voce> osservatori = m_osservatori;
        for (const Voce& v : osservatori)
            if (v.tipo == cambiamento.tipo && v.osservatore) v.osservatore(cambiamento);
    }

private:
    struct Voce {
        int numero;
        Cambiamento tipo;
        Osservatore osservatore;
        bool inTesta = false;
    };
    std::vector<Voce> m_osservatori;
    int m_ultimo = 0;
};

} // namespace bv
