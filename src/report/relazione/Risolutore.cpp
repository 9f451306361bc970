/*
 * Provides the value helpers behind the report's answers, the Risolutore methods that read job,
 * zone and verification data, and the TabellaRegole table from names to rules. Numbers are
 * formatted through a small per-thread cache of patterns, and missing values travel as empty
 * optionals that become "n.d."-style texts. Risolutore reads its session (S), its state (St), its
 * data (D) and its verification (V), and caches the zone's energy in the session. TabellaRegole
 * keeps one common rule and one rule per region for each name; RegioneDi maps the job's type to a
 * region, and Risolvi tries that region's rule before the common one.
 */
#include "report/relazione/Risolutore.h"

#include "metodo/CategorieEdificio.h"
#include "metodo/LimitiNazionali.h"
#include "platform/core/ErroreRun.h"
#include "platform/db/Dati.h"
#include "platform/num/Formato.h"
#include "report/relazione/FunzioniValore.h"
#include "verify/EsitiVerifica.h"
#include "verify/VerificheNazionali.h"

#include <algorithm>
#include <array>

namespace bv::rt {

// The id is wrapped as a qlonglong whatever width long has.
QVariant Id(long id) { return QVariant::fromValue<qlonglong>(id); }

namespace {

// A pattern of the answers as text, made once for each pattern they pass (the same text
// handed again is then known to the formatting by its buffer).
const QString& Modello(const char* pattern) {
    struct Voce {
        const char* testo = nullptr;
        QString modello;
    };
    // Each thread has its own 64 slots, so the cache needs no locking.
    thread_local std::array<Voce, 64> fatti;
    // The slot comes from the pointer with its low 3 bits dropped. Two patterns landing on the
    // same slot take turns in it, so the returned reference must be used before the next call, as
    // Fmt and Nd do.
    Voce& v = fatti[(reinterpret_cast<quintptr>(pattern) >> 3) % fatti.size()];
    // The same pointer is taken for the same text only when the text is the same.
    if (v.testo != pattern || v.modello != QLatin1String(pattern)) v = {pattern, QString::fromLatin1(pattern)};
    return v.modello;
}

} // namespace

QString Fmt(double v, const char* pattern) { return FormattaNumero(v, Modello(pattern)); }
QString Piano(double v, int cifre) {
    // 'g' keeps cifre significant digits, and the point becomes the user's decimal separator. For
    // example, PianoSingle(0.1f) widens to 0.100000001…, which 7 digits round to "0.1", shown as
    // "0,1" with a comma separator.
    QString t = QString::number(v, 'g', cifre);
    t.replace(QLatin1Char('.'), SeparatoriUtente().decimale);
    return t;
}
QString PianoSingle(float v) { return Piano(static_cast<double>(v), 7); }
QString PianoDouble(double v) { return Piano(v, 15); }

bool Nullo(const QVariant& v) { return !v.isValid() || v.isNull(); }

QString Nd(const std::optional<double>& v, const char* pattern) { return FormattaNd(v, Modello(pattern)); }

QString Affiancata(const std::optional<double>& valore, const std::optional<double>& limiteStampato, Figura f, bool limite) {
    const FigureAffiancate t = FormattaAffiancate(f, valore, limiteStampato);
    // The value and the limit are formatted together as a pair, but only the one asked for is
    // returned.
    return limite ? t.limite : t.valore;
}
QString NonVerificabile() { return QStringLiteral("Non verificabile"); }
// An unknown verdict (empty optional) prints "Non verificabile".
QString Verdetto(const std::optional<bool>& v) { return v ? PosNeg(*v) : NonVerificabile(); }
std::optional<double> Noto(const QVariant& v) {
    if (Nullo(v)) return std::nullopt;
    bool ok = false;
    // A non-empty text that does not convert gives nothing rather than 0.
    const double x = v.toDouble(&ok);
    if (!ok) return std::nullopt;
    return x;
}
std::optional<double> Positivo(const QVariant& v) {
    const auto x = Noto(v);
    // Zero, negative values and NaN are all rejected here.
    if (!x || !(*x > 0)) return std::nullopt;
    return x;
}

// ---- Risolutore ----------------------------------------------------------------------------
db::Database& Risolutore::Job() {
    db::Database* l = S.Lavoro();
    // Run error 91 is thrown when the session has no job open.
    if (!l) throw ErroreRun(91, QStringLiteral("Nessun lavoro aperto"));
    return *l;
}

QString Risolutore::Testo(const RecordDati& r, const QString& f) { return db::NonNullo(r.Valore(f), false).toString(); }
double Risolutore::Numero(const RecordDati& r, const QString& f) { return db::NonNullo(r.Valore(f), true).toDouble(); }

std::optional<double> Risolutore::LeggiNoto(const QString& sql, const QVariantList& valori) {
    return Noto(db::LeggiValore(Job(), db::Istruzione(sql, valori)));
}

std::optional<double> Risolutore::RisultatoInserito(VoceRisultato voce) {
    // The row as the writer read it (the plant row's columns in RsZona).
    RisultatiCened r;
    for (int i = 0; i < VociRisultato; ++i) {
        const auto v = static_cast<VoceRisultato>(i);
        r[v] = NumeroNoto(St.RsZona, CampoRisultato(v));
    }
    return RisultatoCenedNoto(r, voce);
}

std::optional<double> Risolutore::ZonaOEdificio(const char* campoZona, double edificio) const {
    // For the building, the figure passed in counts only when it is above 0; for a zone, the
    // positive value of its column in RsZona.
    if (Zona0()) return edificio > 0 ? std::optional<double>(edificio) : std::nullopt;
    return Positivo(St.RsZona.Valore(QString::fromLatin1(campoZona)));
}

QString Risolutore::JobTesto(const QString& f) const { return db::NonNullo(S.JobData(f), false).toString(); }

double Risolutore::Leggi(const QString& sql, const QVariantList& valori) {
    return db::LeggiNumero(Job(), db::Istruzione(sql, valori));
}

bool Risolutore::GateNaz(const char* codici, bool& nota) {
    if (S.VerificaRichiesta(QString::fromLatin1(codici))) return true;
    // nota is only ever set to true, never reset, so across calls it records whether any check was
    // not required.
    nota = true;
    return false;
}
std::optional<QString> Risolutore::EsclusaNaz(const char* codici, bool& nota) {
    // A job with no national rule answers NormaNonScelta before the check is even looked at.
    if (Tipo() == 0) return NormaNonScelta();
    if (!GateNaz(codici, nota)) return NR();
    return std::nullopt;
}
bool Risolutore::GateReg(const char* codici, bool& nota) {
    if (V.VerificaAbilitata(QString::fromLatin1(codici))) return true;
    nota = true;
    return false;
}

QString Risolutore::AffiancataReg(const std::optional<double>& valore, const std::optional<double>& limiteValore,
                                  const char* codice, bool& nota, bool limite, bool rendimento) {
    if (!limite) {
        // In the value column, the limit is printed beside the value only when the check is
        // enabled, and nota is left untouched.
        const bool richiesta = V.VerificaAbilitata(QString::fromLatin1(codice));
        return Affiancata(valore, richiesta ? limiteValore : std::nullopt, rendimento ? Figura::Rendimento : Figura::Indice, false);
    }
    return GateReg(codice, nota) ? Affiancata(valore, limiteValore, rendimento ? Figura::LimiteRendimento : Figura::LimiteIndice, true)
                                 : NR();
}

bool Risolutore::PerVolume() const { return CategoriaVolume(CodiceCategoria(CategoriaNaz())); }

const EnergiaZona& Risolutore::Energia() {
    // The energy is reloaded only when none is cached or the cached one belongs to a different
    // zone.
    if (!S.Energia || S.Energia->idZona != IdZona()) S.Energia = CaricaEnergiaZona(Calcolato(), IdZona());
    return *S.Energia;
}

std::optional<double> Risolutore::LimiteEP() const {
    const bool edificio = Zona0();
    // The building uses its own gross area and volume; a zone uses its columns through ZO.
    const auto sup = edificio ? std::optional<double>(D.SUPERF_EST_LORDA) : ZO("SUP_EST_LORDA_PR");
    const auto volume = edificio ? std::optional<double>(D.VOLUME_LORDO) : ZO("VOLUME_LORDO");
    return LimiteEPZonaNaz(sup, volume, static_cast<double>(D.GRADI_GIORNO), D.EnergiaAmm, PerVolume(), D.EdPubblico != 0);
}

// ID_ZONA below 0 means no zone's verification was found, even after a load.
bool Risolutore::VerificaNota() const { return S.VerificaCaricata && V.ID_ZONA >= 0; }

QString Risolutore::GiudicaV(Senso senso, const std::optional<double>& c, const std::optional<double>& l) const {
    return TestoEsito(Giudica(senso, VN(c), VN(l)));
}

bool Risolutore::RegionaliGeneratoreVuoti(const RecordDati& r) {
    for (const char* f : {"NL_PCalCop", "NL_PCalCopLim", "NL_PCalTariaIN", "NL_PCalTariaOUT", "NL_TmandA", "NL_TritrA",
                          "NL_TmandB", "NL_TritrB"}) {
        const auto v = NumeroNoto(r, QString::fromLatin1(f));
        // Any one of the eight fields known and not 0 means the generator has regional data.
        if (v && *v != 0) return false;
    }
    return true;
}

// ---- The table of the answers ----------------------------------------------------------------
std::optional<Regione> RegioneDi(int tipo) {
    // For example, type 5 gives Piemonte; a type outside this list gives no region, so only the
    // common rule can answer.
    switch (tipo) {
    case -2:
    case -3:
    case 0:  // the national report of a job that holds no national rule
        return Regione::Nazionale;
    case 1:
    case 4: return Regione::Lombardia;
    case 2:
    case 6: return Regione::EmiliaRomagna;
    case 3:
    case 5:
    case 7: return Regione::Piemonte;
    default: return std::nullopt;
    }
}

void TabellaRegole::Aggiungi(std::initializer_list<const char*> nomi, const Regola& f) {
    for (const char* n : nomi) Aggiungi(QString::fromLatin1(n), f);
}
// Adding the same name again replaces its common rule and keeps any regional ones.
void TabellaRegole::Aggiungi(const QString& nome, const Regola& f) { voci_[nome].comune = f; }
void TabellaRegole::Aggiungi(Regione r, std::initializer_list<const char*> nomi, const RegolaRegionale& f) {
    for (const char* n : nomi) Aggiungi(r, QString::fromLatin1(n), f);
}
void TabellaRegole::Aggiungi(Regione r, const QString& nome, const RegolaRegionale& f) {
    voci_[nome].regionali[static_cast<size_t>(r)] = f;
}

const TabellaRegole::Voce* TabellaRegole::Trova(const QString& nome) const {
    const auto it = voci_.constFind(nome);
    return it == voci_.cend() ? nullptr : &it.value();
}

QString TabellaRegole::Risolvi(const Voce& voce, Risolutore& x) {
    if (const auto r = RegioneDi(x.Tipo())) {
        const RegolaRegionale& regionale = voce.regionali[static_cast<size_t>(*r)];
        // A regional rule that answers nothing falls through to the common rule; with neither
        // rule, the answer is the empty text.
        if (regionale)
            if (auto v = regionale(x)) return *std::move(v);
    }
    if (voce.comune) return voce.comune(x);
    return QString();
}

std::optional<QString> TabellaRegole::Risolvi(const QString& nome, Risolutore& x) const {
    const Voce* voce = Trova(nome);
    // An unknown name gives nothing, whereas a known name with no usable rule gives "".
    if (!voce) return std::nullopt;
    return Risolvi(*voce, x);
}

QStringList TabellaRegole::Nomi() const {
    QStringList l(voci_.keyBegin(), voci_.keyEnd());
    // The names come out in sorted order, not in the order of the hash.
    l.sort();
    return l;
}

} // namespace bv::rt
