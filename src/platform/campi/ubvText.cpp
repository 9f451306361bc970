/*
 * Implements the formatted edit field: a line edit with optional list and command buttons, and a
 * popup table filled from a query. Typing sets m_digitando through textEdited. Leaving the field
 * runs the editor's FocusOut in eventFilter through uscita, which checks the number text and
 * refuses a move to another field when it is wrong. Otherwise uscita formats the text and keeps
 * the exact typed number in m_esatto for Numero and Value. Values from code go through SetValue,
 * formatta and SetText. leggiLista reads the query into m_colonne and m_righe, ApriLista fills the
 * table from the layout's columns, GeometriaLista places it, and a chosen row goes through
 * applicaRiga, which sets the linked fields before the field itself.
 */
#include "platform/campi/ubvText.h"

#include "platform/campi/ControlloCampi.h"

#include "platform/db/Db.h"
#include "platform/num/Formato.h"
#include "platform/num/Numeri.h"
#include "platform/campi/Intestazioni.h"

#include <QApplication>
#include <QDate>
#include <algorithm>
#include <cmath>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QVBoxLayout>

namespace bv::campi {

// The top bit marks a system colour, taken from the palette by its low byte. Otherwise the bytes
// are red, green and blue from the lowest up, so 0x0000FF is pure red and 0xFF0000 pure blue.
QColor ColoreClassico(std::uint32_t colore, const QPalette& tavolozza) {
    if (colore & 0x80000000u) {
        switch (colore & 0xFFu) {
        case 8: return tavolozza.color(QPalette::Text);
        case 15: return tavolozza.color(QPalette::Button);
        case 23: return tavolozza.color(QPalette::ToolTipText);
        case 24: return tavolozza.color(QPalette::ToolTipBase);
        default: return tavolozza.color(QPalette::Base);
        }
    }
    return QColor(static_cast<int>(colore & 0xFF), static_cast<int>((colore >> 8) & 0xFF),
                  static_cast<int>((colore >> 16) & 0xFF));
}

// With an AS alias the alias is the key and any dot before it is ignored; without one only the
// part after the last dot stays. Brackets and quotes are then stripped from both ends: "t.Nome AS
// [Cliente]" gives Cliente, "dbo.[Peso]" gives Peso.
QString ChiaveColonna(const QString& campo) {
    QString c = campo.trimmed();
    static const QRegularExpression as(QStringLiteral("\\s+AS\\s+(.+)$"), QRegularExpression::CaseInsensitiveOption);
    if (const auto m = as.match(c); m.hasMatch()) c = m.captured(1).trimmed();
    else if (const qsizetype punto = c.lastIndexOf(QLatin1Char('.')); punto >= 0) c = c.mid(punto + 1);
    static const QString togliere = QStringLiteral("[]\"'`");
    while (!c.isEmpty() && togliere.contains(c.front())) c.remove(0, 1);
    while (!c.isEmpty() && togliere.contains(c.back())) c.chop(1);
    return c;
}

namespace {

// The number n behind the text shown for it, kept when the text stands for another number
// beyond a single's precision (the numbers of the jobs are stored as singles).
void TieniEsatto(double n, const QString& mostrato, std::optional<double>& esatto, QString& testoEsatto) {
    // n is kept only when the shown text, read back and narrowed to a float, differs from n
    // narrowed the same way. So 1.23456 shown as 1.23 is kept, while 1.5 shown as 1.50 is not.
    // Infinite or NaN values are never kept.
    if (!std::isfinite(n) || static_cast<float>(LeggiNumeroDigitato(mostrato).valore) == static_cast<float>(n)) return;
    esatto = n;
    testoEsatto = mostrato;
}

} // namespace

ubvText::ubvText(QWidget* genitore) : QWidget(genitore) {
    auto* riga = new QHBoxLayout(this);
    riga->setContentsMargins(0, 0, 0, 0);
    riga->setSpacing(0);
    m_editor = new QLineEdit(this);
    riga->addWidget(m_editor, 1);
    m_pulsanteLista = new QToolButton(this);
    m_pulsanteLista->setArrowType(Qt::DownArrow);
    // The buttons take no focus, so clicking them does not move the focus out of the editor and
    // does not start the exit check.
    m_pulsanteLista->setFocusPolicy(Qt::NoFocus);
    m_pulsanteLista->hide();
    riga->addWidget(m_pulsanteLista);
    m_pulsanteComando = new QToolButton(this);
    m_pulsanteComando->setText(QStringLiteral("..."));
    m_pulsanteComando->setFocusPolicy(Qt::NoFocus);
    m_pulsanteComando->hide();
    riga->addWidget(m_pulsanteComando);
    // Focusing the whole widget puts the cursor in the editor.
    setFocusProxy(m_editor);

    // A Qt::Popup frame is its own top-level window that closes when the user clicks outside it;
    // eventFilter ignores the editor's focus loss it causes.
    m_popup = new QFrame(this, Qt::Popup);
    m_popup->setFrameShape(QFrame::Box);
    auto* colonna = new QVBoxLayout(m_popup);
    colonna->setContentsMargins(0, 0, 0, 0);
    m_tabella = new QTableWidget(m_popup);
    m_tabella->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabella->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabella->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tabella->verticalHeader()->hide();
    colonna->addWidget(m_tabella);
    // The table's Enter and Escape keys are handled in eventFilter.
    m_tabella->installEventFilter(this);

    connect(m_editor, &QLineEdit::textChanged, this, &ubvText::testoModificato);
    // textEdited fires only for the user's edits, not for setText. It therefore marks the text as
    // typed and drops any exact number kept for the old text.
    connect(m_editor, &QLineEdit::textEdited, this, [this] {
        m_digitando = true;
        m_esatto.reset();
    });
    connect(m_pulsanteLista, &QToolButton::clicked, this, [this] { ApriLista(); });
    connect(m_pulsanteComando, &QToolButton::clicked, this, &ubvText::Comando);
    connect(m_tabella, &QTableWidget::cellClicked, this, [this](int r, int) { ScegliRiga(r); });
    m_editor->installEventFilter(this);
    // Applies the text type's validator and alignment.
    setControltype(Testo);
}

ubvText::~ubvText() = default;

// ---- Value ------------------------------------------------------------------------------

QString ubvText::Text() const { return m_editor->text(); }

// m_esatto is dropped even when the text is unchanged, so a text set by code reads as itself.
// m_digitando is cleared only when the text really changes.
void ubvText::SetText(const QString& testo) {
    m_esatto.reset();
    if (m_editor->text() == testo) return; // no change, and the cursor stays where it is
    m_digitando = false;
    m_editor->setText(testo);
}

double ubvText::Numero() const {
    // The exact number is returned only while the text is still the one formatted for it; any
    // other text is read afresh.
    if (m_esatto && m_editor->text() == m_testoEsatto) return *m_esatto;
    return LeggiNumeroDigitato(m_editor->text()).valore;
}

QString ubvText::NomeCampo() const { return m_nomeCampo.isEmpty() ? EtichettaCampo(this) : m_nomeCampo; }

QString ubvText::ControllaValore() const {
    // Only whole and decimal fields are checked, and an empty text is accepted as Null.
    if (m_tipo != Intero && m_tipo != Decimale) return {};
    if (m_editor->text().trimmed().isEmpty()) return {};
    // A text shown by the program ("1.234" with a thousands pattern) is read in the locale's
    // meaning; only typing can be ambiguous.
    if (!m_digitando && LeggiNumeroDigitato(m_editor->text()).esito == NumeroDigitato::Ambiguo) return {};
    return ControllaTestoNumerico(m_editor->text(), NomeCampo(), m_tipo == Intero);
}

QVariant ubvText::Value() const {
    const QString t = m_editor->text();
    if (t.trimmed().isEmpty()) return m_tipo == Testo ? QVariant(t) : QVariant();
    // Whole fields round half away from zero, so a number 2.5 gives 3 and -2.5 gives -3. Dates are
    // tried as dd/MM/yyyy, then d/M/yyyy, then ISO; a text matching none is Null.
    switch (m_tipo) {
    case Intero:
        return static_cast<qlonglong>(std::llround(Numero()));
    case Decimale:
        return Numero();
    case Data: {
        QDate d = QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid()) d = QDate::fromString(t.trimmed(), QStringLiteral("d/M/yyyy"));
        if (!d.isValid()) d = QDate::fromString(t.trimmed(), Qt::ISODate);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    default:
        return t;
    }
}

// A value that is not a number is parsed by TestoInNumero; if that throws, the text is shown as it
// came. Without a pattern, whole fields use "0" and decimal ones the plain form. A date given as
// text is read from its first ten characters as ISO, and an unreadable one shows as its text.
QString ubvText::formatta(const QVariant& valore) const {
    if (valore.isNull() || !valore.isValid()) return {};
    switch (m_tipo) {
    case Intero:
    case Decimale: {
        bool ok = false;
        double n = valore.toDouble(&ok);
        if (!ok) {
            const QString t = valore.toString().trimmed();
            if (t.isEmpty()) return {};
            try {
                n = TestoInNumero(t);
            } catch (...) {
                return t;
            }
        }
        // A number beyond any a field takes (1e308 in a damaged job) shows in its short
        // scientific form, not as hundreds of digits wider than the screen.
        if (std::fabs(n) >= 1e15) return FormattaNumero(n, QString());
        if (!m_formato.isEmpty()) return FormattaNumero(n, m_formato);
        if (m_tipo == Intero) return FormattaNumero(n, QStringLiteral("0"));
        return FormattaNumero(n, QString());
    }
    case Data: {
        QDate d;
        if (valore.metaType().id() == QMetaType::QDate) d = valore.toDate();
        else if (valore.metaType().id() == QMetaType::QDateTime) d = valore.toDateTime().date();
        else d = QDate::fromString(valore.toString().left(10), Qt::ISODate);
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : valore.toString();
    }
    default:
        return valore.toString();
    }
}

// Null reads as 0. Whole fields compare the rounded numbers, and decimal ones allow a relative
// difference of 1e-12. With 1000 in the field, 1000.0000000001 is 1e-10 away, within the 1e-9
// allowed, so it counts as the same.
bool ubvText::stessoNumero(const QVariant& valore) const {
    double nuovo = 0;
    if (valore.isValid() && !valore.isNull()) {
        bool ok = false;
        nuovo = valore.toDouble(&ok);
        if (!ok) nuovo = LeggiNumeroDigitato(valore.toString()).valore;
    }
    const double attuale = Numero();
    if (m_tipo == Intero) return std::llround(attuale) == std::llround(nuovo);
    return std::fabs(attuale - nuovo) <= 1e-12 * std::max(1.0, std::fabs(attuale));
}

void ubvText::SetValue(const QVariant& valore) {
    // A window writing back what the user is typing changes nothing: the text stays as typed
    // and is formatted when the field is left.
    if (m_digitando && (m_tipo == Intero || m_tipo == Decimale) && stessoNumero(valore)) return;
    SetText(formatta(valore));
}



// Text and date fields are never refused. A wrong number is let go when the field is read-only or
// when the focus goes to a button or another window; only a move to another input is refused. A
// right typed number is then formatted: with pattern 0.00, a typed 1.23456 shows as 1.23 but stays
// 1.23456 in m_esatto.
bool ubvText::uscita(QWidget* nuovoFuoco) {
    if (m_tipo != Intero && m_tipo != Decimale) {
        m_digitando = false;
        return true;
    }
    const QString errore = ControllaValore();
    if (!errore.isEmpty()) {
        if (locked() || !UscitaVersoAltroCampo(this, nuovoFuoco)) return true;
        RifiutaUscita(this, m_editor, errore);
        return false;
    }
    if (m_digitando) {
        m_digitando = false;
        const QVariant valore = Value();
        const QString formattato = formatta(valore);
        if (formattato != m_editor->text()) {
            // The number typed stays whole behind the text shown for it.
            m_editor->setText(formattato);
            if (m_tipo == Decimale && !valore.isNull()) TieniEsatto(valore.toDouble(), formattato, m_esatto, m_testoEsatto);
        }
    }
    return true;
}

// Only a non-empty number field raises its width. The style gives the contents rect of a
// 1000-pixel frame, and 1000 minus that width is the frame's share. The text margins, 2 pixels on
// each side, one spare pixel and any visible button are added to it.
QSize ubvText::minimumSizeHint() const {
    QSize minimo = QWidget::minimumSizeHint();
    if ((m_tipo != Intero && m_tipo != Decimale) || m_editor->text().isEmpty()) return minimo;
    // The room the line edit keeps around its text: its frame, its margins and the two pixels
    // on each side it draws the text within.
    QStyleOptionFrame opzione;
    opzione.initFrom(m_editor);
    opzione.rect = QRect(0, 0, 1000, m_editor->height());
    opzione.lineWidth = m_editor->hasFrame() ? m_editor->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opzione, m_editor) : 0;
    opzione.state |= QStyle::State_Sunken;
    const QRect dentro = m_editor->style()->subElementRect(QStyle::SE_LineEditContents, &opzione, m_editor);
    const QMargins margini = m_editor->textMargins();
    const int attorno = 1000 - dentro.width() + margini.left() + margini.right() + 2 * 2;
    int larghezza = m_editor->fontMetrics().horizontalAdvance(m_editor->text()) + attorno + 1;
    for (const QToolButton* b : {m_pulsanteLista, m_pulsanteComando})
        if (!b->isHidden()) larghezza += b->sizeHint().width();
    minimo.setWidth(std::max(minimo.width(), larghezza));
    return minimo;
}

