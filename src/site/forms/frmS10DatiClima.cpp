#include "site/forms/frmS10DatiClima.h"

#include "platform/campi/ubvText.h"
#include "platform/controls/ubvBar.h"
#include "platform/db/Db.h"
#include "platform/num/Numeri.h"
#include "platform/ui/Ui.h"
#include "shell/Programma.h"
#include "shell/ElenchiConfigurazione.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"
#include "shell/modBvMain.h"
#include "site/clima/CambioClima.h"
#include "site/clima/CalcoliClima.h"
#include "site/clima/ComuneUtente.h"
#include "site/clima/FileClimatico.h"
#include "site/forms/MappaSito.h"
#include "site/forms/frmAnteprimaClima.h"
#include "site/forms/frmV10DettClima.h"
#include "site/forms/frmV10RegVento.h"
#include "site/forms/frmV10ZoomItalia.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace bv {

namespace cc = campo_clima;

namespace {

// A caption longer than 36 average characters goes on more lines rather than widen its column.
// Its width and height follow the font it is drawn with, known only once it is polished (and
// again whenever it changes): a fixed width and the height its lines take at that width, so the
// grid gives its row room for every line.
class EtichettaACapo : public QLabel {
public:
    using QLabel::QLabel;

protected:
    bool event(QEvent* e) override {
        const bool esito = QLabel::event(e);
        if (e->type() == QEvent::Polish || e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) Adatta();
        return esito;
    }

private:
    void Adatta() {
        const int larghezza = fontMetrics().averageCharWidth() * 36;
        const int margini = contentsMargins().left() + contentsMargins().right() + 2 * margin();
        const bool lunga = fontMetrics().horizontalAdvance(text()) + margini > larghezza;
        setWordWrap(lunga);
        if (lunga) {
            setFixedWidth(larghezza);
            setMinimumHeight(heightForWidth(larghezza));
        } else {
            setMinimumSize(0, 0);
            setMaximumWidth(QWIDGETSIZE_MAX);
        }
    }
};

// A notice on as many lines as its width needs. The window's minimum height counts a label at
// its minimum, while the layout draws a wrapped one at the height its lines take at the width it
// gets: its minimum height follows that width, so the rows above it are never squeezed below
// theirs (a long caption would run over the next row).
class AvvisoACapo : public QLabel {
public:
    using QLabel::QLabel;
    void Adatta() {
        if (!isVisible() || width() <= 0) return;
        const int altezza = text().isEmpty() ? 0 : heightForWidth(width());
        if (altezza != minimumHeight()) setMinimumHeight(altezza);
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QLabel::resizeEvent(e);
        Adatta();
    }
    void showEvent(QShowEvent* e) override {
        QLabel::showEvent(e);
        Adatta();
    }
};

// The frames of the window: site and wind on the left, winter and summer on the right.
enum Riquadro : int { Localita = 0, Inverno = 1, Estate = 2, Vento = 3 };

struct DefinizioneCampo {
    int indice;
    const char* caption;
    int tipo;            // ubvText control type
    const char* formato; // numbers
    int lunghezza;
    bool maiuscolo;
    bool bloccato;
    const char* unita;
    int riquadro;        // Riquadro
};

const DefinizioneCampo definizioni[] = {
    {cc::Comune, "Comune", 2, "", 50, true, false, "", Localita},
    {cc::Provincia, "Provincia", 2, "", 2, true, false, "", Localita},
    {cc::Altitudine, "Altitudine s.l.m.", 0, "0", 4, false, false, "m", Localita},
    {cc::LatitudineGr, "Latitudine Nord", 0, "0", 2, false, false, "", Localita},
    {cc::LatitudineMin, "", 0, "0", 2, false, false, "", Localita},
    {cc::LongitudineGr, "Longitudine Est", 0, "0", 2, false, false, "", Localita},
    {cc::LongitudineMin, "", 0, "0", 2, false, false, "", Localita},
    {cc::GradiGiorno, "Gradi giorno", 0, "0", 4, false, false, "gg", Localita},
    {cc::LocRifTemp, "Località riferimento di temperatura", 2, "", 50, true, false, "", Localita},
    {cc::LocRifSole, "Località riferim. di irraggiamento", 2, "", 50, true, false, "", Localita},
    {cc::ZonaClimatica, "Zona climatica", 2, "", 1, true, false, "", Inverno},
    {cc::TempProgetto, "Temperatura esterna", 1, "0.0", 0, false, false, "°C", Inverno},
    {cc::InizioRisc, "Dal giorno", 2, "", 0, false, true, "", Inverno},
    {cc::FineRisc, "Al giorno", 2, "", 0, false, true, "", Inverno},
    {cc::DurataRisc, "Durata", 0, "0", 0, false, true, "giorni", Inverno},
    {cc::IrradianzaMax, "Irradianza solare sul piano orizzontale, nel mese di massima insolazione", 1, "0.0", 0, false, true, "W/m²", Inverno},
    {cc::TempMediaEsterna, "Temperatura esterna media ", 1, "0.0", 0, false, true, "°C", Inverno},
    {cc::LocRifEstiva, "Località riferimento estiva", 2, "", 50, true, false, "", Estate},
    {cc::TempBulboSecco, "Temperatura bulbo secco", 1, "0.0", 0, false, false, "°C", Estate},
    {cc::TempBulboUmido, "Temperatura bulbo umido", 1, "0.0", 0, false, true, "°C", Estate},
    {cc::UmiditaRel, "Umidità relativa", 1, "0.0", 0, false, false, "%", Estate},
    {cc::UmiditaAssoluta, "Umidità assoluta ", 1, "0.0", 0, false, true, "g/kg", Estate},
    {cc::EscursioneTermica, "Escursione termica giornaliera", 1, "0.0", 0, false, false, "", Estate},
    {cc::MeseCaldo, "Mese più caldo", 0, "0", 0, false, true, "", Estate},
    {cc::RegioneVento, "Regione di vento", 2, "", 1, true, false, "", Vento},
    {cc::KmAlMare, "Distanza dal mare", 2, "", 5, false, false, "km", Vento},
    {cc::LocRifVento, "Località riferimento di ventosità", 2, "", 50, true, false, "", Vento},
    {cc::DirezioneVento, "Direz. preval. vento", 2, "", 20, true, false, "", Vento},
    {cc::VentoMedio, "Velocità vento media", 1, "0.00", 0, false, false, "m/s", Vento},
    {cc::VentoMassimo, "max", 1, "0.00", 0, false, false, "m/s", Vento},
};

} // namespace

