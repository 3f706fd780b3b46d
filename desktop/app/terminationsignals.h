// SIGTERM, SIGHUP and SIGINT (the end of a desktop session, a closed terminal,
// Ctrl+C) turned into a Qt signal, so that the program ends through its normal
// shut-down and writes its data instead of dying with the changes of the run.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace quillory {

class TerminationSignals : public QObject {
    Q_OBJECT

public:
    // Installs the handlers; one object per process.
    explicit TerminationSignals(QObject* parent = nullptr);
    // Restores the default handlers.
    ~TerminationSignals() override;

signals:
    void received(int signalNumber);

private:
    void readPending();

    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace quillory
