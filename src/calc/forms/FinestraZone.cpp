/*
 * Edits the job's zones: a list of zones at the left, the chosen zone's data at the right, and
 * read-only totals of its rooms taken from the job. The zones live in m_zone and are written only
 * by Salva through SalvaZone, together with the keys of deleted stored zones collected in
 * m_eliminate. m_corrente indexes the zone shown. ZonaScelta moves it only after LeggiCampi has
 * checked the shown fields and copied them into that zone, and keeps the old row selected when a
 * field is invalid. The flag m_mostrando marks changes the code makes itself, so they neither set
 * m_modificato nor start another read.
 */
#include "calc/forms/FinestraZone.h"

#include "calc/ColonneZona.h"
#include "calc/forms/TastiRighe.h"
#include "calc/ErroreLavoro.h"
#include "calc/TotaliLocali.h"
#include "platform/campi/ubvText.h"
#include "platform/db/Campo.h"
#include "platform/ui/Ui.h"
#include "platform/ui/forms/GuidaFinestre.h"
#include "metodo/Apporti.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <utility>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace bv::calc {

namespace {

// The use categories of DPR 412/93, art. 3, as the job stores them.
const QStringList& CategorieZona() {
    // The list is built once, on the first call, and every later call returns the same one.
    static const QStringList c{QStringLiteral("E.1 (1)"), QStringLiteral("E.1 (1)*"), QStringLiteral("E.1 (2)"),
                               QStringLiteral("E.1 (3)"), QStringLiteral("E.2"),      QStringLiteral("E.3"),
                               QStringLiteral("E.4 (1)"), QStringLiteral("E.4 (2)"),  QStringLiteral("E.4 (3)"),
                               QStringLiteral("E.5"),     QStringLiteral("E.6 (1)"),  QStringLiteral("E.6 (2)"),
                               QStringLiteral("E.6 (3)"), QStringLiteral("E.7"),      QStringLiteral("E.8")};
    return c;
}

// A numeric field: intero makes it an integer field, otherwise a decimal one, shown with the
// pattern formato.
campi::ubvText* CampoNumeroZona(QWidget* genitore, const QString& nome, const QString& formato, bool intero = false) {
    auto* t = new campi::ubvText(genitore);
    t->setControltype(intero ? campi::ubvText::Intero : campi::ubvText::Decimale);
    t->setFormato(formato);
    t->setNomeCampo(nome);
    return t;
}

// The same numeric field, but locked, since the room totals are shown and not typed.
campi::ubvText* CampoTotaleZona(QWidget* genitore, const QString& nome, const QString& formato) {
    campi::ubvText* t = CampoNumeroZona(genitore, nome, formato);
    t->setLocked(true);
    return t;
}

QVariant ValoreZona(const std::optional<double>& v) { return db::ValoreCampo(v); }

// A zone's number as the list shows it: empty when the zone has none.
QString TestoNumeroZona(const std::optional<int>& numero) { return numero ? QString::number(*numero) : QString(); }

} // namespace

