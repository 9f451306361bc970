#include "report/rtf/modRtfPublic.h"

#include <QRegularExpression>

#include "platform/files/ScritturaSicura.h"

#include "platform/core/ErroreRun.h"
#include "platform/files/File.h"
#include "platform/num/Numeri.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiScriptata.h"
#include "report/rtf/Cp1252.h"
#include "report/rtf/FormatoClassico.h"
#include "shell/GestioneErrore.h"
#include "shell/modBvMain.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <unordered_map>
#include <utility>

namespace bv {

namespace {

const QByteArray kApre = QByteArrayLiteral("\\'ab");   // «
const QByteArray kChiude = QByteArrayLiteral("\\'bb"); // »
const QByteArray kCrLf = QByteArrayLiteral("\r\n");

// A failed file operation as the run-time error the handlers know: a folder where a file
// is expected and a file that cannot be opened are "path/file access" errors (75), a refused
// permission is 70, the two "file in use" cases of the Retry/Cancel box.
ErroreRun ErroreFile(const QFileDevice& file, const QString& percorso, bool lettura) {
    const QFileInfo info(percorso);
    if (percorso.isEmpty()) return ErroreRun(err::NomeFileErrato, QStringLiteral("Nome o numero di file non valido"));
    if (info.isDir()) return ErroreRun(err::ErroreAccessoPercorso, QStringLiteral("Errore di accesso al percorso/file"));
    if (!info.absoluteDir().exists())
        return ErroreRun(err::PercorsoNonTrovato, QStringLiteral("Impossibile trovare il percorso"));
    if (lettura && !info.exists()) return ErroreRun(err::FileNonTrovato, QStringLiteral("Impossibile trovare il file"));
    switch (file.error()) {
    case QFileDevice::PermissionsError:
        return ErroreRun(err::PermessoNegato, QStringLiteral("Autorizzazione negata"));
    case QFileDevice::ReadError:
    case QFileDevice::WriteError:
    case QFileDevice::ResizeError:
    case QFileDevice::FatalError:
        return ErroreRun(err::ErroreIO, QStringLiteral("Errore di I/O della periferica"));
    default:
        return ErroreRun(err::ErroreAccessoPercorso, QStringLiteral("Errore di accesso al percorso/file"));
    }
}

QByteArray LeggiFile(const QString& percorso) {
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) throw ErroreFile(file, percorso, true);
    QByteArray dati = file.readAll();
    if (file.error() != QFileDevice::NoError) throw ErroreFile(file, percorso, true);
    return dati;
}

void ChiudiReport(ModRtf& s) {
    if (!s.FileReport) return;
    s.FileReport->close();
    s.FileReport.reset();
}

// Appends to the report file, opened at the first append and kept open; each append reaches
// the file before the call ends. A failure closes it, so that a retry opens it anew.
void AccodaReport(ModRtf& s, const QByteArray& dati) {
    const QString& percorso = s.PercorsoReport;
    if (percorso.isEmpty()) throw ErroreFile(QFile(), percorso, false);
    if (s.FileReport && s.FileReport->fileName() != percorso) ChiudiReport(s);
    if (!s.FileReport) {
        auto file = std::make_unique<QFile>(percorso);
        // Unbuffered: each append goes to the file as it is written, without a copy in between.
        if (!file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            throw ErroreFile(*file, percorso, false);
        s.FileReport = std::move(file);
    }
    if (s.FileReport->write(dati) != dati.size() || !s.FileReport->flush()) {
        const ErroreRun errore = ErroreFile(*s.FileReport, percorso, false);
        ChiudiReport(s);
        throw errore;
    }
}

// A failed copy or trial write (an error number of platform/files/ScritturaSicura.h) as the
// run-time error the handlers know.
ErroreRun ErroreScrittura(int numero) {
    switch (numero) {
    case err::PermessoNegato: return ErroreRun(numero, QStringLiteral("Autorizzazione negata"));
    case err::ErroreAccessoPercorso: return ErroreRun(numero, QStringLiteral("Errore di accesso al percorso/file"));
    case err::FileNonTrovato: return ErroreRun(numero, QStringLiteral("Impossibile trovare il file"));
    case err::PercorsoNonTrovato: return ErroreRun(numero, QStringLiteral("Impossibile trovare il percorso"));
    case err::NomeFileErrato: return ErroreRun(numero, QStringLiteral("Nome o numero di file non valido"));
    case err::DiscoPieno: return ErroreRun(numero, QStringLiteral("Disco pieno"));
    case err::SupportoSolaLettura:
    case err::CartellaSolaLettura: return ErroreRun(numero, err::DescrizioneFile(numero));
    default: return ErroreRun(numero, QStringLiteral("Errore di I/O sul dispositivo"));
    }
}

// Shows that the target can be written without touching it: a separate scratch file is
// created in the target's folder, written and removed. An existing target that may not be
// written is refused as the classic open for output would refuse it; a folder or medium
// that is read-only is told as such (err::CartellaSolaLettura, err::SupportoSolaLettura).
void ProvaScrittura(const QString& destinazione) {
    const QFileInfo info(destinazione);
    if (info.isDir()) throw ErroreRun(err::ErroreAccessoPercorso, QStringLiteral("Errore di accesso al percorso/file"));
    if (info.exists() && !info.isWritable()) throw ErroreRun(err::PermessoNegato, QStringLiteral("Autorizzazione negata"));
    files::FileTemporaneoAccanto prova(destinazione);
    if (prova.errore() != 0) throw ErroreScrittura(prova.errore());
    if (!files::ScriviTutto(prova.descrittore(), "X\r\n", 3))
        throw ErroreScrittura(files::NumeroErroreCreazione(info.absolutePath(), errno));
}

// The report copied to the target through a new file beside it that replaces the target
// only once complete: a failure leaves the user's existing file as it was.
void CopiaSicura(const QString& sorgente, const QString& destinazione) {
    const int numero = files::SostituisciFileSicuro(sorgente, destinazione);
    if (numero != 0) throw ErroreScrittura(numero);
}

enum class Esito { Fatto, Ignorato, Annullato, SolaLettura };

// One file step under the engine's error rule: "file in use" (70, 75) asks Retry/Cancel,
// every other error goes to the central reporter (Retry repeats, Ignore goes on). A folder
// or medium that is read-only asks nothing here: it is returned, with its number in
// *solaLettura, for the caller to tell (retrying cannot mend it).
Esito PassoFile(const QString& procedura, const std::function<void()>& passo, int* solaLettura = nullptr) {
    for (;;) {
        try {
            passo();
            return Esito::Fatto;
        } catch (const ui::DomandaInattesa&) {
            throw;
        } catch (const ErroreRun& e) {
            if (solaLettura && files::SolaLettura(e.numero())) {
                *solaLettura = e.numero();
                return Esito::SolaLettura;
            }
            if (e.numero() == err::PermessoNegato || e.numero() == err::ErroreAccessoPercorso) {
                const QString testo = QStringLiteral("Errore ") + QString::number(e.numero()) +
                                      QStringLiteral(" (Il file è in uso). Chiudere l'applicazione che lo stà usando e riprovare");
                if (ui::Domanda(testo, ui::Pulsanti::RiprovaAnnulla, QLatin1Char('x')) == ui::Riprova) continue;
                return Esito::Annullato;
            }
            if (GestioneErrore(e, procedura)) return Esito::Ignorato;
        } catch (const std::exception& e) {
            if (GestioneErrore(e, procedura)) return Esito::Ignorato;
        }
    }
}

} // namespace

QString TestoSolaLetturaReport(const QString& cartella, int numero) {
    return files::TestoCartellaSolaLettura(cartella, numero) +
           QStringLiteral(": il file RTF non vi si può scrivere.\r\nScegliere un'altra cartella?");
}

namespace {

QString PercorsoModello(const QString& cartella, const QString& nomeModello) {
    const QString file = nomeModello + QStringLiteral(".rpt");
    if (cartella.isEmpty()) return file;
    return files::PercorsoNativo(files::AggiungiBarra(cartella)) + file;
}

// Templates delivered from a system that ignores letter case may differ in case from the
// names the writers use: when the exact name is missing, a file of the same name in another
// case is taken.
QString TrovaModello(const QString& percorso) {
    if (files::EsisteFile(percorso)) return percorso;
    const QFileInfo info(percorso);
    const QDir cartella = info.absoluteDir();
    const QStringList voci = cartella.entryList(QDir::Files | QDir::Hidden);
    for (const QString& voce : voci)
        if (voce.compare(info.fileName(), Qt::CaseInsensitive) == 0) return cartella.filePath(voce);
    return {};
}

bool SottoSpazio(QChar c) { return c.unicode() <= 32; }

void AccodaEscape(QByteArray& uscita, QChar c) {
    const char16_t u = c.unicode();
    switch (u) {
    case 13: uscita += " \\par "; return;
    case 9: uscita += "\\tab "; return;
    case '{':
    case '}':
    case '\\':
        uscita += '\\';
        uscita += static_cast<char>(u);
        return;
    case 0xFE: uscita += "\\bullet "; return; // code 254 of the code page
    case '\'': uscita += "\\rquote "; return;
    case '"': uscita += "\\rdblquote "; return;
    default: break;
    }
    if (u > 127) {
        const int codice = rtf::CodiceCp1252(u);
        if (codice >= 0) uscita += "\\'" + QByteArray::number(codice, 16).toUpper().rightJustified(2, '0');
        else uscita += rtf::EscapeUnicode(u);
        return;
    }
    if (u < 32 || u == 127) return; // controls, DEL included, are dropped
    uscita += static_cast<char>(u);
}

// A text as RtfFormatStr writes it (cut at NUL, trailing blanks and controls removed, one
// leading blank unless the text's own escape starts with one), appended to uscita.
void AccodaValoreRtf(QByteArray& uscita, const QString& testo) {
    const QChar* c = testo.constData();
    qsizetype n = std::find(c, c + testo.size(), QChar(0)) - c;
    while (n > 0 && SottoSpazio(c[n - 1])) --n;
    const qsizetype inizio = uscita.size();
    // Room for the blank and for every character written as itself; an escape makes its own.
    uscita.resize(inizio + 1 + n);
    char* d = uscita.data() + inizio;
    *d++ = ' ';
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = c[i].unicode();
        if (u >= 32 && u <= 126 && u != '{' && u != '}' && u != '\\' && u != '\'' && u != '"') {
            *d++ = static_cast<char>(u);
            continue;
        }
        uscita.resize(d - uscita.constData());
        AccodaEscape(uscita, c[i]);
        const qsizetype scritti = uscita.size();
        uscita.resize(scritti + (n - i - 1));
        d = uscita.data() + scritti;
    }
    uscita.resize(d - uscita.constData());
    // The text's own escape starts with a blank: the leading one is dropped.
    if (uscita.size() > inizio + 1 && uscita.at(inizio + 1) == ' ') uscita.remove(inizio, 1);
}

QByteArray NomeInMarcatore(const QString& nome) {
    QByteArray byte;
    for (const char b : rtf::InCp1252(nome)) {
        if (b == '{' || b == '}' || b == '\\') byte += '\\';
        byte += b;
    }
    return byte;
}

} // namespace


