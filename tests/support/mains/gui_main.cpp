#include "support/testing.h"

#include <QApplication>

int main(int argc, char** argv) {
    const velmora::test::Sandbox sandbox;
    const QApplication application(argc, argv);
    return velmora::test::runTests(argc, argv);
}
