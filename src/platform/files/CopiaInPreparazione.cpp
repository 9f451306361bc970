#include "platform/files/CopiaInPreparazione.h"

#include "platform/files/EliminaCartella.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bv::files {

namespace {

QByteArray localePrep(const QString& percorso) { return QFile::encodeName(percorso); }

bool esistePrep(const QString& percorso) {
    struct stat st {};
    return ::lstat(localePrep(percorso).constData(), &st) == 0;
}

QString marcatorePrep(const QString& cartella) { return cartella + QString::fromLatin1(SuffissoPreparazione); }

} // namespace

CopiaInPreparazione::CopiaInPreparazione(const QString& cartella, const QString& prefisso) {
    m_radice = QDir::cleanPath(QFileInfo(PercorsoNativo(cartella)).absoluteFilePath());
    for (int tentativo = 0; tentativo < 1000; ++tentativo) {
        const quint32 parte = QRandomGenerator::global()->generate() & 0xFFFFFu;
        const QString base = m_radice + QLatin1Char('/') + prefisso + QString::number(parte, 16).toUpper();
        const QByteArray segno = localePrep(marcatorePrep(base));
        const int fd = ::open(segno.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return;
        }
        ::close(fd);
        m_possesso.Prendi(marcatorePrep(base));
        // The name must be free as a working folder and as a working copy's placeholder.
        if (esistePrep(base) || esistePrep(base + QStringLiteral(".tmp"))) {
            m_possesso.Lascia();
            ::unlink(segno.constData());
            continue;
        }
        if (::mkdir(localePrep(base).constData(), 0700) != 0) {
            const int errore = errno;
            m_possesso.Lascia();
            ::unlink(segno.constData());
            if (errore == EEXIST) continue;
            return;
        }
        m_cartella = base;
        return;
    }
}

CopiaInPreparazione::~CopiaInPreparazione() { Elimina(); }

bool CopiaInPreparazione::Consegna() {
    if (m_cartella.isEmpty() || m_consegnata) return m_consegnata;
    const QByteArray segno = localePrep(marcatorePrep(m_cartella));
    const QByteArray segnaposto = localePrep(m_cartella + QStringLiteral(".tmp"));
    // The placeholder appears in one step and never replaces a file of that name: a second
    // name of the marker, then the marker goes (a process killed in between leaves both, and
    // the placeholder tells the start-up that the copy was handed over).
    if (::link(segno.constData(), segnaposto.constData()) == 0) {
        ::unlink(segno.constData());
    } else if (errno == EEXIST || esistePrep(m_cartella + QStringLiteral(".tmp")) || ::rename(segno.constData(), segnaposto.constData()) != 0) {
        return false;
    }
    m_possesso.Lascia();
    m_consegnata = true;
    return true;
}

void CopiaInPreparazione::Elimina() {
    if (m_cartella.isEmpty() || m_consegnata) return;
    EliminaCartella(m_cartella, {m_radice});
    m_possesso.Lascia();
    ::unlink(localePrep(marcatorePrep(m_cartella)).constData());
    m_cartella.clear();
}

int EliminaCopieInPreparazione(const QString& cartella, const QString& prefisso) {
    const QString radice = QDir::cleanPath(QFileInfo(PercorsoNativo(cartella)).absoluteFilePath());
    const QDir dir(radice);
    const QRegularExpression nome(QStringLiteral("^") + QRegularExpression::escape(prefisso) + QStringLiteral("[0-9A-Fa-f]+") +
                                  QRegularExpression::escape(QString::fromLatin1(SuffissoPreparazione)) + QStringLiteral("$"));
    int eliminate = 0;
    const QStringList segni =
        dir.entryList({prefisso + QStringLiteral("*") + QString::fromLatin1(SuffissoPreparazione)}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& f : segni) {
        if (!nome.match(f).hasMatch()) continue;
        const QString segno = dir.filePath(f);
        const int fd = ::open(localePrep(segno).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        // A lock taken here means no running process is making that folder: it is a leftover.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            const QString base = segno.chopped(static_cast<qsizetype>(sizeof(SuffissoPreparazione) - 1));
            // With its placeholder beside it the copy was handed over: only the marker goes.
            const bool consegnata = esistePrep(base + QStringLiteral(".tmp"));
            if ((consegnata || EliminaCartella(base, {radice})) && ::unlink(localePrep(segno).constData()) == 0 && !consegnata) ++eliminate;
        }
        ::close(fd);
    }
    return eliminate;
}

} // namespace bv::files
