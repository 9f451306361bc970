/*
 * Helpers that fill a test list with a job's structure keys, open the structure editor, build and
 * save a four-layer wall, and read the job database. Rows come back field-first, so index 0 is the
 * first selected column. Istantanea joins two tables' reads so that before and after states can be
 * compared.
 */
#include "envelope/forms/support/LavoroStrutture.h"

#include "platform/archivi/ArchivioComponenti.h"
#include "platform/campi/ubvText.h"
#include "platform/db/Db.h"
#include "shell/Programma.h"

#include <QLineEdit>

namespace bv::test {

void LavoroStrutture::RiempiLista(ListaProva& lista, const QString& tipo, long selezionato) {
    lista.chiavi.clear();
    lista.selezionata = 0;
    const QList<QVariantList> righe = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT Codice FROM StrOpache WHERE TipoStr=? ORDER BY NumStr"), {tipo}), Job());
    if (righe.isEmpty()) return;
    // righe[0] is the Codice column. The 1-based position is the list size just after appending,
    // so keys 7 and 9 with selezionato 9 give selezionata 2. With no rows the list stays empty and
    // nothing is selected.
    for (const QVariant& c : righe[0]) {
        lista.chiavi << c.toString();
        if (c.toLongLong() == selezionato) lista.selezionata = static_cast<int>(lista.chiavi.size());
    }
}

// The window is shown before OpenItem runs. The caller owns the returned editor.
std::unique_ptr<frmI21Str> LavoroStrutture::ApriStruttura(const QString& tipo, long op, ListaPadre* lista) {
    auto f = std::make_unique<frmI21Str>(app, motore, tipo);
    f->Lista = lista;
    f->OpType = op;
    f->show();
    f->OpenItem();
    return f;
}

long LavoroStrutture::MuroQuattroStrati(const QString& descrizione) {
    auto f = ApriStruttura(QStringLiteral("M"), OpNuovo, nullptr);
    f->txtDescr->setText(descrizione);
    for (auto [codice, mm] : {std::pair{505L, 15.0}, {101L, 200.0}, {301L, 50.0}, {502L, 15.0}})
        f->ctlStrati->AggiungiStrato(Materiale(codice, mm));
    if (!f->SaveItem()) return 0;
    return static_cast<long>(f->txtForm[CampiStruttura::Codice]->Numero());
}

ctrl::StratoSezione Materiale(long codice, double mm) {
    archivi::SceltaArchivio scelta;
    // A code missing from the materials archive yields a default, empty layer.
    if (!App().GestoreArchivi().LeggiScelta(archivi::ArchivioMateriali, false, codice, scelta)) return {};
    ctrl::StratoSezione s = ctrl::StratoDaMateriale(scelta, false);
    s[ctrl::csSpessore] = mm;
    return s;
}

QList<QVariantList> Righe(db::Database& d, const QString& sql, const QVariantList& valori) {
    return db::LeggiRighe(db::Istruzione(sql, valori), d);
}

QVariant Valore(db::Database& d, const QString& sql, const QVariantList& valori) {
    return db::LeggiValore(d, db::Istruzione(sql, valori));
}

QList<QVariantList> Istantanea(db::Database& d) {
    // Ordering by key makes two snapshots comparable row for row.
    QList<QVariantList> r = Righe(d, QStringLiteral("SELECT * FROM StrOpache ORDER BY Codice"));
    r += Righe(d, QStringLiteral("SELECT * FROM StrStrati ORDER BY Codice, Strato"));
    return r;
}

} // namespace bv::test
