#pragma once
// The command bar: a row (function bar) or a column (left bar) of buttons, each with a
// key, a caption, a tooltip, an icon and its disabled icon, and a number for the caller.
// A click raises Cliccato with the button's key. Buttons are addressed by position from 0.

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

class QBoxLayout;
class QToolButton;

namespace bv::ctrl {

class ListaImmagini;

class ubvBar : public QWidget {
    Q_OBJECT
public:
    explicit ubvBar(Qt::Orientation orientamento = Qt::Horizontal, QWidget* genitore = nullptr);

    Qt::Orientation Orientamento() const { return m_orientamento; }
    void ImpostaOrientamento(Qt::Orientation orientamento);
    // Icon type: 0 large icons with the caption below, any other value small icons with
    // the caption beside. The image list gives the pictures of the buttons.
    void ImpostaImmagini(const ListaImmagini* immagini);
    void ImpostaTipoIcone(int tipo);
    int TipoIcone() const { return m_tipoIcone; }

    // The number of buttons: new buttons are empty and enabled, extra ones are removed.
    void ImpostaNumeroPulsanti(int numero);
    int NumeroPulsanti() const { return static_cast<int>(m_pulsanti.size()); }

    // Makes button i (0-based; the count grows when needed).
    void ImpostaPulsante(int i, const QString& caption, const QString& suggerimento, const QString& icona,
                         const QString& iconaDisabilitata, const QVariant& dati, const QString& chiave);
    bool PulsanteAbilitato(int i) const;
    void ImpostaPulsanteAbilitato(int i, bool abilitato);

    QString ChiavePulsante(int i) const;
    QString CaptionPulsante(int i) const;
    QString SuggerimentoPulsante(int i) const;
    QString IconaPulsante(int i) const;
    QVariant DatiPulsante(int i) const;
    // Position of the button with that key (any letter case), -1 when none.
    int IndicePulsante(const QString& chiave) const;
    // The button's rectangle in the bar's coordinates (for popups placed beside it).
    QRect GeometriaPulsante(int i) const;
    QToolButton* Pulsante(int i) const;

    // The bar's own visibility flag (true while it is not hidden, also when its window is
    // not shown yet): what the caller set with setVisible.
    bool Visibile() const { return !isHidden(); }

signals:
    void Cliccato(const QString& chiave);

private:
    struct Dati {
        QToolButton* pulsante = nullptr;
        QString chiave, caption, suggerimento, icona, iconaDisabilitata;
        QVariant dati;
    };
    void aggiornaPulsante(Dati& d);

    Qt::Orientation m_orientamento;
    QBoxLayout* m_layout = nullptr;
    QList<Dati> m_pulsanti;
    const ListaImmagini* m_immagini = nullptr;
    int m_tipoIcone = 1;
};

} // namespace bv::ctrl