// Number fields recompute their minimum width on each change. Setting the upper-case text
// re-enters this slot, which emits Cambiato there, so the outer call returns without a second
// signal. The cursor is then put back where it was.
void ubvText::testoModificato(const QString& testo) {
    if (m_tipo == Intero || m_tipo == Decimale) updateGeometry();
    if (m_maiuscolo && m_tipo == Testo && testo != testo.toUpper()) {
        const int cursore = m_editor->cursorPosition();
        m_editor->setText(testo.toUpper()); // raises the change itself
        m_editor->setCursorPosition(cursore);
        return;
    }
    emit Cambiato();
}

// ---- Properties ---------------------------------------------------------------------------

void ubvText::setControltype(int tipo) {
    m_tipo = tipo;
    switch (tipo) {
    case Intero:
    case Decimale:
        // Whatever is typed stays visible: a text that is not a number is refused, with a
        // message, when the field is left or the window saves.
        m_editor->setValidator(nullptr);
        m_editor->setAlignment(Qt::AlignRight);
        break;
    case Data:
        // Dates accept only digits and the separators "/", "." and "-". Whether the text is a real
        // date is settled by Value, not here.
        m_editor->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9/.-]*")), m_editor));
        m_editor->setAlignment(Qt::AlignLeft);
        break;
    default:
        m_editor->setValidator(nullptr);
        m_editor->setAlignment(Qt::AlignLeft);
        break;
    }
}

