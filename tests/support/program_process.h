// The real program, started as a process on the offscreen platform with every
// folder pointed at a temporary one, as a new user would start it.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QThread>
#include <filesystem>

#include "support/tempfolder.h"

namespace quillory::testing {

class ProgramProcess {
public:
    explicit ProgramProcess(const TempFolder& temp) : temp_(temp) {
        for (const char* sub : {"data", "config", "run"}) std::filesystem::create_directories(temp / sub);
        std::filesystem::permissions(temp / "run", std::filesystem::perms::owner_all);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QUILLORY_USER_DATA_DIR", QString::fromStdString((temp / "data").string()));
        env.insert("QUILLORY_COMMON_DATA_DIR", QString::fromStdString((temp / "common").string()));
        env.insert("XDG_CONFIG_HOME", QString::fromStdString((temp / "config").string()));
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString((temp / "run").string()));
        process_.setProcessEnvironment(env);
        process_.setProgram(QDir(QCoreApplication::applicationDirPath()).filePath("quillory"));
    }

    std::filesystem::path dataFolder() const { return temp_ / "data/Brenvolt/Quillory"; }
    std::filesystem::path dataFile() const { return dataFolder() / "reminders.dat"; }
    std::filesystem::path settingsFile() const { return temp_ / "config/Brenvolt/Quillory.ini"; }
    bool holdsLock() const { return std::filesystem::exists(temp_ / "run/abbkefhe459sf12.lock"); }

    // Starts the program and waits until it holds the single-instance lock.
    bool start() {
        process_.start();
        return process_.waitForStarted(10000) && waitFor([this] { return holdsLock(); });
    }

    // Waits up to ten seconds for a condition.
    template <typename Condition>
    static bool waitFor(Condition condition) {
        for (int k = 0; k < 400; ++k) {
            if (condition()) return true;
            QThread::msleep(25);
        }
        return false;
    }

    // Replaces one variable of the program's environment (before it starts).
    void setEnvironment(const QString& name, const QString& value) {
        QProcessEnvironment env = process_.processEnvironment();
        env.insert(name, value);
        process_.setProcessEnvironment(env);
    }

    QProcess& process() { return process_; }

private:
    const TempFolder& temp_;
    QProcess process_;
};

}  // namespace quillory::testing
