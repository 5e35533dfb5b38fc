/*
 * Runs the tests under QCoreApplication, in a sandbox made before Qt starts.
 */
#include "support/testing.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    const velmora::test::Sandbox sandbox;
    const QCoreApplication application(argc, argv);
    return velmora::test::runTests(argc, argv);
}
