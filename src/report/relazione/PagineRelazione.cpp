#include "report/relazione/PagineRelazione.h"

#include <algorithm>

namespace bv {

int ContaPagine(int normaL) {
    if (normaL < 1) return 9;
    if (normaL <= 7) return 11;
    return 10;
}

QString FormPagina(int pagina, int normaL) {
    if (pagina >= 1 && pagina <= 9) return QStringLiteral("frmChPag%1").arg(pagina);
    if (pagina == 10) {
        switch (normaL) {
        case 1: return QStringLiteral("frmChPagR03");
        case 2: return QStringLiteral("frmChPagR08");
        case 3: return QStringLiteral("frmChPagR01");
        case 4: return QStringLiteral("frmChPagR03_09");
        case 5: case 7: return QStringLiteral("frmChPagR01_10");
        case 6: return QStringLiteral("frmChPagR08_10");
        default: return {};
        }
    }
    if (pagina == 11) {
        switch (normaL) {
        case 1: case 4: return QStringLiteral("frmChPagR03Att");
        case 2: return QStringLiteral("frmChPagR08Att");
        case 3: case 5: case 7: return QStringLiteral("frmChPagR01Att");
        case 6: return QStringLiteral("frmChPagR08Att10");
        default: return {};
        }
    }
    return {};
}

DidascalieNorma Didascalie(int normaL) {
    DidascalieNorma d;
    d.stampa1Abilitata = normaL >= 1 && normaL <= 7;
    switch (normaL) {
    case 1: case 4:
        d.pagina10 = QStringLiteral("Pagina 10 - &Regione Lombardia");
        d.pagina11 = QStringLiteral("Pagina 11 - Regione Lombardia - &Certificato");
        d.stampa1 = normaL == 1 ? QStringLiteral("DGR n. 8/5773") : QStringLiteral("DGR n. 8/8745");
        break;
    case 2: case 6:
        d.pagina10 = QStringLiteral("Pagina 10 - &Regione Emilia Romagna");
        d.pagina11 = QStringLiteral("Pagina 11 - Regione Emilia Romagna - &Attestati");
        d.stampa1 = normaL == 2 ? QStringLiteral("DAL n. 156/08") : QStringLiteral("DGR n. 1362/10");
        break;
    case 3: case 5: case 7:
        d.pagina10 = QStringLiteral("Pagina 10 - &Regione Piemonte");
        d.pagina11 = QStringLiteral("Pagina 11 - Regione Piemonte - &Attestato");
        d.stampa1 = normaL == 3 ? QStringLiteral("Rel.Rispondenza DCR n. 98-1247") : QStringLiteral("Rel.Rispondenza DGR n. 46-11968");
        break;
    default:
        d.pagina10 = QStringLiteral("Pagina 10 - Nessuna Norma Locale");
        d.stampa1 = QStringLiteral("Normativa Locale - Nessuna");
        break;
    }
    return d;
}

int PaginaRichiesta(int corrente, bool conArgomento, int argomento, int conta) {
    if (corrente < 1) corrente = 1;
    int n = !conArgomento ? corrente + 1 : argomento < 0 ? corrente - 1 : argomento;
    return std::clamp(n, 1, conta);
}

GuidaPagina GuidaDiPagina(const QString& codice, const QString& fileProgramma) {
    if (codice.isEmpty()) return {fileProgramma, QStringLiteral("4_15.htm")};
    const QString chm = QStringLiteral("BV480.chm");
    if (codice == QLatin1String("31") || codice == QLatin1String("32") || codice == QLatin1String("33"))
        return {chm, QStringLiteral("REGIONE_LOMBARDIA.htm#PAR") + codice};
    if (codice == QLatin1String("42") || codice == QLatin1String("43"))
        return {chm, QStringLiteral("REGIONE_EMILIA_ROMAGNA.htm#PAR") + codice};
    if (codice == QLatin1String("52") || codice == QLatin1String("53"))
        return {chm, QStringLiteral("REGIONE_PIEMONTE.htm#PAR") + codice};
    return {};
}

QString LvwKeyUp(const QString& ammesse, int& tasto, int& shift) {
    QString lettera;
    if (shift == ShiftMaiuscolo || shift == ShiftAlt) {
        tasto = 0;
        shift = 0;
        return {};
    }
    if (shift == ShiftCtrl) {
        if (tasto == TastoSinistra) lettera = QStringLiteral("D");
        else if (tasto == TastoDestra) lettera = QStringLiteral("S");
        else return {};
    } else {
        if (tasto == TastoIns) lettera = QStringLiteral("N");
        else if (tasto == TastoInvio) lettera = QStringLiteral("M");
        else if (tasto == TastoCanc) lettera = QStringLiteral("E");
        else return {};
    }
    tasto = 0;
    shift = 0;
    return ammesse.contains(lettera) ? lettera : QString();
}

void StatoPopup(const QString& ammesse, bool selezione, VocePopup voci[6]) {
    const char* lettere = "NME DS";
    for (int i = 0; i < 6; ++i) {
        voci[i] = VocePopup();
        if (i == 3) continue;
        voci[i].visibile = ammesse.contains(QLatin1Char(lettere[i]));
    }
    voci[3].visibile = (voci[0].visibile || voci[1].visibile || voci[2].visibile) && (voci[4].visibile || voci[5].visibile);
    voci[1].abilitata = voci[2].abilitata = voci[5].abilitata = selezione;
}

QString LetteraPopup(int voce) {
    switch (voce) {
    case 0: return QStringLiteral("N");
    case 1: return QStringLiteral("M");
    case 2: return QStringLiteral("E");
    case 4: return QStringLiteral("D");
    case 5: return QStringLiteral("S");
    default: return {};
    }
}

QString InsTestoCursore(const QString& testo, int inizio, int lunghezza, const QString& nuovo) {
    inizio = std::clamp(inizio, 0, static_cast<int>(testo.size()));
    return testo.left(inizio) + nuovo + testo.mid(inizio + std::max(0, lunghezza));
}

} // namespace bv
