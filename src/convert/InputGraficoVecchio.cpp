// The graphical input of an old job into the working database. Every value reaches SQL as a
// bound value; table names come from the list of the header, field names from the working
// database's own catalogue.
#include "convert/InputGraficoVecchio.h"

#include "convert/CartelleVecchiLavori.h"
#include "convert/LettoreDatabase.h"

#include "platform/db/Db.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>

namespace bv::convert {

namespace {

using db::dbDouble, db::dbInteger, db::dbText;

// The group sizes of the file, in order.
constexpr int GruppiSfondo[4] = {11, 4, 19, 1};

QString quotaIg(const QString& nome) { return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); }

// A value of the file as written: its text, and whether it was in double quotes.
struct ValoreSfondoIg {
    QString testo;
    bool tra_virgolette = false;
};

// Splits the text into values: commas and line ends separate them, blank lines hold none. A
// text in double quotes may hold commas. "" or what is wrong.
QString DividiSfondoIg(const QString& testo, QList<ValoreSfondoIg>& valori) {
    QString t = testo;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    int numeroRiga = 0;
    for (const QString& riga : t.split(QLatin1Char('\n'))) {
        ++numeroRiga;
        if (riga.trimmed().isEmpty()) continue;
        qsizetype i = 0;
        const qsizetype n = riga.size();
        while (true) {
            while (i < n && (riga[i] == QLatin1Char(' ') || riga[i] == QLatin1Char('\t'))) ++i;
            ValoreSfondoIg v;
            if (i < n && riga[i] == QLatin1Char('"')) {
                const qsizetype fine = riga.indexOf(QLatin1Char('"'), i + 1);
                if (fine < 0) return QStringLiteral("testo senza le virgolette di chiusura alla riga %1").arg(numeroRiga);
                v.testo = riga.mid(i + 1, fine - i - 1);
                v.tra_virgolette = true;
                i = fine + 1;
                while (i < n && (riga[i] == QLatin1Char(' ') || riga[i] == QLatin1Char('\t'))) ++i;
                if (i < n && riga[i] != QLatin1Char(','))
                    return QStringLiteral("caratteri dopo un testo tra virgolette alla riga %1").arg(numeroRiga);
            } else {
                const qsizetype virgola = riga.indexOf(QLatin1Char(','), i);
                const qsizetype fine = virgola < 0 ? n : virgola;
                v.testo = riga.mid(i, fine - i).trimmed();
                i = fine;
            }
            valori << v;
            if (i >= n) break;
            ++i; // the comma
        }
    }
    return {};
}

// A value of the file as a message quotes it: in double quotes, at most the first 80
// characters of its first line, "..." marking what is left out; "non leggibile" when it holds
// characters that are no text (control characters, line or page breaks: the bytes of a damaged
// file), which the message would show as they are.
QString CitazioneSfondo(const QString& testo) {
    constexpr qsizetype massimo = 80;
    for (const QChar c : testo) {
        const QChar::Category k = c.category();
        if (c != QLatin1Char('\t') && (k == QChar::Other_Control || k == QChar::Other_Format || k == QChar::Other_Surrogate ||
                                        k == QChar::Other_NotAssigned || k == QChar::Other_PrivateUse || k == QChar::Separator_Line ||
                                        k == QChar::Separator_Paragraph || c == QChar::ReplacementCharacter))
            return QStringLiteral("non leggibile");
    }
    const qsizetype finePrimaRiga = testo.indexOf(QLatin1Char('\n'));
    const QString riga = finePrimaRiga < 0 ? testo : testo.left(finePrimaRiga);
    if (riga.size() <= massimo && finePrimaRiga < 0) return QLatin1Char('"') + riga + QLatin1Char('"');
    return QLatin1Char('"') + riga.left(massimo) + QStringLiteral("...\"");
}

// The value converted to the setting's type; nothing when it does not fit (an empty value
// gives the default).
std::optional<QVariant> ConvertiSfondoIg(const ValoreSfondoIg& v, const ImpostazioneSfondo& imp) {
    if (imp.tipo == dbText) return QVariant(v.testo);
    if (v.testo.isEmpty()) return imp.predefinito;
    bool ok = false;
    const double d = v.testo.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    if (imp.tipo == dbDouble) return QVariant(d);
    // A 16-bit whole number, rounded as the old programs read it (half to even).
    const double intero = std::nearbyint(d);
    if (intero < -32768 || intero > 32767) return std::nullopt;
    return QVariant(static_cast<qint64>(intero));
}

// The drawing's subfolder in the working folder: the name must be one folder name (no
// separator, no "." or ".."), found without regard to letter case, and stay inside the folder.
// "" when there is none.
QString CartellaDisegnoIg(const QString& cartella, const QString& disegno, bool& nomeValido) {
    nomeValido = !disegno.trimmed().isEmpty() && !disegno.contains(QLatin1Char('/')) && !disegno.contains(QLatin1Char('\\')) &&
                 !disegno.contains(QLatin1Char(':')) && disegno != QLatin1String(".") && disegno != QLatin1String("..");
    if (!nomeValido) return {};
    const QDir dir(cartella);
    QString trovata;
    for (const QFileInfo& f : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name)) {
        if (f.isSymLink()) continue;
        if (f.fileName() == disegno) return f.absoluteFilePath();
        if (trovata.isEmpty() && f.fileName().compare(disegno, Qt::CaseInsensitive) == 0) trovata = f.absoluteFilePath();
    }
    return trovata;
}