void ubvText::setFormato(const QString& formato) { m_formato = formato; }

void ubvText::setMaxlength(int caratteri) {
    m_lunghezzaMassima = caratteri;
    // Zero or a negative count means no limit and maps to 32767, QLineEdit's own default.
    m_editor->setMaxLength(caratteri > 0 ? caratteri : 32767);
}

void ubvText::setMaiuscolo(bool si) {
    m_maiuscolo = si;
    // Turning it on converts the text already in the field at once.
    if (si) testoModificato(m_editor->text());
}

bool ubvText::locked() const { return m_editor->isReadOnly(); }

void ubvText::setLocked(bool si) {
    m_editor->setReadOnly(si);
    // Only the list button follows the lock; the command button stays usable.
    m_pulsanteLista->setEnabled(!si);
}

void ubvText::setBackcolor(std::uint32_t colore) {
    m_sfondo = colore;
    aggiornaPalette();
}

void ubvText::aggiornaPalette() {
    QPalette p = m_editor->palette();
    // System colours are resolved against this widget's palette and written into the editor's Base
    // role, the background behind the text.
    p.setColor(QPalette::Base, ColoreClassico(m_sfondo, palette()));
    m_editor->setPalette(p);
}

void ubvText::ImpostaLimiti(double minimo, double massimo) {
    m_limiti = true;
    m_minimo = minimo;
    m_massimo = massimo;
}

