#pragma once
// Folders where writing is refused as on a read-only folder or medium, whoever runs the tests.
//
// CartellaSolaLettura: a folder made read-only (mode 0555) while the object lives. Root is not
// stopped by a folder's mode: for root, the calling thread also gives up (in its effective set
// only) the capabilities that override it, and takes them back at the end.
//
// SenzaScavalcare: root refused as any other user is where a file's or folder's mode refuses
// it, while the object lives (the same capabilities given up, and nothing else).
//
// SupportoSolaLettura: a read-only file system (tmpfs) mounted on a folder, in a mount
// namespace of the calling thread's own, so that no other process sees it. It needs the right
// to mount (root); pronto() is false where that is not given.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace bv::test {

class CartellaSolaLettura {
public:
    explicit CartellaSolaLettura(const QString& cartella) : m_cartella(QFile::encodeName(cartella)) {
        ::chmod(m_cartella.constData(), 0555);
        if (::geteuid() != 0) return;
        if (::syscall(SYS_capget, &m_intestazione, m_prima) != 0) return;
        __user_cap_data_struct senza[2] = {m_prima[0], m_prima[1]};
        senza[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        m_cambiate = ::syscall(SYS_capset, &m_intestazione, senza) == 0;
    }
    ~CartellaSolaLettura() {
        if (m_cambiate) ::syscall(SYS_capset, &m_intestazione, m_prima);
        ::chmod(m_cartella.constData(), 0700);
    }
    CartellaSolaLettura(const CartellaSolaLettura&) = delete;
    CartellaSolaLettura& operator=(const CartellaSolaLettura&) = delete;

    // False when the folder could still be written (root whose capabilities could not be dropped).
    bool pronto() const { return ::faccessat(AT_FDCWD, m_cartella.constData(), W_OK, AT_EACCESS) != 0; }

private:
    QByteArray m_cartella;
    __user_cap_header_struct m_intestazione{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_prima[2]{};
    bool m_cambiate = false;
};

// Root gives up, while the object lives, the capabilities that let it write what its mode
// does not let it write, or remove another user's file from a folder with the sticky mode.
class SenzaScavalcare {
public:
    SenzaScavalcare() {
        if (::geteuid() != 0 || ::syscall(SYS_capget, &m_intestazione, m_prima) != 0) return;
        __user_cap_data_struct senza[2] = {m_prima[0], m_prima[1]};
        senza[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        m_cambiate = ::syscall(SYS_capset, &m_intestazione, senza) == 0;
    }
    ~SenzaScavalcare() {
        if (m_cambiate) ::syscall(SYS_capset, &m_intestazione, m_prima);
    }
    SenzaScavalcare(const SenzaScavalcare&) = delete;
    SenzaScavalcare& operator=(const SenzaScavalcare&) = delete;
    bool Pronto() const { return ::geteuid() != 0 || m_cambiate; }

private:
    __user_cap_header_struct m_intestazione{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_prima[2]{};
    bool m_cambiate = false;
};

class SupportoSolaLettura {
public:
    explicit SupportoSolaLettura(const QString& cartella) : m_cartella(QFile::encodeName(cartella)) {
        if (::unshare(CLONE_NEWNS) != 0) return;
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return;
        m_montato = ::mount("tmpfs", m_cartella.constData(), "tmpfs", MS_RDONLY | MS_NOSUID | MS_NODEV, "size=64k") == 0;
    }
    ~SupportoSolaLettura() {
        if (m_montato) ::umount2(m_cartella.constData(), MNT_DETACH);
    }
    SupportoSolaLettura(const SupportoSolaLettura&) = delete;
    SupportoSolaLettura& operator=(const SupportoSolaLettura&) = delete;

    bool pronto() const { return m_montato; }

private:
    QByteArray m_cartella;
    bool m_montato = false;
};

} // namespace bv::test