QString FileSfondoIg(const QString& cartellaDisegno) {
    for (const QFileInfo& f : QDir(cartellaDisegno).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (!f.isSymLink() && f.fileName().compare(QLatin1String("SFONDO.DAT"), Qt::CaseInsensitive) == 0) return f.absoluteFilePath();
    return {};
}

// A value of the old data as the job keeps it: a Boolean as -1 or 0, the rest as read.
QVariant ValoreIg(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? -1 : 0;
    return v;
}

// The floor number as the old order reads it: Null first.
std::optional<double> NumeroPianoIg(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return d;
}

// Rows refused by the database, per table: how many, and the first reason.
struct RifiutiIg {
    int righe = 0;
    QString primo;
};

} // namespace

const QList<ImpostazioneSfondo>& ImpostazioniSfondo() {
    static const QList<ImpostazioneSfondo> impostazioni{
        {"UniMisura", dbDouble, 1.0},       {"DimXSfondo", dbDouble, 1000.0},  {"DimYSfondo", dbDouble, 1000.0},
        {"BaseXSfondo", dbDouble, 0.0},     {"BaseYSfondo", dbDouble, 0.0},    {"StepXGriglia", dbDouble, 50.0},
        {"StepYGriglia", dbDouble, 50.0},   {"DwgSfondo", dbText, QString()},  {"BmpSfondo", dbText, QString()},
        {"SnapXGriglia", dbDouble, 50.0},   {"SnapYGriglia", dbDouble, 50.0},
        {"ZoomStep", dbDouble, 0.2},        {"Grid", dbInteger, 1},            {"Snap", dbInteger, 0},
        {"Ortho", dbInteger, 1},
        {"Zoom", dbDouble, 2.0},            {"ZoomWindow", dbInteger, 0},      {"ZoomWidth", dbInteger, 3000},
        {"ZoomHeight", dbInteger, 3000},    {"Clip1", dbDouble, 0.0},          {"Clip2", dbDouble, 0.0},
        {"Clip3", dbDouble, 0.0},           {"Clip4", dbDouble, 0.0},          {"EsportaAuto", dbInteger, 0},
        {"SelezionePoligono", dbInteger, 3}, {"FontName", dbText, QStringLiteral("Arial")}, {"FontSize", dbDouble, 10.0},
        {"Decoro", dbInteger, 0},           {"Aperture", dbInteger, 15},       {"SnapActive", dbInteger, 1},
        {"SnapMode", dbInteger, 1},         {"SnapAreas", dbInteger, 18},      {"SnapColor", dbInteger, 5},
        {"SnapSignal", dbInteger, 0},
        {"PianoCopiato", dbInteger, 0},
    };
    return impostazioni;
}