QString ubvText::ControllaLimiti() const {
    // The limits are inclusive and read the exact number: with 1 to 10, 10 passes and 10.5 is
    // refused. An empty field, or a field without limits, always passes.
    if (!m_limiti || m_editor->text().trimmed().isEmpty()) return {};
    const double n = Numero();
    if (n >= m_minimo && n <= m_massimo) return {};
    return QStringLiteral("Valore non valido: inserire un numero tra ") + FormattaNumero(m_minimo, QString()) +
           QStringLiteral(" e ") + FormattaNumero(m_massimo, QString());
}

void ubvText::MostraPulsante(bool visibile, const QString& testo) {
    m_pulsanteComando->setText(testo);
    m_pulsanteComando->setVisible(visibile);
}

// ---- Lookup list ----------------------------------------------------------------------------

void ubvText::ImpostaLista(const QString& layout, db::Database* database, const QString& sql, QWidget*, int opzione,
                           db::Database* databaseLayout) {
    // Binding a list clears the query parameters, and the list button shows only when a database
    // is given. The owner window is not kept.
    m_layout = layout;
    m_database = database;
    m_sql = sql;
    m_parametri.clear();
    m_opzione = opzione;
    m_databaseLayout = databaseLayout;
    m_pulsanteLista->setVisible(database != nullptr);
}

