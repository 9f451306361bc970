"""The reader of scripts/plant_code_as_text.py on small sources: a plant code written as a
literal in code is found; one in a comment, in a longer text or in the method library is not."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "plant_code_as_text.py")
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(SCRIPT))
import plant_code_as_text as codici  # noqa: E402


def trovati(testo):
    with tempfile.NamedTemporaryFile("w", suffix=".cpp", delete=False) as f:
        f.write(testo)
    try:
        return codici.codici_come_testo(f.name)
    finally:
        os.unlink(f.name)


class Lettura(unittest.TestCase):
    def test_literal_in_code(self):
        testo = 'bool f(const QString& c) {\n  return c == QLatin1String("Rc-Aa") ||\n    c == u"Ra+Aa";\n}\n'
        self.assertEqual(trovati(testo), [(2, "Rc-Aa"), (3, "Ra+Aa")])

    def test_comments_and_longer_texts(self):
        testo = ('// "Rc+Ac" one plant\n/* "Rc-Ac"\n "Ra-Aa" */\nconst char* m = "impianto Rc+Ac";\n'
                 "int n = 1'000; char q = '\"';\nconst char* s = \"Rc-Ac\";\n")
        self.assertEqual(trovati(testo), [(6, "Rc-Ac")])

    def test_escapes_and_raw_strings(self):
        testo = 'const char* a = "\\"Rc+Ac\\"";\nconst char* b = R"x(Rc+Ac)x";\nconst char* c = "Rc+Ac\\n";\n'
        self.assertEqual(trovati(testo), [(2, "Rc+Ac")])

    def test_the_library_is_skipped(self):
        with tempfile.TemporaryDirectory() as radice:
            for cartella in ("metodo", "verify"):
                os.makedirs(os.path.join(radice, cartella))
            with open(os.path.join(radice, "metodo", "CodiceImpianto.cpp"), "w") as f:
                f.write('const char* t = "Rc+Ac";\n')
            esito = subprocess.run([sys.executable, SCRIPT, radice], capture_output=True, text=True)
            self.assertEqual(esito.returncode, 0, esito.stdout + esito.stderr)
            with open(os.path.join(radice, "verify", "Codice.cpp"), "w") as f:
                f.write('bool g(QString c) { return c == "Ra-Aa"; }\n')
            esito = subprocess.run([sys.executable, SCRIPT, radice], capture_output=True, text=True)
            self.assertEqual(esito.returncode, 1)
            self.assertIn(os.path.join("verify", "Codice.cpp") + ':1: "Ra-Aa"', esito.stdout)


if __name__ == "__main__":
    unittest.main()