LetturaSfondo InterpretaSfondoDat(const QString& testo) {
    const QList<ImpostazioneSfondo>& imp = ImpostazioniSfondo();
    LetturaSfondo r;
    for (const ImpostazioneSfondo& i : imp) r.valori << i.predefinito;
    QList<ValoreSfondoIg> valori;
    const QString errore = DividiSfondoIg(testo, valori);
    // What the division read before a fault is still read, as far as it goes.
    int posizione = 0;
    for (int g = 0; g < 4; ++g) {
        if (posizione >= valori.size()) break; // the file ends here: the rest keeps its defaults
        const int inizio = posizione;
        for (int k = 0; k < GruppiSfondo[g]; ++k, ++posizione) {
            if (posizione >= valori.size()) {
                r.difetto = !errore.isEmpty() ? errore
                                              : QStringLiteral("il file finisce dopo %1 dei %2 valori della riga %3")
                                                    .arg(posizione - inizio)
                                                    .arg(GruppiSfondo[g])
                                                    .arg(g + 1);
                return r;
            }
            const std::optional<QVariant> v = ConvertiSfondoIg(valori[posizione], imp[posizione]);
            if (!v) {
                r.difetto = QStringLiteral("il valore %1 di %2 non è valido")
                                .arg(CitazioneSfondo(valori[posizione].testo), QString::fromLatin1(imp[posizione].campo));
                return r;
            }
            r.valori[posizione] = *v;
            r.letti = posizione + 1;
        }
    }
    if (!errore.isEmpty()) r.difetto = errore;
    return r;
}

