/*
 * Runs the tests under QApplication. The sandbox comes first, since Qt reads its platform from the
 * environment.
 */
#include "support/testing.h"
#include "widgets/theme.h"

#include <QApplication>

int main(int argc, char** argv) {
    const velmora::test::Sandbox sandbox;
    const QApplication application(argc, argv);
    velmora::installTheme();
    return velmora::test::runTests(argc, argv);
}
