// minimal-qt: the least a Qt Widgets program does, as the yardstick of Quillory's start-up in
// compare.sh. Without arguments: a QApplication and a QMainWindow that is never shown, ended by a
// zero timer (what check mode is measured against). With --show: the window, as large as Quillory's
// main window, shown and ended as soon as it has been painted for the first time.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <cstdlib>

namespace {

// Ends the process once the window's first paint is complete, as QUILLORY_EXIT_AFTER_FIRST_PAINT ends
// Quillory: a queued call runs after the repaint that sent the paint event has flushed the window.
class EndAfterFirstPaint final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, [] { std::_Exit(0); });
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    const bool show = argc > 1 && QString::fromLocal8Bit(argv[1]) == QLatin1String("--show");
    if (!show) {
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        return QApplication::exec();
    }
    EndAfterFirstPaint ending;
    window.installEventFilter(&ending);
    window.resize(880, 610);  // Quillory's main window at 96 dots per inch
    window.show();
    return QApplication::exec();
}