frmS10DatiClima::frmS10DatiClima(clsBvMain& app, QWidget* parent) : DialogoDati(app, parent) {
    setWindowTitle(QStringLiteral("Dati climatici"));
    setObjectName(QStringLiteral("frmS10DatiClima"));
    ArgomentoGuida = ArgomentoHelp(QStringLiteral("21"));
    creaCampi();
}

frmS10DatiClima::~frmS10DatiClima() {
    // The fields left while the window is destroyed raise no event of the window.
    for (campi::ubvText* t : txtGeog)
        if (t) t->disconnect(this);
}

void frmS10DatiClima::creaCampi() {
    auto* corpo = new QVBoxLayout(Corpo());
    corpo->setContentsMargins(0, 0, 0, 0);
    tabArchivio = new QTabBar(Corpo());
    tabArchivio->addTab(QStringLiteral("Brenvalto"));
    tabArchivio->setTabToolTip(SchedeArchivioClima::Brenvalto, QStringLiteral("Seleziona i comuni dell'archivio Brenvalto"));
    tabArchivio->setTabData(SchedeArchivioClima::Brenvalto, QStringLiteral("BV"));
    tabArchivio->addTab(QStringLiteral("Utente"));
    tabArchivio->setTabToolTip(SchedeArchivioClima::Utente, QStringLiteral("Seleziona i comuni dell'archivio Utente"));
    tabArchivio->setTabData(SchedeArchivioClima::Utente, QStringLiteral("US"));
    corpo->addWidget(tabArchivio);

    // Site and wind on the left, winter and summer on the right: fourteen rows each, so that
    // the window fits a screen of 768 rows as it opens.
    auto* righe = new QHBoxLayout();
    auto* sinistra = new QVBoxLayout();
    auto* destra = new QVBoxLayout();
    righe->addLayout(sinistra, 1);
    righe->addLayout(destra, 1);
    corpo->addLayout(righe);
    QGroupBox* riquadri[4] = {new QGroupBox(QStringLiteral("Località"), Corpo()),
                              new QGroupBox(QStringLiteral("Dati invernali"), Corpo()),
                              new QGroupBox(QStringLiteral("Dati estivi"), Corpo()),
                              new QGroupBox(QStringLiteral("Vento"), Corpo())};
    QGridLayout* griglie[4];
    for (int i = 0; i < 4; ++i) {
        griglie[i] = new QGridLayout(riquadri[i]);
        griglie[i]->setVerticalSpacing(3);
        (i == Localita || i == Vento ? sinistra : destra)->addWidget(riquadri[i]);
    }
    for (QVBoxLayout* colonna : {sinistra, destra}) colonna->addStretch(1);
    // The field each gauge shows, in the order of IndicatoriClima.
    const int campiIndicatori[4] = {cc::TempProgetto, cc::TempBulboSecco, cc::TempBulboUmido, cc::UmiditaRel};
    for (const auto& d : definizioni) {
        auto* t = new campi::ubvText(riquadri[d.riquadro]);
        t->setObjectName(QStringLiteral("txtGeog_%1").arg(d.indice));
        t->setControltype(d.tipo);
        t->setFormato(QString::fromLatin1(d.formato));
        if (d.lunghezza > 0) t->setMaxlength(d.lunghezza);
        // Text fields get room for what they hold (names up to about 28 characters in view).
        if (d.tipo == campi::ubvText::Testo && d.lunghezza > 0)
            t->setMinimumWidth(t->fontMetrics().averageCharWidth() * std::clamp(d.lunghezza + 3, 6, 30) + 24);
        t->setMaiuscolo(d.maiuscolo);
        t->setLocked(d.bloccato);
        txtGeog[static_cast<std::size_t>(d.indice)] = t;
        QGridLayout* g = griglie[d.riquadro];
        // Minutes sit beside their degrees.
        if (d.indice == cc::LatitudineMin || d.indice == cc::LongitudineMin) {
            g->addWidget(t, g->rowCount() - 1, 2);
        } else {
            const int riga = g->rowCount();
            auto* etichetta = new EtichettaACapo(QString::fromUtf8(d.caption), riquadri[d.riquadro]);
            g->addWidget(etichetta, riga, 0);
            g->addWidget(t, riga, 1);
            g->addWidget(new QLabel(QString::fromUtf8(d.unita), riquadri[d.riquadro]), riga, 3);
            // A gauge beside the field it shows, on that field's row, under its caption.
            for (int i = 0; i < 4; ++i) {
                if (campiIndicatori[i] != d.indice) continue;
                auto* indicatore = new QProgressBar(riquadri[d.riquadro]);
                indicatore->setObjectName(QStringLiteral("sldGauge_%1").arg(i));
                const bool umidita = i == IndicatoriClima::UmiditaRelativa;
                indicatore->setRange(umidita ? 0 : -20, umidita ? 100 : 40);
                indicatore->setTextVisible(true);
                indicatore->setAlignment(Qt::AlignCenter);
                indicatore->setAccessibleName(QString::fromUtf8(d.caption));
                indicatore->setToolTip(QString::fromUtf8(d.caption) + (umidita ? QStringLiteral(" (da 0 a 100 %)")
                                                                                 : QStringLiteral(" (da -20 a 40 °C)")));
                indicatore->setMinimumWidth(indicatore->fontMetrics().averageCharWidth() * 14);
                sldGauge[static_cast<std::size_t>(i)] = indicatore;
                g->addWidget(indicatore, riga, 4);
            }
        }
        const int indice = d.indice;
        connect(t, &campi::ubvText::Cambiato, this, [this, indice] { campoCambiato(indice); });
        connect(t, &campi::ubvText::Uscita, this, [this, indice] { uscitaCampo(indice); });
    }
    // The heating period shows day and month name: room for the longest ("30 settembre").
    for (int i : {cc::InizioRisc, cc::FineRisc}) {
        campi::ubvText* t = txtGeog[static_cast<std::size_t>(i)];
        t->setMinimumWidth(t->fontMetrics().horizontalAdvance(QStringLiteral("30 settembre")) + 4 * t->fontMetrics().averageCharWidth());
    }
    txtGeog[cc::RegioneVento]->MostraPulsante(true);
    connect(txtGeog[cc::RegioneVento], &campi::ubvText::Comando, this, &frmS10DatiClima::ScegliRegioneVento);

    // The small map of Italy in its own proportions, beside the site's rows.
    picMappa = new MappaSito(6.5, 12.5, 47, -10.4, riquadri[Localita]);
    picMappa->ImpostaImmagine(m_app.PathImage + QStringLiteral("ItaliaMini.bmp"));
    picMappa->setFixedSize(150, 165);
    griglie[Localita]->addWidget(picMappa, 0, 4, griglie[Localita]->rowCount(), 1, Qt::AlignTop | Qt::AlignRight);
    connect(picMappa, &MappaSito::Cliccata, this, [this] {
        frmV10ZoomItalia z(this);
        // The four coordinates, from the latitude degrees on in both windows.
        for (int i = CampiZoomItalia::LatitudineGr; i <= CampiZoomItalia::LongitudineMin; ++i)
            z.txtGeog[static_cast<std::size_t>(i)]->SetText(txtGeog[static_cast<std::size_t>(cc::LatitudineGr + i)]->Text());
        z.exec();
    });

    lblMancanti = new AvvisoACapo(Corpo());
    lblMancanti->setObjectName(QStringLiteral("lblMancanti"));
    lblMancanti->setWordWrap(true);
    lblMancanti->setStyleSheet(QStringLiteral("color: #a00000;"));
    corpo->addWidget(lblMancanti);

    lblFonte = new QLabel(Corpo());
    lblFonte->setObjectName(QStringLiteral("lblFonte"));
    lblFonte->setWordWrap(true);
    lblFonte->setVisible(false);
    corpo->addWidget(lblFonte);

    // The commands ("Funzioni") on the row of OK and Annulla.
    ubvBarClima = new ctrl::ubvBar(Qt::Horizontal, this);
    ubvBarClima->setObjectName(QStringLiteral("ubvBarClima"));
    RigaPulsanti()->insertWidget(0, new QLabel(QStringLiteral("Funzioni"), this));
    RigaPulsanti()->insertWidget(1, ubvBarClima);
    connect(ubvBarClima, &ctrl::ubvBar::Cliccato, this, &frmS10DatiClima::Comando);
    cmdImportaFile = new QPushButton(QStringLiteral("Importa da file climatico..."), this);
    cmdImportaFile->setObjectName(QStringLiteral("cmdImportaFile"));
    cmdImportaFile->setAutoDefault(false);
    RigaPulsanti()->insertWidget(2, cmdImportaFile);
    connect(cmdImportaFile, &QPushButton::clicked, this, [this] { ImportaDaFileClimatico(); });

    // Municipality field: list choice, Enter, and the list built before it opens.
    campi::ubvText* comune = txtGeog[cc::Comune];
    connect(comune, &campi::ubvText::Scelto, this, &frmS10DatiClima::ComuneLostFocus);
    connect(comune, &campi::ubvText::Invio, this, [this](bool& gestito) {
        gestito = true;
        txtGeog[cc::Provincia]->SetText(QString());
        // A municipality found moves on; one not found stays in the field to be corrected.
        if (ComuneLostFocus()) focusNextChild();
        else selezionaComune();
    });
    connect(comune, &campi::ubvText::PrimaDellaLista, this, [this] {
        if (archivioClimaSenzaComuni()) ui::Messaggio(MessaggioArchivioComuniVuoto(), QLatin1Char('i'));
        const QString nome = txtGeog[cc::Comune]->Text().trimmed().toUpper();
        const QString prov = txtGeog[cc::Provincia]->Text().trimmed();
        if (!nome.isEmpty()) {
            // The typed text is a prefix, its own % and _ taken literally.
            QString prefisso = nome;
            prefisso.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
            prefisso.replace(QLatin1Char('%'), QStringLiteral("\\%"));
            prefisso.replace(QLatin1Char('_'), QStringLiteral("\\_"));
            txtGeog[cc::Comune]->setListaSql(SqlListaComuni(FiltroComuni::Nome));
            txtGeog[cc::Comune]->setParametriLista({prefisso + QLatin1Char('%')});
        } else if (!prov.isEmpty()) {
            txtGeog[cc::Comune]->setListaSql(SqlListaComuni(FiltroComuni::Provincia));
            txtGeog[cc::Comune]->setParametriLista({prov});
        } else {
            txtGeog[cc::Comune]->setListaSql(SqlListaComuni(FiltroComuni::Tutti));
            txtGeog[cc::Comune]->setParametriLista({});
        }
    });
    connect(txtGeog[cc::KmAlMare], &campi::ubvText::PrimaDellaLista, this, [this] {
        txtGeog[cc::KmAlMare]->setListaSql(SqlListaCombo(ListaDistanzaMare(txtGeog[cc::RegioneVento]->Text())));
    });
    connect(tabArchivio, &QTabBar::currentChanged, this, [this] { impostaListaComuni(); });
}

