// Another program that opens a job file: it marks the file open (files::BloccoFile) as the
// building program does, prints what became of it (0 taken, 1 held by another, 2 no lock
// possible) and holds it until it is killed, or until it reads the line "lascia" on its input:
// then it lets the file go as a program closing the job does, prints "lasciato" and ends. Used by
// the tests of two programs on one job file.
#include "platform/files/UsoCondiviso.h"

#include <QFile>
#include <QString>

#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    bv::files::BloccoFile blocco;
    const auto esito = blocco.Prendi(QFile::decodeName(argv[1]), QString::fromUtf8(argv[2]));
    std::printf("%d\n", static_cast<int>(esito));
    std::fflush(stdout);
    char riga[64];
    while (std::fgets(riga, sizeof riga, stdin)) {
        if (std::strncmp(riga, "lascia", 6) == 0) {
            blocco.Lascia();
            std::printf("lasciato\n");
            std::fflush(stdout);
            return 0;
        }
    }
    for (;;) ::pause();
}
