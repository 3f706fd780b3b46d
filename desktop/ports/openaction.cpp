#include "desktop/ports/openaction.h"

#include <unistd.h>

#include <QDesktopServices>
#include <QProcess>
#include <QString>
#include <QUrl>

namespace quillory {

void DesktopOpenAction::open(const OpenRequest& request) {
    const QString target = QString::fromStdString(request.target);
    switch (request.kind) {
        case OpenKind::Nothing:
            return;
        case OpenKind::Address:
            QDesktopServices::openUrl(QUrl(target, QUrl::TolerantMode));
            return;
        case OpenKind::Document:
            QDesktopServices::openUrl(QUrl::fromLocalFile(target));
            return;
        case OpenKind::Program:
            QProcess::startDetached(target, {}, QString::fromStdString(request.workingFolder.string()));
            return;
    }
}

bool isProgramFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace quillory
