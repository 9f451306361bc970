#pragma once
// Limits the size of files this process may write, so that a write fails midway as on a full
// disk (the error of a write past the limit is EFBIG; the signal it would raise is ignored).

#include <csignal>
#include <sys/resource.h>

namespace bv::test {

class LimiteDimensioneFile {
public:
    explicit LimiteDimensioneFile(rlim_t byte) {
        ::getrlimit(RLIMIT_FSIZE, &m_prima);
        m_segnale = std::signal(SIGXFSZ, SIG_IGN);
        rlimit nuovo = m_prima;
        nuovo.rlim_cur = byte;
        ::setrlimit(RLIMIT_FSIZE, &nuovo);
    }
    ~LimiteDimensioneFile() {
        ::setrlimit(RLIMIT_FSIZE, &m_prima);
        std::signal(SIGXFSZ, m_segnale);
    }
    LimiteDimensioneFile(const LimiteDimensioneFile&) = delete;
    LimiteDimensioneFile& operator=(const LimiteDimensioneFile&) = delete;

private:
    rlimit m_prima {};
    void (*m_segnale)(int) = nullptr;
};

} // namespace bv::test
