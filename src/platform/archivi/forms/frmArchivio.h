#pragma once
// The archive window of the component-archive manager: the groups of an archive on the
// left, the records of the selected group on the right and, for the structures, the layers
// of the selected structure below them.
//
// Two uses: Gestione (browse; on the user's copy also add, change and delete records and
// groups; print the list) and Scelta (choose one record: OK and Annulla). Delivered rows
// and the maker's copy are shown read-only.

#include "platform/archivi/Archivi.h"

#include <QDialog>
#include <QList>
#include <QVariantList>

class QLabel;
class QPushButton;
class QTableWidget;

namespace bv::archivi {

class ArchivioComponenti;

class frmArchivio : public QDialog {
    Q_OBJECT
public:
    enum Modo { Gestione, Scelta };

    frmArchivio(ArchivioComponenti& archivio, int numero, bool utente, Modo modo, const QString& filtroGruppi,
                const QString& filtroCodici, QWidget* parent = nullptr);

    // The code of the record chosen (Scelta, after OK); 0 when none.
    long CodiceScelto() const { return m_scelto; }

    // Reloads the groups (and the records of the group selected).
    void CaricaGruppi();
    long GruppoSelezionato() const;
    long RecordSelezionato() const;
    // Selects the group or the record of that code; false when it is not shown.
    bool SelezionaGruppo(long gruppo);
    bool SelezionaRecord(long codice);

    // Commands of the buttons, callable from tests.
    void NuovoRecord();
    void ModificaRecord();
    void EliminaRecord();
    void NuovoGruppo();
    void ModificaGruppo();
    void EliminaGruppo();
    void Stampa();

private:
    void caricaRecord();
    void caricaStrati();
    void aggiornaPulsanti();
    // Says why no group is listed: the archive shipped empty, the user's copy not filled yet,
    // or no group fit for the choice.
    void mostraMotivoVuoto();
    void conferma();
    void modifica(int tabella, long codice, bool nuovo);
    QString filtroRecordDelGruppo(long gruppo) const;
    static void riempi(QTableWidget* griglia, const Tracciato& t, const QList<QVariantList>& righe);

    ArchivioComponenti& m_manager;
    int m_numero;
    bool m_utente;
    Modo m_modo;
    QString m_filtroGruppi;
    QString m_filtroCodici;
    long m_scelto = 0;

    Tracciato m_tGruppi, m_tRecord, m_tStrati;
    QLabel* m_vuoto = nullptr;
    QTableWidget* m_gruppi = nullptr;
    QTableWidget* m_record = nullptr;
    QTableWidget* m_strati = nullptr;
    QPushButton* m_ok = nullptr;
    QList<QPushButton*> m_scrittura; // buttons that need the user's copy and a selection
    QPushButton* m_nuovo = nullptr;
    QPushButton* m_modifica = nullptr;
    QPushButton* m_elimina = nullptr;
    QPushButton* m_modificaGruppo = nullptr;
    QPushButton* m_eliminaGruppo = nullptr;
};

} // namespace bv::archivi