void ubvText::CollegaCampo(const QString& campo, ubvText* controllo, int) {
    // A null control is ignored. A column already linked, matched without regard to case, gets the
    // new control instead of a second link. The last argument is not used.
    if (!controllo) return;
    for (auto& c : m_collegamenti) {
        if (c.campo.compare(campo, Qt::CaseInsensitive) == 0) {
            c.controllo = controllo;
            return;
        }
    }
    m_collegamenti.append({campo, controllo});
}

void ubvText::leggiLista() {
    // Both lists are emptied first, so a closed database or an empty query leaves no rows. The
    // column names are kept even when the query returns no rows.
    m_colonne.clear();
    m_righe.clear();
    if (!m_database || !m_database->Aperto() || m_sql.trimmed().isEmpty()) return;
    db::Recordset rs;
    db::ApriRecordset(rs, db::Istruzione(m_sql, m_parametri), *m_database, db::dbOpenSnapshot);
    for (const auto& c : rs.Campi()) m_colonne.append(c.nome);
    if (rs.Stato() != db::StatoConRighe) return;
    while (!rs.Eof()) {
        QVariantList riga;
        for (int i = 0; i < rs.ContaCampi(); ++i) riga.append(rs.Valore(i));
        m_righe.append(riga);
        rs.MoveNext();
    }
}

QVariant ubvText::ValoreLista(int riga, const QString& colonna) const {
    // Column names match without regard to case and the first match wins. A row or column that
    // does not exist gives an invalid QVariant.
    if (riga < 0 || riga >= m_righe.size()) return {};
    for (int i = 0; i < m_colonne.size(); ++i)
        if (m_colonne.at(i).compare(colonna, Qt::CaseInsensitive) == 0) return m_righe.at(riga).value(i);
    return {};
}

void ubvText::applicaRiga(int riga) {
    if (riga < 0 || riga >= m_righe.size() || m_righe.at(riga).isEmpty()) return;
    // Without this, SetValue would skip a row value equal to the typed number and leave the typed
    // text unformatted.
    m_digitando = false; // a chosen row replaces what was typed
    // Links first, so a window reacting to this field's change finds them set.
    m_applicando = true;
    for (const auto& c : m_collegamenti) c.controllo->SetValue(ValoreLista(riga, c.campo));
    SetValue(valoreRiga(riga));
    m_applicando = false;
}

QVariant ubvText::valoreRiga(int riga) const {
    // Without m_colonnaValore the first column of the row is the value.
    if (riga < 0 || riga >= m_righe.size() || m_righe.at(riga).isEmpty()) return {};
    return m_colonnaValore.isEmpty() ? m_righe.at(riga).first() : ValoreLista(riga, m_colonnaValore);
}

int ubvText::AggiornaLista(const QString& sql, const QVariantList& parametri) {
    m_sql = sql;
    m_parametri = parametri;
    leggiLista();
    // Exactly one row goes into the field at once; with none or several the field stays as it is,
    // and the caller gets the count.
    if (m_righe.size() == 1) applicaRiga(0);
    return ContaRighe();
}