void ReportInit(ModRtf& s, const QString& cartellaModelli, const QString& sorgenteLink, BarraAvanzamento barra,
                PannelloStato pannello) {
    s.CartellaModelli = cartellaModelli;
    s.SorgenteLink = sorgenteLink;
    s.Barra = std::move(barra);
    s.Pannello = std::move(pannello);
    s.ModelloCorrente.clear();
    s.ModelliLetti.clear();
}

QString RtfSubstLink(const ModRtf& s, QString& nome, const QString& sorgente, bool& formatta) {
    const auto it = s.Risolutori.constFind(sorgente);
    if (it == s.Risolutori.constEnd() || !it.value()) return {};
    return it.value()(nome, formatta);
}

bool ReportNew(ModRtf& s) {
    ReportKill(s);
    s.ModelloCorrente.clear();
    EseguiPasso(QStringLiteral("ReportNew"), [&] { s.PercorsoReport = files::NomeTemporaneo(QStringLiteral("RPT")); });
    if (!s.PercorsoReport.isEmpty()) s.Possesso.Prendi(s.PercorsoReport);
    s.ReportPieno = false;
    s.Interrotto = false;
    s.ModelliLetti.clear();
    return !s.PercorsoReport.isEmpty();
}

void ReportAddRpt(ModRtf& s, const QString& nomeModello, bool contenuto) {
    if (s.Interrotto) return;
    ReportAdd(s, RtfCicloLink(s, RtfGetRpt(s, nomeModello), false), contenuto);
}

