// The main of every test program: an offscreen Qt application exists for
// the tests that build widgets; alerts are answered by scripted presenters.
// The panel's language is English whatever the caller's LANG is (a test that
// needs another one sets it itself). The C library's locale is left as the
// caller set it, so that a run under a decimal-comma locale shows any number
// still read or written through it.
#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("PPDE_LANGUAGES", "en", 1);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
