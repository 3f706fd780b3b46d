// Window tests need one QApplication for the whole run.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    // Also when ctest lists the tests: never ask for a real display unless told to.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QUILLORY_OFFSCREEN);
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Quillory"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