FinestraZone::FinestraZone(db::Database& lavoro, QWidget* genitore)
    : FinestraModifiche(lavoro, QStringLiteral("alle zone"), genitore) {
    setWindowTitle(QStringLiteral("Zone"));
    setObjectName(QStringLiteral("FinestraZone"));
    ui::ImpostaArgomentoGuida(this, QStringLiteral("ZONE.htm"));

    auto* principale = new QVBoxLayout(this);
    auto* corpo = new QHBoxLayout;
    principale->addLayout(corpo);

    auto* sinistra = new QVBoxLayout;
    corpo->addLayout(sinistra, 2);
    grdZone = new QTableWidget(0, 2, this);
    grdZone->setObjectName(QStringLiteral("grdZone"));
    grdZone->setHorizontalHeaderLabels({QStringLiteral("N."), QStringLiteral("Descrizione")});
    grdZone->verticalHeader()->hide();
    grdZone->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdZone->setSelectionMode(QAbstractItemView::SingleSelection);
    grdZone->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdZone->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    grdZone->horizontalHeader()->setStretchLastSection(true);
    sinistra->addWidget(grdZone);
    auto* pulsantiZone = new QHBoxLayout;
    cmdNuova = new QPushButton(QStringLiteral("&Nuova zona"), this);
    cmdElimina = new QPushButton(QStringLiteral("&Elimina zona"), this);
    pulsantiZone->addWidget(cmdNuova);
    pulsantiZone->addWidget(cmdElimina);
    pulsantiZone->addStretch();
    sinistra->addLayout(pulsantiZone);

    auto* destra = new QVBoxLayout;
    corpo->addLayout(destra, 3);
    auto* dati = new QGroupBox(QStringLiteral("Dati della zona"), this);
    auto* modulo = new QFormLayout(dati);
    txtNumero = CampoNumeroZona(dati, QStringLiteral("Numero della zona"), QStringLiteral("0"), true);
    modulo->addRow(QStringLiteral("Numero"), txtNumero);
    txtDescrizione = new campi::ubvText(dati);
    txtDescrizione->setControltype(campi::ubvText::Testo);
    txtDescrizione->setMaxlength(255);
    txtDescrizione->setNomeCampo(QStringLiteral("Descrizione"));
    modulo->addRow(QStringLiteral("Descrizione"), txtDescrizione);
    cboCategoria = new QComboBox(dati);
    // The category is editable, so besides the listed ones any text up to 255 characters is
    // accepted.
    cboCategoria->setEditable(true);
    cboCategoria->addItems(CategorieZona());
    cboCategoria->lineEdit()->setMaxLength(255);
    modulo->addRow(QStringLiteral("Categoria DPR 412"), cboCategoria);
    txtTempInverno = CampoNumeroZona(dati, QStringLiteral("Temperatura interna invernale"), QStringLiteral("0.0"));
    modulo->addRow(QStringLiteral("Temperatura interna invernale (°C)"), txtTempInverno);
    txtTempEstate = CampoNumeroZona(dati, QStringLiteral("Temperatura interna estiva"), QStringLiteral("0.0"));
    modulo->addRow(QStringLiteral("Temperatura interna estiva (°C)"), txtTempEstate);
    auto* rigaApporti = new QHBoxLayout;
    txtApporti = CampoNumeroZona(dati, QStringLiteral("Apporti interni"), QStringLiteral("0.0"));
    cmdApporti = new QPushButton(QStringLiteral("Calcola &apporti"), dati);
    rigaApporti->addWidget(txtApporti, 1);
    rigaApporti->addWidget(cmdApporti);
    modulo->addRow(QStringLiteral("Apporti interni (W/m²)"), rigaApporti);
    txtCapacita = CampoNumeroZona(dati, QStringLiteral("Capacità termica areica"), QStringLiteral("0"), true);
    modulo->addRow(QStringLiteral("Capacità termica areica (kJ/m²K)"), txtCapacita);
    txtRecuperoInverno = CampoNumeroZona(dati, QStringLiteral("Rendimento del recuperatore invernale"), QStringLiteral("0.0"));
    modulo->addRow(QStringLiteral("Rendimento recuperatore invernale (%)"), txtRecuperoInverno);
    txtRecuperoEstate = CampoNumeroZona(dati, QStringLiteral("Rendimento del recuperatore estivo"), QStringLiteral("0.0"));
    modulo->addRow(QStringLiteral("Rendimento recuperatore estivo (%)"), txtRecuperoEstate);
    txtVolumeLordo = CampoNumeroZona(dati, QStringLiteral("Volume lordo riscaldato"), QStringLiteral("0.00"));
    modulo->addRow(QStringLiteral("Volume lordo riscaldato (m³)"), txtVolumeLordo);
    auto* rigaSuperficie = new QHBoxLayout;
    txtSuperficieLorda = CampoNumeroZona(dati, QStringLiteral("Superficie disperdente lorda"), QStringLiteral("0.00"));
    cmdSuperficieLocali = new QPushButton(QStringLiteral("Dai &locali"), dati);
    rigaSuperficie->addWidget(txtSuperficieLorda, 1);
    rigaSuperficie->addWidget(cmdSuperficieLocali);
    modulo->addRow(QStringLiteral("Superficie disperdente lorda (m²)"), rigaSuperficie);
    destra->addWidget(dati);

    auto* totali = new QGroupBox(QStringLiteral("Totali dei locali"), this);
    auto* moduloTotali = new QFormLayout(totali);
    txtLocali = CampoTotaleZona(totali, QStringLiteral("Numero dei locali"), QStringLiteral("0"));
    moduloTotali->addRow(QStringLiteral("Numero dei locali"), txtLocali);
    txtSuperficieNetta = CampoTotaleZona(totali, QStringLiteral("Superficie utile netta"), QStringLiteral("0.00"));
    moduloTotali->addRow(QStringLiteral("Superficie utile netta (m²)"), txtSuperficieNetta);
    txtVolumeNetto = CampoTotaleZona(totali, QStringLiteral("Volume netto"), QStringLiteral("0.00"));
    moduloTotali->addRow(QStringLiteral("Volume netto (m³)"), txtVolumeNetto);
    txtDisperdenti = CampoTotaleZona(totali, QStringLiteral("Superficie degli elementi disperdenti"), QStringLiteral("0.00"));
    moduloTotali->addRow(QStringLiteral("Superficie degli elementi disperdenti (m²)"), txtDisperdenti);
    destra->addWidget(totali);
    destra->addStretch();

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    // Auto-default off keeps these buttons from becoming the default when focused, so Enter does
    // not press them.
    for (QPushButton* p : {cmdNuova, cmdElimina, cmdApporti, cmdSuperficieLocali}) p->setAutoDefault(false);
    AggiungiOkAnnulla(pulsanti);
    principale->addLayout(pulsanti);

    connect(cmdNuova, &QPushButton::clicked, this, &FinestraZone::NuovaZona);
    connect(cmdElimina, &QPushButton::clicked, this, &FinestraZone::EliminaZona);
    TastiRighe(grdZone, cmdNuova, cmdElimina);
    connect(cmdApporti, &QPushButton::clicked, this, &FinestraZone::CalcolaApporti);
    // The gross dispersing area takes the total area of the zone's room elements. An empty total
    // means an element has no area, and then the field is left unchanged.
    connect(cmdSuperficieLocali, &QPushButton::clicked, this, [this] {
        if (txtDisperdenti->Value().isNull()) {
            ui::Messaggio(QStringLiteral("Superficie degli elementi dei locali non nota: un elemento non ha la sua superficie."), QLatin1Char('!'));
            return;
        }
        txtSuperficieLorda->SetValue(txtDisperdenti->Value());
    });
    connect(grdZone, &QTableWidget::itemSelectionChanged, this, &FinestraZone::ZonaScelta);
    // Any typed change marks the dialog modified, except those that MostraZona makes while showing
    // a zone.
    for (campi::ubvText* t : {txtNumero, txtDescrizione, txtTempInverno, txtTempEstate, txtApporti, txtCapacita, txtRecuperoInverno,
                              txtRecuperoEstate, txtVolumeLordo, txtSuperficieLorda})
        connect(t, &campi::ubvText::Cambiato, this, [this] {
            if (!m_mostrando) m_modificato = true;
        });
    connect(cboCategoria, &QComboBox::currentTextChanged, this, [this] {
        if (!m_mostrando) m_modificato = true;
    });
    // The list follows the number and description as they are typed.
    for (auto [campo, colonna] : {std::pair{txtNumero, 0}, std::pair{txtDescrizione, 1}})
        connect(campo, &campi::ubvText::Cambiato, this, [this, campo, colonna] {
            if (m_mostrando) return;
            // With no zone shown, m_corrente is -1, so no item is found and nothing changes.
            if (QTableWidgetItem* i = grdZone->item(m_corrente, colonna)) i->setText(campo->Text().trimmed());
        });

    resize(980, 560);
    // Carica runs last, once every widget and connection exists, so selecting the first zone shows
    // it through ZonaScelta.
    Carica();
}

