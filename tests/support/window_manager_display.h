// An X server of the test's own (Xvfb) with a window manager (openbox) on it, for the
// tests that run the real program under the xcb platform as a desktop session would.
#pragma once

#include <QProcess>
#include <QString>
#include <filesystem>

#include "support/program_process.h"
#include "support/tempfolder.h"

namespace quillory::testing {

class WindowManagerDisplay {
public:
    // Starts both; ready() tells whether they came up.
    explicit WindowManagerDisplay(const TempFolder& temp) {
        // -displayfd: the server takes a free display number and writes it to its stdout.
        server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        if (!server_.waitForStarted(10000)) return;
        QString number;
        while (!number.contains('\n') && server_.waitForReadyRead(10000))
            number += server_.readAllStandardOutput();
        if (number.trimmed().isEmpty()) return;
        display_ = ":" + number.trimmed();
        const std::filesystem::path ready = temp / "window-manager-ready";
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display_);
        manager_.setProcessEnvironment(env);
        manager_.start("openbox", {"--startup", QString::fromStdString("touch '" + ready.string() + "'")});
        ready_ = manager_.waitForStarted(10000) &&
                 ProgramProcess::waitFor([&ready] { return std::filesystem::exists(ready); });
    }
    ~WindowManagerDisplay() {
        for (QProcess* p : {&manager_, &server_}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->terminate();
            if (!p->waitForFinished(5000)) p->kill();
            p->waitForFinished(5000);
        }
    }
    WindowManagerDisplay(const WindowManagerDisplay&) = delete;
    WindowManagerDisplay& operator=(const WindowManagerDisplay&) = delete;

    bool ready() const { return ready_; }
    // Points program at this display, on the xcb platform.
    void use(ProgramProcess& program) const {
        program.setEnvironment("QT_QPA_PLATFORM", "xcb");
        program.setEnvironment("DISPLAY", display_);
    }

private:
    QProcess server_, manager_;
    QString display_;
    bool ready_ = false;
};

}  // namespace quillory::testing
