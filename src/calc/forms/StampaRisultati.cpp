#include "calc/forms/StampaRisultati.h"

#include "calc/forms/RisultatiCalcolo.h"
#include "platform/num/Formato.h"
#include "platform/files/File.h"
#include "report/rtf/modRtfPublic.h"
#include "shell/modBvMain.h"

#include <algorithm>

namespace bv::calc {

namespace {

// A landscape A4 page with margins of 1.27 cm; widths in twips.
constexpr int kLarghezzaUtile = 16838 - 2 * 720;

QByteArray TestoRtf(const QString& t) { return RtfFormatStr(t); }

// One row of a bordered table: the cells' right edges and their texts.
QByteArray RigaTabella(const std::vector<int>& bordi, const QStringList& celle, bool grassetto) {
    QByteArray out = "\\trowd\\trgaph60\\trleft0";
    for (int b : bordi)
        out += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cellx" +
               QByteArray::number(b);
    out += "\r\n";
    for (int i = 0; i < celle.size(); ++i) {
        out += i == 0 ? "\\pard\\intbl\\ql" : "\\pard\\intbl\\qr";
        if (grassetto) out += "\\b";
        out += TestoRtf(celle[i]);
        if (grassetto) out += "\\b0";
        out += "\\cell\r\n";
    }
    out += "\\row\r\n";
    return out;
}

QByteArray SezioneRiga(const RisultatiRiga& r) {
    QByteArray out = "\\pard\\plain\\f0\\fs18\\sb240\\sa120{\\b\\fs24" + TestoRtf(r.titolo) + "\\par}\r\n";
    const std::vector<ColonnaMensile>& colonne = ColonneMensili();
    // The month's column, then the figures evenly.
    std::vector<int> bordi;
    const int prima = 1400;
    const int altre = (kLarghezzaUtile - prima) / static_cast<int>(colonne.size());
    bordi.push_back(prima);
    for (std::size_t c = 0; c < colonne.size(); ++c) bordi.push_back(bordi.back() + altre);
    QStringList intestazione{QStringLiteral("Mese")};
    for (const ColonnaMensile& c : colonne) intestazione << QString::fromUtf8(c.intestazione);
    out += "{\\fs16\r\n" + RigaTabella(bordi, intestazione, true);
    for (std::size_t m = 0; m < 12; ++m) {
        QStringList celle{NomeMese(static_cast<int>(m) + 1)};
        for (std::size_t c = 0; c < colonne.size(); ++c) celle << TestoMensile(r, c, m);
        out += RigaTabella(bordi, celle, false);
    }
    QStringList anno{QStringLiteral("Anno")};
    for (std::size_t c = 0; c < colonne.size(); ++c) anno << TestoMensile(r, c, 12);
    out += RigaTabella(bordi, anno, true) + "}\r\n";

    out += "\\pard\\plain\\f0\\fs18\\sb120\\par\r\n";
    const std::vector<int> due{7000, 9500};
    const std::vector<VoceAnnua>& voci = VociAnnue();
    for (std::size_t v = 0; v < voci.size(); ++v)
        out += RigaTabella(due, {DescrizioneAnnua(r, v), FormattaNd(r.anno[v], voci[v].decimali)}, false);
    if (r.idZona >= 0) {
        const QString unita = r.unitaEP.isEmpty() ? QString() : QStringLiteral(" (") + r.unitaEP + QStringLiteral(" anno)");
        const std::pair<const char*, const std::optional<double>*> indici[] = {
            {"EPi, riscaldamento", &r.EPi}, {"EPacs, acqua calda sanitaria", &r.EPacs}, {"EPgl, globale", &r.EPgl}};
        for (const auto& [nome, valore] : indici)
            out += RigaTabella(due, {QString::fromUtf8(nome) + unita, FormattaNd(*valore, 2)}, true);
        if (!r.EPgl && !r.mancaEP.isEmpty())
            out += "\\pard\\plain\\f0\\fs18\\sb60" + TestoRtf(QStringLiteral("Indici non disponibili: manca ") + r.mancaEP) + "\\par\r\n";
    }
    return out;
}

const QByteArray kChiusuraRtf = "\\pard\\plain\\par\r\n}";

// The document without its closing brace.
QByteArray CorpoRtf(const RisultatiLavoro& risultati, const QString& edificio) {
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\r\n"
                     "\\paperw16838\\paperh11906\\landscape\\margl720\\margr720\\margt720\\margb720\r\n"
                     "\\pard\\plain\\f0\\fs18{\\b\\fs32" +
                     TestoRtf(QStringLiteral("Risultati dei calcoli")) + "\\par}\r\n";
    if (!edificio.isEmpty()) out += "{\\fs22" + TestoRtf(edificio) + "\\par}\r\n";
    if (!risultati.avviso.isEmpty()) out += "{\\b\\fs20" + TestoRtf(risultati.avviso) + "\\par}\r\n";
    const std::vector<RisultatiRiga>& righe = risultati.righe;
    for (std::size_t i = 0; i < righe.size(); ++i) {
        if (i > 0) out += "\\pard\\plain\\page\\par\r\n";
        out += SezioneRiga(righe[i]);
    }
    return out;
}

} // namespace

QByteArray RtfRisultati(db::Database& lavoro, db::Database& libreria) {
    return CorpoRtf(LeggiRisultati(lavoro, libreria), DescrizioneEdificioCalcolo(lavoro)) + kChiusuraRtf;
}

QString StampaRisultati(ModRtf& rtf, db::Database& lavoro, db::Database& libreria) {
    const RisultatiLavoro risultati = LeggiRisultati(lavoro, libreria);
    if (!risultati.calcolati) return TestoRisultatiNonCalcolati();
    if (!ReportNew(rtf)) return QStringLiteral("Problemi in creazione temporaneo di stampa.");
    rtf.ModelloCorrente = QStringLiteral("Risultati");
    ReportAdd(rtf, CorpoRtf(risultati, DescrizioneEdificioCalcolo(lavoro)), true);
    rtf.ModelloCorrente = QStringLiteral("Fine");
    ReportAdd(rtf, kChiusuraRtf, false);
    if (ReportInterrotto(rtf)) return QStringLiteral("Stampa interrotta.");
    return {};
}

QString NomeStampaRisultati(const QString& cartellaDocumenti, const QString& fileLavoro, const QString& descrizioneEdificio) {
    // The file's name without its folder (either separator) and its extension.
    QString file = fileLavoro.trimmed();
    file = file.mid(std::max(file.lastIndexOf(QLatin1Char('/')), file.lastIndexOf(QLatin1Char('\\'))) + 1);
    const qsizetype punto = file.lastIndexOf(QLatin1Char('.'));
    const bool master = punto >= 0 && file.mid(punto + 1).compare(QLatin1String("MST"), Qt::CaseInsensitive) == 0;
    QString nome = master ? QString() : punto > 0 ? file.left(punto) : file;
    if (nome.trimmed().isEmpty()) nome = descrizioneEdificio;
    for (QChar& c : nome)
        if (c.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(c)) c = QLatin1Char(' ');
    nome = nome.simplified();
    const QString titolo = QStringLiteral("Risultati dei calcoli");
    return files::AggiungiBarra(cartellaDocumenti) + (nome.isEmpty() ? titolo : nome + QStringLiteral(" - ") + titolo);
}

void SalvaStampaRisultati(ModRtf& rtf, db::Database& lavoro, const QString& cartella) {
    const QString proposto =
        NomeStampaRisultati(CartellaSpeciale(bv::cartella::Documenti), FileLavoroDellaCartella(cartella), DescrizioneEdificioCalcolo(lavoro));
    RtfSaveAndOpen(rtf, proposto, QString(), QString(), true);
}

} // namespace bv::calc