void FinestraZone::Carica() {
    QString errore;
    // A read error is reported, and the dialog goes on with what was read.
    m_zone = LeggiZone(m_db, &errore);
    if (!errore.isEmpty()) ui::Messaggio(QStringLiteral("Impossibile leggere le zone del lavoro.\r\n") + errore, QLatin1Char('x'));
    m_eliminate.clear();
    // m_corrente is reset before the selection, so ZonaScelta sees a different row. LeggiCampi
    // then finds no zone to read back, and zone 0 is shown.
    m_corrente = -1;
    RiempiElenco();
    if (!m_zone.empty()) grdZone->selectRow(0);
    else MostraZona(-1);
    // Showing the first zone does not count as a change.
    m_modificato = false;
}

bool FinestraZone::MostraZonaDi(qlonglong idZona, const QString& campo) {
    for (int i = 0; i < static_cast<int>(m_zone.size()); ++i)
        if (m_zone[static_cast<size_t>(i)].id == idZona) {
            // Selecting the row goes through ZonaScelta, which refuses to leave a zone whose
            // fields are invalid.
            grdZone->setCurrentCell(i, 0);
            grdZone->selectRow(i);
            namespace c = colonna_zona;
            const std::pair<const char*, campi::ubvText*> campi[] = {
                {c::TempInverno, txtTempInverno}, {c::TempEstate, txtTempEstate},   {c::Apporti, txtApporti},
                {c::Capacita, txtCapacita},       {c::VolumeLordo, txtVolumeLordo}, {c::SuperficieLorda, txtSuperficieLorda}};
            // The keyboard goes to the field whose column name equals campo, or to the list for
            // any other name.
            QWidget* fuoco = grdZone;
            for (const auto& [nome, t] : campi)
                if (campo == QLatin1String(nome)) fuoco = t;
            fuoco->setFocus(Qt::OtherFocusReason);
            // True only when the zone with key idZona is now the one shown. It is false when
            // invalid fields kept another zone selected.
            return m_corrente == i;
        }
    // Also false when no zone has that key.
    return false;
}