QByteArray RtfGetRpt(ModRtf& s, const QString& nomeModello) {
    if (s.Interrotto) return {}; // the report was stopped: no template is read any more
    s.ModelloCorrente = nomeModello;
    QByteArray testo;
    if (const auto letto = s.ModelliLetti.constFind(nomeModello); letto != s.ModelliLetti.constEnd()) {
        testo = letto.value();
    } else {
        const QString percorso = PercorsoModello(s.CartellaModelli, nomeModello);
        const QString trovato = TrovaModello(percorso);
        if (trovato.isEmpty()) {
            ui::Messaggio(QStringLiteral("Attenzione! Report non trovato\r\n") + percorso, QLatin1Char('x'));
        } else {
            bool letta = false;
            EseguiPasso(QStringLiteral("RtfGetRpt"), [&] {
                testo = LeggiFile(trovato);
                letta = true;
            });
            // Only a template read whole is kept; one whose reading failed is tried again.
            if (letta) s.ModelliLetti.insert(nomeModello, testo);
        }
    }

    if (s.Barra) {
        try {
            s.Barra();
        } catch (const ui::DomandaInattesa&) {
            throw;
        } catch (...) {
            // the progress bar is only a sign of life
        }
    }
    if (s.Pannello) EseguiPasso(QStringLiteral("RtfGetRpt"), [&] { s.Pannello(nomeModello); });
    return testo;
}

