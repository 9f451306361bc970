// The opaque structures of an old job into StrOpache and StrStrati. Every value reaches SQL as
// a bound value; table and field names come from the lists of this file only.
#include "convert/StruttureVecchie.h"

#include "convert/ConversioneLavoro.h"
#include "convert/LettoreDatabase.h"

#include "platform/archivi/ArchivioComponenti.h"
#include "platform/archivi/BvArch20.h"
#include "platform/db/Dati.h"
#include "platform/db/Db.h"
#include "platform/num/Plausibili.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <optional>

namespace bv::convert {

namespace {

// The fields of one row to write, in order, with their values (Null where the old data have
// none).
struct CampiRiga {
    // nomi and valori stay parallel: each Metti appends one name and one value, so entry i of the
    // one belongs to entry i of the other. Inserisci binds the values in this order, and
    // SpessoreStruttura finds a value by its name's index.
    QStringList nomi;
    QVariantList valori;
    void Metti(const char* nome, const QVariant& valore) {
        nomi << QString::fromUtf8(nome);
        valori << valore;
    }
};

// The value types of the old data as the new fields take them: a Null, or a text that is not a
// number, stays Null.
QVariant NumeroSv(const QVariant& v) {
    // An invalid and a Null QVariant both give an invalid QVariant, which every caller tests with
    // isNull().
    if (!v.isValid() || v.isNull()) return {};
    // A Bool is handled before the text path, which would read "true" or "false" as no number:
    // true becomes -1.0 and false 0.0.
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? -1.0 : 0.0;
    bool ok = false;
    // Going through text makes "3,5" read as 3.5 and ignores surrounding blanks; a value already
    // numeric is printed and read back the same way.
    const double d = v.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    // Text that does not parse gives missing, and so does any result that is not finite.
    if (!ok || !std::isfinite(d)) return {};
    return d;
}
// A whole number; one beyond +-9e18 (no whole number of the old data, and past where the
// arithmetic on numbers and keys stays exact) is missing as well.
QVariant InteroSv(const QVariant& v) {
    const QVariant d = NumeroSv(v);
    if (d.isNull() || std::fabs(d.toDouble()) >= 9e18) return {};
    return QVariant(static_cast<qint64>(std::llround(d.toDouble())));
}
// TestoSv keeps the text as stored, blanks included, for writing; TestoDi trims it and gives an
// empty string when missing, for comparisons.
QVariant TestoSv(const QVariant& v) { return (!v.isValid() || v.isNull()) ? QVariant() : QVariant(v.toString()); }
QString TestoDi(const QVariant& v) { return (!v.isValid() || v.isNull()) ? QString() : v.toString().trimmed(); }
// True for a Bool true, for any nonzero number (such as "-1" or "0,5"), or for the text "true" in
// any case; Null and any other text are false.
bool VeroSv(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    const QVariant d = NumeroSv(v);
    if (!d.isNull()) return d.toDouble() != 0;
    return TestoDi(v).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}
// The absolute value of a number (a true flag gives 1); Null stays Null.
QVariant AssolutoSv(const QVariant& v) {
    // Rounded through InteroSv first: "-3,4" gives -3 and then 3; a Bool true is -1 and then 1.
    const QVariant d = InteroSv(v);
    return d.isNull() ? QVariant() : QVariant(std::llabs(d.toLongLong()));
}
// 3 when the areal mass is above 230 kg/m2, otherwise 1; nothing without a mass.
QVariant ControlloMassa(const QVariant& massa) {
    const QVariant d = NumeroSv(massa);
    if (d.isNull()) return {};
    // The limit is strict: exactly 230 gives 1.
    return d.toDouble() > 230 ? 3 : 1;
}
// A layer thickness: 0.001 for one of 0 or less; Null stays Null, and so does one thicker than
// any layer (outside the range of a layer's thickness, Plausibili.h).
QVariant SpessoreStrato(const QVariant& v) {
    const QVariant d = NumeroSv(v);
    if (d.isNull()) return {};
    // Zero and negatives are turned into 0.001 before the range check, so they are never left
    // missing.
    if (d.toDouble() <= 0) return 0.001;
    // The value kept is the one read, not rounded.
    return Plausibile(Grandezza::Spessore, d.toDouble()) ? d : QVariant();
}

// One row made of the rows of several tables (a join): a column is looked for in the tables in
// their order.
class RigaUnita {
public:
    // A null table or row is not added, so a missing join partner is simply not searched.
    void Aggiungi(const TabellaLetta* t, const RigaLetta* r) {
        if (t && r) m_parti.append({t, r});
    }
    // The first table, in the order they were added, that has the column answers, even when its
    // value is Null. A column in no table, or an index beyond a short row, gives an invalid
    // QVariant.
    QVariant operator()(const char* nome) const {
        const QString n = QString::fromUtf8(nome);
        for (const auto& [t, r] : m_parti)
            if (const int i = t->Indice(n); i >= 0 && i < r->size()) return r->at(i);
        return {};
    }

private:
    // Pointers only: the tables and rows must outlive this object. In CopyDatiVTI they are the
    // TabellaVti members and locals of the same loop pass.
    QList<QPair<const TabellaLetta*, const RigaLetta*>> m_parti;
};

// A table of Vti.dat read whole.
struct TabellaVti {
    // Empty when the table is absent; Valore then gives an invalid QVariant for any column.
    std::optional<TabellaLetta> t;
    QList<RigaLetta> righe;
    // riga must be a row index within righe; only the column index is checked.
    QVariant Valore(qsizetype riga, const char* colonna) const {
        const int i = t ? t->Indice(QString::fromUtf8(colonna)) : -1;
        return i >= 0 && i < righe[riga].size() ? righe[riga][i] : QVariant();
    }
};

// Reads a table of Vti.dat whole; a number that cannot be read stays missing and is named in
// avvisi (once, though each kind of structure reads the shared tables again).
QString LeggiTabellaVti(LettoreDatabase& vti, const char* nome, TabellaVti& tab, bool richiesta, QStringList& avvisi) {
    // An optional table that is absent leaves tab.t empty and tab.righe unchanged, and returns no
    // error.
    tab.t = vti.Tabella(QString::fromUtf8(nome));
    if (!tab.t) {
        if (!richiesta) return {};
        return MessaggioFileIlleggibile(vti.Percorso(), QStringLiteral("manca la tabella %1").arg(QString::fromUtf8(nome)));
    }
    QString errore;
    // An error of the read is returned only after the rows that came back have gone through the
    // number check.
    tab.righe = vti.TutteLeRighe(tab.t->nome, &errore);
    QStringList perdite;
    // Rows are passed with their 1-based number and the file path, so the messages collected in
    // perdite can point at the row.
    for (qsizetype i = 0; i < tab.righe.size(); ++i) NumeriDaTesto(*tab.t, tab.righe[i], i + 1, vti.Percorso(), perdite);
    for (const QString& p : perdite)
        if (!avvisi.contains(p)) avvisi << p;
    return errore;
}

// The key of a row, or none when it is missing or not a whole number.
std::optional<qint64> ChiaveSv(const QVariant& v) {
    // Same rounding as InteroSv: "12" and "12,0" give 12, "12,4" gives 12 too, "x" gives none.
    const QVariant i = InteroSv(v);
    if (i.isNull()) return std::nullopt;
    return i.toLongLong();
}
// The same for ordering rows: a missing key before every number.
qint64 OrdineSv(const QVariant& v) { return ChiaveSv(v).value_or(std::numeric_limits<qint64>::min()); }

// How the user knows a structure: by its description, when it has one.
QString NomeStruttura(const QString& descrizione) {
    // An empty description gives just "Struttura"; "Parete" gives Struttura "Parete".
    return descrizione.isEmpty() ? QStringLiteral("Struttura") : QStringLiteral("Struttura \"%1\"").arg(descrizione);
}

// A number as the user reads it (decimal comma).
QString NumeroTesto(double v) { return QString::number(v, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')); }

// A row whose key cannot be read, left out of the conversion.
QString AvvisoSenzaChiave(const QString& file, const TabellaVti& tab, qsizetype riga, const char* campo, const QString& descrizione = {}) {
    // tab.t must be set, as it is for every table that was found; the 0-based row index is shown
    // 1-based.
    return NomeStruttura(descrizione) + QStringLiteral(" senza numero non convertita: file %1, tabella %2, riga %3, campo %4")
                                            .arg(QFileInfo(file).fileName(), tab.t->nome)
                                            .arg(riga + 1)
                                            .arg(QString::fromLatin1(campo));
}

// "spessore 1e+308 fuori dall'intervallo ammesso (da 0 a 10000 mm)": a thickness no structure
// or layer has.
QString SpessoreFuoriIntervallo(double v) {
    return QStringLiteral("spessore %1 fuori dall'intervallo ammesso (%2)").arg(NumeroTesto(v), TestoIntervallo(Grandezza::Spessore));
}

// A structure's thickness cannot be negative, nor beyond any structure's: such a value is kept
// missing and named (chi: the structure as the warnings name it).
void SpessoreStruttura(CampiRiga& c, const QString& chi, QStringList& avvisi) {
    // Looked up by name, so the same check serves rows built from Vti.dat and from the old tables;
    // no Spessore field, or a Null one, needs nothing.
    const qsizetype i = c.nomi.indexOf(QStringLiteral("Spessore"));
    if (i < 0 || c.valori[i].isNull()) return;
    const double v = c.valori[i].toDouble();
    // The sign is tested first, so -5 is named as negative, never as out of range.
    if (v < 0) avvisi << chi + QStringLiteral(": spessore negativo %1 lasciato mancante").arg(NumeroTesto(v));
    else if (!Plausibile(Grandezza::Spessore, v))
        avvisi << chi + QStringLiteral(": ") + SpessoreFuoriIntervallo(v) + QStringLiteral(" lasciato mancante");
    else return;
    // Reached only by the two named cases; a plausible thickness returns before clearing.
    c.valori[i] = QVariant();
}

// A layer of negative thickness is written with the thickness of a layer of none, one thicker
// than any layer is left missing (SpessoreStrato); both are named.
void SpessoreStratoNegativo(const QVariant& vecchio, const QString& chi, const QVariant& strato, QStringList& avvisi) {
    // Only names the value; what is written comes from SpessoreStrato on the same old value, so a
    // negative gives 0.001 and one too thick gives Null. A thickness of exactly 0 is also written
    // as 0.001 but gets no warning.
    const QVariant d = NumeroSv(vecchio);
    if (d.isNull()) return;
    // The layer number shows as "?" when missing.
    const QString chiStrato = chi + QStringLiteral(", strato %1: ").arg(strato.isNull() ? QStringLiteral("?") : strato.toString());
    if (d.toDouble() < 0)
        avvisi << chiStrato + QStringLiteral("spessore negativo %1 scritto come 0,001").arg(NumeroTesto(d.toDouble()));
    else if (!Plausibile(Grandezza::Spessore, d.toDouble()))
        avvisi << chiStrato + SpessoreFuoriIntervallo(d.toDouble()) + QStringLiteral(" lasciato mancante");
}

// The structure of a kind and number as the warnings name it: "Struttura M 3 "Parete"".
QString ChiStruttura(const QString& tipo, const QVariant& numero, const QString& descrizione) {
    // A missing number shows as "?".
    QString t = QStringLiteral("Struttura %1 %2").arg(tipo, numero.isNull() ? QStringLiteral("?") : numero.toString());
    if (!descrizione.isEmpty()) t += QStringLiteral(" \"%1\"").arg(descrizione);
    return t;
}

// The SQL text holds only the table name passed in and the field names of CampiRiga, which come
// from literals in this file; each value is bound to a "?" in the same order as nomi.
QString Inserisci(db::Database& lavoro, const char* tabella, const CampiRiga& c) {
    QStringList segnaposti;
    for (qsizetype i = 0; i < c.nomi.size(); ++i) segnaposti << QStringLiteral("?");
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(QString::fromLatin1(tabella), c.nomi.join(QLatin1Char(',')), segnaposti.join(QLatin1Char(',')));
    return db::EseguiComando(lavoro, db::Istruzione(sql, c.valori), 1);
}

// The error text first, then a line such as "Errore inserimento Struttura (M 3)" built from the
// label, the kind and the number.
QString AvvisoInserimento(const QString& errore, const char* etichetta, const QString& tipo, const QVariant& numero) {
    return QStringLiteral("%1\n%2 (%3 %4)").arg(errore, QString::fromLatin1(etichetta), tipo, numero.toString());
}

// ---- Vti.dat ------------------------------------------------------------------------------

void CampiStrutturaVti(const RigaUnita& r, const QString& tipo, CampiRiga& c) {
    // A ground structure (type "G") takes its three U values from the _2 columns, while the _O
    // fields always take the plain columns.
    const bool ground = TestoDi(r("tipo")) == QLatin1String("G");
    c.Metti("Descr", TestoSv(r("descrizione")));
    c.Metti("TipoTrasm", TestoSv(r("tipo")));
    c.Metti("Spessore", NumeroSv(r("spessore")));
    c.Metti("MassaAreica", NumeroSv(r("massa_areica")));
    c.Metti("MassaNoInt", NumeroSv(r("massa_areica")));
    c.Metti("Upotenza", NumeroSv(r(ground ? "trasmittanza_potenza_2" : "trasmittanza_potenza")));
    c.Metti("Uccr", NumeroSv(r(ground ? "trasmittanza_energia_ccr_2" : "trasmittanza_energia_ccr")));
    c.Metti("Uvti", NumeroSv(r(ground ? "Trasmittanza_VTI_2" : "Trasmittanza_VTI")));
    c.Metti("Upot_O", NumeroSv(r("trasmittanza_potenza")));
    c.Metti("Uccr_O", NumeroSv(r("trasmittanza_energia_ccr")));
    c.Metti("Uvti_O", NumeroSv(r("Trasmittanza_VTI")));
    c.Metti("SuperficieDefault", NumeroSv(r("Superficie_di_default")));
    // Floors always get inclination 0, whatever the column holds.
    c.Metti("Inclinazione", tipo == QLatin1String("P") ? QVariant(0.0) : NumeroSv(r("inclinazione")));
    const bool costante = VeroSv(r("Temp_attigua_cost"));
    // The constant flag also chooses which of the two temperature differences is read.
    c.Metti("TempAttiguoCost", costante ? 1 : 0);
    c.Metti("TempAttiguo", NumeroSv(r(costante ? "DT_Temp_attigua_cost" : "DT_Temp_attigua_Var")));
    c.Metti("ResSupInterna", NumeroSv(r("Resistenza_superficie_int")));
    c.Metti("ResSupEsterna", NumeroSv(r("Resistenza_superficie_ext")));
    c.Metti("TempInterna", NumeroSv(r("temp_interna")));
    c.Metti("TempEsterna", NumeroSv(r("temp_ext_calcolo_pot")));
    c.Metti("UmiditaRelAmm", NumeroSv(r("Percentuale_umidita_sup")));
    // temp_ext_ver_igro 1 takes the annual mean with humidity 100; 2 takes the fixed value with
    // UmiditaR; any other value, or none, writes neither field, leaving them out of the INSERT.
    const QVariant igro = InteroSv(r("temp_ext_ver_igro"));
    c.Metti("TipoTeURest", igro);
    if (!igro.isNull() && igro.toLongLong() == 1) {
        c.Metti("TempEstVTI", NumeroSv(r("Temp_ext_ver_igro_fissa_valore_medio_annuale")));
        c.Metti("UmiditaRelVTI", 100.0);
    } else if (!igro.isNull() && igro.toLongLong() == 2) {
        c.Metti("TempEstVTI", NumeroSv(r("Temp_ext_ver_igro_fissa")));
        c.Metti("UmiditaRelVTI", NumeroSv(r("UmiditaR")));
    }
    const QVariant caui = InteroSv(r("CAUI"));
    c.Metti("AumentoUmid", caui);
    c.Metti("ClasseConcVap", NumeroSv(r("CAUI_classe_conc_vapore")));
    c.Metti("UmiditaCost", NumeroSv(r("CAUI_umidità_rel_int_cos")));
    c.Metti("RicambioVar", NumeroSv(r("CAUI_ricambio_aria_varT")));
    // CAUI 0 to 2 reads the constant columns and 3 the variable ones; any other value, or none,
    // leaves the three fields out.
    if (!caui.isNull() && caui.toLongLong() >= 0 && caui.toLongLong() <= 2) {
        c.Metti("PortataVap", NumeroSv(r("CAUI_ricambio_aria_cosG")));
        c.Metti("VolumeVap", NumeroSv(r("CAUI_ricambio_aria_cosV")));
        c.Metti("RicambioCost", NumeroSv(r("CAUI_ricambio_aria_cosN")));
    } else if (!caui.isNull() && caui.toLongLong() == 3) {
        c.Metti("PortataVap", NumeroSv(r("CAUI_ricambio_aria_varG")));
        c.Metti("VolumeVap", NumeroSv(r("CAUI_ricambio_aria_varV")));
        c.Metti("RicambioCost", NumeroSv(r("CAUI_ricambio_aria_varN")));
    }
    c.Metti("QammUtente", NumeroSv(r("QuamUtente")));
    c.Metti("QammRifer", TestoSv(r("QuamRiferimento")));
    const QVariant id = InteroSv(r("ID_Struttura"));
    // The colour follows the structure number through ColoreCiclo: ID_Struttura 8 gives 5.
    c.Metti("dbcColor", id.isNull() ? QVariant() : QVariant(ColoreCiclo(id.toLongLong())));
    c.Metti("Colore", InteroSv(r("Colore")));
    const QString annulla = TestoDi(r("Annulla_contributo"));
    // "I" gives 2, "E" gives 1, anything else 0.
    c.Metti("ContributoInvEst", annulla == QLatin1String("I") ? 2 : annulla == QLatin1String("E") ? 1 : 0);
    // Only walls keep an area to subtract, as its absolute whole value; other kinds get 0.
    c.Metti("Sottrarre", tipo == QLatin1String("M") ? AssolutoSv(r("Superficie_da_sottrarre")) : QVariant(0));
    // 0 when Calcoli is false; otherwise 15 when Verifica_termoigrometrica is ".", else 1.
    c.Metti("ChkVTI", VeroSv(r("Calcoli")) ? (TestoDi(r("Verifica_termoigrometrica")) == QLatin1String(".") ? 15 : 1) : 0);
    c.Metti("ChkMassa", ControlloMassa(r("massa_areica")));
    c.Metti("ChkEsiste", 0);
    c.Metti("ResSupEst_P", NumeroSv(r("Resistenza_superficie_ext")));
    c.Metti("ResSupEst_C", NumeroSv(r("Resistenza_superficie_ext_C")));

    // Ground fields are written only for a floor of type G whose joined row has an Area; r looks
    // through the alias row, Strutture, the kind's table and the ground record in that order.
    // Every other case ends here with TipoGround 1.
    if (tipo != QLatin1String("P") || !ground || r("Area").isNull()) {
        c.Metti("TipoGround", 1);
        return;
    }
    c.Metti("Area", NumeroSv(r("Area")));
    c.Metti("Perimetro", NumeroSv(r("Perimetro")));
    c.Metti("Condut_Terreno", NumeroSv(r("Condut_terreno")));
    c.Metti("Spess_Perim", NumeroSv(r("gSpessore")));
    // gTipo is the ground record's Tipo, found through the alias row added first.
    const QString gTipo = TestoDi(r("gTipo"));
    if (gTipo == QLatin1String("appoggiato")) {
        c.Metti("TipoGround", 1);
        const QString pos = TestoDi(r("Posizione_iso"));
        // Posizione_iso "3" gives 0, "1" gives 1, "2" gives 2; any other text writes no
        // Posizione_Iso.
        if (pos == QLatin1String("3")) c.Metti("Posizione_Iso", 0);
        else if (pos == QLatin1String("1")) c.Metti("Posizione_Iso", 1);
        else if (pos == QLatin1String("2")) c.Metti("Posizione_Iso", 2);
        c.Metti("Largh_Iso", NumeroSv(r("Largh_Iso")));
        c.Metti("Spessore_Iso", NumeroSv(r("Spessore_Iso")));
        c.Metti("Condut_Iso", NumeroSv(r("Condut_Iso")));
    } else if (gTipo == QLatin1String("aereo")) {
        c.Metti("TipoGround", 2);
        for (const char* n : {"Altezza", "Trasmittanza", "Area_Aperture", "Protezione_Vento"}) c.Metti(n, NumeroSv(r(n)));
    } else if (gTipo == QLatin1String("interrato")) {
        c.Metti("TipoGround", 3);
        c.Metti("Profondita", NumeroSv(r("Profondita")));
        const QVariant m = InteroSv(r("gCodice"));
        // Only a positive gCodice is kept; none, zero or negative gives 0.
        c.Metti("CodiceM", !m.isNull() && m.toLongLong() > 0 ? m : QVariant(0));
    }
}

// stratigrafia: the layer's row; materiale: its material's row (Materiali), or nullptr.
void CampiStratoVti(const RigaUnita& strato, const RigaUnita& materiale, CampiRiga& c) {
    const QVariant codice = InteroSv(strato("CodMateriale"));
    // Only codes 900 to 999 are special (integer division of a negative code never gives 9): 915
    // is written "e15", with standard thickness 0. Others take "u" when the layer is the user's,
    // else "e": 42 gives "u42" or "e42".
    const bool speciale = !codice.isNull() && codice.toLongLong() / 100 == 9;
    if (codice.isNull()) c.Metti("CodMateriale", QVariant());
    else if (speciale) c.Metti("CodMateriale", QStringLiteral("e%1").arg(codice.toLongLong() % 100));
    else c.Metti("CodMateriale", (VeroSv(strato("Utente")) ? QStringLiteral("u%1") : QStringLiteral("e%1")).arg(codice.toLongLong()));
    // materiale is empty when the layer's material was not found, and its Spessore is then Null.
    c.Metti("SpessoreStd", speciale ? QVariant(0.0) : NumeroSv(materiale("Spessore")));
    c.Metti("Descr", TestoSv(strato("Descrizione")));
    // The layer's RigaUnita also carries the material row after the stratigraphy row, so a column
    // the layer row lacks is taken from the material.
    c.Metti("Spessore", SpessoreStrato(strato("Spessore_strato")));
    c.Metti("Conduttivita", NumeroSv(strato("Conduttività")));
    c.Metti("Maggiorazione", InteroSv(strato("Maggiorazione")));
    c.Metti("Permeanza50", NumeroSv(strato("Ma")));
    c.Metti("Permeanza95", NumeroSv(strato("Mu")));
    c.Metti("CapacitaTerm", NumeroSv(strato("CAPACITA_TERM_UNIT")));
    c.Metti("MassaVol", NumeroSv(strato("Massa_Vol")));
    c.Metti("MassaSup", NumeroSv(strato("MASSA_SUPERF")));
    c.Metti("Resistenza", NumeroSv(strato("Resistenza")));
    // Always 0 here, while the old-list path reads it from the archive.
    c.Metti("Trasmittanza", 0.0);
    c.Metti("Disegno", TestoSv(strato("Disegno")));
    // Fields Vti.dat has nothing for get empty text or 0 rather than Null.
    for (const char* n : {"PathFileIMG", "Norme", "CodPannello"}) c.Metti(n, QString(QLatin1String("")));
    for (const char* n : {"PassoMin", "PassoMax", "PassoStep", "CodFamiglia"}) c.Metti(n, 0);
}

// ---- The old material list ------------------------------------------------------------------

void CampiStratoL10(archivi::BvArch20* archivi, qint64 m, CampiRiga& c) {
    // First the user archive filtered on field 22 equal to "A<m>" is tried, taking the code from
    // field 0 with prefix "u"; then the standard archive under the code CnvCode gives for m, with
    // prefix "e". Neither found gives "u<code>" with the not-found description and no other field.
    archivi::Tracciato tr;
    QVariantList val;
    QString prefisso;
    qint64 codice = 0;
    bool trovato = false;
    if (archivi) {
        // The user's archive keeps the number of the older list in field 22 as "A<number>".
        if (archivi->FiltraTbl(archivi::ArchivioMateriali, 1, 1, QStringLiteral("@22@='A%1'").arg(m), {}) == 0 &&
            archivi->LeggoRec(archivi::ArchivioMateriali, 1, 1, 0, tr, val) == 0) {
            const QVariant v = InteroSv(archivi::ArchivioComponenti::CampoArchivio(val, tr, 0));
            if (!v.isNull()) {
                codice = v.toLongLong();
                prefisso = QStringLiteral("u");
                trovato = true;
            }
        }
    }
    if (!trovato) {
        // Runs also without an archive, so the not-found entry still carries the converted code.
        codice = CnvCode(static_cast<long>(m));
        val.clear();
        if (archivi && archivi->LeggoRec(archivi::ArchivioMateriali, 1, 0, static_cast<long>(codice), tr, val) == 0 && !val.isEmpty()) {
            prefisso = QStringLiteral("e");
            trovato = true;
        }
    }
    if (!trovato) {
        c.Metti("CodMateriale", QStringLiteral("u%1").arg(codice));
        c.Metti("Descr", QString::fromLatin1(MaterialeNonTrovato));
        return;
    }
    // Done after the lookups, which used the full code: 912 becomes 12.
    if (codice / 100 == 9) codice %= 100;
    c.Metti("CodMateriale", prefisso + QString::number(codice));
    // Field n of the record read, located through its layout tr.
    auto campo = [&](int n) { return archivi::ArchivioComponenti::CampoArchivio(val, tr, n); };
    c.Metti("Descr", TestoSv(campo(2)));
    c.Metti("Conduttivita", NumeroSv(campo(3)));
    c.Metti("Maggiorazione", InteroSv(campo(4)));
    c.Metti("Permeanza50", NumeroSv(campo(5)));
    c.Metti("Permeanza95", NumeroSv(campo(6)));
    c.Metti("CapacitaTerm", NumeroSv(campo(7)));
    c.Metti("MassaVol", NumeroSv(campo(8)));
    c.Metti("MassaSup", NumeroSv(campo(9)));
    c.Metti("Resistenza", NumeroSv(campo(10)));
    c.Metti("Trasmittanza", NumeroSv(campo(11)));
    c.Metti("SpessoreStd", NumeroSv(campo(12)));
    c.Metti("Disegno", TestoSv(campo(17)));
    c.Metti("PathFileIMG", TestoSv(campo(18)));
    c.Metti("Norme", TestoSv(campo(20)));
    // Written "0" here, while the Vti.dat path writes an empty text.
    c.Metti("CodPannello", QString(QLatin1String("0")));
    for (const char* n : {"PassoMin", "PassoMax", "PassoStep"}) c.Metti(n, 0);
    archivi::Tracciato trFam;
    QVariantList famiglia;
    // archivi is set here, since trovato becomes true only with an archive. The family record is
    // key codice/100, e.g. 1234 gives 12, read from the same group of tables as the material; a
    // failed read gives family 0.
    if (archivi->LeggoRec(archivi::ArchivioMateriali, 0, prefisso == QLatin1String("e") ? 0 : 1, static_cast<long>(codice / 100), trFam, famiglia) == 0)
        c.Metti("CodFamiglia", InteroSv(archivi::ArchivioComponenti::CampoArchivio(famiglia, trFam, archivi::ColonnaGruppo)));
    else
        c.Metti("CodFamiglia", 0);
}

// A row of an old table of the working database, its columns found by name.
struct RigaL10 {
    // colonne comes from ColonneDi in field-position order, which must match the column order of
    // the SELECT * that filled dati; both pointers must outlive the RigaL10.
    const QStringList* colonne;
    const QList<QVariantList>* dati; // [column][row]
    qsizetype riga;
    // Names are matched without case and the first match wins; a row index past the column's
    // length gives an invalid QVariant, as does an unknown name.
    QVariant operator()(const char* nome) const {
        for (qsizetype k = 0; k < colonne->size(); ++k)
            if (colonne->at(k).compare(QString::fromUtf8(nome), Qt::CaseInsensitive) == 0)
                return k < dati->size() ? dati->at(k).value(riga) : QVariant();
        return {};
    }
    // The first column whatever its name, used for the colour.
    QVariant Prima() const { return dati->isEmpty() ? QVariant() : dati->first().value(riga); }
};

// An unknown table gives an empty list, and every lookup through RigaL10 then gives Null.
QStringList ColonneDi(db::Database& lavoro, const QString& tabella) {
    QStringList nomi;
    const auto t = lavoro.Tabella(tabella);
    if (!t) return nomi;
    // Sorted by posizione so the names follow the table's column order.
    QList<db::CampoInfo> campi = t->campi;
    std::sort(campi.begin(), campi.end(), [](const db::CampoInfo& a, const db::CampoInfo& b) { return a.posizione < b.posizione; });
    for (const db::CampoInfo& c : campi) nomi << c.nome;
    return nomi;
}

void CampiStrutturaL10(const RigaL10& r, const QString& tipo, CampiRiga& c) {
    c.Metti("Descr", TestoSv(r("descrizione")));
    c.Metti("TipoTrasm", TestoSv(r("tp")));
    c.Metti("MassaAreica", NumeroSv(r("kg/m2")));
    c.Metti("MassaNoInt", NumeroSv(r("kg/m2")));
    c.Metti("Upotenza", NumeroSv(r("u_p")));
    c.Metti("Uccr", NumeroSv(r("u_c")));
    // The old tables have one energy transmittance, u_c, written to both Uccr and Uvti and to
    // their _O copies.
    c.Metti("Uvti", NumeroSv(r("u_c")));
    c.Metti("Upot_O", NumeroSv(r("u_p")));
    c.Metti("Uccr_O", NumeroSv(r("u_c")));
    c.Metti("Uvti_O", NumeroSv(r("u_c")));
    c.Metti("SuperficieDefault", NumeroSv(r("S_def")));
    c.Metti("Inclinazione", tipo == QLatin1String("P") ? QVariant(0.0) : NumeroSv(r("incl")));
    c.Metti("TempAttiguoCost", VeroSv(r("T_attigua_c_v")) ? 1 : 0);
    c.Metti("TempAttiguo", NumeroSv(r("DTest")));
    c.Metti("TempInterna", NumeroSv(r("tint")));
    c.Metti("TempEsterna", NumeroSv(r("tout")));
    // Fixed values for fields the old tables have no column for: no user admissible quantity,
    // empty reference, checks on, humidity increase 1, constant humidity 60, admissible humidity
    // 80.
    c.Metti("QammUtente", -1.0);
    c.Metti("QammRifer", QString(QLatin1String("")));
    const QVariant primo = InteroSv(r.Prima());
    c.Metti("dbcColor", primo.isNull() ? QVariant() : QVariant(ColoreCiclo(primo.toLongLong())));
    const QString col = TestoDi(r("col"));
    // "C" gives 1, "M" 2, "S" 3, "O" 102; anything else, empty included, gives 4.
    c.Metti("Colore", col == QLatin1String("C") ? 1 : col == QLatin1String("M") ? 2 : col == QLatin1String("S") ? 3 : col == QLatin1String("O") ? 102 : 4);
    const QString ie = TestoDi(r("i/e"));
    c.Metti("ContributoInvEst", ie == QLatin1String("I") ? 2 : ie == QLatin1String("E") ? 1 : 0);
    c.Metti("Sottrarre", tipo == QLatin1String("M") ? AssolutoSv(r("S_sot")) : QVariant(0));
    c.Metti("ChkVTI", 1);
    c.Metti("ChkMassa", ControlloMassa(r("kg/m2")));
    c.Metti("ChkEsiste", 0);
    c.Metti("AumentoUmid", 1);
    c.Metti("UmiditaCost", 60.0);
    c.Metti("UmiditaRelAmm", 80.0);
    // Unlike the Vti.dat path, a floor of type G gets ground fields even without an area.
    if (tipo != QLatin1String("P") || TestoDi(r("tp")) != QLatin1String("G")) {
        c.Metti("TipoGround", 1);
        return;
    }
    c.Metti("Area", NumeroSv(r("superf")));
    c.Metti("Perimetro", NumeroSv(r("Perim")));
    c.Metti("Condut_Terreno", NumeroSv(r("k_terr")));
    c.Metti("Spess_Perim", NumeroSv(r("Sp_par")));
    const QString tpp = TestoDi(r("Tpp"));
    // Tpp "S" gives TipoGround 2 with the raised-floor fields, "I" gives 3 with depth and CodiceM
    // 0, anything else gives 1 with edge insulation.
    if (tpp == QLatin1String("S")) {
        c.Metti("TipoGround", 2);
        c.Metti("Altezza", NumeroSv(r("h_da_terr")));
        c.Metti("Trasmittanza", NumeroSv(r("k_par")));
        c.Metti("Area_Aperture", NumeroSv(r("s_aer")));
        c.Metti("Protezione_Vento", NumeroSv(r("f_Prot")));
    } else if (tpp == QLatin1String("I")) {
        c.Metti("TipoGround", 3);
        c.Metti("Profondita", NumeroSv(r("Prof")));
        c.Metti("CodiceM", 0);
    } else {
        c.Metti("TipoGround", 1);
        // The edge insulation: the horizontal one when it has any value, else the vertical one.
        auto somma = [&](const char* k, const char* s, const char* l) {
            return NumeroSv(r(k)).toDouble() + NumeroSv(r(s)).toDouble() + NumeroSv(r(l)).toDouble();
        };
        if (somma("k_is_or", "s_is_or", "l_is_or") > 0) {
            c.Metti("Posizione_Iso", 1);
            c.Metti("Largh_Iso", NumeroSv(r("l_is_or")));
            c.Metti("Spessore_Iso", NumeroSv(r("s_is_or")));
            c.Metti("Condut_Iso", NumeroSv(r("k_is_or")));
        } else if (somma("k_is_vt", "s_is_vt", "l_is_vt") > 0) {
            c.Metti("Posizione_Iso", 2);
            c.Metti("Largh_Iso", NumeroSv(r("l_is_vt")));
            c.Metti("Spessore_Iso", NumeroSv(r("s_is_vt")));
            c.Metti("Condut_Iso", NumeroSv(r("k_is_vt")));
        } else {
            c.Metti("Posizione_Iso", 0);
            for (const char* n : {"Largh_Iso", "Spessore_Iso", "Condut_Iso"}) c.Metti(n, 0.0);
        }
    }
}

// The layers are keyed to the largest Codice read right after the insert, which is the new row's
// when its Codice is the largest of the table.
QVariant UltimoCodice(db::Database& lavoro) { return db::LeggiValore(lavoro, QStringLiteral("SELECT MAX(Codice) FROM StrOpache")); }

} // namespace

int ColoreCiclo(qint64 numero) {
    static constexpr int ciclo[7] = {5, 6, 7, 8, 9, 12, 1};
    // The double remainder keeps the index in 0 to 6 for zero and negatives too: 1 gives 5, 7
    // gives 1, 8 gives 5 again, 0 gives index 6 and so 1.
    const qint64 i = ((numero - 1) % 7 + 7) % 7;
    return ciclo[i];
}

// Reads the five tables, indexes Strutture, ground records, materials and layers by their keys,
// collects the kind's rows that have a structure, sorted by number, then inserts each structure
// into StrOpache followed by its layers into StrStrati in Contatore_mat order.
QString CopyDatiVTI(LettoreDatabase& vti, db::Database& lavoro, const QString& tipo, QStringList& avvisi) {
    // Any kind other than "M" or "P" is treated as ceilings.
    const char* tabellaTipo = tipo == QLatin1String("M") ? "Pareti" : tipo == QLatin1String("P") ? "Pavimenti" : "Soffitti";
    // NumStr is the number less this offset: a floor numbered 50003 is written as 3.
    const qint64 scarto = tipo == QLatin1String("M") ? 0 : tipo == QLatin1String("P") ? 50000 : 100000;
    TabellaVti strutture, perTipo, terra, strati, materiali;
    // The tables are read in this order and the first error ends the conversion before any row is
    // inserted; Strutture_controterra and Materiali may be absent.
    for (auto [nome, tab, richiesta] : {std::tuple{"Strutture", &strutture, true}, std::tuple{tabellaTipo, &perTipo, true},
                                        std::tuple{"Strutture_controterra", &terra, false}, std::tuple{"Stratigrafia", &strati, true},
                                        std::tuple{"Materiali", &materiali, false}})
        if (QString e = LeggiTabellaVti(vti, nome, *tab, richiesta, avvisi); !e.isEmpty()) return e;

    // A row without a readable key joins nothing (as a Null key joins nothing): a structure
    // so is left out, and named (once, though each kind reads Strutture again).
    auto senzaChiave = [&](const TabellaVti& tab, qsizetype riga, const char* campo, const QString& descrizione = {}) {
        const QString a = AvvisoSenzaChiave(vti.Percorso(), tab, riga, campo, descrizione);
        if (!avvisi.contains(a)) avvisi << a;
    };
    // Each map holds a row index into its TabellaVti, keyed by the row's number.
    QHash<qint64, qsizetype> strutturaDi, terraDi, materialeDi;
    for (qsizetype i = 0; i < strutture.righe.size(); ++i) {
        const QString descrizione = TestoDi(strutture.Valore(i, "descrizione"));
        const auto k = ChiaveSv(strutture.Valore(i, "ID"));
        if (!k) {
            senzaChiave(strutture, i, "ID", descrizione);
        } else if (const auto prima = strutturaDi.constFind(*k); prima != strutturaDi.cend()) {
            // Two structures under one number: the first holds it, the other is named.
            const QString a = NomeStruttura(descrizione) +
                              QStringLiteral(" non convertita: file %1, tabella %2, riga %3, numero %4 già usato da \"%5\" alla riga %6")
                                  .arg(QFileInfo(vti.Percorso()).fileName(), strutture.t->nome)
                                  .arg(i + 1)
                                  .arg(*k)
                                  .arg(TestoDi(strutture.Valore(*prima, "descrizione")))
                                  .arg(*prima + 1);
            if (!avvisi.contains(a)) avvisi << a;
        } else {
            // Only the first row under a number is indexed, so later ones are never joined.
            strutturaDi.insert(*k, i);
        }
    }
    // A later ground or material row under a key replaces an earlier one, as QHash::insert does;
    // rows without a key are dropped without a message.
    for (qsizetype i = 0; i < terra.righe.size(); ++i)
        if (const auto k = ChiaveSv(terra.Valore(i, "KEY"))) terraDi.insert(*k, i);
    for (qsizetype i = 0; i < materiali.righe.size(); ++i)
        if (const auto k = ChiaveSv(materiali.Valore(i, "ID"))) materialeDi.insert(*k, i);
    QHash<qint64, QList<qsizetype>> stratiDi;
    for (qsizetype i = 0; i < strati.righe.size(); ++i)
        if (const auto k = ChiaveSv(strati.Valore(i, "Struttura_ID"))) stratiDi[*k].append(i);

    // The structures of the kind that have their row in Strutture, by number.
    QList<std::pair<qint64, qsizetype>> ordine;
    for (qsizetype i = 0; i < perTipo.righe.size(); ++i) {
        const auto k = ChiaveSv(perTipo.Valore(i, "ID_STRUTTURA"));
        // A kind row whose number is not in strutturaDi is dropped without a message.
        if (!k)
            senzaChiave(perTipo, i, "ID_STRUTTURA");
        else if (strutturaDi.contains(*k))
            ordine.append({*k, i});
    }
    // Stable, so two kind rows under one number keep their table order and are both converted.
    std::stable_sort(ordine.begin(), ordine.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    for (const auto& [id, i] : ordine) {
        // The names the floors' ground record is read by (its own names would be taken by
        // the structure's fields of the same name).
        TabellaLetta alias;
        RigaLetta valoriAlias;
        RigaUnita r;
        if (tipo == QLatin1String("P")) {
            // Three alias names for three values; without a ground record the values are Null, so
            // the names still answer and hide the ground columns of no other table.
            alias.colonne = {{QStringLiteral("gTipo")}, {QStringLiteral("gSpessore")}, {QStringLiteral("gCodice")}};
            // The ground record joins on the kind row's ID, not on ID_STRUTTURA.
            const auto chiaveTerra = ChiaveSv(perTipo.Valore(i, "ID"));
            const auto g = chiaveTerra ? terraDi.constFind(*chiaveTerra) : terraDi.cend();
            if (g != terraDi.cend())
                valoriAlias = {terra.Valore(*g, "Tipo"), terra.Valore(*g, "Spessore"), terra.Valore(*g, "Codice")};
            else
                valoriAlias = {QVariant(), QVariant(), QVariant()};
            r.Aggiungi(&alias, &valoriAlias);
            // Added after the alias row, so Strutture answers before the kind's table and the
            // ground record for any column they share.
            r.Aggiungi(&*strutture.t, &strutture.righe[strutturaDi.value(id)]);
            r.Aggiungi(&*perTipo.t, &perTipo.righe[i]);
            if (g != terraDi.cend()) r.Aggiungi(&*terra.t, &terra.righe[*g]);
        } else {
            r.Aggiungi(&*strutture.t, &strutture.righe[strutturaDi.value(id)]);
            r.Aggiungi(&*perTipo.t, &perTipo.righe[i]);
        }
        CampiRiga c;
        c.Metti("TipoStr", tipo);
        c.Metti("NumStr", id - scarto);
        CampiStrutturaVti(r, tipo, c);
        const QString chi = ChiStruttura(tipo, id - scarto, TestoDi(r("descrizione")));
        SpessoreStruttura(c, chi, avvisi);
        // A structure with no layers is written with TrasmNota 1.
        const QList<qsizetype> suoi = stratiDi.value(id);
        if (suoi.isEmpty()) c.Metti("TrasmNota", 1);
        if (QString e = Inserisci(lavoro, "StrOpache", c); !e.isEmpty()) {
            avvisi << AvvisoInserimento(e, "Errore inserimento Struttura", tipo, id - scarto);
            // A structure that was not inserted gets none of its layers.
            continue;
        }
        const QVariant codice = UltimoCodice(lavoro);
        QList<qsizetype> inOrdine = suoi;
        // Missing counters go first; equal counters keep table order.
        std::stable_sort(inOrdine.begin(), inOrdine.end(),
                         [&](qsizetype a, qsizetype b) { return OrdineSv(strati.Valore(a, "Contatore_mat")) < OrdineSv(strati.Valore(b, "Contatore_mat")); });
        for (const qsizetype s : inOrdine) {
            RigaUnita strato, materiale;
            strato.Aggiungi(&*strati.t, &strati.righe[s]);
            const auto chiaveMateriale = ChiaveSv(strati.Valore(s, "Materiale_ID"));
            const auto m = chiaveMateriale ? materialeDi.constFind(*chiaveMateriale) : materialeDi.cend();
            if (m != materialeDi.cend()) {
                // The material row comes after the layer row, so the layer's own columns win.
                strato.Aggiungi(&*materiali.t, &materiali.righe[*m]);
                materiale.Aggiungi(&*materiali.t, &materiali.righe[*m]);
            }
            CampiRiga cs;
            cs.Metti("Codice", codice);
            cs.Metti("Strato", InteroSv(strati.Valore(s, "Contatore_mat")));
            // Called before the row is built, with the same thickness value SpessoreStrato reads
            // in CampiStratoVti.
            SpessoreStratoNegativo(strati.Valore(s, "Spessore_strato"), chi, InteroSv(strati.Valore(s, "Contatore_mat")), avvisi);
            CampiStratoVti(strato, materiale, cs);
            if (QString e = Inserisci(lavoro, "StrStrati", cs); !e.isEmpty())
                avvisi << AvvisoInserimento(e, "Errore inserimento Strato", tipo, id - scarto);
        }
    }
    return {};
}

QString LoadStrL10(db::Database& lavoro, int tipo, archivi::BvArch20* materiali, QStringList& avvisi) {
    // For each kind: the structure table, its layer table, and the column holding the structure
    // number.
    static const char* const tabelle[3][3] = {{"MURI", "COMP_MURI", "muro"}, {"PAVIMENTI", "COMP_PAVI", "pav"}, {"SOFFITTI", "COMP_SOFF", "soff"}};
    // Only 0 to 2 are accepted, the range both tabelle and TipiStruttura are indexed with.
    if (tipo < 0 || tipo > 2) return QStringLiteral("Tipo di struttura sconosciuto: %1").arg(tipo);
    const QString tipoStr = QString::fromLatin1(TipiStruttura[tipo]);
    const QString tabella = lavoro.NomeTabellaSql(QString::fromLatin1(tabelle[tipo][0]));
    // A structure table absent from the job is not an error: nothing is converted.
    if (tabella.isEmpty()) return {};
    const QString tabStrati = lavoro.NomeTabellaSql(QString::fromLatin1(tabelle[tipo][1]));
    // The three archive tables each get FiltraTbl with an empty filter before any material lookup
    // of CampiStratoL10.
    if (materiali)
        for (const auto& [t, u] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 0}}) materiali->FiltraTbl(archivi::ArchivioMateriali, t, u, {}, {});

    const QStringList colonne = ColonneDi(lavoro, QString::fromLatin1(tabelle[tipo][0]));
    const QStringList colStrati = tabStrati.isEmpty() ? QStringList() : ColonneDi(lavoro, QString::fromLatin1(tabelle[tipo][1]));
    db::EsitoLettura esito;
    // The rows come column by column, so the row count n is the length of the first column.
    const QList<QVariantList> righe = db::LeggiRighe(QStringLiteral("SELECT * FROM ") + tabella, lavoro, 0, &esito);
    if (esito.stato == db::LetturaFallita) return esito.errore;
    const qsizetype n = righe.isEmpty() ? 0 : righe.first().size();
    for (qsizetype i = 0; i < n; ++i) {
        const RigaL10 r{&colonne, &righe, i};
        // The structure number is read from the kind's own column: muro, pav or soff.
        const QVariant numero = InteroSv(r(tabelle[tipo][2]));
        if (numero.isNull()) {
            // No number, no layers to join and no key in the job: left out, named by its description.
            avvisi << NomeStruttura(TestoDi(r("descrizione"))) +
                          QStringLiteral(" senza numero non convertita: tabella %1, riga %2, campo %3").arg(QString::fromLatin1(tabelle[tipo][0])).arg(i + 1).arg(QString::fromLatin1(tabelle[tipo][2]));
            continue;
        }
        CampiRiga c;
        c.Metti("TipoStr", tipoStr);
        c.Metti("NumStr", numero);
        // The structure's thickness: the sum of its layers', none when a layer has none.
        QVariant spessore;
        if (!tabStrati.isEmpty())
            if (const std::optional<double> s = db::SommaCompleta(
                    lavoro, QStringLiteral("SPESSORE"), db::Istruzione(QStringLiteral("FROM %1 WHERE Strutt=?").arg(tabStrati), {numero})))
                spessore = NumeroSv(*s);
        c.Metti("Spessore", spessore);
        CampiStrutturaL10(r, tipoStr, c);
        const QString chi = ChiStruttura(tipoStr, numero, TestoDi(r("descrizione")));
        SpessoreStruttura(c, chi, avvisi);
        if (QString e = Inserisci(lavoro, "StrOpache", c); !e.isEmpty()) {
            avvisi << AvvisoInserimento(e, "Errore inserimento Struttura", tipoStr, numero);
            continue;
        }
        // Without a layer table only the structure row is written.
        if (tabStrati.isEmpty()) continue;
        const QVariant codice = UltimoCodice(lavoro);
        // Ceilings (tipo 2) read their layers by descending Strato, the other kinds ascending.
        const QList<QVariantList> strati = db::LeggiRighe(
            db::Istruzione(QStringLiteral("SELECT * FROM %1 WHERE Strutt=? ORDER BY Strato%2").arg(tabStrati, tipo == 2 ? QStringLiteral(" DESC") : QString()),
                           {numero}),
            lavoro, 0, &esito);
        if (esito.stato == db::LetturaFallita) {
            // A failed read is reported with the layer label, and this structure keeps its row but
            // gets no layers.
            avvisi << AvvisoInserimento(esito.errore, "Errore inserimento Strato", tipoStr, numero);
            continue;
        }
        const qsizetype ns = strati.isEmpty() ? 0 : strati.first().size();
        for (qsizetype k = 0; k < ns; ++k) {
            const RigaL10 s{&colStrati, &strati, k};
            CampiRiga cs;
            cs.Metti("Codice", codice);
            // Strato and Spessore come from the old layer table, every other field from the
            // material archive.
            cs.Metti("Strato", InteroSv(s("Strato")));
            cs.Metti("Spessore", SpessoreStrato(s("Spessore")));
            SpessoreStratoNegativo(s("Spessore"), chi, InteroSv(s("Strato")), avvisi);
            const QVariant m = InteroSv(s("ID_Materiale"));
            if (m.isNull()) {
                // A layer without a material number gets only the not-found description besides
                // its number and thickness.
                cs.Metti("Descr", QString::fromLatin1(MaterialeNonTrovato));
            } else {
                CampiStratoL10(materiali, m.toLongLong(), cs);
            }
            if (QString e = Inserisci(lavoro, "StrStrati", cs); !e.isEmpty())
                avvisi << AvvisoInserimento(e, "Errore inserimento Strato", tipoStr, numero);
        }
    }
    return {};
}

} // namespace bv::convert
