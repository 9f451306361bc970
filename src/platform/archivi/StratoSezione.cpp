/*
 * Describes the layers of a structure as StrStrati rows. Campi gives, at index n, the column name
 * and value type of field n, and ScriviStratiSezione writes every field in that order.
 * StratoDaMateriale fills a layer from a material chosen in an archive record. Numero and Testo
 * read a field back as a number or as a text.
 */
#include "platform/archivi/StratoSezione.h"

#include "platform/archivi/ArchivioComponenti.h"
#include "platform/db/Db.h"
#include "platform/num/Numeri.h"

namespace bv::ctrl {

namespace {

struct DefCampo {
    const char* nome;
    int tipo;
};

const DefCampo Campi[NumeroCampiStrato] = {
    {"Strato", db::vbLong},          {"CodMateriale", db::vbString}, {"Descr", db::vbString},
    {"Spessore", db::vbSingle},      {"Conduttivita", db::vbSingle}, {"Maggiorazione", db::vbInteger},
    {"Permeanza50", db::vbSingle},   {"Permeanza95", db::vbSingle},  {"CapacitaTerm", db::vbSingle},
    {"MassaVol", db::vbSingle},      {"MassaSup", db::vbSingle},     {"Resistenza", db::vbSingle},
    {"Trasmittanza", db::vbSingle},  {"SpessoreStd", db::vbSingle},  {"Disegno", db::vbString},
    {"PathFileImg", db::vbString},   {"Norme", db::vbString},        {"CodPannello", db::vbString},
    {"PassoMin", db::vbInteger},     {"PassoMax", db::vbInteger},    {"PassoStep", db::vbInteger},
    {"CodFamiglia", db::vbLong},
};

} // namespace

// Field numbers outside the table give an empty name here, and db::vbEmpty as the type below.
QString NomeCampoStrato(int campo) {
    return campo >= 0 && campo < NumeroCampiStrato ? QString::fromLatin1(Campi[campo].nome) : QString();
}

int TipoCampoStrato(int campo) { return campo >= 0 && campo < NumeroCampiStrato ? Campi[campo].tipo : db::vbEmpty; }

// Null gives 0. A text goes through TestoInNumero and gives 0 when that fails; any other value
// goes through db::ValoreReale.
double StratoSezione::Numero(int campo) const {
    const QVariant& v = (*this)[campo];
    if (v.isNull()) return 0.0;
    double n = 0;
    if (v.typeId() == QMetaType::QString) return TestoInNumero(v.toString(), n) ? n : 0.0;
    return db::ValoreReale(v);
}

QString StratoSezione::Testo(int campo) const {
    const QVariant& v = (*this)[campo];
    return v.isNull() ? QString() : db::TestoValore(v);
}

StratoSezione StratoDaMateriale(const archivi::SceltaArchivio& scelta, bool utente) {
    using archivi::ArchivioComponenti;
    // Fields are read by archive field number: 2 is the description, 3 to 12 are the physical
    // values, and 17, 18 and 20 are the drawing, image path and norms.
    auto campo = [&](int n) { return ArchivioComponenti::CampoArchivio(scelta.valori, scelta.tracciato, n); };
    StratoSezione s;
    const long codice = campo(archivi::ColonnaCodice).toLongLong();
    const long famiglia = campo(archivi::ColonnaGruppo).toLongLong();
    // The special layers (family 9 of the maker's archive) are known to the calculation by
    // their number within the family.
    const long numero = (!utente && famiglia == 9) ? codice % archivi::CodiciPerGruppo : codice;
    // E.g. code 1234 of the user's copy gives "u1234". The layer number, panel code and steps are
    // left Null.
    s[csCodMateriale] = QString(utente ? QStringLiteral("u") : QStringLiteral("e")) + QString::number(numero);
    s[csDescr] = campo(2);
    s[csConduttivita] = campo(3);
    s[csMaggiorazione] = campo(4);
    s[csPermeanza50] = campo(5);
    s[csPermeanza95] = campo(6);
    s[csCapacitaTerm] = campo(7);
    s[csMassaVol] = campo(8);
    s[csMassaSup] = campo(9);
    s[csResistenza] = campo(10);
    s[csTrasmittanza] = campo(11);
    s[csSpessoreStd] = campo(12);
    s[csDisegno] = campo(17);
    s[csPathFileImg] = campo(18);
    s[csNorme] = campo(20);
    s[csCodFamiglia] = QVariant::fromValue<qlonglong>(famiglia);
    const double std = s.Numero(csSpessoreStd);
    // A standard thickness that is Null, not a number, zero or negative makes the thickness 0.
    s[csSpessore] = std > 0 ? std : 0.0;
    return s;
}

QString ScriviStratiSezione(db::Database& lavoro, long codice, const std::vector<StratoSezione>& strati, QString* strato) {
    // strato is cleared first, so it stays empty unless an insert is refused.
    if (strato) strato->clear();
    db::Transazione t(lavoro);
    if (!t.Attiva()) return t.Errore();
    const QVariant chiave = QVariant::fromValue<qlonglong>(codice);
    // All existing layers of the structure are deleted first, so the new set replaces them rather
    // than adding to them. Every early return skips t.Conferma().
    QString errore = db::EseguiComando(lavoro, db::Istruzione(QStringLiteral("DELETE FROM StrStrati WHERE Codice=?"), {chiave}), 0);
    if (!errore.isEmpty()) return errore;
    for (const StratoSezione& s : strati) {
        db::CostruttoreSql b;
        // Each row gets the structure code first, then every layer field with its own column name
        // and type.
        b.CampoSql(QStringLiteral("Codice"), chiave, db::vbLong, true);
        for (int c = 0; c < NumeroCampiStrato; ++c) b.CampoSql(NomeCampoStrato(c), s[c], TipoCampoStrato(c));
        errore = db::EseguiComando(lavoro, b.SqlInserimento(lavoro, QStringLiteral("StrStrati")), 1);
        if (!errore.isEmpty()) {
            if (strato) *strato = s.Testo(csStrato);
            return errore;
        }
    }
    return t.Conferma();
}

} // namespace bv::ctrl
