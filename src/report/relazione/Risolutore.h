#pragma once
// The resolver of the technical-report placeholders (link source "RT"): the state of one
// placeholder being answered, the helpers the answers share, and the table the answers are
// registered in.
//
// The answers are registered by concern, each unit its own: general data
// (RisolutoreGenerale.cpp), envelope (RisolutoreInvolucro.cpp), energy
// (RisolutoreEnergia.cpp), recommendations (RisolutoreRaccomandazioni.cpp). A placeholder
// whose answer depends on the region of the document is answered, for that region, by the
// region's unit (RisolutoreNazionale.cpp, RisolutoreLombardia.cpp, RisolutoreEmilia.cpp,
// RisolutorePiemonte.cpp); the answer of the concern's unit serves the other regions.

#include "metodo/CodiceImpianto.h"
#include "platform/num/Figure.h"
#include "platform/num/Formato.h"
#include "report/relazione/SessioneRelazione.h"
#include "verify/RegoleEmilia.h"
#include "verify/RegoleLombardia.h"
#include "verify/RisultatiCened.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

namespace bv {

struct EmissioniZona;

namespace rt {

QVariant Id(long id);

// Number texts of the documents: pictures and the plain form, with the user's separators.
QString Fmt(double v, const char* pattern);
QString Piano(double v, int cifre);
QString PianoSingle(float v);
QString PianoDouble(double v);

bool Nullo(const QVariant& v);

// A value from a missing input prints "n.d.", never 0; a verdict with a missing input or
// limit prints "Non verificabile", never a pass or a fail.
QString Nd(const std::optional<double>& v, const char* pattern);
// A figure of one of the kinds every document prints alike (platform/num/Figure.h).
inline QString Nd(const std::optional<double>& v, Figura f) { return FormattaFigura(f, v); }
QString NonVerificabile();
QString Verdetto(const std::optional<bool>& v);
// A value and its limit printed beside each other with the verdict that compares them
// (FormattaAffiancate): the limit's text when limite, else the value's. A limit that is not
// printed (the check not required) is passed as missing: the value then prints at its decimals.
QString Affiancata(const std::optional<double>& valore, const std::optional<double>& limiteStampato, Figura f, bool limite);
// A stored value: missing when Null (or not a number).
std::optional<double> Noto(const QVariant& v);
// A stored quantity that is only plausible above 0 (a volume, a surface, degree days):
// missing otherwise.
std::optional<double> Positivo(const QVariant& v);

class Risolutore {
public:
    Risolutore(SessioneRelazione& s, const QString& nome, const QString& campo, int suffisso)
        : S(s), St(s.Stato), D(s.Dati), V(s.Verifica), Nome(nome), Campo(campo), Suffisso(suffisso) {}

    SessioneRelazione& S;
    StatoRelazione& St;
    DatiRelTec& D;
    DatiVerifica& V;
    QString Nome;   // the name without its suffix
    QString Campo;  // the field part: the name from its fourth character, suffix included
    int Suffisso;
    bool Formatta = true;

    db::Database& Job();
    // The computed job of the report being written (SessioneRelazione::Risultati).
    const risultati::LavoroCalcolato& Calcolato() {
        if (S.Calcolato) return *S.Calcolato;
        if (!m_calcolato) m_calcolato = std::make_unique<std::optional<risultati::LavoroCalcolato>>();
        return S.Risultati(*m_calcolato);
    }
    int Tipo() const { return St.TipoRelazione; }
    bool Nazionale() const { return Tipo() == -2 || Tipo() == -3; }
    bool Kind(std::initializer_list<int> k) const {
        for (int x : k)
            if (x == Tipo()) return true;
        return false;
    }

    // Fields of the rows the writer set.
    static QString Testo(const RecordDati& r, const QString& f);
    static double Numero(const RecordDati& r, const QString& f);
    // The same, missing when Null.
    static std::optional<double> NumeroNoto(const RecordDati& r, const QString& f) { return Noto(r.Valore(f)); }
    std::optional<double> ZO(const char* f) const { return NumeroNoto(St.RsZona, QString::fromLatin1(f)); }
    // The one value of the query, missing when Null or without row.
    std::optional<double> LeggiNoto(const QString& sql, const QVariantList& valori = {});
    // A result of the Lombardia results editor (a Rendimenti "NL_" column, Null until typed), as
    // the editor reads it (RisultatoCenedNoto): missing when Null, and an index or an efficiency
    // of 0. A value typed is the user's own and prints.
    std::optional<double> RisultatoInserito(VoceRisultato voce);
    // The zone's value, or the building's for a building row.
    std::optional<double> ZonaOEdificio(const char* campoZona, double edificio) const;
    QString ZT(const char* f) const { return Testo(St.RsZona, QString::fromLatin1(f)); }
    double ZN(const char* f) const { return Numero(St.RsZona, QString::fromLatin1(f)); }
    long IdZona() const { return static_cast<long>(ZN("ID_ZONA")); }
    bool Zona0() const { return IdZona() == 0; }

