#pragma once
// The archive of reusable texts of the technical report: the chooser frmSRTArch over an
// archive table of the user building library, and what a page's text box does with it
// (take a stored text into the box, store the box's text).

#include <QDialog>
#include <QString>
#include <QVariantList>

class QPushButton;

class QFormLayout;
class QPushButton;

namespace bv {

class clsBvMain;
namespace ctrl { class Lista; }

class frmSRTArch : public QDialog {
public:
    explicit frmSRTArch(clsBvMain& app, QWidget* parent = nullptr);

    // The archive table shown; setting it fills the list (sorted by its first column, the
    // first row selected).
    void ImpostaArch(const QString& tabella);
    // The window widened (within the screen) so that its columns show their values whole.
    void AllargaAlleColonne();
    const QString& Arch() const { return m_arch; }
    // "v" when a row was chosen, "x" when cancelled, "" before either.
    QString Tag;

    ctrl::Lista* lvwForm = nullptr;
    QPushButton* cmdDel = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnulla = nullptr;

    // Deletes the selected row of the archive after asking.
    void Elimina();

protected:
    void reject() override;

private:
    void scelto();
    clsBvMain& m_app;
    QString m_arch;
};

// Lets the user choose a row of the archive (after its duplicates are removed): true when
// one was chosen, valori then holding its fields. An empty archive is told
// ("L'archivio è attualmente vuoto") and nothing is shown.
bool ArchMng(clsBvMain& app, const QString& caption, const QString& tabella, QVariantList& valori,
             QWidget* proprietario = nullptr);

// The archive popup of a text box (QLineEdit, QPlainTextEdit or QTextEdit): "&Da archivio"
// puts the chosen text in place of the box's selection, "&Su archivio" (only for a box that
// is not blank) stores the box's text.
void ArchTesto(clsBvMain& app, QWidget* casella, const QString& tabella);
// The same for the entry already chosen: "D" from the archive, "S" to the archive.
void ArchTesto(clsBvMain& app, QWidget* casella, const QString& tabella, const QString& lettera);

// The same from the box's context menu (the right button).
void CollegaArchivioTesto(clsBvMain& app, QWidget* casella, const QString& tabella);

// The "Archivio" button of a text box, added below it in its form layout: it opens the box's
// archive popup; the box's context menu does the same.
QPushButton* BottoneArchivio(clsBvMain& app, QFormLayout* layout, QWidget* casella, const QString& tabella);

// The text of a box and the box's text with another in place of its selection.
QString TestoCasella(const QWidget* casella);
void InserisciInCasella(QWidget* casella, const QString& testo);

} // namespace bv