namespace {

// A text's buffer the report has written, kept for the next text filled in.
QByteArray& BufferLibero() {
    thread_local QByteArray libero;
    return libero;
}

// A template's placeholders as RtfCicloLink walks them: for each, the text before it (from
// the end of the previous one) and its name; the text after the last one follows.
struct SegnapostiModello {
    struct Segnaposto {
        qsizetype inizio = 0, fine = 0; // the text copied before it: [inizio, fine)
        QString nome;
    };
    std::vector<Segnaposto> segnaposti;
    qsizetype coda = 0; // where the text after the last placeholder starts
};

SegnapostiModello AnalizzaSegnaposti(const QByteArray& testo) {
    SegnapostiModello m;
    qsizetype copiato = 0;
    qsizetype inizio = testo.indexOf(kApre);
    while (inizio >= 0) {
        const qsizetype fine = testo.indexOf(kChiude, inizio + kApre.size());
        if (fine < 0) break; // no closing mark: the rest stays as written
        m.segnaposti.push_back(
            {copiato, inizio, rtf::DaCp1252(testo.mid(inizio + kApre.size(), fine - inizio - kApre.size()))});
        copiato = fine + kChiude.size();
        inizio = testo.indexOf(kApre, copiato);
    }
    m.coda = copiato;
    return m;
}

// The placeholders of the templates the writers fill again and again, found once. A template is
// known again by its bytes' buffer, which the kept copy holds (a buffer shared is never written
// in place, so the same buffer is the same text); a text of any other buffer is walked anew.
const SegnapostiModello& SegnapostiDi(const QByteArray& testo, SegnapostiModello& proprio) {
    struct Voce {
        QByteArray testo;
        SegnapostiModello segnaposti;
    };
    thread_local std::vector<Voce> noti;
    if (!const_cast<QByteArray&>(testo).data_ptr().d_ptr()) return proprio = AnalizzaSegnaposti(testo);
    for (const Voce& v : noti)
        if (v.testo.constData() == testo.constData() && v.testo.size() == testo.size()) return v.segnaposti;
    if (noti.size() >= 64) noti.erase(noti.begin());
    noti.push_back({testo, AnalizzaSegnaposti(testo)});
    return noti.back().segnaposti;
}

} // namespace

QByteArray RtfCicloLink(ModRtf& s, QByteArray testo, bool pulisci) {
    SegnapostiModello proprio;
    const SegnapostiModello& m = SegnapostiDi(testo, proprio);
    // No placeholder (or an opening mark never closed): the text as it is.
    if (m.segnaposti.empty()) return testo;
    // The text is copied once, each placeholder's value in its place; a value is not searched
    // for placeholders again.
    // The buffer of the last text appended, when it came back (its room kept), for the values
    // and for the marker the append adds after the text.
    QByteArray uscita = std::exchange(BufferLibero(), QByteArray());
    uscita.resize(0);
    uscita.reserve(testo.size() + testo.size() / 2 + 64);
    const char* dati = testo.constData();
    // The resolver of the link source, found once for the whole text (RtfSubstLink's).
    RisolutoreLink risolutore;
    if (!pulisci)
        if (const auto it = s.Risolutori.constFind(s.SorgenteLink); it != s.Risolutori.constEnd()) risolutore = it.value();
    struct Passo {
        ModRtf& s;
        const RisolutoreLink& risolutore;
        const QString& nome;
        QString& valore;
    };
    QString valore;
    for (const SegnapostiModello::Segnaposto& p : m.segnaposti) {
        valore.clear();
        s.FormattaValore = true;
        if (!pulisci) {
            // The resolver may change the name it is given; a retry starts from the written one.
            const Passo passo{s, risolutore, p.nome, valore};
            const Passo* pp = &passo;
            EseguiPasso(QStringLiteral("RtfCicloLink"), [pp] {
                QString nomeLink = pp->nome;
                pp->s.FormattaValore = true;
                pp->valore = pp->risolutore ? pp->risolutore(nomeLink, pp->s.FormattaValore) : QString();
            });
        }
        uscita.append(dati + p.inizio, p.fine - p.inizio);
        if (s.FormattaValore) AccodaValoreRtf(uscita, valore);
        else uscita.append(rtf::InCp1252(valore));
    }
    uscita.append(dati + m.coda, testo.size() - m.coda);
    return uscita;
}