ArchiviClima frmS10DatiClima::Archivi() const {
    ArchiviClima a;
    a.Clima = m_app.conClima.Aperto() ? &m_app.conClima : nullptr;
    a.Config = m_app.Config.Aperto() ? &m_app.Config : nullptr;
    a.Utente = m_app.conUsFile.Aperto() ? &m_app.conUsFile : nullptr;
    return a;
}

bool frmS10DatiClima::ArchivioUtente() const { return tabArchivio->tabData(tabArchivio->currentIndex()).toString() == QLatin1String("US"); }

void frmS10DatiClima::impostaListaComuni() {
    const ArchiviClima a = Archivi();
    db::Database* archivio = ArchivioUtente() ? a.Utente : a.Clima;
    campi::ubvText* comune = txtGeog[cc::Comune];
    comune->ImpostaLista(QStringLiteral("Comuni"), archivio, SqlListaComuni(FiltroComuni::Tutti), this, 50, a.Config);
    // Choosing a row copies its geography.
    const std::pair<const char*, int> collegamenti[] = {
        {"Provincia", cc::Provincia},           {"Altitudine", cc::Altitudine},         {"Latitudine_Gr", cc::LatitudineGr},
        {"Latitudine_Min", cc::LatitudineMin},  {"Longitudine_Gr", cc::LongitudineGr},  {"Longitudine_Min", cc::LongitudineMin},
        {"Gradi_Giorno", cc::GradiGiorno},      {"Km_al_Mare", cc::KmAlMare},           {"Regione_Vento", cc::RegioneVento}};
    for (const auto& [campo, indice] : collegamenti) comune->CollegaCampo(QString::fromLatin1(campo), txtGeog[static_cast<std::size_t>(indice)]);
}

