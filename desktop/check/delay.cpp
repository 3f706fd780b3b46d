#include "desktop/check/delay.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace quillory {

void delay(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void processMessages() {
    QCoreApplication::processEvents();
}

}  // namespace quillory
