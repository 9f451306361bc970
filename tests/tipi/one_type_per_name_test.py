"""The reader of scripts/one_type_per_name.py on small sources: what it counts as a definition
and what it must not, and a clash found through the headers two sources include."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "one_type_per_name.py")
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(SCRIPT))
import one_type_per_name as tipi  # noqa: E402


def definiti(testo):
    with tempfile.NamedTemporaryFile("w", suffix=".h", delete=False) as f:
        f.write(testo)
    try:
        return [n for n, _ in tipi.definizioni(f.name)]
    finally:
        os.unlink(f.name)


class Lettura(unittest.TestCase):
    def test_definitions_at_namespace_scope(self):
        testo = r'''
namespace bv {
struct Esito { int a; };
class Finestra final : public QWidget { struct Interna {}; void f() { struct Locale {}; } };
enum class Stato : int { A, B };
template <class T> struct Scatola { T v; };
union U { int i; };
namespace db::uno { struct Riga {}; }
inline namespace v1 { struct Nuova {}; }
}
namespace bv::certificazione { enum Vecchio { X }; struct [[nodiscard]] Segnato {}; }
struct Globale {};
extern "C" { struct Esterna {}; }
'''
        self.assertEqual(sorted(definiti(testo)),
                         sorted(["bv::Esito", "bv::Finestra", "bv::Stato", "bv::Scatola", "bv::U", "bv::db::uno::Riga",
                                 "bv::v1::Nuova", "bv::certificazione::Vecchio", "bv::certificazione::Segnato", "Globale",
                                 "Esterna"]))

    def test_what_is_not_a_definition_of_its_own(self):
        testo = r'''
namespace { struct Anonima {}; }
namespace bv {
namespace { class AncheAnonima {}; }
struct Dichiarata;
enum class Avanti : int;
template <> struct Scatola<int> {};
template <class T> struct Scatola<T*> {};
struct stat st {};
const char* const testo = R"({ struct Falsa { )";
const char graffa = '{';
int numero = 1'000;
// struct Commento {};
/* struct Blocco {}; */
#define MACRO struct Macro {
void f() { struct Locale {}; auto g = [] { struct Lambda {}; }; }
}
'''
        self.assertEqual(definiti(testo), [])

    def test_unbalanced_braces_are_an_error(self):
        with self.assertRaises(ValueError):
            definiti("namespace bv { struct A {};\n")


class Programmi(unittest.TestCase):
    def test_a_clash_through_the_headers_of_two_libraries(self):
        with tempfile.TemporaryDirectory() as d:
            def scrivi(nome, testo):
                p = os.path.join(d, nome)
                os.makedirs(os.path.dirname(p), exist_ok=True)
                with open(p, "w") as f:
                    f.write(testo)
                return p
            scrivi("src/a/A.h", "namespace bv { struct Esito { bool ok; }; }\n")
            scrivi("src/b/B.h", "namespace bv {\nstruct Esito { bool ok; int n; };\n}\n")
            a = scrivi("src/a/A.cpp", '#include "a/A.h"\n')
            b = scrivi("src/b/B.cpp", '#include "b/B.h"\n')
            solo = scrivi("src/b/Solo.cpp", '#include "B.h"\n')
            elenco = scrivi("elenco.txt", f"Programma\t{a}\nProgramma\t{b}\nProva\t{a}\nAltra\t{b}\nAltra\t{solo}\nTerza\t{solo}\nTerza\t{a}\n")
            esito = subprocess.run([sys.executable, SCRIPT, elenco, "--include", os.path.join(d, "src")],
                                   capture_output=True, text=True)
            self.assertEqual(esito.returncode, 1)
            righe = esito.stdout.splitlines()
            self.assertEqual(len(righe), 1, esito.stdout)
            self.assertIn("bv::Esito is defined more than once in Programma, Terza: ", righe[0])
            self.assertIn("A.h:1", righe[0])
            self.assertIn("B.h:2", righe[0])
            # Each library alone, as each test program links it, shows nothing.
            scrivi("elenco.txt", f"Prova\t{a}\nAltra\t{b}\nAltra\t{solo}\n")
            esito = subprocess.run([sys.executable, SCRIPT, elenco, "--include", os.path.join(d, "src")],
                                   capture_output=True, text=True)
            self.assertEqual((esito.returncode, esito.stdout), (0, ""))


if __name__ == "__main__":
    unittest.main()
