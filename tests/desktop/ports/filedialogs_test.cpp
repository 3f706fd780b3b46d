#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <chrono>
#include <functional>

#include "desktop/ports/messagebox_dialogs.h"
#include "engine/store/exportimport.h"
#include "support/tempfolder.h"
#include "support/whenmodal.h"

namespace quillory {
namespace {

namespace fs = std::filesystem;

// Runs check on the file dialog once it is up; check closes it.
void whenFileDialog(std::function<void(QFileDialog*)> check) {
    testing::whenModal<QFileDialog>([check](QFileDialog* dialog) {
        check(dialog);
        if (dialog->isVisible()) dialog->reject();
    });
}

QStringList comboItems(QFileDialog* dialog) {
    QStringList items;
    if (auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
        for (int k = 0; k < combo->count(); ++k) items << combo->itemText(k);
    return items;
}

QString acceptLabel(QFileDialog* dialog) {
    auto* box = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    return box && box->button(QDialogButtonBox::Open) ? box->button(QDialogButtonBox::Open)->text()
                                                      : QString();
}

TEST(FileDialogs, TheImportPromptShowsTheFiltersAsGivenAndStartsWhereAsked) {
    testing::TempFolder folder;
    testing::writeBytes(folder / "reminders.dat_bakup_3-2024", "x");
    testing::writeBytes(folder / "noextension", "x");
    MessageBoxDialogs dialogs;
    FilePrompt request;
    request.filters = std::string(importFilters);
    request.initialFilter = 1;
    request.title = "Select which automatic backup file to import . . .";
    request.initialFolder = folder.path().string();

    QStringList items, filters;
    QString selected, title, directory;
    whenFileDialog([&](QFileDialog* d) {
        items = comboItems(d);
        filters = d->nameFilters();
        const auto* combo = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        selected = combo ? combo->currentText() : QString();
        title = d->windowTitle();
        directory = d->directory().absolutePath();
        d->selectFile(QString::fromStdString((folder / "reminders.dat_bakup_3-2024").string()));
        static_cast<QDialog*>(d)->accept();
    });
    ASSERT_TRUE(dialogs.promptForFile(request));

    EXPECT_EQ(items,
              (QStringList{"reminders.dat", "Backup files (reminders.dat_bakup*)", "All files (*.*)"}));
    EXPECT_EQ(filters.value(2), "All files (*.*) (*)");  // every file, with or without a dot
    EXPECT_EQ(selected, "Backup files (reminders.dat_bakup*)");
    EXPECT_EQ(title, "Select which automatic backup file to import . . .");
    EXPECT_EQ(directory, QString::fromStdString(folder.path().string()));
    EXPECT_EQ(request.fileName, (folder / "reminders.dat_bakup_3-2024").string());

    whenFileDialog([](QFileDialog*) {});
    EXPECT_FALSE(dialogs.promptForFile(request));  // cancelled
}

// The backups are listed newest first, by the date each was made, whatever their names' order.
TEST(FileDialogs, ThePickerOfBackupsListsTheNewestFirst) {
    testing::TempFolder folder;
    const char* names[] = {"reminders.dat_bakup_11-2027", "reminders.dat_bakup_12-2027",
                           "reminders.dat_bakup_2-2028"};
    for (const int k : {1, 2, 0}) {  // made in an order that is neither the names' nor the dates'
        testing::writeBytes(folder / names[k], "x");
        fs::last_write_time(folder / names[k],
                            fs::file_time_type::clock::now() - std::chrono::hours(24 * 30 * (3 - k)));
    }
    MessageBoxDialogs dialogs;
    FilePrompt request;
    request.filters = std::string(importFilters);
    request.initialFilter = 1;
    request.initialFolder = folder.path().string();
    request.newestFirst = true;
    // The order the user left the dialog in: by name.
    whenFileDialog([](QFileDialog* d) {
        d->setViewMode(QFileDialog::Detail);
        d->findChild<QTreeView*>(QStringLiteral("treeView"))->sortByColumn(0, Qt::AscendingOrder);
        d->setViewMode(QFileDialog::List);
    });
    FilePrompt plain = request;
    plain.newestFirst = false;
    dialogs.promptForFile(plain);
    QStringList listed;
    whenFileDialog([&](QFileDialog* d) {
        auto* view = d->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(view, nullptr);
        const QModelIndex root = view->rootIndex();
        EXPECT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(root) == 3; }, 5000));
        QTest::qWait(300);  // the model sorts a moment after it has read the folder
        for (int row = 0; row < view->model()->rowCount(root); ++row)
            listed << view->model()->index(row, 0, root).data().toString();
    });
    dialogs.promptForFile(request);
    EXPECT_EQ(listed, (QStringList{names[2], names[1], names[0]}));
    // The next dialog opens as the user left it.
    QFileDialog::ViewMode mode = QFileDialog::Detail;
    int column = -1;
    whenFileDialog([&](QFileDialog* d) {
        mode = d->viewMode();
        column = d->findChild<QTreeView*>(QStringLiteral("treeView"))->header()->sortIndicatorSection();
    });
    dialogs.promptForFile(plain);
    EXPECT_EQ(mode, QFileDialog::List);
    EXPECT_EQ(column, 0);
}

