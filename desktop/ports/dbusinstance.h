// The instance channel over the session bus: the running instance owns the well-known name
// io.github.brenvolt.Quillory with the object /io/github/brenvolt/Quillory, whose methods Check
// (true: the check was taken) and State ("main-window" or "waiting-for-full-screen") a second
// start calls, each answer awaited for two seconds at most.
#pragma once

#include <QObject>
#include <functional>

#include "engine/ports/instancechannel.h"

namespace quillory {

class DBusInstanceChannel final : public QObject, public InstanceChannel {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "io.github.brenvolt.Quillory")

public:
    explicit DBusInstanceChannel(QObject* parent = nullptr) : QObject(parent) {}
    ~DBusInstanceChannel() override;

    bool offer(InstanceRole role, std::function<void()> check) override;
    void withdraw() override;
    bool handCheckOver() override;
    std::optional<InstanceRole> runningRole() override;

public slots:
    // The bus methods other processes call; the bus knows them by these names.
    Q_SCRIPTABLE bool Check();     // NOLINT(readability-identifier-naming)
    Q_SCRIPTABLE QString State();  // NOLINT(readability-identifier-naming)

private:
    InstanceRole role_ = InstanceRole::MainWindow;
    std::function<void()> check_;
    bool offered_ = false;
};

}  // namespace quillory