bool frmS10DatiClima::archivioClimaSenzaComuni() const {
    const ArchiviClima a = Archivi();
    return !ArchivioUtente() && a.Clima && ArchivioComuniVuoto(*a.Clima);
}

void frmS10DatiClima::OpenItem() {
    setCursor(Qt::WaitCursor);
    clsBvDoc* doc = Documento();
    const bool aggiornato = doc && doc->Update;
    const ArchiviClima a = Archivi();
    const QString sqlInv = SqlListaLocRifInvernali();
    for (int i : {cc::LocRifTemp, cc::LocRifSole, cc::LocRifVento})
        txtGeog[static_cast<std::size_t>(i)]->ImpostaLista(QStringLiteral("LocInvern"), a.Clima, sqlInv, this, 0, a.Config);
    campi::ubvText* estiva = txtGeog[cc::LocRifEstiva];
    estiva->ImpostaLista(QStringLiteral("LocEstive"), a.Clima,
                         SqlListaLocRifEstive(), this, 0, a.Config);
    estiva->CollegaCampo(QStringLiteral("DeltaTempEstGiorno"), txtGeog[cc::EscursioneTermica]);
    estiva->CollegaCampo(QStringLiteral("MeseCaldo"), txtGeog[cc::MeseCaldo]);
    const std::pair<int, QString> liste[] = {{cc::RegioneVento, QStringLiteral("RWIND")},
                                             {cc::KmAlMare, QStringLiteral("KMM-B")},
                                             {cc::Provincia, QStringLiteral("PROV")},
                                             {cc::DirezioneVento, QStringLiteral("NSOE")}};
    for (const auto& [indice, tipo] : liste)
        txtGeog[static_cast<std::size_t>(indice)]->ImpostaLista(QStringLiteral("DecodeCD"), a.Config, SqlListaCombo(tipo), this, 0, a.Config);
    txtGeog[cc::ZonaClimatica]->ImpostaLista(QStringLiteral("DprZone"), a.Clima,
                                             SqlListaZoneClimatiche(), this, 0, a.Config);
    tabArchivio->setCurrentIndex(SchedeArchivioClima::Brenvalto);
    impostaListaComuni();

    // The bar's commands (every command of the node).
    if (a.Config) {
        const std::vector<ComandoNodo> comandi = ComandiNodo(*a.Config, QStringLiteral("2-DatiClima"));
        const int n = static_cast<int>(comandi.size());
        ubvBarClima->ImpostaNumeroPulsanti(n);
        for (int i = 0; i < n; ++i)
            ubvBarClima->ImpostaPulsante(i, comandi[i].Caption, comandi[i].Caption, QString(), QString(), QVariant(), comandi[i].Cmd);
    }
    ShowItem();
    SetUpdated(false);
    if (doc) doc->Update = aggiornato;
    unsetCursor();
    // The window opens on the municipality: what the user types goes there.
    selezionaComune();
}

void frmS10DatiClima::ShowItem() {
    if (db::Database* lavoro = m_app.CurrJobConn()) {
        const QString errore = LeggiDatiClimaSito(*lavoro, Archivi(), m_dati);
        if (!errore.isEmpty()) ui::Messaggio(QStringLiteral("Errore lettura dati climatici.\r\n") + errore, QLatin1Char('x'));
        m_comuneMesi = m_dati.Comune.trimmed();
        m_provinciaMesi = m_dati.Provincia.trimmed();
    }
    mostraDati();
    SetUpdated(false);
}

