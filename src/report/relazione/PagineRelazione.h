#pragma once
// What the report window decides from the job's regional rule code (NormaL): how many pages
// it has, which page form each number shows, the captions of the regional menu entries, the
// help topic of a page, and how a list key becomes a command letter.

#include <QString>

namespace bv {

// Page count: 9 below rule 1, 11 for rules 1 to 7, 10 above.
int ContaPagine(int normaL);

// The form of a page: "frmChPag1" .. "frmChPag9", and pages 10 and 11 by rule ("" when the
// rule has none).
QString FormPagina(int pagina, int normaL);

// Captions of the index entries 10 and 11 and of the regional print entry; cap11 empty means
// "unchanged"; stampa1Abilitata false for a job without regional rules.
struct DidascalieNorma {
    QString pagina10, pagina11, stampa1;
    bool stampa1Abilitata = false;
};
DidascalieNorma Didascalie(int normaL);

// The page to show: no request the next, a negative one the previous, otherwise the number
// (0 when it is not a number), held between 1 and the count.
int PaginaRichiesta(int corrente, bool conArgomento, int argomento, int conta);

// Help of a page by its link topic: the file (the program's or the regional module's
// "BV480.chm") and the topic; an empty file when the code opens nothing.
struct GuidaPagina {
    QString file, argomento;
};
GuidaPagina GuidaDiPagina(const QString& linkTopic, const QString& fileProgramma);

// A list key as a command letter among the allowed ones: Insert "N", Enter "M", Delete "E",
// Ctrl+Left "D", Ctrl+Right "S". A handled key, and any key with Shift or Alt, is swallowed
// (key code and shift become 0); other keys pass with no letter.
enum : int { TastoInvio = 13, TastoSinistra = 37, TastoDestra = 39, TastoIns = 45, TastoCanc = 46 };
enum : int { ShiftMaiuscolo = 1, ShiftCtrl = 2, ShiftAlt = 4 };
QString LvwKeyUp(const QString& ammesse, int& codiceTasto, int& shift);

// The popup's entries: 0 "&Nuovo", 1 "&Modifica", 2 "&Elimina", 3 separator, 4 "&Da archivio",
// 5 "&Su archivio"; visibility by the allowed letters, the separator only between two
// visible groups, entries 1, 2 and 5 enabled only with a selected item.
struct VocePopup {
    bool visibile = false, abilitata = true;
};
void StatoPopup(const QString& ammesse, bool selezione, VocePopup voci[6]);
// The letter of the popup entry chosen ("" for none).
QString LetteraPopup(int voce);

// The text of a box with the given text in place of its selection.
QString InsTestoCursore(const QString& testo, int inizioSelezione, int lunghezzaSelezione, const QString& nuovo);

} // namespace bv