void FinestraZone::RiempiElenco() {
    // The caller's m_mostrando is restored rather than cleared, so a fill made during a show keeps
    // the guard raised. The selection is not touched here.
    const bool prima = m_mostrando;
    m_mostrando = true;
    grdZone->setRowCount(static_cast<int>(m_zone.size()));
    for (int i = 0; i < static_cast<int>(m_zone.size()); ++i) {
        grdZone->setItem(i, 0, new QTableWidgetItem(TestoNumeroZona(m_zone[static_cast<size_t>(i)].numero)));
        grdZone->setItem(i, 1, new QTableWidgetItem(m_zone[static_cast<size_t>(i)].descrizione));
    }
    m_mostrando = prima;
}

void FinestraZone::MostraZona(int indice) {
    m_mostrando = true;
    // m_corrente changes first. An index out of range, such as -1, means no zone: the fields are
    // disabled and emptied.
    m_corrente = indice;
    const bool presente = indice >= 0 && indice < static_cast<int>(m_zone.size());
    for (QWidget* w : std::initializer_list<QWidget*>{txtNumero, txtDescrizione, cboCategoria, txtTempInverno, txtTempEstate, txtApporti,
                                                      cmdApporti, txtCapacita, txtRecuperoInverno, txtRecuperoEstate, txtVolumeLordo,
                                                      txtSuperficieLorda, cmdSuperficieLocali, cmdElimina})
        w->setEnabled(presente);
    if (!presente) {
        for (campi::ubvText* t : {txtNumero, txtDescrizione, txtTempInverno, txtTempEstate, txtApporti, txtCapacita, txtRecuperoInverno,
                                  txtRecuperoEstate, txtVolumeLordo, txtSuperficieLorda, txtLocali, txtSuperficieNetta, txtVolumeNetto,
                                  txtDisperdenti})
            t->SetValue(QVariant());
        cboCategoria->setEditText(QString());
        m_mostrando = false;
        return;
    }
    const DatiZona& z = m_zone[static_cast<size_t>(indice)];
    txtNumero->SetValue(db::ValoreCampo(z.numero));
    txtDescrizione->SetValue(z.descrizione);
    cboCategoria->setEditText(z.categoria);
    txtTempInverno->SetValue(ValoreZona(z.tempInverno));
    txtTempEstate->SetValue(ValoreZona(z.tempEstate));
    txtApporti->SetValue(ValoreZona(z.apporti));
    txtCapacita->SetValue(ValoreZona(z.capacita));
    txtRecuperoInverno->SetValue(ValoreZona(z.recuperoInverno));
    txtRecuperoEstate->SetValue(ValoreZona(z.recuperoEstate));
    txtVolumeLordo->SetValue(ValoreZona(z.volumeLordo));
    txtSuperficieLorda->SetValue(ValoreZona(z.superficieLorda));
    // Totals come from the rooms stored in the job. A zone not yet saved (key 0 or less) has none,
    // so it shows zero rooms and zero areas.
    const TotaliLocali t = z.id > 0 ? TotaliLocaliZona(m_db, z.id) : TotaliLocali{0, 0.0, 0.0, 0.0};
    txtLocali->SetValue(t.locali);
    txtSuperficieNetta->SetValue(ValoreZona(t.superficieNetta));
    txtVolumeNetto->SetValue(ValoreZona(t.volumeNetto));
    txtDisperdenti->SetValue(ValoreZona(t.superficieDisperdente));
    m_mostrando = false;
}