void frmS10DatiClima::mostraDati(int tranne) {
    const bool carica = m_carica;
    m_carica = true;
    // The field being typed in keeps its text as typed: it is formatted when the user leaves it.
    auto testo = [this, tranne](int i, const QString& v) {
        if (i != tranne) txtGeog[static_cast<std::size_t>(i)]->SetText(v);
    };
    auto valore = [this, tranne](int i, const QVariant& v) {
        if (i != tranne) txtGeog[static_cast<std::size_t>(i)]->SetValue(v);
    };
    // A value missing shows an empty field, never 0.
    const auto forse = [](const auto& v) { return v ? QVariant(*v) : QVariant(); };
    testo(cc::Comune, m_dati.Comune);
    testo(cc::Provincia, m_dati.Provincia);
    valore(cc::Altitudine, forse(m_dati.Altitudine));
    valore(cc::LatitudineGr, forse(m_dati.LatitudineGr));
    valore(cc::LatitudineMin, forse(m_dati.LatitudineMin));
    valore(cc::LongitudineGr, forse(m_dati.LongitudineGr));
    valore(cc::LongitudineMin, forse(m_dati.LongitudineMin));
    valore(cc::GradiGiorno, forse(GradiGiornoNoti(m_dati.GradiGiorno)));
    testo(cc::KmAlMare, m_dati.KmAlMare);
    testo(cc::RegioneVento, m_dati.RegioneVento);
    testo(cc::DirezioneVento, m_dati.DirezioneVento);
    valore(cc::VentoMedio, forse(m_dati.VentoMedio));
    valore(cc::VentoMassimo, forse(m_dati.VentoMassimo));
    testo(cc::LocRifTemp, m_dati.LocRifTemp);
    testo(cc::LocRifSole, m_dati.LocRifSole);
    testo(cc::LocRifVento, m_dati.LocRifVento);
    testo(cc::LocRifEstiva, m_dati.LocRifEstiva);
    valore(cc::TempProgetto, forse(m_dati.TempProgetto));
    testo(cc::ZonaClimatica, m_dati.ZonaClimatica);
    testo(cc::InizioRisc, GiornoMese(m_dati.InizioRisc));
    testo(cc::FineRisc, GiornoMese(m_dati.FineRisc));
    valore(cc::DurataRisc, m_dati.InizioRisc.isValid() ? QVariant(m_dati.DurataRisc) : QVariant());
    valore(cc::TempBulboSecco, forse(m_dati.TempBulboSecco));
    valore(cc::UmiditaRel, forse(m_dati.UmiditaRel));
    valore(cc::TempBulboUmido, forse(m_dati.TempBulboUmido));
    valore(cc::UmiditaAssoluta, forse(m_dati.UmiditaAssoluta));
    valore(cc::EscursioneTermica, forse(m_dati.EscursioneTermica));
    valore(cc::MeseCaldo, m_dati.MeseCaldo ? QVariant(*m_dati.MeseCaldo) : QVariant());
    valore(cc::IrradianzaMax, forse(m_dati.IrradianzaMax));
    valore(cc::TempMediaEsterna, forse(TempEsternaMediaStagione(m_dati)));
    aggiornaIndicatori();
    aggiornaMancanti();
    aggiornaFonte();
    aggiornaMappa();
    m_carica = carica;
}

void frmS10DatiClima::aggiornaFonte() {
    if (!lblFonte) return;
    const bool daFile = !m_dati.FileClimatico.isEmpty();
    lblFonte->setText(daFile ? QStringLiteral("Valori mensili %1 (non sono i valori della UNI 10349).").arg(FonteFileClimatico(m_dati.FileClimatico))
                             : QString());
    lblFonte->setVisible(daFile);
}

void frmS10DatiClima::leggiCampo(int i) {
    const campi::ubvText* t = txtGeog[static_cast<std::size_t>(i)];
    const auto intero = [t] { return static_cast<int>(std::lround(t->Numero())); };
    // An empty field is a value missing, never 0.
    const auto vuoto = [t] { return t->Text().trimmed().isEmpty(); };
    const auto forse = [t, vuoto]() -> std::optional<double> {
        if (vuoto()) return std::nullopt;
        return t->Numero();
    };
    const auto forseIntero = [vuoto, intero]() -> std::optional<int> {
        if (vuoto()) return std::nullopt;
        return intero();
    };
    switch (i) {
    case cc::Comune: m_dati.Comune = t->Text(); break;
    case cc::Provincia: m_dati.Provincia = t->Text(); break;
    case cc::Altitudine: m_dati.Altitudine = forseIntero(); break;
    case cc::LatitudineGr: m_dati.LatitudineGr = forseIntero(); break;
    case cc::LatitudineMin: m_dati.LatitudineMin = forseIntero(); break;
    case cc::LongitudineGr: m_dati.LongitudineGr = forseIntero(); break;
    case cc::LongitudineMin: m_dati.LongitudineMin = forseIntero(); break;
    case cc::GradiGiorno: m_dati.GradiGiorno = GradiGiornoNoti(forseIntero()); break;
    case cc::KmAlMare: m_dati.KmAlMare = t->Text(); break;
    case cc::RegioneVento: m_dati.RegioneVento = t->Text(); break;
    case cc::DirezioneVento: m_dati.DirezioneVento = t->Text(); break;
    case cc::VentoMedio: m_dati.VentoMedio = forse(); break;
    case cc::VentoMassimo: m_dati.VentoMassimo = forse(); break;
    case cc::LocRifTemp: m_dati.LocRifTemp = t->Text(); break;
    case cc::LocRifSole: m_dati.LocRifSole = t->Text(); break;
    case cc::LocRifVento: m_dati.LocRifVento = t->Text(); break;
    case cc::LocRifEstiva: m_dati.LocRifEstiva = t->Text(); break;
    case cc::TempProgetto: m_dati.TempProgetto = forse(); break;
    case cc::ZonaClimatica: m_dati.ZonaClimatica = t->Text(); break;
    case cc::TempBulboSecco: m_dati.TempBulboSecco = forse(); break;
    case cc::UmiditaRel: m_dati.UmiditaRel = forse(); break;
    case cc::EscursioneTermica: m_dati.EscursioneTermica = forse(); break;
    case cc::MeseCaldo:
        if (const int mese = intero(); !vuoto() && mese >= 1 && mese <= 12) m_dati.MeseCaldo = mese;
        else m_dati.MeseCaldo.reset();
        break;
    default: break; // computed fields are not read back
    }
}

