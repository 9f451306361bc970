#pragma once
// The environment of another program the tests start with the locks of one folder made to fail
// as on a share (tests/platform/files/aiuto/BlocchiFinti.cpp, loaded before the C library):
// "rifiutati", every lock refused; "separati", every lock granted and none excluding.

#include <QFileInfo>
#include <QProcessEnvironment>
#include <QString>

namespace bv::test {

inline QProcessEnvironment AmbienteBlocchiFinti(const QString& libreria, const QString& modo, const QString& cartella) {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("LD_PRELOAD"), libreria);
    ambiente.insert(QStringLiteral("BV_BLOCCHI"), modo);
    ambiente.insert(QStringLiteral("BV_BLOCCHI_CARTELLA"), QFileInfo(cartella).canonicalFilePath());
    // The sanitizer's runtime is then not the first library loaded.
    const QString asan = ambiente.value(QStringLiteral("ASAN_OPTIONS"));
    ambiente.insert(QStringLiteral("ASAN_OPTIONS"),
                    (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) + QStringLiteral("verify_asan_link_order=0"));
    return ambiente;
}

} // namespace bv::test
