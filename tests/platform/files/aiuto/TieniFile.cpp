// Another program that opens a job file: it marks the file open (files::BloccoFile) as the
// building program does, prints what became of it (0 taken, 1 held by another, 2 no lock
// possible) and waits until it is killed. Used by the tests of two programs on one job file.
#include "platform/files/UsoCondiviso.h"

#include <QFile>
#include <QString>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    bv::files::BloccoFile blocco;
    const auto esito = blocco.Prendi(QFile::decodeName(argv[1]), QString::fromUtf8(argv[2]));
    std::printf("%d\n", static_cast<int>(esito));
    std::fflush(stdout);
    for (;;) ::pause();
}
