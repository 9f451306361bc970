#include "calc/forms/StampaRisultati.h"

#include "calc/Calcolo.h"
#include "calc/forms/RisultatiCalcolo.h"
#include "platform/db/Transazione.h"
#include "platform/files/File.h"
#include "platform/num/Formato.h"
#include "platform/ui/Avanzamento.h"
#include "report/rtf/modRtfPublic.h"
#include "risultati/EnergiaZona.h"
#include "shell/modBvMain.h"

#include <algorithm>

namespace bv::calc {

namespace {

// A landscape A4 page with margins of 1.27 cm; widths in twips.
constexpr int kLarghezzaUtile = 16838 - 2 * 720;

const QByteArray kBordo = QByteArrayLiteral("\\brdrs\\brdrw10");

// A text as RTF, after the blank that ends the control word before it: plain ASCII as it
// stands (the figures, "n.d.", the months), anything else through the engine's escaping.
void AccodaTesto(QByteArray& out, const QString& testo) {
    bool semplice = testo.isEmpty() || testo.back() != QLatin1Char(' ');
    for (const QChar c : testo) {
        const char16_t u = c.unicode();
        if (u < 32 || u > 126 || u == '\\' || u == '{' || u == '}' || u == '\'' || u == '"') {
            semplice = false;
            break;
        }
    }
    if (!semplice) {
        out += RtfFormatStr(testo);
        return;
    }
    out += ' ';
    for (const QChar c : testo) out += static_cast<char>(c.unicode());
}

// Where a row of a table is ruled by a thin line. Every row is boxed on its sides and has the
// line after its first column; a line given on a cell's side is drawn once, by that cell.
struct Righe {
    bool sopra = false;     // above every cell
    bool sotto = false;     // below every cell
    bool colonne = false;   // between every two cells
};

// The definition of a table row with those lines: the borders of each cell (the first carries
// the box's left side, the last its right one) and its right edge.
QByteArray DefinizioneRiga(const std::vector<int>& bordi, Righe righe) {
    QByteArray d = "\\trowd\\trgaph60";
    for (std::size_t c = 0; c < bordi.size(); ++c) {
        if (righe.sopra) d += "\\clbrdrt" + kBordo;
        if (c == 0) d += "\\clbrdrl" + kBordo;
        if (righe.sotto) d += "\\clbrdrb" + kBordo;
        if (righe.colonne || c == 0 || c + 1 == bordi.size()) d += "\\clbrdrr" + kBordo;
        d += "\\cellx" + QByteArray::number(bordi[c]);
    }
    return d + "\r\n";
}

// A row: its definition and its cells, the first cell's paragraph left-aligned, the others
// right-aligned.
void Riga(QByteArray& out, const QByteArray& definizione, const QStringList& celle, bool grassetto) {
    out += definizione;
    out += grassetto ? "\\pard\\intbl\\ql\\b" : "\\pard\\intbl\\ql";
    for (qsizetype i = 0; i < celle.size(); ++i) {
        if (i == 1) out += "\\qr";
        AccodaTesto(out, celle[i]);
        out += "\\cell";
    }
    out += grassetto ? "\\b0\\row\r\n" : "\\row\r\n";
}

// The month's column, then the figures evenly.
std::vector<int> BordiMensili() {
    const std::size_t colonne = ColonneMensili().size();
    std::vector<int> bordi;
    const int prima = 1400;
    const int altre = (kLarghezzaUtile - prima) / static_cast<int>(colonne);
    bordi.push_back(prima);
    for (std::size_t c = 0; c < colonne; ++c) bordi.push_back(bordi.back() + altre);
    return bordi;
}

// What every row's section shares: the definitions of the tables' rows (made once) and the
// monthly heading. The monthly table is boxed, its heading and its year ruled off, the months'
// column ruled off the figures; the yearly table is ruled between every row and column.
class Sezioni {
public:
    Sezioni()
        : m_mese(DefinizioneRiga(BordiMensili(), {})), m_anno(DefinizioneRiga(BordiMensili(), {true, true, false})),
          m_primaVoce(DefinizioneRiga({7000, 9500}, {true, true, true})), m_voce(DefinizioneRiga({7000, 9500}, {false, true, true})) {
        QStringList intestazione{QStringLiteral("Mese")};
        for (const ColonnaMensile& c : ColonneMensili()) intestazione << QString::fromUtf8(c.intestazione);
        Riga(m_intestazione, m_anno, intestazione, true);
    }