bool FinestraZone::LeggiCampi() {
    // With no zone shown there is nothing to read, and that counts as success.
    if (m_corrente < 0 || m_corrente >= static_cast<int>(m_zone.size())) return true;
    for (campi::ubvText* t : {txtNumero, txtTempInverno, txtTempEstate, txtApporti, txtCapacita, txtRecuperoInverno, txtRecuperoEstate,
                              txtVolumeLordo, txtSuperficieLorda})
        if (const QString e = t->ControllaValore(); !e.isEmpty()) {
            ui::Messaggio(e, QLatin1Char('!'));
            t->setFocus();
            return false;
        }
    for (campi::ubvText* t : {txtRecuperoInverno, txtRecuperoEstate}) {
        // Recovery efficiencies are percentages: 0 to 100 passes, while 120 is refused with the
        // field's name in the message.
        t->ImpostaLimiti(0, 100);
        if (const QString e = t->ControllaLimiti(); !e.isEmpty()) {
            ui::Messaggio(t->NomeCampo() + QStringLiteral(": ") + e, QLatin1Char('!'));
            t->setFocus();
            return false;
        }
    }
    const auto numero = [](campi::ubvText* t) { return db::NumeroNoto(t->Value()); };
    DatiZona& z = m_zone[static_cast<size_t>(m_corrente)];
    z.numero = db::InteroNoto(txtNumero->Value());
    z.descrizione = txtDescrizione->Text().trimmed();
    z.categoria = cboCategoria->currentText().trimmed();
    z.tempInverno = numero(txtTempInverno);
    z.tempEstate = numero(txtTempEstate);
    z.apporti = numero(txtApporti);
    z.capacita = numero(txtCapacita);
    z.recuperoInverno = numero(txtRecuperoInverno);
    z.recuperoEstate = numero(txtRecuperoEstate);
    z.volumeLordo = numero(txtVolumeLordo);
    z.superficieLorda = numero(txtSuperficieLorda);
    // The list row is refreshed under the guard, and the caller's state is restored afterwards.
    const bool prima = m_mostrando;
    m_mostrando = true;
    if (QTableWidgetItem* i = grdZone->item(m_corrente, 0)) i->setText(TestoNumeroZona(z.numero));
    if (QTableWidgetItem* i = grdZone->item(m_corrente, 1)) i->setText(z.descrizione);
    m_mostrando = prima;
    return true;
}

void FinestraZone::ZonaScelta() {
    if (m_mostrando) return;
    const QList<QTableWidgetItem*> scelti = grdZone->selectedItems();
    // With no row selected, riga is -1, so the current zone is saved and no zone is shown.
    const int riga = scelti.isEmpty() ? -1 : scelti.first()->row();
    // Reselecting the zone already shown does nothing, so its fields are not read again.
    if (riga == m_corrente) return;
    if (!LeggiCampi()) {
        // The chosen zone stays until its fields are valid.
        m_mostrando = true;
        // Under m_mostrando the old row is selected again without re-entering ZonaScelta.
        grdZone->selectRow(m_corrente);
        m_mostrando = false;
        return;
    }
    MostraZona(riga);
}

void FinestraZone::NuovaZona() {
    // The current zone's fields must be valid and copied first; otherwise no zone is added.
    if (!LeggiCampi()) return;
    int numero = 0;
    // The new number is one past the highest, and zones without a number count as 0: with 1, 3 and
    // an unnumbered zone it is 4, and with no zones it is 1.
    for (const DatiZona& z : m_zone) numero = std::max(numero, z.numero.value_or(0));
    DatiZona z = calc::NuovaZona(m_db, numero + 1);
    // A category with a fixed value gets it now; one that goes by the floor area (dwellings)
    // stays without gains until the rooms give the area ("Calcola apporti").
    if (const std::optional<float> fisso = metodo::ApportiFissi(z.categoria)) z.apporti = static_cast<double>(*fisso);
    m_zone.push_back(z);
    m_modificato = true;
    RiempiElenco();
    // Selecting the new row goes through ZonaScelta, which shows it. The fields it reads back were
    // already read above, so nothing fails there.
    grdZone->selectRow(static_cast<int>(m_zone.size()) - 1);
    txtDescrizione->setFocus();
    // The proposed description is selected: typing replaces it.
    txtDescrizione->Editor()->selectAll();
}