void frmS10DatiClima::aggiornaIndicatori() {
    // The field of each gauge, in the order of IndicatoriClima, and its unit.
    const int campi[4] = {cc::TempProgetto, cc::TempBulboSecco, cc::TempBulboUmido, cc::UmiditaRel};
    for (int i = 0; i < 4; ++i) {
        QProgressBar* s = sldGauge[static_cast<std::size_t>(i)];
        const campi::ubvText* campo = txtGeog[static_cast<std::size_t>(campi[i])];
        // An empty field leaves its gauge empty, saying so.
        if (campo->Text().trimmed().isEmpty()) {
            s->setValue(s->minimum());
            s->setFormat(QStringLiteral("n.d."));
            continue;
        }
        const int v = static_cast<int>(std::lround(campo->Numero()));
        s->setValue(std::clamp(v, s->minimum(), s->maximum()));
        s->setFormat(campo->Text().trimmed() + (i == IndicatoriClima::UmiditaRelativa ? QStringLiteral(" %") : QStringLiteral(" °C")));
    }
}

void frmS10DatiClima::aggiornaMancanti() {
    const QString testo = DatiMancantiClima(m_dati);
    lblMancanti->setText(testo);
    static_cast<AvvisoACapo*>(lblMancanti)->Adatta();
    lblMancanti->setVisible(!testo.isEmpty());
}

void frmS10DatiClima::confermaMesi(DatiClimaSito& nuovi) {
    const QString prima = m_comuneMesi;
    const QString dopo = nuovi.Comune.trimmed();
    m_comuneMesi = dopo;
    m_provinciaMesi = nuovi.Provincia.trimmed();
    // The rows the lookup did not compute for the new municipality still hold the old one's.
    std::vector<RigaClimaSito*> rimaste;
    for (RigaClimaSito& r : nuovi.Mensili)
        if (!r.Calcolata && !MesiVuoti(r.Valori)) rimaste.push_back(&r);
    const bool chiedi = !rimaste.empty() && !prima.isEmpty() && prima.compare(dopo, Qt::CaseInsensitive) != 0;
    if (chiedi) {
        const QString domanda = QStringLiteral("Sono presenti dati climatici mensili inseriti per il comune ") + prima +
                                QStringLiteral(".\nMantenerli per il comune ") + dopo +
                                QStringLiteral("?\n(Rispondendo No i dati mensili vengono cancellati e vanno inseriti nella "
                                               "griglia \"Dati mensili\" per il nuovo comune.)");
        // No is the default: Enter never carries one town's months to another.
        if (ui::Domanda(domanda, ui::Pulsanti::SiNoPredefinitoNo, QLatin1Char('?')) != ui::Si) {
            // Not kept: the months become missing, and are written so when the window is saved.
            for (RigaClimaSito* r : rimaste) {
                r->Valori = MesiRilevati{};
                r->Calcolata = true;
            }
            nuovi.FileClimatico.clear();
        }
    }
    // A row not computed now keeps the mark it had (a correction still to be written).
    for (RigaClimaSito& r : nuovi.Mensili)
        if (!r.Calcolata)
            if (const RigaClimaSito* precedente = m_dati.Riga(r.Variabile)) r.Calcolata = precedente->Calcolata;
    nuovi.AggiornaIrradianza();
}

void frmS10DatiClima::aggiornaMappa() {
    // A site whose coordinates are not known is not marked.
    if (!m_dati.LatitudineGr || !m_dati.LongitudineGr) {
        picMappa->TogliSito();
        return;
    }
    picMappa->SegnaSito(GradiDecimali(*m_dati.LatitudineGr, m_dati.LatitudineMin.value_or(0)),
                        GradiDecimali(*m_dati.LongitudineGr, m_dati.LongitudineMin.value_or(0)));
}

void frmS10DatiClima::campoCambiato(int indice) {
    if (indice == cc::TempProgetto || indice == cc::TempBulboSecco || indice == cc::TempBulboUmido || indice == cc::UmiditaRel)
        aggiornaIndicatori();
    if (m_carica) return;
    leggiCampo(indice);
    if (indice >= cc::LatitudineGr && indice <= cc::LongitudineMin) aggiornaMappa();
    SetUpdated(true);
    // A municipality chosen from the list fills its fields first; the lookup that follows
    // computes everything, so the fields it fills set off nothing on their own.
    if (txtGeog[cc::Comune]->ApplicandoRiga()) return;
    CampoCambiato(indice, m_dati, Archivi());
    mostraDati(indice);
}

bool frmS10DatiClima::verifica(int indice, bool conFuoco) {
    const EsitoControllo e = ControllaCampo(indice, m_dati, Archivi());
    if (e.Riuscito()) return true;
    ui::Messaggio(e.Messaggio, e.Icona.isEmpty() ? QLatin1Char('x') : e.Icona.at(0));
    if (conFuoco) txtGeog[static_cast<std::size_t>(indice)]->setFocus();
    return false;
}

