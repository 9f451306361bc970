#pragma once
// What the fields of a window show a user: whether each one looks as if it could be typed in,
// whether what is typed in it stays, and whether its text is whole.
//
// A field looks as if it could be typed in when its background, as drawn, is the white of a
// field to type in (the palette's Base). One that does must keep a character typed in it, or
// refuse it with a message; one that does not is read-only to the user and must not be the
// first focus of its window.

#include "platform/ui/UiScriptata.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextEdit>
#include <QtTest>

namespace bv::test {

// The colour most of a strip across the top of the widget's inside shows (above any text).
inline QColor SfondoDisegnato(QWidget* w) {
    const QImage im = w->grab().toImage();
    if (im.width() < 10 || im.height() < 8) return {};
    QHash<QRgb, int> conta;
    const qreal scala = im.devicePixelRatio();
    const int y = static_cast<int>(4 * scala);
    for (int x = static_cast<int>(5 * scala); x < im.width() - 5 * scala; ++x) ++conta[im.pixel(x, y)];
    QRgb piu = 0;
    int volte = -1;
    for (auto it = conta.cbegin(); it != conta.cend(); ++it)
        if (it.value() > volte) {
            piu = it.key();
            volte = it.value();
        }
    return QColor::fromRgb(piu);
}

// Whether the field is drawn with the background of a field to type in.
inline bool SembraDigitabile(QWidget* campo) {
    QWidget* pagina = campo;
    if (auto* a = qobject_cast<QAbstractScrollArea*>(campo)) pagina = a->viewport();
    return SfondoDisegnato(pagina) == QApplication::palette().color(QPalette::Active, QPalette::Base);
}

// The text fields of the window a user sees (not the cells of lists and grids, nor the line
// edit of a number box).
inline QList<QWidget*> CampiVisibili(QWidget* finestra) {
    QList<QWidget*> campi;
    for (QWidget* w : finestra->findChildren<QWidget*>()) {
        if (w->window() != finestra || !w->isVisible() || !w->isEnabled()) continue;
        if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QPlainTextEdit*>(w) && !qobject_cast<QTextEdit*>(w)) continue;
        bool escluso = false;
        for (QWidget* p = w->parentWidget(); p && p != finestra; p = p->parentWidget())
            if (qobject_cast<QAbstractItemView*>(p) || qobject_cast<QAbstractSpinBox*>(p)) escluso = true;
        if (!escluso) campi << w;
    }
    return campi;
}

inline QString NomeCampo(QWidget* w) {
    QString nome = w->objectName();
    for (QWidget* p = w->parentWidget(); nome.isEmpty() && p; p = p->parentWidget()) nome = p->objectName();
    return nome + QLatin1Char(' ') + QString::fromLatin1(w->metaObject()->className());
}

inline QString TestoCampo(QWidget* w) {
    if (auto* l = qobject_cast<QLineEdit*>(w)) return l->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText();
    if (auto* t = qobject_cast<QTextEdit*>(w)) return t->toPlainText();
    return {};
}

// The fields of the window that look as if they could be typed in and drop a character typed
// in them without a message, and the read-only ones that are its first focus. The window's
// fields are left as they were.
inline QStringList CampiCheScartano(QWidget* finestra, ui::UiScriptata& ui) {
    QStringList difetti;
    finestra->activateWindow();
    QCoreApplication::processEvents();
    if (QWidget* primo = QApplication::focusWidget(); primo && primo->window() == finestra) {
        const bool solaLettura = (qobject_cast<QLineEdit*>(primo) && qobject_cast<QLineEdit*>(primo)->isReadOnly()) ||
                                 (qobject_cast<QPlainTextEdit*>(primo) && qobject_cast<QPlainTextEdit*>(primo)->isReadOnly());
        if (solaLettura) difetti << QStringLiteral("primo fuoco su un campo di sola lettura: ") + NomeCampo(primo);
    }
    for (QWidget* campo : CampiVisibili(finestra)) {
        if (!campo->isVisible() || !campo->isEnabled()) continue;  // a field typed in may hide another
        if (!SembraDigitabile(campo)) continue;
        if (!(campo->focusPolicy() & Qt::ClickFocus)) {
            difetti << QStringLiteral("bianco e senza fuoco: ") + NomeCampo(campo);
            continue;
        }
        const QString prima = TestoCampo(campo);
        campo->setFocus(Qt::MouseFocusReason);
        // The line edit of an editable list passes the focus to the list.
        QWidget* fuoco = QApplication::focusWidget();
        if (fuoco != campo && fuoco != campo->focusProxy()) {
            difetti << QStringLiteral("bianco e non prende il fuoco: ") + NomeCampo(campo);
            continue;
        }
        if (auto* l = qobject_cast<QLineEdit*>(campo)) l->selectAll();
        else if (auto* p = qobject_cast<QPlainTextEdit*>(campo)) p->selectAll();
        else if (auto* t = qobject_cast<QTextEdit*>(campo)) t->selectAll();
        const qsizetype messaggi = ui.eventi().size();
        QTest::keyClick(fuoco, Qt::Key_7);
        const QString dopo = TestoCampo(campo);
        if (!dopo.contains(QLatin1Char('7')) && ui.eventi().size() == messaggi)
            difetti << QStringLiteral("bianco e scarta il testo: ") + NomeCampo(campo) + QStringLiteral(" (\"") + prima + QStringLiteral("\")");
        if (auto* l = qobject_cast<QLineEdit*>(campo)) l->setText(prima);
        else if (auto* p = qobject_cast<QPlainTextEdit*>(campo)) p->setPlainText(prima);
        else if (auto* t = qobject_cast<QTextEdit*>(campo)) t->setPlainText(prima);
    }
    return difetti;
}

// The line edits of the window whose text does not fit in them (the start or the end of it
// cut off).
inline QStringList TestiTagliati(QWidget* finestra) {
    QStringList tagliati;
    for (QWidget* w : CampiVisibili(finestra)) {
        auto* l = qobject_cast<QLineEdit*>(w);
        if (!l || l->text().isEmpty() || l->echoMode() != QLineEdit::Normal) continue;
        QStyleOptionFrame opzione;
        opzione.initFrom(l);
        opzione.rect = l->contentsRect();
        opzione.lineWidth = l->hasFrame() ? l->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opzione, l) : 0;
        opzione.midLineWidth = 0;
        opzione.state |= QStyle::State_Sunken;
        opzione.features = QStyleOptionFrame::None;
        const QRect dentro = l->style()->subElementRect(QStyle::SE_LineEditContents, &opzione, l).marginsRemoved(l->textMargins());
        const int spazio = dentro.width() - 2 * 2;  // the line edit's own margin on each side
        const int serve = l->fontMetrics().horizontalAdvance(l->text());
        if (serve > spazio)
            tagliati << QStringLiteral("%1 \"%2\" (%3 px in %4)").arg(NomeCampo(l), l->text()).arg(serve).arg(spazio);
    }
    return tagliati;
}

} // namespace bv::test