namespace {

// What follows an append made from the template: CR LF, the marker group with its name, an
// empty line. Made once for each template name.
const QByteArray& Marcatore(const QString& modello) {
    // The rows of a table come one after another from the same template.
    thread_local QString ultimo;
    thread_local const QByteArray* marcatoUltimo = nullptr;
    if (marcatoUltimo && ultimo == modello) return *marcatoUltimo;
    thread_local std::unordered_map<QString, QByteArray> fatti;
    auto it = fatti.find(modello);
    if (it == fatti.end()) {
        if (fatti.size() >= 1024) fatti.clear();
        const QByteArray m = QByteArrayLiteral("\r\n{\\*\\BvRptName ") + NomeInMarcatore(modello) + '}' + kCrLf + kCrLf;
        it = fatti.emplace(modello, m).first;
    }
    ultimo = modello;
    marcatoUltimo = &it->second;
    return it->second;
}

// The append with its marker written; pieno: it makes the report full once written.
bool ScriviBlocco(ModRtf& s, const QByteArray& blocco, bool pieno) {
    const Esito esito = PassoFile(QStringLiteral("ReportAdd"), [&] { AccodaReport(s, blocco); });
    if (esito == Esito::Annullato) {
        s.Interrotto = true;
        return false;
    }
    // Only text that really reached the file makes the report full.
    if (esito == Esito::Fatto && pieno) s.ReportPieno = true;
    return true;
}

} // namespace

bool ReportAdd(ModRtf& s, const QByteArray& testo, bool contenuto) {
    if (s.Interrotto) return false;
    const QByteArray& marcatore = Marcatore(s.ModelloCorrente);
    QByteArray blocco;
    blocco.reserve(testo.size() + marcatore.size());
    blocco.append(testo).append(marcatore);
    return ScriviBlocco(s, blocco, contenuto && !testo.isEmpty());
}

bool ReportAdd(ModRtf& s, QByteArray&& testo, bool contenuto) {
    if (s.Interrotto) return false;
    const bool pieno = contenuto && !testo.isEmpty();
    // The marker after the text in its own buffer (made with room for it).
    testo.append(Marcatore(s.ModelloCorrente));
    const bool fatto = ScriviBlocco(s, testo, pieno);
    // Its buffer serves the next text (one of ordinary size, held by nobody else).
    if (testo.capacity() <= 65536 && testo.isDetached()) BufferLibero() = std::move(testo);
    return fatto;
}

bool ReportInterrotto(const ModRtf& s) { return s.Interrotto; }

bool ReportEmpty(ModRtf& s) { return !s.ReportPieno; }

QByteArray RtfFormatStr(const QVariant& valore, const QString& formato) {
    QByteArray uscita;
    EseguiPasso(QStringLiteral("RtfFormatStr"), [&] {
        uscita.clear();
        AccodaValoreRtf(uscita, rtf::FormatoClassico(valore, formato));
    });
    if (uscita.isEmpty()) return QByteArray(" ");
    return uscita;
}

