#pragma once
// The first three data pages of the report window: page 1 "Informazioni generali" (building
// permit, dwellings, public building and the four lists of designers and works directors),
// page 2 "Dati edificio" (drawings, climatic and geometric data, indoor humidity) and page 3
// "Descr.Impianto" (the descriptions of the heating plant). What the user types is kept in the
// report's general row; the job's own data are shown read-only from the report record.

#include "report/forms/frmRT_311.h"

#include <QMap>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace bv {

namespace campi { class ubvText; }
namespace ctrl { class Lista; }

namespace CampiPagina1 {
enum : int { Comune = 0, Descrizione = 1, Indirizzo = 2, PermessoNumero = 3, Categoria = 4, UnitaAbitative = 5,
             PermessoData = 6, Provincia = 7, Committente = 8, IndCommittente = 9 };
}
namespace CampiPagina2 {
enum : int { ProspettiNum = 0, ProspettiRif = 1, ElaboratiNum = 2, PianteNum = 3, ElaboratiRif = 4, PianteRif = 5,
             GradiGiorno = 8, TempMinima = 9, VolumeLordo = 10, Superficie = 11, RapportoSV = 12, SuperficieUtile = 13,
             TempInterna = 14, Umidita = 15 };
}

// The user-library archive of the texts of each memo of page 3 (memos 0 to 7).
QString ArchivioMemo(int memo);

// The role of each list of page 1 (lists 1 to 4).
QString RuoloLista(int indice);

class frmChPag1 : public PaginaRelazione {
public:
    frmChPag1(SessioneRelazione& s, QWidget* padre);
    bool Updated() const override { return m_updated; }
    void ShowItem() override;
    bool SaveItem() override;
    // A list command ("N" new, "M" modify, "E" delete) on list 1 to 4.
    using PaginaRelazione::LvwFunz;
    void LvwFunz(int indice, const QString& lettera);
    void RiempiLista(int indice);

    QMap<int, campi::ubvText*> txtForm;
    QCheckBox* chkForm0 = nullptr;
    QMap<int, ctrl::Lista*> lvwForm;
    QMap<int, QPushButton*> cmdForm;

private:
    SessioneRelazione& m_s;
    bool m_updated = false;
    bool m_riempiendo = false;
    bool m_dataToccata = false;
    QString m_dataLetta;
    bool m_pubblicoLetto = false; // the box as stored with the report
};

class frmChPag2 : public PaginaRelazione {
public:
    frmChPag2(SessioneRelazione& s, QWidget* padre);
    bool Updated() const override { return m_updated; }
    void ShowItem() override;
    bool SaveItem() override;

    QMap<int, campi::ubvText*> txtForm;

private:
    SessioneRelazione& m_s;
    bool m_updated = false;
    bool m_riempiendo = false;
};

class frmChPag3 : public PaginaRelazione {
public:
    frmChPag3(SessioneRelazione& s, QWidget* padre);
    bool Updated() const override { return m_updated; }
    void ShowItem() override;
    bool SaveItem() override;

    // The text-archive command of a memo: "D" inserts a text chosen from the memo's archive of
    // the user library where the cursor is, "S" saves the memo's text into it.
    void ArchivioMemo(int memo, const QString& lettera);

    QMap<int, QPlainTextEdit*> txtMemo;  // 0..7
    QMap<int, QPushButton*> cmdForm;     // the "Archivio" button of each memo
    campi::ubvText* txtDurezza = nullptr; // txtForm(0)

private:
    SessioneRelazione& m_s;
    bool m_updated = false;
    bool m_riempiendo = false;
};

// Registers the three pages with the report window's page factory.
void RegistraPagineGenerali(QHash<QString, FabbricaPagina>& pagine);

} // namespace bv