bool ubvText::ApriLista() {
    // The list is refused when the field has no database, is read-only or is disabled.
    // PrimaDellaLista is emitted before the query is read, so a handler can still change ListaSql
    // or its parameters.
    if (!m_database || locked() || !isEnabled()) return false;
    emit PrimaDellaLista();
    leggiLista();

    // Columns: the layout's, else the query's.
    QList<ColonnaLista> colonne;
    if (m_databaseLayout && m_databaseLayout->Aperto() && !m_layout.isEmpty()) {
        // The result comes column by column: righe.at(0) holds every Campo, righe.at(1) every
        // Caption, and so on, so r walks the rows of the layout.
        const auto righe = db::LeggiRighe(
            db::Istruzione(QStringLiteral("SELECT Campo, Caption, Larghezza, Visibile FROM GridCols WHERE Grid=? ORDER BY Pos"),
                           {m_layout}),
            *m_databaseLayout);
        if (!righe.isEmpty()) {
            for (int r = 0; r < righe.at(0).size(); ++r) {
                ColonnaLista c;
                c.chiave = ChiaveColonna(righe.at(0).at(r).toString());
                c.titolo = righe.at(1).at(r).toString();
                c.larghezza = righe.at(2).at(r).toInt();
                c.visibile = righe.at(3).at(r).toInt() != 0;
                colonne.append(c);
            }
        }
    }
    // Without layout rows every query column shows, titled with its own name, at its default
    // width.
    if (colonne.isEmpty())
        for (const auto& n : m_colonne) colonne.append({n, n, 0, true});

    m_tabella->clear();
    m_tabella->setColumnCount(static_cast<int>(colonne.size()));
    m_tabella->setRowCount(static_cast<int>(m_righe.size()));
    QStringList titoli;
    for (const auto& c : colonne) titoli << c.titolo;
    m_tabella->setHorizontalHeaderLabels(titoli);
    // Layout widths count characters, turned into pixels with the average character width. For
    // example, 10 characters at 7 pixels give 70 pixels, raised to the heading's width when that
    // is wider.
    const int carattere = fontMetrics().averageCharWidth();
    for (int j = 0; j < colonne.size(); ++j) {
        const auto& c = colonne.at(j);
        m_tabella->setColumnHidden(j, !c.visibile);
        // A column is never narrower than its heading.
        if (c.larghezza > 0)
            m_tabella->setColumnWidth(j, std::max(c.larghezza * carattere, LarghezzaIntestazione(*m_tabella->horizontalHeader(), c.titolo)));
        for (int r = 0; r < m_righe.size(); ++r) {
            const QVariant v = ValoreLista(r, c.chiave);
            m_tabella->setItem(r, j, new QTableWidgetItem(v.isNull() ? QString() : v.toString()));
        }
    }
    // The row of the current value is selected.
    const QString attuale = m_editor->text().trimmed();
    // Each row's value is formatted the way the field shows it and compared with the current text,
    // ignoring case; the first match is selected.
    for (int r = 0; r < m_righe.size(); ++r) {
        if (formatta(valoreRiga(r)).compare(attuale, Qt::CaseInsensitive) == 0) {
            m_tabella->selectRow(r);
            break;
        }
    }
    m_popup->setGeometry(GeometriaLista());
    m_popup->show();
    // The focus goes to the table so that its Enter and Escape reach eventFilter. The editor's
    // focus loss is ignored because the popup is already visible.
    m_tabella->setFocus();
    return true;
}