void frmS10DatiClima::uscitaCampo(int indice) {
    if (m_carica) return;
    // A message box or another window taking the focus is not leaving the field: a name not
    // found stays there, selected, behind "Comune non trovato!".
    if (const QWidget* attiva = QApplication::activeWindow(); attiva && attiva != window()) return;
    // Leaving a field for Annulla checks nothing (the window closes without saving); for OK
    // the checks of the save follow at once and say the same.
    QWidget* verso = QApplication::focusWidget();
    if (verso && verso == cmdAnnulla) return;
    const bool controlla = !verso || verso != cmdOK;
    // The value typed is shown in the field's format once the user leaves it.
    if (txtGeog[static_cast<std::size_t>(indice)]->controltype() != campi::ubvText::Testo) mostraDati();
    switch (indice) {
    case cc::Comune:
        // A misspelt name left as it was: the field shows again the municipality that stays.
        if (!m_comuneNonTrovato.isEmpty() &&
            txtGeog[cc::Comune]->Text().trimmed().compare(m_comuneNonTrovato, Qt::CaseInsensitive) == 0) {
            m_comuneNonTrovato.clear();
            m_dati.Comune = m_comuneMesi;
            m_dati.Provincia = m_provinciaMesi;
            mostraDati();
            break;
        }
        if (!txtGeog[cc::Altitudine]->Text().trimmed().isEmpty()) {
            const bool carica = m_carica;
            m_carica = true;
            txtGeog[cc::Comune]->SetText(txtGeog[cc::Comune]->Text().toUpper());
            m_carica = carica;
            leggiCampo(cc::Comune);
        } else if (!txtGeog[cc::Comune]->Text().trimmed().isEmpty()) {
            Predefinito();
        }
        break;
    case cc::LocRifEstiva:
        if (controlla && verifica(indice, false) && ApplicaLocRifEstiva(m_dati, Archivi())) mostraDati();
        break;
    case cc::RegioneVento:
    case cc::KmAlMare:
    case cc::LocRifTemp:
    case cc::LocRifSole:
    case cc::LocRifVento:
        if (controlla) verifica(indice, false);
        break;
    default:
        break;
    }
}

void frmS10DatiClima::selezionaComune() {
    campi::ubvText* comune = txtGeog[cc::Comune];
    comune->setFocus(Qt::OtherFocusReason);
    comune->Editor()->selectAll();
}

bool frmS10DatiClima::ComuneLostFocus() {
    setCursor(Qt::WaitCursor);
    QApplication::processEvents();
    leggiCampo(cc::Comune);
    leggiCampo(cc::Provincia);
    m_dati.Comune = m_dati.Comune.trimmed();
    m_dati.Provincia = m_dati.Provincia.trimmed();
    const ArchiviClima archivi = Archivi();
    // The lookup on a copy whose rows are unmarked, so that the rows it computes are known.
    DatiClimaSito nuovi = m_dati;
    for (RigaClimaSito& r : nuovi.Mensili) r.Calcolata = false;
    const bool trovato = ApplicaComune(nuovi, archivi, ArchivioUtente(), m_comuneMesi, m_provinciaMesi);
    unsetCursor();
    // A name the climate archive does not hold is a misspelling: the site stays the last
    // valid one, and the closest names are offered. The user tab and a climate archive
    // without municipalities keep the name typed (a site entered by hand).
    const bool ripristina = !trovato && !ArchivioUtente() && archivi.Clima && !archivioClimaSenzaComuni();
    if (ripristina) {
        const QString digitato = m_dati.Comune;
        m_dati.Comune = m_comuneMesi;
        m_dati.Provincia = m_provinciaMesi;
        // The name typed stays in its field, selected, to be corrected; left as it is, the
        // field shows the municipality that stays.
        mostraDati(cc::Comune);
        m_comuneNonTrovato = digitato.toUpper();
        {
            const bool carica = m_carica;
            m_carica = true;
            txtGeog[cc::Comune]->SetText(m_comuneNonTrovato);
            m_carica = carica;
        }
        QString testo = QStringLiteral("Comune non trovato!");
        const QStringList simili = ComuniSimili(*archivi.Clima, digitato);
        if (!simili.isEmpty()) testo += QStringLiteral("\nComuni con il nome più simile: ") + simili.join(QStringLiteral(", ")) + QLatin1Char('.');
        testo += m_comuneMesi.isEmpty() ? QStringLiteral("\nIl comune resta da scegliere.")
                                        : QStringLiteral("\nResta il comune ") + m_comuneMesi + QLatin1Char('.');
        ui::Messaggio(testo, QLatin1Char('x'));
        selezionaComune();
        return false;
    }
    m_comuneNonTrovato.clear();
    confermaMesi(nuovi);
    m_dati = nuovi;
    mostraDati();
    unsetCursor();
    if (!trovato) {
        // The climate archive is delivered without municipalities: say where they can be entered.
        QString testo = QStringLiteral("Comune non trovato!");
        if (archivioClimaSenzaComuni()) testo += QLatin1Char('\n') + MessaggioArchivioComuniVuoto();
        ui::Messaggio(testo, QLatin1Char('x'));
    }
    SetUpdated(true);
    return trovato;
}

void frmS10DatiClima::Predefinito() {
    if (txtGeog[cc::Comune]->Text().trimmed().isEmpty()) return;
    QWidget* fuoco = focusWidget();
    // A misspelt name keeps the focus in its field (ComuneLostFocus gave it there).
    const bool trovato = ComuneLostFocus();
    if ((trovato || m_comuneNonTrovato.isEmpty()) && fuoco) fuoco->setFocus();
}

