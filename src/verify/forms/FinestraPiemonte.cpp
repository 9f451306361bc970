#include "verify/forms/FinestraPiemonte.h"

#include "shell/clsBvMain.h"
#include "platform/db/Campo.h"
#include "verify/SceltaRegionale.h"
#include "verify/forms/GrigliaVerificheRegionali.h"
#include "verify/forms/frmV60NL_Dett.h"
#include "verify/forms/frmV60NL_List.h"

#include <QHBoxLayout>
#include <QLabel>

namespace bv {

FinestraPiemonte::FinestraPiemonte(clsBvMain& app, bool nove, QWidget* parent)
    : FinestraVerificheRegionali(app, nove ? RighePiemonte09 : RighePiemonte07, QStringLiteral("i09"),
                                 QStringLiteral("REGIONE_PIEMONTE.htm"), parent),
      m_nove(nove) {
    setWindowTitle(QStringLiteral("  Regione Piemonte"));
    lblTitle->setText(nove ? QStringLiteral("Verifiche secondo deliberazione Giunta Regionale 4 agosto 2009,  N. 46-11968")
                           : QStringLiteral("Verifiche secondo deliberazione Consiglio Regionale 11 gennaio 2007,  N. 98-1247"));
    auto* riga = new QHBoxLayout;
    riga->addWidget(new QLabel(QStringLiteral("Destinazione d'uso"), this));
    lblNL_Uso = new QLabel(QStringLiteral("Edificio"), this);
    lblNL_Uso->setObjectName(QStringLiteral("lblNL_Uso"));
    riga->addWidget(lblNL_Uso, 1);
    layoutProprio->addLayout(riga);
}

QStringList FinestraPiemonte::TitoliRighe() const {
    QStringList t;
    const int n = m_nove ? RighePiemonte09 : RighePiemonte07;
    for (int r = 1; r <= n; ++r) t << (m_nove ? Piem_TitoloVerifica09(r) : Piem_TitoloVerifica(r));
    return t;
}

void FinestraPiemonte::CaricaZona(long idZona) {
    db::Database* lavoro = Lavoro();
    if (!lavoro) return;
    // The 2007 window always verifies under rule 3; the 2009 window under the job's code.
    m_stato = Piem_CaricaVerificheLavoro(idZona, m_nove ? 0 : 3, *lavoro, m_dati, nullptr, Calcolato());
    QString descrizione;
    if (m_app.conLib.Aperto())
        descrizione = DescrizioneCategoriaDpr412(m_app.conLib, m_dati.CATEG_DPR412);
    lblNL_Uso->setText(descrizione);
    ImpostaUso();
}

void FinestraPiemonte::RiempiGriglia() {
    for (const RigaPiem& r : Piem_Righe(m_dati, m_stato)) {
        if (!r.valore) {
            ScriviFlag(r.riga, r.esito);
            continue;
        }
        const bool massimo = r.senso == Senso::Massimo || r.senso == Senso::MassimoStretto;
        const bool stretto = r.senso == Senso::MassimoStretto || r.senso == Senso::MinimoStretto;
        grdVerif->ImpostaCella(QStringLiteral("Confr"), r.riga, {}, massimo ? QStringLiteral(">") : QStringLiteral("<"));
        grdVerif->ImpostaTag(QStringLiteral("Confr"), r.riga, stretto ? QVariant(QStringLiteral("stretto")) : QVariant());
        grdVerif->ImpostaCella(QStringLiteral("UM"), r.riga, {}, r.unita);
        ScriviValori(r.riga, r.calcolato, r.limite, r.formato);
        // A verdict the rule gives with no value to compare (a zone with nothing to cover) is
        // shown as the rule gives it.
        if (!r.calcolato && r.esito != Esito::NonVerificabile) ScriviFlag(r.riga, r.esito);
    }
}

void FinestraPiemonte::AggiornaFlag(int riga) {
    // The lists judged again on the record as it now stands (the special use may have
    // changed), by the routine the list view runs: the row and its list cannot differ.
    if (db::Database* lavoro = Lavoro(); lavoro && m_stato.trovato) Piem_EsitiElenchi(m_dati, *lavoro, m_stato);
    const std::vector<RigaPiem> righe = Piem_Righe(m_dati, m_stato);
    if (riga < 1 || riga > static_cast<int>(righe.size())) return;
    ScriviFlag(riga, righe[static_cast<size_t>(riga - 1)].esito);
    ValutaRiga(riga);
}

int FinestraPiemonte::NormaVista(int riga) const {
    const std::vector<RigaPiem> righe = Piem_Righe(m_dati, m_stato);
    if (riga < 1 || riga > static_cast<int>(righe.size())) return 0;
    return righe[static_cast<size_t>(riga - 1)].normaVista;
}

QList<FinestraVerificheRegionali::Intervento> FinestraPiemonte::Interventi() const {
    // The pictures of the image list: new building, renovation, maintenance, plant, generator,
    // other (the same the Lombardia interventions use).
    static const char* const immagini07[] = {"New",      "New",        "New",         "Modifica",   "Ricarica",
                                             "Ricarica", "Rendimenti", "Componenti", "AltroLavoro"};
    static const char* const immagini09[] = {"New",      "Modifica",   "Modifica",    "Modifica",   "Ricarica",
                                             "Ricarica", "Rendimenti", "Componenti", "AltroLavoro"};
    QList<Intervento> out;
    for (int i = 1; i <= 9; ++i)
        out.append({Piem_ChiaveIntervento(i), m_nove ? Piem_Intervento09(i) : Piem_Intervento(i),
                    QString::fromLatin1((m_nove ? immagini09 : immagini07)[i - 1])});
    return out;
}

QString FinestraPiemonte::InterventoMemorizzato() const { return Piem_ChiaveIntervento(m_dati.NL_Appl); }

int FinestraPiemonte::IndiceIntervento(const QString& chiave) const { return Piem_IndiceIntervento(chiave); }

void FinestraPiemonte::ApriDettaglio(int riga) {
    const std::vector<RigaPiem> righe = Piem_Righe(m_dati, m_stato);
    if (riga < 1 || riga > static_cast<int>(righe.size())) return;
    const RigaPiem& r = righe[static_cast<size_t>(riga - 1)];
    const QString guida = m_app.PathHelp + QStringLiteral("BV480.chm");
    if (r.elenco) {
        frmV60NL_List v(m_dati, Lavoro(), guida, this);
        v.SetValue(r.chiave, r.normaVista, lblTitle->text(), QString(), true);
    } else {
        frmV60NL_Dett v(m_dati, Lavoro(), guida, this);
        v.SetValue(r.chiave, r.normaVista, lblTitle->text(), false, QString());
    }
}

unsigned FinestraPiemonte::SceltaPropria(SceltaRegionale& s) const {
    s.NL_Uso = db::InteroNoto(UsoDaSalvare());
    return SceltaUso;
}

QString FinestraPiemonte::ConIntestazione(const QString& note) {
    if (note.trimmed().isEmpty()) return {};
    return QStringLiteral("PRINCIPALI PRESCRIZIONI\r\n\r\n") + note;
}

} // namespace bv
