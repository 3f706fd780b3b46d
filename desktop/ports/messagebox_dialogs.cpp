#include "desktop/ports/messagebox_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <QTreeView>

#include "desktop/ports/widgettext.h"

namespace quillory {

QString dialogText(const std::string& utf8) {
    QString text = QString::fromStdString(utf8);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

namespace {

// "a|*.a|b|*.b" into Qt's "a (*.a)" filters. The pattern "*.*" means every file, as
// it does on Windows, so Qt gets "*" (its "*.*" would skip names without a dot).
// Each filter carries its patterns in parentheses at the end, which Qt reads and,
// with HideNameFilterDetails, does not show: the user sees the descriptions as given.
QStringList qtFilters(const std::string& pairs) {
    const QStringList parts = QString::fromStdString(pairs).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype k = 0; k + 1 < parts.size(); k += 2) {
        QStringList patterns = parts[k + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns)
            if (p.trimmed() == QLatin1String("*.*")) p = QStringLiteral("*");
        filters << QStringLiteral("%1 (%2)").arg(parts[k], patterns.join(QLatin1Char(' ')));
    }
    return filters;
}

}  // namespace

void MessageBoxDialogs::dismissAll() {
    dismissed_ = true;
    for (const QPointer<QDialog>& dialog : running_)
        if (dialog) dialog->done(QDialog::Rejected);  // done(), not close(): a question refuses a close
}

int MessageBoxDialogs::execute(QDialog& dialog) {
    if (dismissed_) return QDialog::Rejected;
    running_.append(&dialog);
    const int result = dialog.exec();
    running_.removeAll(&dialog);
    return result;
}

// One box for every message: the caption, the main instruction, the detail below it in
// smaller type, and the buttons. Escape and the close box give the escape button's answer.
int MessageBoxDialogs::runBox(const QString& caption, const std::string& text, const std::string& detail,
                              QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                              QMessageBox::StandardButton escape, QMessageBox::StandardButton preselected) {
    QMessageBox box(icon, caption, dialogText(text), buttons, QApplication::activeWindow());
    if (!detail.empty()) box.setInformativeText(dialogText(detail));
    if (preselected != QMessageBox::NoButton) box.setDefaultButton(preselected);
    box.setEscapeButton(box.button(escape));
    box.setTextFormat(Qt::PlainText);
    // Above every window, those that stay on top included (the list window, also another instance's),
    // and with the focus, so that it is never hidden behind them.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    QTimer::singleShot(0, &box, [&box] {
        box.raise();
        box.activateWindow();
    });
    return execute(box);
}

void MessageBoxDialogs::showInformation(const std::string& text, const std::string& detail) {
    runBox(QApplication::applicationDisplayName(), text, detail, QMessageBox::NoIcon, QMessageBox::Ok,
           QMessageBox::Ok);
}

bool MessageBoxDialogs::showWarning(const std::string& text, const std::string& detail) {
    return runBox(QApplication::applicationDisplayName(), text, detail, QMessageBox::Warning,
                  QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) == QMessageBox::Ok;
}

// Escape is the safe answer, No, as on the freedesktop desktops.
bool MessageBoxDialogs::questionYesNo(const std::string& text, const std::string& detail) {
    return runBox(uiText("message", "Verify"), text, detail, QMessageBox::Question,
                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

bool MessageBoxDialogs::questionYesNoPreselected(const std::string& text, const std::string& detail,
                                                 Answer preselected) {
    return runBox(uiText("message", "Verify"), text, detail, QMessageBox::Question,
                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
                  preselected == Answer::Yes ? QMessageBox::Yes : QMessageBox::No) == QMessageBox::Yes;
}

Answer MessageBoxDialogs::questionYesNoCancel(const std::string& text, const std::string& detail) {
    switch (runBox(uiText("message", "Verify"), text, detail, QMessageBox::Question,
                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel)) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return Answer::Cancel;
    }
}

bool MessageBoxDialogs::promptForFile(FilePrompt& request) {
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.title),
                       startFolder(request.initialFolder));
    const QStringList filters = qtFilters(request.filters);
    dialog.setOption(QFileDialog::DontUseNativeDialog);  // the same dialog everywhere, and testable
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(filters);
    if (request.initialFilter >= 0 && request.initialFilter < filters.size())
        dialog.selectNameFilter(filters[request.initialFilter]);
    if (request.mode == FileDialogMode::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (!request.overwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }
    if (!request.fileName.empty()) dialog.selectFile(QString::fromStdString(request.fileName));
    // The dialog's own list of details: its fourth column is the date of last change. The dialog
    // stores its view for the next one when it closes: the user's own is put back first.
    auto* view = request.newestFirst ? dialog.findChild<QTreeView*>(QStringLiteral("treeView")) : nullptr;
    const QFileDialog::ViewMode ownMode = dialog.viewMode();
    const int ownColumn = view ? view->header()->sortIndicatorSection() : 0;
    const Qt::SortOrder ownOrder = view ? view->header()->sortIndicatorOrder() : Qt::AscendingOrder;
    if (view) {
        dialog.setViewMode(QFileDialog::Detail);
        view->sortByColumn(3, Qt::DescendingOrder);
    }
    const int result = execute(dialog);
    if (view) {
        view->sortByColumn(ownColumn, ownOrder);
        dialog.setViewMode(ownMode);
    }
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    const QString chosen = dialog.selectedFiles().constFirst();
    lastFolder_ = QFileInfo(chosen).absolutePath();
    request.fileName = chosen.toStdString();
    return true;
}

QString MessageBoxDialogs::startFolder(const std::string& asked) const {
    if (!asked.empty()) return QString::fromStdString(asked);
    if (!lastFolder_.isEmpty() && QFileInfo(lastFolder_).isDir()) return lastFolder_;
    return QDir::homePath();
}

std::string MessageBoxDialogs::pickFolder(const std::string& initialFolder, const std::string& title) {
    QFileDialog dialog(
        QApplication::activeWindow(),
        title.empty() ? uiText("folder dialog", "Browse for folder") : QString::fromStdString(title),
        startFolder(initialFolder));
    dialog.setFileMode(QFileDialog::Directory);  // accepts existing folders only
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setOption(QFileDialog::DontUseNativeDialog);  // a native dialog would ignore the label
    dialog.setLabelText(QFileDialog::Accept, uiText("folder dialog", "Select"));
    if (execute(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    lastFolder_ = dialog.selectedFiles().constFirst();
    return lastFolder_.toStdString();
}

std::string MessageBoxDialogs::browseForFolder(const std::string& title, const std::string& initialFolder,
                                               bool allowNewFolder) {
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(title),
                       startFolder(initialFolder));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setOption(QFileDialog::DontUseNativeDialog);  // the only form that can hide its new-folder button
    if (!allowNewFolder) {
        dialog.setOption(QFileDialog::ReadOnly);  // also takes the new-folder command off the context menu
        if (auto* button = dialog.findChild<QWidget*>(QStringLiteral("newFolderButton"))) button->hide();
    }
    if (execute(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    lastFolder_ = dialog.selectedFiles().constFirst();
    return lastFolder_.toStdString();
}

}  // namespace quillory
