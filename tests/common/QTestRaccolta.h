// The Qt Test sources of a test folder are linked into one executable: QTEST_MAIN does not
// define main() there but registers the test under the name of its source file, and the
// executable's main() (QTestRaccolta.cpp) runs the one its first argument names:
//   test_site_forms_qtest PianiQTest [Qt Test arguments]
// Each test still runs in a process of its own, with its own application object, exactly as
// QTEST_MAIN would run it.
#pragma once

#include "common/RegistroQTest.h"

#include <QtTest>

#undef QTEST_MAIN
#define QTEST_MAIN(TestObject)                                                                 \
    static int bvQTestMain_##TestObject(int argc, char* argv[]) {                              \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                     \
        QTEST_MAIN_SETUP()                                                                     \
        TestObject tc;                                                                         \
        QTEST_SET_MAIN_SOURCE_PATH                                                             \
        return QTest::qExec(&tc, argc, argv);                                                  \
    }                                                                                          \
    [[maybe_unused]] static const int bvQTestRegistrato_##TestObject =                         \
        ::bv::test::RegistraQTest(__FILE__, &bvQTestMain_##TestObject);
