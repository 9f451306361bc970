/*
 * Base of the report pages whose fields map one-to-one to the columns of a single job row, by
 * default the general one (RigaPagina). Each field factory adds the control to a form and appends
 * a binding (column name, control, kind) to m_legami. ShowItem reads the row and fills every bound
 * control by its kind, under m_caricando so that filling does not count as an edit. SaveItem
 * builds the row back from the controls and writes it inside one transaction. Subclasses plug in
 * through AggiungiCampi, ScriviAltro, MostraAltro and DopoSalvataggio.
 */
#include "report/forms/PaginaDati.h"

#include "platform/campi/ubvText.h"
#include "platform/db/Campo.h"
#include "platform/db/Transazione.h"
#include "platform/ui/Ui.h"
#include "report/relazione/RigaRelazione.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace bv {

PaginaDati::PaginaDati(SessioneRelazione& sessione, const QString& titolo, QWidget* padre)
    : PaginaDati(sessione, titolo, QString(), padre) {}

// The title, the optional heading, then a scrolling body whose column layout m_colonna receives
// the groups that Gruppo adds.
PaginaDati::PaginaDati(SessioneRelazione& sessione, const QString& titolo, const QString& intestazione, QWidget* padre)
    : PaginaRelazione(padre), m_s(sessione) {
    auto* esterno = new QVBoxLayout(this);
    esterno->setContentsMargins(0, 0, 0, 0);
    esterno->addWidget(TitoloPagina(titolo, this));
    if (!intestazione.isEmpty()) esterno->addWidget(TitoloPagina(intestazione, this));
    auto* scorri = new QScrollArea(this);
    scorri->setWidgetResizable(true);
    auto* corpo = new QWidget(scorri);
    m_colonna = new QVBoxLayout(corpo);
    scorri->setWidget(corpo);
    esterno->addWidget(scorri, 1);
}

QFormLayout* PaginaDati::Gruppo(const QString& titolo, QWidget* contenitore) {
    // With a container, the group is parented there and left for the caller to lay out; without
    // one, it goes into the page's column.
    auto* g = new QGroupBox(titolo, contenitore ? contenitore : m_colonna->parentWidget());
    auto* f = new QFormLayout(g);
    if (!contenitore) m_colonna->addWidget(g);
    return f;
}

campi::ubvText* PaginaDati::Testo(QFormLayout* f, const QString& campo, const QString& etichetta, int lunghezza) {
    auto* c = new campi::ubvText(f->parentWidget());
    c->setControltype(campi::ubvText::Testo);
    if (lunghezza > 0) c->setMaxlength(lunghezza);
    c->setObjectName(campo);
    f->addRow(etichetta, c);
    QObject::connect(c, &campi::ubvText::Cambiato, this, [this] { Cambiato(); });
    m_legami.append({campo, c, TipoTesto});
    return c;
}

campi::ubvText* PaginaDati::Numero(QFormLayout* f, const QString& campo, const QString& etichetta, const QString& formato) {
    auto* c = new campi::ubvText(f->parentWidget());
    c->setControltype(campi::ubvText::Decimale);
    c->setFormato(formato);
    c->setObjectName(campo);
    f->addRow(etichetta, c);
    QObject::connect(c, &campi::ubvText::Cambiato, this, [this] { Cambiato(); });
    m_legami.append({campo, c, TipoNumero});
    return c;
}

campi::ubvText* PaginaDati::Misura(QFormLayout* f, const QString& campo, const QString& etichetta, const QString& formato) {
    // Reuses Numero, then retypes the binding it just appended as the last one. The value is shown
    // through MisuraNota and saved like any number.
    campi::ubvText* c = Numero(f, campo, etichetta, formato);
    m_legami.last().tipo = TipoMisura;
    return c;
}

campi::ubvText* PaginaDati::Intero(QFormLayout* f, const QString& campo, const QString& etichetta) {
    auto* c = new campi::ubvText(f->parentWidget());
    c->setControltype(campi::ubvText::Intero);
    c->setObjectName(campo);
    f->addRow(etichetta, c);
    QObject::connect(c, &campi::ubvText::Cambiato, this, [this] { Cambiato(); });
    m_legami.append({campo, c, TipoIntero});
    return c;
}

QPlainTextEdit* PaginaDati::Memo(QFormLayout* f, const QString& campo, const QString& etichetta) {
    auto* c = new QPlainTextEdit(f->parentWidget());
    c->setObjectName(campo);
    c->setTabChangesFocus(true);
    c->setMaximumHeight(80);
    f->addRow(etichetta, c);
    QObject::connect(c, &QPlainTextEdit::textChanged, this, [this] { Cambiato(); });
    m_legami.append({campo, c, TipoMemo});
    return c;
}

