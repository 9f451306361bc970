#pragma once
// A list of a report page with its "Funzioni" button: the rows of one job table, and the
// commands on them: "N" a new row and "M" the selected row through the table's editor, "E"
// the deletion of the selected row after a question. A double click gives "M"; Insert, Enter
// and Delete give "N", "M" and "E"; the right button and "Funzioni" the command menu.

#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>

class QPushButton;

namespace bv {

class ItemEditor;
class SessioneRelazione;
namespace ctrl { class Lista; }

class ListaRT : public QWidget {
public:
    // tabella and its key field (the list's first column); layout the column layout of the
    // configuration archive (without one, a column per field of the table).
    ListaRT(SessioneRelazione& sessione, const QString& tabella, const QString& chiave, const QString& layout,
            QWidget* padre);

    // The editor of a row of the list, made for each command (the list deletes it).
    std::function<ItemEditor*(QWidget* padre)> Editore;
    // Headings given to columns by their key, over those of the layout.
    QHash<QString, QString> Titoli;

    void Riempi();
    // Runs a command letter; true when it changed the table.
    bool Funz(const QString& lettera);
    // The key of the selected row ("" without one).
    QString ChiaveSelezionata() const;

    ctrl::Lista* lista = nullptr;
    QPushButton* cmdFunzioni = nullptr;
    const QString Tabella;
    const QString Chiave;

private:
    void menu();
    SessioneRelazione& m_s;
    bool m_tastoPremuto = false;
};

} // namespace bv
