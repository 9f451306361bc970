#pragma once
// How the fields of every window of the program behave, whatever window made them:
// - A field the user cannot change (a read-only line edit or text box) looks it, with the
//   window's background instead of the white of a field to type in (the program's style draws
//   a line edit so; a text box's page takes the window's colour), and the keyboard passes it
//   by: Tab and the first focus of a window go to the fields that take typing. It can still be
//   clicked, to select and copy its text. A window that gives such a field a key of its own
//   (Enter opening a chooser) makes it a Tab stop again after making it read-only.
// - A line edit with a length limit refuses, with a message that names the limit, a character
//   typed or a text pasted beyond it, instead of dropping what does not fit without a word.

#include <QObject>

namespace bv::ui {

// The message of a text refused at a field's limit of n characters.
QString MessaggioLimiteTesto(int caratteri);

class ComportamentoCampi final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
};

// Installs the filter on the application (once); the programs call it at start.
void InstallaComportamentoCampi();

} // namespace bv::ui