QRect ubvText::GeometriaLista() {
    // The columns as wide as their texts and the rows one line each, a text neither cut nor
    // wrapped; the list shows up to kRigheVisibili rows, a scroll bar only beyond them or
    // beyond the screen, and stands under the field (above it when there is more room there).
    constexpr int kRigheVisibili = 12;
    m_tabella->setWordWrap(false);
    m_tabella->horizontalHeader()->setStretchLastSection(true);
    // The frame counts on both sides of both the table and the popup.
    const int cornice = 2 * m_tabella->frameWidth() + 2 * m_popup->frameWidth();
    int larghezza = cornice;
    for (int j = 0; j < m_tabella->columnCount(); ++j) {
        if (m_tabella->isColumnHidden(j)) continue;
        // Each visible column widens to fit its widest cell but never shrinks below the width
        // already set.
        const int testo = static_cast<const QAbstractItemView*>(m_tabella)->sizeHintForColumn(j);
        m_tabella->setColumnWidth(j, std::max(m_tabella->columnWidth(j), testo));
        larghezza += m_tabella->columnWidth(j);
    }
    // With 30 rows the height covers the header and the first 12 rows, and a scroll bar's width is
    // added. With 5 rows all 5 show and no scroll bar is added.
    const int righe = std::min(m_tabella->rowCount(), kRigheVisibili);
    int altezza = cornice + m_tabella->horizontalHeader()->sizeHint().height();
    for (int r = 0; r < righe; ++r) altezza += m_tabella->rowHeight(r);
    if (m_tabella->rowCount() > righe) larghezza += m_tabella->verticalScrollBar()->sizeHint().width();
    // The list is at least as wide as the field.
    larghezza = std::max(larghezza, width());

    const QPoint sopra = mapToGlobal(QPoint(0, 0));
    const QPoint sotto = mapToGlobal(QPoint(0, height()));
    const QScreen* schermo = screen();
    // Without a screen, the room is the list's own rect below the field, so it opens there without
    // being cut.
    const QRect spazio = schermo ? schermo->availableGeometry() : QRect(sotto, QSize(larghezza, altezza));
    larghezza = std::min(larghezza, spazio.width());
    // x is clamped into the screen: with the screen ending at 1919, a 400-pixel list under a field
    // at x 1700 starts at 1520.
    const int x = std::max(spazio.left(), std::min(sotto.x(), spazio.right() + 1 - larghezza));
    const int giu = spazio.bottom() + 1 - sotto.y();
    const int su = sopra.y() - spazio.top();
    // Below is chosen when the list fits there, or when there is at least as much room below as
    // above; its height is then cut to the room below and never goes negative. Otherwise the list
    // stands above the field, cut to the room there.
    if (altezza <= giu || giu >= su) return {x, sotto.y(), larghezza, std::min(altezza, std::max(giu, 0))};
    altezza = std::min(altezza, su);
    return {x, sopra.y() - altezza, larghezza, altezza};
}

void ubvText::ChiudiLista() { m_popup->hide(); }

bool ubvText::ListaAperta() const { return m_popup->isVisible(); }

void ubvText::ScegliRiga(int riga) {
    // An out-of-range row, such as -1 from a table with no current row, does nothing. The popup
    // closes before the row is applied, and Scelto follows the value and the links.
    if (riga < 0 || riga >= m_righe.size()) return;
    ChiudiLista();
    applicaRiga(riga);
    emit Scelto();
    m_editor->setFocus();
}

bool ubvText::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == m_editor) {
        if (evento->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(evento);
            // Alt+Down or F4 opens the list; when it cannot open, the key goes on to the editor.
            if ((k->key() == Qt::Key_Down && (k->modifiers() & Qt::AltModifier)) || k->key() == Qt::Key_F4) {
                if (ApriLista()) return true;
            }
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                bool gestito = false;
                // A handler sets gestito to keep Enter from the editor; otherwise the key goes on.
                emit Invio(gestito);
                if (gestito) return true;
            }
        } else if (evento->type() == QEvent::FocusOut) {
            auto* f = static_cast<QFocusEvent*>(evento);
            // A focus loss caused by a popup, or one that happens while the list is shown, is not
            // an exit. When uscita refuses, Uscita is not emitted and the event still reaches the
            // editor. A move to another window skips the check but still emits Uscita.
            if (f->reason() != Qt::PopupFocusReason && !m_popup->isVisible()) {
                // Going to another window (a message box among them) is not leaving the field.
                if (f->reason() != Qt::ActiveWindowFocusReason && !uscita(QApplication::focusWidget())) return false;
                emit Uscita();
            }
        }
    } else if (oggetto == m_tabella && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // Enter takes the current row, and Escape closes the list without choosing, putting the
        // cursor back in the editor.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            ScegliRiga(m_tabella->currentRow());
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            ChiudiLista();
            m_editor->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(oggetto, evento);
}

} // namespace bv::campi