    QString JobTesto(const QString& f) const;

    double Leggi(const QString& sql, const QVariantList& valori = {});

    // Gates: "NR*" and the note flag when the check is not required.
    bool GateNaz(const char* codici, bool& nota);
    bool GateReg(const char* codici, bool& nota);
    // A regional figure beside its limit, with the digits that tell them apart: the figure
    // (limite false; beside the limit only where regional check codice is made), or the limit,
    // "NR*" (raising nota) where the check is not made. An index by default, else an
    // efficiency.
    QString AffiancataReg(const std::optional<double>& valore, const std::optional<double>& limiteValore, const char* codice,
                          bool& nota, bool limite, bool rendimento = false);
    static QString NR() { return QStringLiteral("NR*"); }
    // A national check of a job that holds no national rule: the missing choice named.
    static QString NormaNonScelta() {
        return QStringLiteral("n.d. (verifiche nazionali non scelte nei Dati generali)");
    }
    // What a national check prints in place of its figures: the missing rule named, "NR*" when
    // the rule does not require it (the note flag set); nothing when the check is made.
    std::optional<QString> EsclusaNaz(const char* codici, bool& nota);

    // ---- National energy rules ----
    QString CategoriaNaz() const { return D.ImpiantoCentralizzato ? D.CATEG_DPR412 : ZT("CATEG_DPR412"); }
    bool PerVolume() const;
    // The energy figures of the zone being written: loaded with the zone, or here the first
    // time a placeholder of the zone asks.
    const EnergiaZona& Energia();
    // The EP limit depends on S/V and the degree days: missing while either is. Taken as the
    // list of the national checks and page 7 take it (LimiteEPZonaNaz, the public building's
    // reduction included): the value printed is the value judged.
    std::optional<double> LimiteEP() const;
    // True once a load of the zone being written has filled the verification record.
    bool VerificaNota() const;
    // A member of the verification record as the regional pages print it: missing until a
    // load of the zone has set it, and when that load could not fill it.
    template <class T>
    std::optional<double> VN(const std::optional<T>& v) const {
        if (!VerificaNota() || !v) return std::nullopt;
        return static_cast<double>(*v);
    }
    // A regional check over two members: "Non verificabile" when either is missing.
    QString GiudicaV(Senso senso, const std::optional<double>& calcolato, const std::optional<double>& limite) const;

    // ---- The mass check of a structure row (RisolutoreInvolucro.cpp) ----
    bool Parete() const;
    std::optional<double> MassaYIE() const;
    std::optional<double> MassaTab() const;
    // Step 1 and 2 of the check, by the name asked.
    QString ValoreMassa(const QString& nome);
    QString VerificaMassa();
    // The verdict of the structure row's hygrothermal check, once the document requires it.
    QString EsitoVTI() const;

    // ---- Envelope rows (RisolutoreInvolucro.cpp) ----
    QVariant Cella(int cella, long riga) const;
    QString CellaNumero(int cella) const;

    // ---- Efficiencies (RisolutoreEnergia.cpp) ----
    // The plant row the zone being written takes its generator, power, efficiencies and their
    // limits from (RigaImpiantoZona: the building's for a zone of one plant for the building).
    long RigaImpianto() const;
    // A field of that row: the zone row's own when it is the zone's, missing when Null.
    std::optional<double> Impianto(const char* campo);
    // Missing while the plant's limit is not computed.
    std::optional<double> LimiteGlobaleBase();
    int CodiceRendimento() const;
    const char* CampoRendimento() const;
    std::optional<double> LimiteUtileNaz();
    std::optional<double> CalcolatoUtileNaz();
    // The building's value of a Rendimenti field for a zone served by the building's plant,
    // otherwise the text given.
    // A figure of the plant row, the building's for a zone of a building plant, printed with
    // the decimals of the results page; "n.d." when the row does not hold it.
    QString ValoreEdificio(const std::optional<double>& zona, Figura figura);

    // ---- Hot water (RisolutoreEnergia.cpp) ----
    // A hot-water need of 0 is a need not computed (the monthly results are empty): its
    // renewable part and share are not known either.
    std::optional<double> FabbisognoAcs() const;
    std::optional<double> RinnovabileAcs() const;
    std::optional<double> QuotaRinnovabileAcs() const;

