/*
 * Shows a row or column of tool buttons in a box layout whose last item is a stretch, so the
 * buttons pack at the start. Each button's settings live in a Dati entry in m_pulsanti, kept in
 * the same order as the buttons in the layout. Settings shared by every button (orientation, image
 * list, icon type) are stored and then reapplied to every entry through aggiornaPulsante. A click
 * is mapped back to its key at click time. Getters take a 0-based index and answer an empty value,
 * false or nullptr when it is out of range.
 */
#include "platform/controls/ubvBar.h"

#include "platform/controls/ListaImmagini.h"

#include <QBoxLayout>
#include <QToolButton>

namespace bv::ctrl {

ubvBar::ubvBar(Qt::Orientation orientamento, QWidget* genitore) : QWidget(genitore), m_orientamento(orientamento)
{
    // The stretch added last must stay the layout's final item, because new buttons are inserted
    // at count() - 1, just before it.
    m_layout = new QBoxLayout(orientamento == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->setSpacing(2);
    m_layout->addStretch(1);
}

void ubvBar::ImpostaOrientamento(Qt::Orientation orientamento)
{
    m_orientamento = orientamento;
    m_layout->setDirection(orientamento == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    for (Dati& d : m_pulsanti)
        aggiornaPulsante(d);
}

void ubvBar::ImpostaImmagini(const ListaImmagini* immagini)
{
    m_immagini = immagini;
    for (Dati& d : m_pulsanti)
        aggiornaPulsante(d);
}

void ubvBar::ImpostaTipoIcone(int tipo)
{
    m_tipoIcone = tipo;
    for (Dati& d : m_pulsanti)
        aggiornaPulsante(d);
}

void ubvBar::ImpostaNumeroPulsanti(int numero)
{
    // A negative count empties the bar.
    numero = std::max(numero, 0);
    while (NumeroPulsanti() > numero) {
        // Buttons are removed from the end, so the indexes of the ones kept do not change.
        // Deleting the button also drops its click connection.
        Dati d = m_pulsanti.takeLast();
        m_layout->removeWidget(d.pulsante);
        delete d.pulsante;
    }
    while (NumeroPulsanti() < numero) {
        Dati d;
        d.pulsante = new QToolButton(this);
        d.pulsante->setAutoRaise(true);
        QToolButton* p = d.pulsante;
        // The lambda captures the button rather than its key and looks the key up on each click,
        // so a key changed later by ImpostaPulsante is the one emitted.
        connect(p, &QToolButton::clicked, this, [this, p]() {
            for (const Dati& x : m_pulsanti)
                if (x.pulsante == p) {
                    emit Cliccato(x.chiave);
                    return;
                }
        });
        // Before the final stretch.
        m_layout->insertWidget(m_layout->count() - 1, p);
        m_pulsanti << d;
        // Gives the new, empty button the bar's current orientation, image list and icon type.
        aggiornaPulsante(m_pulsanti.last());
    }
}

void ubvBar::ImpostaPulsante(int i, const QString& caption, const QString& suggerimento, const QString& icona,
                             const QString& iconaDisabilitata, const QVariant& dati, const QString& chiave)
{
    if (i < 0)
        return;
    // Grows the bar as needed: with 2 buttons and i = 5, buttons 2 to 5 are created, and 2 to 4
    // stay empty.
    if (i >= NumeroPulsanti())
        ImpostaNumeroPulsanti(i + 1);
    Dati& d = m_pulsanti[i];
    d.caption = caption;
    d.suggerimento = suggerimento;
    d.icona = icona;
    d.iconaDisabilitata = iconaDisabilitata;
    d.dati = dati;
    d.chiave = chiave;
    aggiornaPulsante(d);
}

void ubvBar::aggiornaPulsante(Dati& d)
{
    QToolButton* p = d.pulsante;
    QString testo = d.caption;
    // Doubles each '&' so Qt shows it instead of making a shortcut: "A&B" becomes "A&&B". Only the
    // copy in testo changes; d.caption keeps the single '&'.
    p->setText(testo.replace(QLatin1Char('&'), QLatin1String("&&")));
    p->setToolTip(d.suggerimento);
    QIcon icona;
    // Without an image list the icon stays null, so the button shows text only.
    if (m_immagini) {
        const QSize dim = m_immagini->Dimensione();
        if (m_immagini->Esiste(d.icona))
            icona.addPixmap(m_immagini->Icona(d.icona).pixmap(dim), QIcon::Normal);
        if (m_immagini->Esiste(d.iconaDisabilitata))
            icona.addPixmap(m_immagini->Icona(d.iconaDisabilitata).pixmap(dim), QIcon::Disabled);
        p->setIconSize(dim);
    }
    p->setIcon(icona);
    // A button with no picture keeps its frame: flat, its caption would read as plain text.
    p->setAutoRaise(!icona.isNull());
    // Icon type 0 puts the caption under the icon, and any other value puts it beside.
    p->setToolButtonStyle(icona.isNull() ? Qt::ToolButtonTextOnly
                          : m_tipoIcone == 0 ? Qt::ToolButtonTextUnderIcon
                                             : Qt::ToolButtonTextBesideIcon);
    // In a vertical bar each button widens to the column's width.
    p->setSizePolicy(m_orientamento == Qt::Vertical ? QSizePolicy::Expanding : QSizePolicy::Preferred,
                     QSizePolicy::Preferred);
}

bool ubvBar::PulsanteAbilitato(int i) const
{
    return i >= 0 && i < NumeroPulsanti() && m_pulsanti.at(i).pulsante->isEnabled();
}

void ubvBar::ImpostaPulsanteAbilitato(int i, bool abilitato)
{
    if (i >= 0 && i < NumeroPulsanti())
        m_pulsanti.at(i).pulsante->setEnabled(abilitato);
}

QString ubvBar::ChiavePulsante(int i) const { return i >= 0 && i < NumeroPulsanti() ? m_pulsanti.at(i).chiave : QString(); }
QString ubvBar::CaptionPulsante(int i) const { return i >= 0 && i < NumeroPulsanti() ? m_pulsanti.at(i).caption : QString(); }
QString ubvBar::SuggerimentoPulsante(int i) const
{
    return i >= 0 && i < NumeroPulsanti() ? m_pulsanti.at(i).suggerimento : QString();
}
QString ubvBar::IconaPulsante(int i) const { return i >= 0 && i < NumeroPulsanti() ? m_pulsanti.at(i).icona : QString(); }
QVariant ubvBar::DatiPulsante(int i) const { return i >= 0 && i < NumeroPulsanti() ? m_pulsanti.at(i).dati : QVariant(); }

// The comparison ignores letter case. When keys repeat, the first match wins.
int ubvBar::IndicePulsante(const QString& chiave) const
{
    for (int i = 0; i < NumeroPulsanti(); ++i)
        if (m_pulsanti.at(i).chiave.compare(chiave, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QRect ubvBar::GeometriaPulsante(int i) const
{
    return i >= 0 && i < NumeroPulsanti() ? m_pulsanti.at(i).pulsante->geometry() : QRect();
}

QToolButton* ubvBar::Pulsante(int i) const { return i >= 0 && i < NumeroPulsanti() ? m_pulsanti.at(i).pulsante : nullptr; }

} // namespace bv::ctrl