void FinestraZone::EliminaZona() {
    // The fields are not read first, since the zone is being removed.
    if (m_corrente < 0 || m_corrente >= static_cast<int>(m_zone.size())) return;
    const DatiZona& z = m_zone[static_cast<size_t>(m_corrente)];
    QString domanda = QStringLiteral("Eliminare la zona ") + NomeZona(z) + QStringLiteral(" ?");
    // Rooms are counted only for a stored zone. The warning then names the zone by its number, or
    // by its quoted description when it has no number.
    if (const int locali = z.id > 0 ? ContaLocaliZona(m_db, z.id) : 0; locali > 0)
        domanda = QStringLiteral("Attenzione!\r\nLa zona ") +
                  (z.numero ? QString::number(*z.numero) : QStringLiteral("\"%1\"").arg(z.descrizione)) + QStringLiteral(" ha ") +
                  QString::number(locali) +
                  QStringLiteral(" locali, che saranno eliminati con i loro elementi e con i dati d'impianto della zona.\r\n\r\n") +
                  domanda;
    if (ui::Domanda(domanda, ui::Pulsanti::SiNoPredefinitoNo, QLatin1Char('!')) != ui::Si) return;
    // Only a stored zone (key above 0) is listed for deletion in the job. A new zone just leaves
    // m_zone.
    if (z.id > 0) m_eliminate << z.id;
    m_zone.erase(m_zone.begin() + m_corrente);
    // m_corrente goes to -1 before the reselection. Otherwise ZonaScelta would read the deleted
    // zone's fields into the zone that took its index.
    m_corrente = -1;
    m_modificato = true;
    RiempiElenco();
    // With zones left, the first is shown; with none, the form is emptied and disabled.
    if (!m_zone.empty()) grdZone->selectRow(0);
    else MostraZona(-1);
}

void FinestraZone::CalcolaApporti() {
    if (m_corrente < 0) return;
    const DatiZona& z = m_zone[static_cast<size_t>(m_corrente)];
    // As in MostraZona, only rooms stored in the job count. An unsaved zone gets zero area and,
    // with no rooms and no key, the message asking to confirm it with OK first.
    const TotaliLocali t = z.id > 0 ? TotaliLocaliZona(m_db, z.id) : TotaliLocali{0, 0.0, 0.0, 0.0};
    // A zone without rooms (or not yet saved) has no floor area to compute the gains from: the
    // user is told where the rooms and their areas are entered.
    if (!t.superficieNetta || *t.superficieNetta <= 0) {
        const QString cosa =
            t.locali > 0 ? QStringLiteral("Indicare la superficie netta di ogni locale della zona con la funzione Locali, poi calcolare gli apporti.")
            : z.id > 0   ? QStringLiteral("La zona non ha locali: inserirli con la funzione Locali, poi calcolare gli apporti.")
                         : QStringLiteral("La zona non è ancora salvata e non ha locali: confermare la zona con OK, inserirne i locali "
                                          "con la funzione Locali, poi calcolare gli apporti.");
        ui::Messaggio(QStringLiteral("Superficie dei locali non nota: gli apporti non possono essere calcolati.\r\n") + cosa,
                      QLatin1Char('!'));
        return;
    }
    // The gains use the category as currently typed, even if not yet read into the zone, together
    // with the rooms' net floor area.
    txtApporti->SetValue(static_cast<double>(metodo::Apporti_Cat(cboCategoria->currentText(), static_cast<float>(*t.superficieNetta))));
}

bool FinestraZone::Salva() {
    // Invalid fields stop the save, and false is returned.
    if (!LeggiCampi()) return false;
    // Written from a copy: when the work is undone, the new zones keep no key of it.
    std::vector<DatiZona> scritte = m_zone;
    const QString errore = SalvaZone(m_db, scritte, m_eliminate);
    if (!errore.isEmpty()) {
        ui::Messaggio(ErroreLavoro(errore), QLatin1Char('x'));
        return false;
    }
    // Only after a successful write does m_zone take the written copy, and the list of deletions
    // is emptied.
    m_zone = std::move(scritte);
    m_eliminate.clear();
    m_modificato = false;
    return true;
}

} // namespace bv::calc
