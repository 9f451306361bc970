#pragma once
// A small file system (tmpfs of a given size) mounted on a folder, in a mount namespace of the
// calling thread's own, so that no other process sees it: writes there fail with ENOSPC as on
// a full disk. Mounting needs root, or else a user namespace of the process's own, which the
// kernel grants to a process of one thread where unprivileged user namespaces are allowed;
// pronto() is false where neither is given. Riempi() fills what room is left.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <string>

namespace bv::test {

class DiscoPiccolo {
public:
    DiscoPiccolo(const QString& cartella, long kilobyte) : m_cartella(QFile::encodeName(cartella)) {
        if (::unshare(CLONE_NEWNS) != 0 && !utenteProprio()) return;
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return;
        const std::string opzioni = "size=" + std::to_string(kilobyte) + "k";
        m_montato = ::mount("tmpfs", m_cartella.constData(), "tmpfs", MS_NOSUID | MS_NODEV, opzioni.c_str()) == 0;
    }
    ~DiscoPiccolo() {
        if (m_montato) ::umount2(m_cartella.constData(), MNT_DETACH);
    }
    DiscoPiccolo(const DiscoPiccolo&) = delete;
    DiscoPiccolo& operator=(const DiscoPiccolo&) = delete;

    bool pronto() const { return m_montato; }

    // Writes a file of that name in the folder until the disk is full; false when it did not
    // fill up.
    bool Riempi(const QString& nome = QStringLiteral("riempitivo")) const {
        const QByteArray percorso = m_cartella + '/' + QFile::encodeName(nome);
        const int fd = ::open(percorso.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        static const char blocco[4096] = {};
        ssize_t scritti = 0;
        while ((scritti = ::write(fd, blocco, sizeof blocco)) > 0) {
        }
        const bool pieno = scritti < 0 && errno == ENOSPC;
        ::close(fd);
        return pieno;
    }
    // Frees the room Riempi took.
    void Libera(const QString& nome = QStringLiteral("riempitivo")) const {
        ::unlink((m_cartella + '/' + QFile::encodeName(nome)).constData());
    }

private:
    // A user namespace whose root is this user, with a mount namespace of its own.
    static bool utenteProprio() {
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        const auto scrivi = [](const char* file, const std::string& testo) {
            const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
            if (fd < 0) return false;
            const bool ok = ::write(fd, testo.data(), testo.size()) == static_cast<ssize_t>(testo.size());
            ::close(fd);
            return ok;
        };
        scrivi("/proc/self/setgroups", "deny");
        return scrivi("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
               scrivi("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
    }

    QByteArray m_cartella;
    bool m_montato = false;
};

} // namespace bv::test