    // One row's section (a page of its own after the first).
    void Scrivi(QByteArray& out, const RisultatiRiga& r, bool nuovaPagina) const {
        out += nuovaPagina ? "\\pard\\plain\\f0\\fs18\\pagebb\\sb240\\sa120{\\b\\fs24" : "\\pard\\plain\\f0\\fs18\\sb240\\sa120{\\b\\fs24";
        AccodaTesto(out, r.titolo);
        out += "\\par}\r\n{\\fs16\r\n";
        out += m_intestazione;
        const std::size_t colonne = ColonneMensili().size();
        QStringList celle;
        for (std::size_t m = 0; m < 12; ++m) {
            celle.clear();
            celle << NomeMese(static_cast<int>(m) + 1);
            for (std::size_t c = 0; c < colonne; ++c) celle << TestoMensile(r, c, m);
            Riga(out, m_mese, celle, false);
        }
        celle.clear();
        celle << QStringLiteral("Anno");
        for (std::size_t c = 0; c < colonne; ++c) celle << TestoMensile(r, c, 12);
        Riga(out, m_anno, celle, true);
        out += "}\r\n\\pard\\plain\\f0\\fs18\\sb120\\par\r\n";

        const std::vector<VoceAnnua>& voci = VociAnnue();
        for (std::size_t v = 0; v < voci.size(); ++v)
            Riga(out, v == 0 ? m_primaVoce : m_voce, {DescrizioneAnnua(r, v), voci[v].cifra.Testo(r.anno[v])}, false);
        if (r.idZona >= 0) {
            const QString unita = r.unitaEP.isEmpty() ? QString() : QStringLiteral(" (") + r.unitaEP + QStringLiteral(" anno)");
            const std::pair<const char*, const std::optional<double>*> indici[] = {
                {"EPi, riscaldamento", &r.EPi}, {"EPacs, acqua calda sanitaria", &r.EPacs}, {"EPgl, globale", &r.EPgl}};
            for (const auto& [nome, valore] : indici)
                Riga(out, m_voce, {QString::fromUtf8(nome) + unita, FormattaFigura(Figura::Indice, *valore)}, true);
            if (!r.EPgl && !r.mancaEP.isEmpty()) {
                out += "\\pard\\plain\\f0\\fs18\\sb60";
                AccodaTesto(out, QStringLiteral("Indici non disponibili: manca ") + r.mancaEP);
                out += "\\par\r\n";
            }
        }
    }

private:
    QByteArray m_mese, m_anno, m_primaVoce, m_voce;
    QByteArray m_intestazione;
};

// The head of the document: the page, the title, the building and the note on the figures.
QByteArray Testata(const QString& edificio, const QString& nota) {
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\r\n"
                     "\\paperw16838\\paperh11906\\landscape\\margl720\\margr720\\margt720\\margb720\r\n"
                     "\\pard\\plain\\f0\\fs18{\\b\\fs32";
    AccodaTesto(out, QStringLiteral("Risultati dei calcoli"));
    out += "\\par}\r\n";
    if (!edificio.isEmpty()) {
        out += "{\\fs22";
        AccodaTesto(out, edificio);
        out += "\\par}\r\n";
    }
    if (!nota.isEmpty()) {
        out += "{\\b\\fs20";
        AccodaTesto(out, nota);
        out += "\\par}\r\n";
    }
    return out;
}

} // namespace

QByteArray ChiusuraStampaRisultati() { return QByteArrayLiteral("\\pard\\plain\\par\r\n}"); }

QString SuffissoStampaRisultati() { return QStringLiteral(" - Risultati dei calcoli"); }

QString TestoEsitoStampa(EsitoStampaRisultati esito) {
    switch (esito) {
    case EsitoStampaRisultati::NonCalcolati: return TestoRisultatiNonCalcolati();
    case EsitoStampaRisultati::Errore: return QStringLiteral("Problemi in creazione temporaneo di stampa.");
    case EsitoStampaRisultati::Scritta:
    case EsitoStampaRisultati::Interrotta: break;
    }
    return {};
}

EsitoStampaRisultati ScriviStampaRisultati(ModRtf& rtf, db::Database& lavoro, db::Database& libreria) {
    // Said at once, whatever the job's size: one look at the building's monthly rows.
    if (!RisultatiZonaCalcolati(lavoro, 0)) return EsitoStampaRisultati::NonCalcolati;
    // Every row read from one view of the job, which no other program changes meanwhile: the
    // computed job read once.
    const db::LetturaUnica lettura(lavoro);
    const risultati::LavoroCalcolato calcolato = risultati::LeggiLavoroCalcolato(lavoro, &libreria);
    const std::vector<RigaElenco> righe = ElencoRisultati(calcolato);
    const qint64 n = static_cast<qint64>(righe.size());
    // Three parts of about the same weight: the recalculation in memory, the comparison of the
    // stored rows with it, the writing of each row.
    ui::Avanzamento avanzamento(QStringLiteral("Stampa dei risultati dei calcoli in corso..."), 3 * n, true);
    const CalcoloRisultati calcolo(CalcolaLavoro(lavoro, libreria, [&](int passo, const QString& cosa) {
        return avanzamento.Passo(std::min<qint64>(passo, 3) * n / 3, cosa);
    }));
    if (avanzamento.Annullato()) return EsitoStampaRisultati::Interrotta;

    // The note on the figures heads the document: every stored row is compared before any is
    // written (each made again when it is written, so that no row's table is held meanwhile).
    QString nota = calcolo.ConfrontaElenco(righe);
    if (nota.isEmpty()) {
        avanzamento.Passo(n, QStringLiteral("Confronto dei risultati salvati con i dati del lavoro..."));
        for (qint64 i = 0; i < n && nota.isEmpty(); ++i) {
            const RigaElenco& riga = righe[static_cast<std::size_t>(i)];
            nota = calcolo.Confronta(LeggiRigaRisultati(calcolato, riga.idZona, riga.titolo));
            if (!avanzamento.Passo(n + i + 1)) return EsitoStampaRisultati::Interrotta;
        }
    }
    const bool correnti = nota.isEmpty();

    if (!ReportNew(rtf)) return EsitoStampaRisultati::Errore;
    rtf.ModelloCorrente = QStringLiteral("Risultati");
    if (!ReportAdd(rtf, Testata(DescrizioneEdificioCalcolo(lavoro), nota), false)) return EsitoStampaRisultati::Interrotta;
    avanzamento.Passo(2 * n, QStringLiteral("Scrittura dei risultati..."));
    const Sezioni sezioni;
    QByteArray sezione;
    for (qint64 i = 0; i < n; ++i) {
        RisultatiRiga r = LeggiRigaConIndici(calcolato, righe[static_cast<std::size_t>(i)]);
        if (correnti) calcolo.Aggiungi(r);
        sezione.resize(0);
        sezioni.Scrivi(sezione, r, i > 0);
        if (!ReportAdd(rtf, sezione, true)) return EsitoStampaRisultati::Interrotta;
        if (!avanzamento.Passo(2 * n + i + 1)) return EsitoStampaRisultati::Interrotta;
    }
    rtf.ModelloCorrente = QStringLiteral("Fine");
    if (!ReportAdd(rtf, ChiusuraStampaRisultati(), false)) return EsitoStampaRisultati::Interrotta;
    return EsitoStampaRisultati::Scritta;
}

QString PercorsoStampaRisultati(const QString& fileLavoro, const QString& cartellaLavori, const QString& descrizioneEdificio) {
    QString file = fileLavoro.trimmed();
    QString cartella, nome, estensione;
    files::DividiPercorso(file, cartella, nome, estensione);
    // The empty-job master of a job never saved names no file.
    if (estensione.compare(QLatin1String("MST"), Qt::CaseInsensitive) == 0) {
        file.clear();
        nome.clear();
    }
    if (nome.trimmed().isEmpty()) nome = descrizioneEdificio;
    for (QChar& c : nome)
        if (c.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(c)) c = QLatin1Char(' ');
    nome = nome.simplified();
    if (nome.isEmpty()) nome = QStringLiteral("Nuovo lavoro");
    QString percorso = PercorsoDocumentiLavoro(file, cartellaLavori, nome);
    // The job file's extension gives way to the suffix.
    if (percorso == file && !estensione.isEmpty()) percorso.chop(estensione.size() + 1);
    return percorso;
}

} // namespace bv::calc