QCheckBox* PaginaDati::Casella(QFormLayout* f, const QString& campo, const QString& etichetta) {
    auto* c = new QCheckBox(etichetta, f->parentWidget());
    c->setObjectName(campo);
    f->addRow(c);
    QObject::connect(c, &QCheckBox::toggled, this, [this] { Cambiato(); });
    m_legami.append({campo, c, TipoCasella});
    return c;
}

void PaginaDati::Cambiato() {
    // Edits made while ShowItem fills the controls do not mark the page.
    if (!m_caricando) m_updated = true;
}

RigaRelazione PaginaDati::RigaPagina() const { return RigaRelazione::Generale(); }

void PaginaDati::ShowItem() {
    m_caricando = true;
    RigaRelazione riga = RigaPagina();
    if (db::Database* lavoro = m_s.Lavoro()) LeggiRiga(*lavoro, riga);
    // When the row is not read (no job, or no such row), the controls keep their contents.
    // MostraAltro still runs, and m_updated is still cleared.
    if (riga.Letta()) {
        for (const Legame& l : std::as_const(m_legami)) {
            switch (l.tipo) {
            case TipoTesto: static_cast<campi::ubvText*>(l.controllo)->SetText(riga.Testo(l.campo)); break;
            case TipoNumero: static_cast<campi::ubvText*>(l.controllo)->SetValue(db::ValoreCampo(riga.Numero(l.campo))); break;
            case TipoMisura: static_cast<campi::ubvText*>(l.controllo)->SetValue(db::ValoreCampo(MisuraNota(riga.Numero(l.campo)))); break;
            case TipoIntero: static_cast<campi::ubvText*>(l.controllo)->SetValue(db::ValoreCampo(riga.Intero(l.campo))); break;
            case TipoMemo: static_cast<QPlainTextEdit*>(l.controllo)->setPlainText(riga.Testo(l.campo)); break;
            case TipoCasella: static_cast<QCheckBox*>(l.controllo)->setChecked(riga.SiNo(l.campo)); break;
            }
        }
    }
    MostraAltro(riga);
    m_caricando = false;
    m_updated = false;
}

bool PaginaDati::SaveItem() {
    db::Database* lavoro = m_s.Lavoro();
    if (!lavoro) return false;
    // Every error below is shown under this one heading.
    const QString messaggio = TestoErroreScrittura() + QStringLiteral("\r\n");
    db::Transazione t(*lavoro);
    if (!t.Attiva()) {
        ui::Messaggio(messaggio + t.Errore(), QLatin1Char('x'));
        return false;
    }
    RigaRelazione riga = RigaPagina();
    for (const Legame& l : std::as_const(m_legami)) {
        switch (l.tipo) {
        case TipoTesto: riga.ImpostaTesto(l.campo, static_cast<campi::ubvText*>(l.controllo)->Text()); break;
        case TipoNumero:
        // Numbers and measures are saved the same way: an empty or non-numeric field becomes a
        // missing number.
        case TipoMisura: riga.ImpostaNumero(l.campo, db::NumeroNoto(static_cast<campi::ubvText*>(l.controllo)->Value())); break;
        case TipoIntero: riga.ImpostaIntero(l.campo, db::InteroNoto(static_cast<campi::ubvText*>(l.controllo)->Value())); break;
        case TipoMemo: riga.ImpostaTesto(l.campo, static_cast<QPlainTextEdit*>(l.controllo)->toPlainText()); break;
        case TipoCasella: riga.ImpostaSiNo(l.campo, static_cast<QCheckBox*>(l.controllo)->isChecked()); break;
        }
    }
    // AggiungiCampi sees the row after the bound fields, so it can add to them or replace them
    // before the write.
    AggiungiCampi(riga);
    if (const QString errore = SalvaRiga(*lavoro, riga); !errore.isEmpty()) {
        ui::Messaggio(messaggio + errore, QLatin1Char('x'));
        return false;
    }
    // A false from ScriviAltro stops before the commit and shows nothing here.
    if (!ScriviAltro(*lavoro)) return false;
    const QString errore = t.Conferma();
    if (!errore.isEmpty()) {
        ui::Messaggio(messaggio + errore, QLatin1Char('x'));
        return false;
    }
    // The page is marked clean, the job marked changed and DopoSalvataggio run only after a
    // successful commit.
    m_updated = false;
    if (clsBvDoc* doc = m_s.App.CurrClsDoc()) doc->Update = true;
    DopoSalvataggio();
    return true;
}

} // namespace bv
