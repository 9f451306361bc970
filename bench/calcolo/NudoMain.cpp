// The bare loop as a process of its own, the least one: SQLite and the loop, nothing else.
// bench_calcolo_nudo <job database> <fuel library>: exit 0 when recalculated, 1 otherwise.
//
// bench_calcolo_nudo misura <file> <program> [arguments]: runs the program and writes its peak
// resident memory (kB) and exit status to the file. Started from this small process, the
// program's peak is its own: a child forked from the large benchmark would count the
// benchmark's pages too.
#include "CalcoloNudo.h"

#include <sqlite3.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char* argv[]) {
    if (argc > 3 && std::strcmp(argv[1], "misura") == 0) {
        const pid_t pid = fork();
        if (pid == 0) {
            execv(argv[3], argv + 3);
            _exit(127);
        }
        int stato = 0;
        rusage uso{};
        if (pid < 0 || wait4(pid, &stato, 0, &uso) != pid) return 1;
        FILE* f = std::fopen(argv[2], "w");
        if (!f) return 1;
        std::fprintf(f, "%ld %d\n", uso.ru_maxrss, WIFEXITED(stato) ? WEXITSTATUS(stato) : -1);
        std::fclose(f);
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr, "bench_calcolo_nudo <job database> <fuel library>\n");
        return 2;
    }
    sqlite3 *db = nullptr, *lib = nullptr;
    std::string e = "the databases do not open";
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_open_v2(argv[2], &lib, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        e = bv::bench::CalcoloNudo(db, lib);
    sqlite3_close(lib);
    sqlite3_close(db);
    if (!e.empty()) std::fprintf(stderr, "%s\n", e.c_str());
    return e.empty() ? 0 : 1;
}
