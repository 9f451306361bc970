#include "convert/IndiceVecchiLavori.h"

#include "convert/CartelleVecchiLavori.h"
#include "convert/LettoreDatabase.h"

#include "platform/db/Db.h"
#include "platform/ini/DocumentoIni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

#include <optional>
#include <utility>

namespace bv {

namespace {

const QString SezioneItem = QStringLiteral("Item");
const QString ChiaveCount = QStringLiteral("Count");
const QString ChiaveFile = QStringLiteral("File");

// An index larger than this is not an index of job names: it is rebuilt.
constexpr qint64 DimensioneMassimaIndice = 4 * 1024 * 1024;
// The highest entry count taken from a file; a larger one marks the index as damaged.
constexpr int ContoMassimo = 99999;

// The index file as found in the folder.
enum class StatoIndice {
    Assente,     // no entry of that name
    Letto,       // a plain file, read
    Danneggiato, // a plain file that cannot be read or is too large
    NonFile      // the name is taken by a folder or a link: left alone
};

struct Indice {
    QString percorso;
    StatoIndice stato = StatoIndice::Assente;
    ini::DocumentoIni doc;
};

bool FilePiano(const QString& percorso) {
    const QFileInfo info(percorso);
    return info.exists() && info.isFile() && !info.isSymLink();
}

// Reads the text of an index: UTF-16 with its byte-order mark, else UTF-8, else Windows-1252.
std::optional<QString> LeggiTesto(const QString& percorso) {
    QFile file(percorso);
    if (file.size() > DimensioneMassimaIndice || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray dati = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return TestoVecchio(std::move(dati));
}

Indice ApriIndice(const QString& percorso) {
    Indice i;
    i.percorso = percorso;
    const QFileInfo info(percorso);
    if (!info.exists() && !info.isSymLink()) return i;
    if (!FilePiano(percorso)) {
        i.stato = StatoIndice::NonFile;
        return i;
    }
    const std::optional<QString> testo = LeggiTesto(percorso);
    if (!testo) {
        i.stato = StatoIndice::Danneggiato;
        return i;
    }
    i.doc.impostaTesto(*testo);
    i.stato = StatoIndice::Letto;
    return i;
}

// "Count" of the index; nothing when it is missing (the program always writes it) or not a
// whole number from 0 to ContoMassimo: the index is then damaged.
std::optional<int> Conto(const ini::DocumentoIni& doc) {
    if (!doc.contiene(SezioneItem, ChiaveCount)) return std::nullopt;
    const QString testo = doc.valore(SezioneItem, ChiaveCount).trimmed();
    if (testo.isEmpty()) return std::nullopt;
    bool ok = false;
    const int n = testo.toInt(&ok);
    if (!ok || n < 0 || n > ContoMassimo) return std::nullopt;
    for (QChar c : testo)
        if (!c.isDigit()) return std::nullopt;
    return n;
}

int Cerca(const ini::DocumentoIni& doc, const QString& nome) {
    const int conto = Conto(doc).value_or(0);
    const QString cercato = nome.toUpper();
    int trovato = 0;
    // The highest-numbered match wins.
    for (int n = 1; n <= conto; ++n)
        if (doc.valore(QString::number(n), ChiaveFile).toUpper() == cercato) trovato = n;
    return trovato;
}

int ScriviVoce(ini::DocumentoIni& doc, const QString& nome, const QStringList& valori) {
    int n = Cerca(doc, nome);
    if (n == 0) n = Cerca(doc, QString());
    if (n == 0) {
        n = Conto(doc).value_or(0) + 1;
        if (!doc.imposta(SezioneItem, ChiaveCount, QString::number(n))) return 0;
    }
    const QString sezione = QString::number(n);
    if (!doc.imposta(sezione, ChiaveFile, nome)) return 0;
    const QStringList& chiavi = ChiaviIndiceVecchiLavori();
    for (int c = 1; c < chiavi.size(); ++c) doc.imposta(sezione, chiavi[c], valori.value(c - 1));
    return n;
}

// A folder name the list may show: one plain name, never a path out of the folder.
bool NomeCartellaValido(const QString& nome) {
    return !nome.isEmpty() && !nome.startsWith(QLatin1Char('.')) && !nome.contains(QLatin1Char('/')) &&
           !nome.contains(QLatin1Char('\\')) && !nome.contains(QChar(0));
}

bool LeggiVoce(const ini::DocumentoIni& doc, int numero, RigaVecchioLavoro& riga) {
    const QString sezione = QString::number(numero);
    const QString file = doc.valore(sezione, ChiaveFile);
    if (!NomeCartellaValido(file)) return false;
    riga.file = file;
    riga.valori.clear();
    const QStringList& chiavi = ChiaviIndiceVecchiLavori();
    for (int c = 1; c < chiavi.size(); ++c) riga.valori << TestoInRiga(doc.valore(sezione, chiavi[c]));
    return true;
}

// The rows of the list, one per folder name without regard to case: a later entry of the
// same name refreshes the values of the row already shown.
class Righe {
public:
    void aggiungi(const RigaVecchioLavoro& riga) {
        const QString chiave = riga.file.toUpper();
        if (const auto it = m_indici.constFind(chiave); it != m_indici.cend()) {
            m_righe[*it].valori = riga.valori;
            return;
        }
        m_indici.insert(chiave, m_righe.size());
        m_righe << riga;
    }
    QList<RigaVecchioLavoro> righe() const { return m_righe; }

private:
    QList<RigaVecchioLavoro> m_righe;
    QHash<QString, qsizetype> m_indici;
};

// The job subfolders of a folder, in listing order (by name, letter case ignored).
QStringList SottocartelleLavoro(const QString& cartella, bool soloPrima) {
    QStringList lavori;
    const QDir dir(cartella);
    if (!dir.exists()) return lavori;
    const QStringList nomi = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& nome : nomi) {
        if (nome.startsWith(QLatin1Char('.'))) continue;
        if (!EVecchioLavoro(dir.filePath(nome))) continue;
        lavori << nome;
        if (soloPrima) break;
    }
    return lavori;
}

void EliminaIndice(const QString& percorso) {
    // Only a plain file is ever removed; an error is of no consequence.
    if (FilePiano(percorso)) QFile::remove(percorso);
}

} // namespace

const QStringList& ChiaviIndiceVecchiLavori() {
    static const QStringList chiavi{QStringLiteral("File"),        QStringLiteral("Edificio"),
                                    QStringLiteral("Indirizzo"),   QStringLiteral("Committente"),
                                    QStringLiteral("Ind_Committ"), QStringLiteral("Studio"),
                                    QStringLiteral("Recapito")};
    return chiavi;
}

const QStringList& TitoliColonneVecchiLavori() {
    static const QStringList titoli{QStringLiteral("Nome"),        QStringLiteral("Edificio"),
                                    QStringLiteral("Indirizzo"),   QStringLiteral("Committente"),
                                    QStringLiteral("Indirizzo"),   QStringLiteral("Studio"),
                                    QStringLiteral("Indirizzo")};
    return titoli;
}

DatiProgettoVecchio LeggiDatiProgetto(const QString& percorsoDatiProgetto) {
    DatiProgettoVecchio dati;
    // Through the reader of old databases (Jet or SQLite, told by the file's first bytes),
    // which only reads: the old job is never written.
    const convert::AperturaLettore a = convert::ApriLettoreDatabase(percorsoDatiProgetto);
    if (!a.lettore) return dati;
    dati.esito = DatiProgettoVecchio::Esito::NonLeggibile;
    const auto tabella = a.lettore->Tabella(QStringLiteral("Dati_Progetto"));
    if (!tabella) return dati;
    std::optional<convert::RigaLetta> prima;
    const QString errore = a.lettore->LeggiRighe(tabella->nome, [&prima](const convert::RigaLetta& r) {
        prima = r;
        return false; // the first row is enough
    });
    if (!errore.isEmpty() || !prima) return dati;
    const QStringList& chiavi = ChiaviIndiceVecchiLavori();
    for (int c = 1; c < chiavi.size(); ++c) {
        // A field the row lacks is shown empty, like a Null one.
        const int i = tabella->Indice(chiavi[c]);
        const QVariant v = i >= 0 ? prima->value(i) : QVariant();
        dati.valori << (v.isNull() || !v.isValid() ? QString() : v.toString());
    }
    dati.esito = DatiProgettoVecchio::Esito::Letto;
    return dati;
}

QString TrovaNelFolder(const QString& cartella, const QString& nome) {
    if (cartella.isEmpty()) return {};
    const QDir dir(cartella);
    if (QFileInfo::exists(dir.filePath(nome)) || QFileInfo(dir.filePath(nome)).isSymLink()) return dir.filePath(nome);
    // The names hold no wildcard: the filter matches the one name without regard to case.
    const QStringList nomi =
        dir.entryList({nome}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    return nomi.isEmpty() ? QString() : dir.filePath(nomi.first());
}

bool EVecchioLavoro(const QString& cartella) {
    const QFileInfo info(cartella);
    if (info.fileName().startsWith(QLatin1Char('.')) || !info.isDir()) return false;
    const QString dati = TrovaNelFolder(cartella, QString::fromLatin1(NomeDatiProgetto));
    return !dati.isEmpty() && QFileInfo(dati).isFile();
}

bool BvExist(const QString& cartella) { return !SottocartelleLavoro(cartella, true).isEmpty(); }

IndiceVecchiLavori::IndiceVecchiLavori(QString cartella, LettoreDatiProgetto lettore)
    : m_cartella(std::move(cartella)), m_lettore(lettore ? std::move(lettore) : LettoreDatiProgetto(LeggiDatiProgetto)) {}

QString IndiceVecchiLavori::PercorsoIndice() const {
    const QString trovato = TrovaNelFolder(m_cartella, QString::fromLatin1(NomeIndiceVecchiLavori));
    return trovato.isEmpty() ? QDir(m_cartella).filePath(QString::fromLatin1(NomeIndiceVecchiLavori)) : trovato;
}

ElencoVecchiLavori IndiceVecchiLavori::Carica(bool aggiorna, const QString& aggiungi) {
    const Indice indice = ApriIndice(PercorsoIndice());
    if (!aggiorna && indice.stato != StatoIndice::Assente) {
        if (!BvExist(m_cartella)) {
            // A stale index: the folder holds no old job any more.
            EliminaIndice(indice.percorso);
            return {};
        }
        if (indice.stato == StatoIndice::Letto) {
            if (const std::optional<int> conto = Conto(indice.doc)) {
                // An existing index is shown as stored.
                ElencoVecchiLavori elenco;
                Righe righe;
                RigaVecchioLavoro riga;
                for (int n = 1; n <= *conto; ++n)
                    if (bv::LeggiVoce(indice.doc, n, riga)) righe.aggiungi(riga);
                if (!aggiungi.isEmpty() && NomeCartellaValido(aggiungi)) {
                    const DatiProgettoVecchio dati =
                        m_lettore(TrovaNelFolder(QDir(m_cartella).filePath(aggiungi), QString::fromLatin1(NomeDatiProgetto)));
                    if (dati.esito == DatiProgettoVecchio::Esito::Letto) {
                        ini::DocumentoIni doc = indice.doc;
                        const int n = bv::ScriviVoce(doc, aggiungi, dati.valori);
                        if (n > 0) doc.salva(indice.percorso);
                        if (bv::LeggiVoce(doc, n, riga)) righe.aggiungi(riga);
                    } else if (dati.esito == DatiProgettoVecchio::Esito::NonLeggibile) {
                        elenco.avvisi << AvvisoVecchiLavori{QStringLiteral("Errore in lettura lavoro ") + aggiungi, QLatin1Char('i')};
                    }
                }
                elenco.righe = righe.righe();
                return elenco;
            }
        }
        // A damaged index is rebuilt from the jobs.
    }
    if (!BvExist(m_cartella)) return {};
    return Ricostruisci();
}

ElencoVecchiLavori IndiceVecchiLavori::Ricostruisci() {
    const QString percorso = PercorsoIndice();
    const bool scrivibile = !QFileInfo(percorso).exists() ? !QFileInfo(percorso).isSymLink() : FilePiano(percorso);
    ini::DocumentoIni doc;
    doc.imposta(SezioneItem, ChiaveCount, QStringLiteral("0"));
    ElencoVecchiLavori elenco;
    Righe righe;
    QStringList saltati;
    int aggiunti = 0;
    for (const QString& nome : SottocartelleLavoro(m_cartella, false)) {
        const DatiProgettoVecchio dati =
            m_lettore(TrovaNelFolder(QDir(m_cartella).filePath(nome), QString::fromLatin1(NomeDatiProgetto)));
        switch (dati.esito) {
        case DatiProgettoVecchio::Esito::NonAperto:
            saltati << nome;
            break;
        case DatiProgettoVecchio::Esito::NonLeggibile:
            elenco.avvisi << AvvisoVecchiLavori{QStringLiteral("Errore in lettura lavoro ") + nome, QLatin1Char('i')};
            break;
        case DatiProgettoVecchio::Esito::Letto: {
            const int n = bv::ScriviVoce(doc, nome, dati.valori);
            RigaVecchioLavoro riga;
            if (n > 0 && bv::LeggiVoce(doc, n, riga)) {
                righe.aggiungi(riga);
                ++aggiunti;
            }
            break;
        }
        }
    }
    if (scrivibile) {
        // The index exists only while it names a job; a folder that cannot be written keeps
        // its list all the same.
        if (aggiunti == 0)
            EliminaIndice(percorso);
        else
            doc.salva(percorso);
    }
    if (!saltati.isEmpty()) elenco.avvisi << AvvisoVecchiLavori{MessaggioLavoriNonCaricati(saltati), QLatin1Char('i')};
    elenco.righe = righe.righe();
    return elenco;
}

int IndiceVecchiLavori::Cerca(const QString& nome) const {
    const Indice indice = ApriIndice(PercorsoIndice());
    return indice.stato == StatoIndice::Letto ? bv::Cerca(indice.doc, nome) : 0;
}

int IndiceVecchiLavori::ScriviVoce(const QString& nome, const QStringList& valori) {
    if (!NomeCartellaValido(nome)) return 0;
    Indice indice = ApriIndice(PercorsoIndice());
    // A damaged index is rebuilt by the list, not patched here.
    if (indice.stato == StatoIndice::Letto ? !Conto(indice.doc) : indice.stato != StatoIndice::Assente) return 0;
    const int n = bv::ScriviVoce(indice.doc, nome, valori);
    return n > 0 && indice.doc.salva(indice.percorso) ? n : 0;
}

int IndiceVecchiLavori::Rimuovi(const QString& nome) {
    Indice indice = ApriIndice(PercorsoIndice());
    if (indice.stato != StatoIndice::Letto || nome.isEmpty()) return 0;
    const int n = bv::Cerca(indice.doc, nome);
    if (n == 0) return 0;
    indice.doc.imposta(QString::number(n), ChiaveFile, QString());
    return indice.doc.salva(indice.percorso) ? n : 0;
}

bool IndiceVecchiLavori::LeggiVoce(int numero, RigaVecchioLavoro& riga) const {
    const Indice indice = ApriIndice(PercorsoIndice());
    return indice.stato == StatoIndice::Letto && bv::LeggiVoce(indice.doc, numero, riga);
}

QString TestoInRiga(const QString& valore) {
    QString testo = valore;
    testo.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar& c : testo)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t')) c = QLatin1Char(' ');
    return testo;
}

QString MessaggioLavoriNonCaricati(const QStringList& nomi) {
    QString testo = QStringLiteral("I seguenti lavori non sono stati caricati!\n(probabilmente in uso da altri utenti).");
    for (const QString& nome : nomi) testo += QLatin1Char('\n') + nome;
    return testo;
}

} // namespace bv
