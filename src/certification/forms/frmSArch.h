#pragma once
// "Archivio": the chooser over the archive of professionals of the user building library. It
// lists the archive's rows (sorted by a column on a click on its header), hands back the
// chosen one (OK or a double click: tag "v"; "Annulla": tag "x") and deletes the selected one
// ("Elimina" or the Del key) after asking.

#include <QDialog>
#include <QString>

#include <optional>

class QPushButton;

namespace bv::db {
class Database;
}
namespace bv::ctrl {
class Lista;
}

namespace bv::certificazione {

class frmSArch : public QDialog {
    Q_OBJECT
public:
    // libreria: the user library, open for as long as the chooser lives.
    explicit frmSArch(db::Database& libreria, QWidget* padre = nullptr);

    // The archive table shown; setting it fills the list (sorted by its first column, the
    // first row selected).
    void ImpostaArch(const QString& tabella);
    const QString& Arch() const { return m_arch; }
    // The row id of the selected row; nothing without one.
    std::optional<qlonglong> RigaScelta() const;
    // Deletes the selected row of the archive after asking, then shows the archive again.
    void Elimina();

    // "v" when a row was chosen, "x" when cancelled, "" before either.
    QString Tag;

    ctrl::Lista* lvwForm = nullptr;
    QPushButton* cmdDel = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnulla = nullptr;

protected:
    void reject() override;
    // F1 without Shift: the help of the editor the archive was opened from.
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void scelto();
    db::Database& m_libreria;
    QString m_arch;
};

} // namespace bv::certificazione