bool RtfSaveAndOpen(ModRtf& s, const QString& percorsoLavoro, const QString& estensioneLavoro, const QString& suffisso,
                    bool apri, QWidget* proprietario) {

    // The report is complete: its file is closed before it is measured and copied.
    ChiudiReport(s);
    // A report the user stopped is neither saved nor announced.
    if (s.Interrotto) {
        ReportKill(s);
        return false;
    }
    // Nothing to print: no report file, a file of less than 2 bytes, or a report to which
    // only frame (heads, page sections, closing braces) was appended.
    qint64 lunghezza = -1;
    if (!s.PercorsoReport.isEmpty()) {
        QFile report(s.PercorsoReport);
        if (report.open(QIODevice::ReadOnly)) lunghezza = report.size();
    }
    if (lunghezza < 2 || !s.ReportPieno) {
        ui::Messaggio(QStringLiteral("Niente da stampare"), QLatin1Char('x'));
        ReportKill(s);
        return false;
    }

    QString proposto = percorsoLavoro;
    const QString coda = QLatin1Char('.') + estensioneLavoro;
    if (proposto.endsWith(coda, Qt::CaseInsensitive)) proposto.chop(coda.size());
    proposto += suffisso + QStringLiteral(".RTF");
    const qsizetype barra = std::max(proposto.lastIndexOf(QLatin1Char('\\')), proposto.lastIndexOf(QLatin1Char('/')));

    ui::OpzioniDialogo opzioni;
    opzioni.titolo = QStringLiteral("Stampa su file RTF");
    opzioni.estensione = QStringLiteral("RTF");
    opzioni.cartella = proposto.left(barra + 1);
    opzioni.filtro = QStringLiteral("File di stampa (*.rtf)|*.rtf|Tutti i file (*.*)|*.*");
    opzioni.nomeFile = proposto;
    opzioni.indiceFiltro = 1;
    opzioni.proprietario = proprietario;
    const QString procedura = QStringLiteral("RtfSaveAndOpen");
    QString destinazione;
    for (;;) {
        const QString scelto = ui::DialogoSalva(opzioni);
        if (scelto.isEmpty()) {
            ReportKill(s);
            return false;
        }
        destinazione = files::PercorsoNativo(AggiungiEstensione(scelto, QStringLiteral("rtf")));
        int solaLettura = 0;
        Esito esito = PassoFile(procedura, [&] { ProvaScrittura(destinazione); }, &solaLettura);
        // A file that was not written is never announced nor opened.
        if (esito == Esito::Fatto)
            esito = PassoFile(procedura, [&] { CopiaSicura(s.PercorsoReport, destinazione); }, &solaLettura);
        if (esito == Esito::Fatto) break;
        if (esito == Esito::SolaLettura) {
            // The dialog again, in the same folder with the same name, for the user to choose another.
            const QString cartella = QFileInfo(destinazione).absolutePath();
            if (ui::Domanda(TestoSolaLetturaReport(cartella, solaLettura), ui::Pulsanti::SiNo, QLatin1Char('!')) == ui::Si) {
                opzioni.cartella = cartella;
                opzioni.nomeFile = destinazione;
                continue;
            }
        }
        ReportKill(s);
        return false;
    }

    const bool aperto = apri && ui::ApriDocumento(destinazione);
    if (!aperto)
        ui::Messaggio(QStringLiteral("Generato file RTF!\r\nUtilizzare il programma preferito per stamparlo.\r\n"
                                     "Nome file:\r\n") + destinazione,
                      QLatin1Char('i'));
    ReportKill(s);
    return aperto;
}

void ReportKill(ModRtf& s) {
    ChiudiReport(s);
    s.Possesso.Lascia();
    if (!s.PercorsoReport.isEmpty()) {
        QFile::remove(s.PercorsoReport);
        QFile::remove(s.PercorsoReport + QStringLiteral(".tmp"));
    }
    s.PercorsoReport.clear();
    s.ReportPieno = false;
}

QList<BloccoReport> BlocchiReport(const QByteArray& documento) {
    static const QRegularExpression marcatore(QStringLiteral("\\{\\\\\\*\\\\BvRptName ([^}]*)\\}"));
    const QString testo = QString::fromLatin1(documento);
    QList<BloccoReport> blocchi;
    qsizetype fine = 0;
    for (const QRegularExpressionMatch& m : marcatore.globalMatch(testo)) {
        blocchi.append({m.captured(1), testo.mid(fine, m.capturedStart() - fine).trimmed()});
        fine = m.capturedEnd();
    }
    return blocchi;
}

QStringList ModelliReport(const QByteArray& documento) {
    QStringList nomi;
    for (const BloccoReport& b : BlocchiReport(documento)) {
        if (b.testo == QLatin1String("\\pard\\page\\par") || b.testo == QLatin1String("{\\page}") ||
            b.testo == QLatin1String("}"))
            continue;
        nomi.append(b.modello);
    }
    return nomi;
}

} // namespace bv