TEST(FileDialogs, AFileOrFolderDialogWithoutAFolderOpensWhereTheLastOneEndedElseAtHome) {
    testing::TempFolder home, other;
    fs::create_directories(other / "exports");
    testing::writeBytes(other / "exports" / "reminders.ics", "x");
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QByteArray::fromStdString(home.path().string()));
    MessageBoxDialogs dialogs;
    QString directory;
    const auto opensIn = [&](const std::function<void()>& prompt, const fs::path& chosen) {
        whenFileDialog([&](QFileDialog* d) {
            directory = d->directory().absolutePath();
            if (chosen.empty()) return;
            if (fs::is_directory(chosen))
                d->setDirectory(QString::fromStdString(chosen.string()));
            else
                d->selectFile(QString::fromStdString(chosen.string()));
            static_cast<QDialog*>(d)->accept();
        });
        prompt();
        return directory.toStdString();
    };
    // Each command asks with a request of its own.
    std::string asked, chosenFile;
    const auto prompt = [&] {
        FilePrompt request;
        request.mode = FileDialogMode::Open;
        request.initialFolder = asked;
        if (dialogs.promptForFile(request)) chosenFile = request.fileName;
    };
    EXPECT_EQ(opensIn(prompt, other / "exports" / "reminders.ics"), home.path().string());
    EXPECT_EQ(chosenFile, (other / "exports" / "reminders.ics").string());
    // The folder of the file chosen, for a folder dialog too; then the folder chosen there.
    std::string picked;
    EXPECT_EQ(opensIn([&] { picked = dialogs.pickFolder({}, ""); }, other.path()),
              (other / "exports").string());
    EXPECT_EQ(picked, other.path().string());
    EXPECT_EQ(opensIn(prompt, {}), other.path().string());
    // A dialog that names its own folder opens there.
    asked = home.path().string();
    EXPECT_EQ(opensIn(prompt, {}), home.path().string());
    qputenv("HOME", oldHome);
}

TEST(FileDialogs, PickFolderConfirmsWithSelectAndHasADefaultTitle) {
    testing::TempFolder folder;
    MessageBoxDialogs dialogs;
    QString title, label;
    bool directories = false;
    whenFileDialog([&](QFileDialog* d) {
        title = d->windowTitle();
        label = acceptLabel(d);
        directories = d->fileMode() == QFileDialog::Directory;
        d->setDirectory(QString::fromStdString(folder.path().string()));
        static_cast<QDialog*>(d)->accept();
    });
    EXPECT_EQ(dialogs.pickFolder({}, {}), folder.path().string());
    EXPECT_EQ(title, "Browse for folder");
    EXPECT_EQ(label, "Select");
    EXPECT_TRUE(directories);

    whenFileDialog([&](QFileDialog* d) { title = d->windowTitle(); });
    EXPECT_EQ(dialogs.pickFolder(folder.path().string(), "Export reminders.dat file to folder"), "");
    EXPECT_EQ(title, "Export reminders.dat file to folder");
}

TEST(FileDialogs, BrowseForFolderOffersANewFolderOnlyWhenAllowed) {
    testing::TempFolder folder;
    MessageBoxDialogs dialogs;
    for (const bool allow : {false, true}) {
        SCOPED_TRACE(allow);
        bool newFolder = !allow;
        QString directory;
        whenFileDialog([&](QFileDialog* d) {
            auto* button = d->findChild<QWidget*>(QStringLiteral("newFolderButton"));
            newFolder = button && button->isVisible() && button->isEnabled();
            directory = d->directory().absolutePath();
            static_cast<QDialog*>(d)->accept();
        });
        EXPECT_EQ(dialogs.browseForFolder(
                      "Export reminders (as comma-separated file) to folder:", folder.path().string(), allow),
                  folder.path().string());
        EXPECT_EQ(newFolder, allow);
        EXPECT_EQ(directory, QString::fromStdString(folder.path().string()));
    }
}

}  // namespace
}  // namespace quillory
