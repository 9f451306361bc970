#pragma once
// String-table texts put into a window's controls by the numbers they carry.
//
// The numbers are dynamic properties of the widgets and actions, named as the classic
// controls named them, and header data of the item views:
// - "HelpContextID": the window's title (on the window itself) and a menu entry's text (on a
//   QAction shown in a menu);
// - "WhatsThisHelpID": the text of a text box (QLineEdit, QTextEdit, QPlainTextEdit) and the
//   caption of a button, option button, check box, label or frame (QGroupBox);
// - "Tag": a toolbar button's caption (a QAction shown in a toolbar, a QToolButton), its tool
//   tip from the number after it; a status bar's first panel's text (on the QStatusBar); a
//   status bar panel's tool tip (on a QLabel of the bar); any other control's caption (its
//   "text", or else "title", property);
// - a tab's data (QTabBar::tabData): the tab's caption;
// - a column's header data under Qt::UserRole: its heading; a heading that is itself a whole
//   number above 0 (a column of a data-bound grid) becomes that text;
// - a tool tip that is a whole number above 0: that text.
// Only whole numbers above 0 count; anything else leaves the control as it is.

class QWidget;

namespace bv {

class TabellaStringhe;

// Gives the window and every control in it the texts of the table (Traduci: in the table's
// language, a missing text reported and given as "").
void TraduciControlli(const TabellaStringhe& tabella, QWidget* finestra);

} // namespace bv