    // ---- Plant code and fuels (RisolutoreEnergia.cpp) ----
    metodo::CodiceImpianto CodiceImp();
    QString UnitaComb(std::optional<int> codice);
    std::optional<double> CombustibileRisc();
    // Electricity from the grid for hot water: missing until the calculation program has run
    // on the zone (FabbElAcs is 0, not Null, in a plant row never computed), and, for a
    // central hot-water plant, until it has its own monthly results.
    std::optional<double> ElettricaAcs();
    EmissioniZona Emissioni();
    // The yearly CO2 (kg) only when the record holds the energies it comes from: a record not
    // loaded, or a need never computed, gives nothing rather than the emission of zeros.
    std::optional<double> EmissioniNote();
    QString CampoZonaGenerico() { return Testo(St.RsZona, Campo); }

    // The regional data of a generator row (condensing boiler, heat pump) are 0 in a new row:
    // all of them 0 or Null is a block never filled.
    static bool RegionaliGeneratoreVuoti(const RecordDati& r);

private:
    // Read outside a writer (made only then: a placeholder is answered with one made anew).
    std::unique_ptr<std::optional<risultati::LavoroCalcolato>> m_calcolato;
};

// The answer of a placeholder.
using Regola = std::function<QString(Risolutore&)>;
// A region's answer of a placeholder; none leaves the answer to the general one (for a kind
// of document of the region the answer does not concern).
using RegolaRegionale = std::function<std::optional<QString>(Risolutore&)>;

enum class Regione { Nazionale, Lombardia, EmiliaRomagna, Piemonte };
// The region of a kind of document; none for a kind outside them.
std::optional<Regione> RegioneDi(int tipoRelazione);

class TabellaRegole {
public:
    // The answer for every kind of document (where no region answers).
    void Aggiungi(std::initializer_list<const char*> nomi, const Regola& f);
    void Aggiungi(const QString& nome, const Regola& f);
    // The answer for the documents of a region.
    void Aggiungi(Regione r, std::initializer_list<const char*> nomi, const RegolaRegionale& f);
    void Aggiungi(Regione r, const QString& nome, const RegolaRegionale& f);

    // The answers of one name: the general one and each region's (empty where none is given).
    struct Voce {
        Regola comune;
        std::array<RegolaRegionale, 4> regionali;
    };
    // The answers of the name; null for a name outside the vocabulary. Valid as long as the
    // table is not added to.
    const Voce* Trova(const QString& nome) const;
    // The answer of the name's answers for the placeholder x: the region's where it gives one,
    // else the general one; an empty text when the kind of document has none.
    static QString Risolvi(const Voce& voce, Risolutore& x);
    // The answer of the name for the placeholder x; none for a name outside the vocabulary.
    // A name with no answer for the kind of document gives an empty text.
    std::optional<QString> Risolvi(const QString& nome, Risolutore& x) const;
    bool Contiene(const QString& nome) const { return voci_.contains(nome); }
    QStringList Nomi() const;

private:
    QHash<QString, Voce> voci_;
};

// A check row of the Lombardia and Emilia-Romagna tables (both rows hold valore, calcolato,
// limite, unita, formato, codice and esito): its value or limit with the unit, in the row's own
// format (the one the regional window shows), "-" for a row without a value of its own, "n.d."
// without the rows or the number.
template <class Riga>
QString NumeroRigaRegionale(const std::optional<Riga>& r, bool limite) {
    if (!r) return NonDisponibile();
    if (!r->valore) return QStringLiteral("-");
    if (!(limite ? r->limite : r->calcolato)) return NonDisponibile();
    // Beside each other with the digits that tell them apart, as the window shows them.
    const FigureAffiancate t = FormattaAffiancate(r->calcolato, r->limite, r->formato);
    return (limite ? t.limite : t.valore) + (r->unita.isEmpty() ? QString() : QLatin1Char(' ') + r->unita);
}
// Its verdict: "NR*" (and the note) when the intervention does not require the check.
template <class Riga>
QString EsitoRigaRegionale(Risolutore& x, const std::optional<Riga>& r) {
    if (!r) return NonVerificabile();
    if (!x.V.VerificaAbilitata(r->codice)) {
        x.St.NotaNRC = true;
        return Risolutore::NR();
    }
    return TestoEsito(r->esito);
}

// The units, each registering its answers.
void RegoleGenerali(TabellaRegole& t);
void RegoleInvolucro(TabellaRegole& t);
void RegoleEnergia(TabellaRegole& t);
void RegoleRaccomandazioni(TabellaRegole& t);
void RegoleNazionali(TabellaRegole& t);
void RegoleLombardia(TabellaRegole& t);
void RegoleEmilia(TabellaRegole& t);
void RegolePiemonte(TabellaRegole& t);

} // namespace rt
} // namespace bv
