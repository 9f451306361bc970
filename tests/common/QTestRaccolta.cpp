// main() of a folder's Qt Test executable: runs the test its first argument names.
#include "common/RegistroQTest.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bv::test {
namespace {

std::map<std::string, MainQTest>& Registro() {
    static std::map<std::string, MainQTest> registro;
    return registro;
}

} // namespace

int RegistraQTest(const char* file, MainQTest main) {
    std::string nome(file);
    const auto barra = nome.find_last_of("/\\");
    if (barra != std::string::npos) nome.erase(0, barra + 1);
    const auto punto = nome.find('.');
    if (punto != std::string::npos) nome.erase(punto);
    Registro()[nome] = main;
    return 0;
}

} // namespace bv::test

int main(int argc, char* argv[]) {
    const auto& registro = bv::test::Registro();
    const auto trovato = argc > 1 ? registro.find(argv[1]) : registro.end();
    if (trovato == registro.end()) {
        std::fprintf(stderr, "usage: %s <test> [Qt Test arguments]\ntests:\n", argv[0]);
        for (const auto& [nome, main] : registro) std::fprintf(stderr, "  %s\n", nome.c_str());
        return 2;
    }
    // The test sees the executable's name and the arguments after its own.
    std::vector<char*> argomenti{argv[0]};
    for (int i = 2; i < argc; ++i) argomenti.push_back(argv[i]);
    argomenti.push_back(nullptr);
    return trovato->second(static_cast<int>(argomenti.size()) - 1, argomenti.data());
}
