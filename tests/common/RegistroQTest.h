// The register of the Qt Test sources linked into a folder's test executable (QTestRaccolta.h).
#pragma once

namespace bv::test {

using MainQTest = int (*)(int argc, char* argv[]);

// Registers a test under the name of its source file (path and extension are dropped).
int RegistraQTest(const char* file, MainQTest main);

} // namespace bv::test