bool frmS10DatiClima::CheckItem() {
    const auto errato = bv::CheckItem(m_dati, Archivi());
    if (!errato) return false;
    ui::Messaggio(errato->Esito.Messaggio, errato->Esito.Icona.isEmpty() ? QLatin1Char('x') : errato->Esito.Icona.at(0));
    if (errato->Campo >= 0 && errato->Campo < 30) txtGeog[static_cast<std::size_t>(errato->Campo)]->setFocus();
    return true;
}

bool frmS10DatiClima::SaveItem() {
    setCursor(Qt::WaitCursor);
    struct Puntatore {
        QWidget* w;
        ~Puntatore() { w->unsetCursor(); }
    } ripristino{this};
    if (CheckItem()) return false;
    db::Database* lavoro = m_app.CurrJobConn();
    clsBvDoc* doc = Documento();
    if (!lavoro || !doc) return false;
    const EsitoScritturaClima esito = SalvaDatiClimaSito(*lavoro, Archivi(), m_dati);
    if (!esito.Riuscita()) {
        ui::Messaggio(esito.Messaggio(), QLatin1Char('x'));
        return false;
    }
    doc->Update = true;
    // The variation is a switch of the list (0 "Centro città"); the adopted temperature as the
    // job holds it, missing when it never had one.
    double variazione = 0;
    try {
        variazione = doc->JobData(QStringLiteral("VAR_TEMP_X_SIT_AMB")).toDouble();
    } catch (...) {
    }
    const std::optional<double> adottataPrima = doc->JobNumero(QStringLiteral("TEMP_OUT_ADOTTATA"));
    // Without the site's design temperature the adopted one stays as it was: missing if it was.
    const std::optional<double> adottata = TempEsternaAdottata(variazione, m_dati.TempProgetto);
    ClimaCambiato(*doc, m_dati, adottata ? adottata : esito.AdottataTolta ? std::nullopt : adottataPrima);
    SetUpdated(false);
    return true;
}

void frmS10DatiClima::SaveUser() {
    if (CheckItem()) return;
    const ArchiviClima a = Archivi();
    if (!a.Utente) return;
    const QString nome = m_dati.Comune.trimmed();
    if (EsisteComuneUtente(*a.Utente, nome, m_dati.Provincia) &&
        ui::Domanda(DomandaSostituisciComune(nome), ui::Pulsanti::SiNo, QLatin1Char('!')) != ui::Si)
        return;
    const QString errore = SalvaComuneUtente(*a.Utente, a, m_dati);
    if (errore.isEmpty()) ui::Messaggio(MessaggioComuneSalvato(nome), QLatin1Char('i'));
    else ui::Messaggio(MessaggioErroreComuneUtente(objectName(), errore), QLatin1Char('x'));
}

void frmS10DatiClima::Comando(const QString& chiave) {
    if (chiave == QLatin1String("01-SalvaLoc")) SaveUser();
    else if (chiave == QLatin1String("01-Predefinito")) Predefinito();
    else if (chiave == QLatin1String("01-Dettagli")) DettagliMensili();
}

void frmS10DatiClima::DettagliMensili() {
    std::vector<MesiRilevati> prima;
    for (const RigaClimaSito& r : m_dati.Mensili) prima.push_back(r.Valori);
    frmV10DettClima f(m_app, this);
    f.ImpostaRighe(&m_dati.Mensili);
    FormModal(&f, this, OpModifica, 1);
    // A month typed by hand: the rows are no longer the weather file's.
    for (std::size_t i = 0; i < m_dati.Mensili.size(); ++i)
        if (i >= prima.size() || m_dati.Mensili[i].Valori != prima[i]) m_dati.FileClimatico.clear();
    // Corrected rows are written with the site; the irradiance follows the horizontal row.
    if (const RigaClimaSito* h = m_dati.Riga(QStringLiteral("H_000")); h && h->Calcolata) {
        m_dati.AggiornaIrradianza();
        SetUpdated(true);
    }
    for (const auto& r : m_dati.Mensili)
        if (r.Calcolata) SetUpdated(true);
    mostraDati();
}

bool frmS10DatiClima::ImportaDaFileClimatico() {
    const QString percorso = ScegliFileClimatico(this);
    if (percorso.isEmpty()) return false;
    return ImportaDaFileClimatico(percorso);
}

bool frmS10DatiClima::ImportaDaFileClimatico(const QString& percorso) {
    const std::optional<ClimaDaFile> clima = AnteprimaFileClimatico(percorso, m_dati, this);
    if (!clima) return false;
    ApplicaClimaDaFile(m_dati, *clima);
    MeseCaldoDaMensili(m_dati, Archivi());
    mostraDati();
    SetUpdated(true);
    return true;
}

void frmS10DatiClima::ScegliRegioneVento() {
    frmV10RegVento f(this);
    f.Regione = txtGeog[cc::RegioneVento]->Text();
    f.exec();
    txtGeog[cc::RegioneVento]->SetText(f.Regione);
    txtGeog[cc::RegioneVento]->setFocus();
}

QString frmS10DatiClima::UpdateTORINO() {
    if (Updated() && !SaveItem())
        return QStringLiteral("Impossibile passare al comune di TORINO: i dati climatici del lavoro non sono stati salvati.");
    db::Database* lavoro = m_app.CurrJobConn();
    clsBvDoc* doc = Documento();
    if (!lavoro || !doc) return QStringLiteral("Nessun lavoro aperto.");
    double adottata = 0;
    const QString errore = PassaAComune(*lavoro, Archivi(), QStringLiteral("TORINO"), QStringLiteral("TO"), m_foto, &adottata);
    if (!errore.isEmpty()) return QStringLiteral("Impossibile passare al comune di TORINO:\r\n") + errore;
    doc->Update = true;
    doc->LoadDB(clsBvDoc::SqlDatiGenerali());
    ShowItem();
    ClimaCambiato(*doc, m_dati, adottata);
    return {};
}

} // namespace bv