QString CopyDatiIG(LettoreDatabase& bvg, db::Database& lavoro, const QString& cartella, const QString& origine, QStringList& avvisi,
                   const SfondiEsclusi& esclusi) {
    const QString fileVecchio = QDir(origine).filePath(QFileInfo(bvg.Percorso()).fileName());
    auto nonConvertito = [&](const QString& motivo) {
        avvisi << QStringLiteral("Input grafico non convertito: ") +
                      QString(motivo).replace(QDir::toNativeSeparators(bvg.Percorso()), QDir::toNativeSeparators(fileVecchio));
    };

    const auto piani = bvg.Tabella(QStringLiteral("DatiPiano"));
    if (!piani) {
        nonConvertito(MessaggioFileIlleggibile(bvg.Percorso(), QStringLiteral("manca la tabella DatiPiano")));
        return {};
    }
    const auto destPiani = lavoro.Tabella(QStringLiteral("igDatiPiano"));
    if (!destPiani) return QStringLiteral("Tabella igDatiPiano mancante");

    QString errore;
    QList<RigaLetta> righePiani = bvg.TutteLeRighe(piani->nome, &errore);
    if (!errore.isEmpty()) {
        nonConvertito(errore);
        return {};
    }
    if (righePiani.isEmpty()) return {};

    // The floors by their number (Null first); rows of the same number in the file's order.
    const int colPiano = piani->Indice(QStringLiteral("PIANO"));
    const int colDisegno = piani->Indice(QStringLiteral("DISEGNO"));
    std::stable_sort(righePiani.begin(), righePiani.end(), [&](const RigaLetta& a, const RigaLetta& b) {
        const auto na = colPiano < 0 ? std::nullopt : NumeroPianoIg(a.value(colPiano));
        const auto nb = colPiano < 0 ? std::nullopt : NumeroPianoIg(b.value(colPiano));
        if (!na || !nb) return !na && nb;
        return *na < *nb;
    });

    // The drawing tables, read whole, their rows grouped by drawing name.
    struct TabellaDisegnoIg {
        QString nome;         // the working database's table
        TabellaLetta vecchia; // the old table
        QStringList colonne;  // per old column, the working field ("" when it has none)
        QString insert;
        int colIdPiano = -1;  // the old column of the floor number, -1 when it has none
        QHash<QString, QList<RigaLetta>> perDisegno;
        int senzaPiano = 0;
        RifiutiIg rifiuti;
    };
    QList<TabellaDisegnoIg> tabelle;
    for (const char* nome : TabelleDisegno) {
        const QString n = QString::fromLatin1(nome);
        const auto vecchia = bvg.Tabella(n);
        if (!vecchia) {
            avvisi << QStringLiteral("Il file \"%1\" non ha la tabella %2: nessuna riga convertita").arg(QDir::toNativeSeparators(fileVecchio), n);
            continue;
        }
        const auto dest = lavoro.Tabella(n);
        if (!dest) return QStringLiteral("Tabella %1 mancante").arg(n);
        TabellaDisegnoIg t;
        t.nome = dest->nome;
        t.vecchia = *vecchia;
        QStringList nomi, segni, mancanti;
        for (const ColonnaLetta& c : vecchia->colonne) {
            const auto campo = dest->campo(c.nome);
            t.colonne << (campo ? campo->nome : QString());
            if (!campo) {
                mancanti << c.nome;
                continue;
            }
            if (campo->nome.compare(QLatin1String("ID_PIANO"), Qt::CaseInsensitive) == 0) {
                t.colIdPiano = static_cast<int>(t.colonne.size() - 1);
                continue;
            }
            nomi << quotaIg(campo->nome);
            segni << QStringLiteral("?");
        }
        if (!mancanti.isEmpty())
            avvisi << QStringLiteral("Campi di %1 che il lavoro non ha, non convertiti: %2").arg(n, mancanti.join(QStringLiteral(", ")));
        nomi << quotaIg(dest->campo(QStringLiteral("ID_PIANO")) ? dest->campo(QStringLiteral("ID_PIANO"))->nome : QStringLiteral("ID_PIANO"));
        segni << QStringLiteral("?");
        t.insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quotaIg(t.nome), nomi.join(QLatin1Char(',')), segni.join(QLatin1Char(',')));
        const int colDis = vecchia->Indice(QStringLiteral("DISEGNO"));
        const QString e = bvg.LeggiRighe(vecchia->nome, [&](const RigaLetta& r) {
            const QVariant d = colDis < 0 ? QVariant() : r.value(colDis);
            if (d.isNull() || !d.isValid()) ++t.senzaPiano;
            else t.perDisegno[d.toString().toCaseFolded()] << r;
            return true;
        });
        if (!e.isEmpty()) {
            nonConvertito(e);
            return {};
        }
        tabelle << std::move(t);
    }

    // The floor fields, under their own names; the settings of the drawing after them.
    static const char* const campiPiano[] = {"PIANO", "DESCRIZIONE", "ALTEZZA", "PAVIMENTO", "SOFFITTO", "OMB_SOF", "PTPV", "PTPO", "PTSV", "PTSO", "SP", "SS"};
    QStringList nomiPiano, segniPiano, mancantiPiano;
    QList<int> colonnePiano;
    for (const char* c : campiPiano) {
        const QString n = QString::fromLatin1(c);
        const int i = piani->Indice(n);
        if (i < 0) mancantiPiano << n;
        const auto campo = destPiani->campo(n);
        if (!campo) return QStringLiteral("Campo igDatiPiano.%1 mancante").arg(n);
        nomiPiano << quotaIg(campo->nome);
        segniPiano << QStringLiteral("?");
        colonnePiano << i;
    }
    if (!mancantiPiano.isEmpty())
        avvisi << QStringLiteral("Campi di DatiPiano che il file \"%1\" non ha, lasciati mancanti: %2")
                      .arg(QDir::toNativeSeparators(fileVecchio), mancantiPiano.join(QStringLiteral(", ")));
    for (const ImpostazioneSfondo& imp : ImpostazioniSfondo()) {
        const auto campo = destPiani->campo(QString::fromLatin1(imp.campo));
        if (!campo) return QStringLiteral("Campo igDatiPiano.%1 mancante").arg(QString::fromLatin1(imp.campo));
        nomiPiano << quotaIg(campo->nome);
        segniPiano << QStringLiteral("?");
    }
    const QString insertPiano = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(quotaIg(destPiani->nome), nomiPiano.join(QLatin1Char(',')), segniPiano.join(QLatin1Char(',')));

    db::Transazione transazione(lavoro);
    if (!transazione.Attiva()) return transazione.Errore();
    QStringList daCancellare; // the SFONDO.DAT files read, deleted once the work is kept
    QSet<QString> disegniCopiati;
    for (const RigaLetta& piano : righePiani) {
        const QString disegno = colDisegno < 0 ? QString() : piano.value(colDisegno).toString();
        const QString nomePiano = disegno.isEmpty() ? QStringLiteral("(senza nome)") : disegno;

        // The drawing's settings.
        LetturaSfondo sfondo = InterpretaSfondoDat(QString());
        bool nomeValido = false;
        const QString cartellaDisegno = CartellaDisegnoIg(cartella, disegno, nomeValido);
        if (!nomeValido) {
            avvisi << QStringLiteral("Il disegno \"%1\" non indica una cartella del lavoro: impostazioni del piano ai valori predefiniti").arg(nomePiano);
        } else if (const auto escluso = cartellaDisegno.isEmpty() ? esclusi.constEnd() : esclusi.constFind(QFileInfo(cartellaDisegno).fileName());
                   escluso != esclusi.constEnd()) {
            avvisi << QStringLiteral("%1: impostazioni del piano \"%2\" ai valori predefiniti").arg(*escluso, nomePiano);
        } else if (const QString file = cartellaDisegno.isEmpty() ? QString() : FileSfondoIg(cartellaDisegno); !file.isEmpty()) {
            const QString fileOrigine = QDir(origine).filePath(QDir(cartella).relativeFilePath(file));
            QFile f(file);
            if (!f.open(QIODevice::ReadOnly)) {
                avvisi << QStringLiteral("Impossibile leggere il file \"%1\": impostazioni del piano \"%2\" ai valori predefiniti")
                              .arg(QDir::toNativeSeparators(fileOrigine), nomePiano);
            } else if (const QByteArray dati = f.read(LimiteSfondoDat + 1); dati.size() > LimiteSfondoDat) {
                // Read within the limit: a larger file is no SFONDO.DAT.
                avvisi << QStringLiteral("Il file \"%1\" supera i %2 byte di un file SFONDO.DAT: impostazioni del piano \"%3\" ai valori predefiniti")
                              .arg(QDir::toNativeSeparators(fileOrigine))
                              .arg(LimiteSfondoDat)
                              .arg(nomePiano);
                daCancellare << file;
            } else {
                sfondo = InterpretaSfondoDat(TestoVecchio(dati));
                // A file without a single value sets nothing: named, as a damaged one is.
                if (sfondo.difetto.isEmpty() && sfondo.letti == 0)
                    avvisi << QStringLiteral("Il file \"%1\" %2: impostazioni del piano \"%3\" ai valori predefiniti")
                                  .arg(QDir::toNativeSeparators(fileOrigine),
                                       dati.isEmpty() ? QStringLiteral("è vuoto") : QStringLiteral("non contiene alcun valore"), nomePiano);
                if (!sfondo.difetto.isEmpty())
                    avvisi << QStringLiteral("File \"%1\" danneggiato (%2): impostazioni del piano \"%3\" lette per %4 valori su 35, le altre ai valori predefiniti")
                                  .arg(QDir::toNativeSeparators(fileOrigine), sfondo.difetto, nomePiano)
                                  .arg(sfondo.letti);
                daCancellare << file;
            }
        }

        QVariantList valori;
        for (const int i : colonnePiano) valori << (i < 0 ? QVariant() : ValoreIg(piano.value(i)));
        valori << sfondo.valori;
        if (QString e = db::EseguiComandoCoperto(lavoro, db::Istruzione(insertPiano, valori), 1); !e.isEmpty()) {
            avvisi << QStringLiteral("Piano \"%1\" non convertito, con le righe del suo disegno: %2").arg(nomePiano, e);
            continue;
        }
        db::EsitoLettura esito;
        const QVariant id = db::LeggiValore(lavoro, QStringLiteral("SELECT last_insert_rowid()"), &esito);
        if (esito.stato == db::LetturaFallita) return esito.errore;

        const QString chiave = disegno.toCaseFolded();
        disegniCopiati.insert(chiave);
        for (TabellaDisegnoIg& t : tabelle) {
            const auto righe = t.perDisegno.constFind(chiave);
            if (righe == t.perDisegno.constEnd()) continue;
            for (const RigaLetta& r : *righe) {
                QVariantList v;
                for (qsizetype c = 0; c < t.colonne.size(); ++c)
                    if (!t.colonne[c].isEmpty() && c != t.colIdPiano) v << ValoreIg(r.value(c));
                v << id;
                if (QString e = db::EseguiComandoCoperto(lavoro, db::Istruzione(t.insert, v), 1); !e.isEmpty()) {
                    if (t.rifiuti.righe++ == 0) t.rifiuti.primo = e;
                }
            }
        }
    }
    for (const TabellaDisegnoIg& t : tabelle) {
        int orfane = t.senzaPiano;
        for (auto it = t.perDisegno.constBegin(); it != t.perDisegno.constEnd(); ++it)
            if (!disegniCopiati.contains(it.key())) orfane += static_cast<int>(it.value().size());
        if (orfane > 0) avvisi << QStringLiteral("Righe di %1 di disegni senza piano, non convertite: %2").arg(t.nome).arg(orfane);
        if (t.rifiuti.righe > 0)
            avvisi << QStringLiteral("Righe di %1 non convertite: %2 (%3)").arg(t.nome).arg(t.rifiuti.righe).arg(t.rifiuti.primo);
    }
    if (QString e = transazione.Conferma(); !e.isEmpty()) return e;
    for (const QString& f : daCancellare)
        if (QFile::exists(f) && !QFile::remove(f)) avvisi << QStringLiteral("Impossibile eliminare \"%1\"").arg(QDir::toNativeSeparators(f));
    return {};
}

} // namespace bv::convert
