#include "engine/settings/datalocation.h"

#include <gtest/gtest.h>

#include "engine/record/text.h"
#include "engine/store/datafile.h"
#include "platform/durablefile.h"
#include "support/fixed_folders.h"
#include "support/scripted_dialogs.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

using testing::FixedFolders;
using testing::ScriptedDialogs;
using testing::TempFolder;
using testing::writeBytes;

namespace fs = std::filesystem;

class DataLocation : public ::testing::Test {
protected:
    DataLocation() {
        folders.user = temp / "home";
        folders.common = temp / "machine";
        fs::create_directories(folders.user);
        fs::create_directories(folders.common);
        fs::create_directories(temp / "program");
        location.exeFolder = temp / "program";
    }
    fs::path choose() { return chooseDataFile(settings, location, folders, dialogs); }

    TempFolder temp;
    FixedFolders folders;
    ScriptedDialogs dialogs;
    Settings settings;
    ProgramLocation location;
};

TEST_F(DataLocation, SeparateUsersChoosesBetweenTheUserAndTheSharedFolder) {
    EXPECT_EQ(choose(), temp / "home/Brenvolt/Quillory/reminders.dat");
    EXPECT_TRUE(fs::is_directory(temp / "home/Brenvolt/Quillory"));
    settings.separateUsers = false;
    EXPECT_EQ(choose(), temp / "machine/Brenvolt/Quillory/reminders.dat");
    EXPECT_TRUE(dialogs.shown.empty());
}

// The settings and the messages hold the folder as UTF-8; letters outside Windows-1252 (and so
// outside the code page of a Western Windows) must reach the file system whole.
TEST_F(DataLocation, ASpecifiedFolderWithLettersOutsideTheCodePage) {
    const std::string name =
        "Gr\xC3\xB6\xC3\x9F"
        "e \xE2\x82\xAC \xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1";
    const fs::path folder = temp.path() / utf8Path(name);
    fs::create_directories(folder);
    settings.specifyLocation = true;
    settings.specifiedLocation = pathText(folder);
    EXPECT_EQ(choose(), temp / "home/Brenvolt/Quillory/reminders.dat");
    ASSERT_EQ(dialogs.texts().size(), 1u);
    EXPECT_NE(dialogs.texts()[0].find(name + std::string(1, fs::path::preferred_separator) + "reminders.dat"),
              std::string::npos);

    ReminderTable table;
    table.append(sampleReminder());
    DurableFileReplacer files;
    ASSERT_TRUE(writeFile(table, joinPath(folder, "reminders.dat"), files, dialogs));
    EXPECT_EQ(choose(), folder / "reminders.dat");
    ReminderTable read;
    EXPECT_TRUE(readReminders(read, choose()).accepted);
    EXPECT_EQ(read.numReminders(), 1);
}

TEST_F(DataLocation, ASpecifiedFolderIsUsedOnlyWhenItHoldsTheDataFile) {
    fs::create_directories(temp / "chosen");
    settings.specifyLocation = true;
    settings.specifiedLocation = (temp / "chosen/").string();  // a trailing separator is not doubled
    EXPECT_EQ(choose(), temp / "home/Brenvolt/Quillory/reminders.dat");
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"Data file not found in specified location.\r\r" +
                                                        (temp / "chosen/reminders.dat").string() +
                                                        "\r\rUsing default location."});

    writeBytes(temp / "chosen/reminders.dat", "");
    EXPECT_EQ(choose().string(), (temp / "chosen/reminders.dat").string());
    EXPECT_EQ(dialogs.shown.size(), 1u);

    // A folder that does not exist, or none given, is passed over without a word.
    settings.specifiedLocation = (temp / "gone").string();
    EXPECT_EQ(choose(), temp / "home/Brenvolt/Quillory/reminders.dat");
    settings.specifiedLocation.clear();
    EXPECT_EQ(choose(), temp / "home/Brenvolt/Quillory/reminders.dat");
    settings.specifyLocation = false;
    settings.specifiedLocation = (temp / "chosen").string();
    EXPECT_EQ(choose(), temp / "home/Brenvolt/Quillory/reminders.dat");
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(DataLocation, TheProgramFolderServesWhenNoDataFolderCanBeHad) {
    location.removableDrive = true;
    EXPECT_EQ(choose(), temp / "program/reminders.dat");
    EXPECT_FALSE(fs::exists(temp / "home/Brenvolt"));

    location.removableDrive = false;
    folders.user.clear();
    EXPECT_EQ(choose(), temp / "program/reminders.dat");

    folders.user = temp / "afile";  // a file where the folder should be: nothing can be created in it
    writeBytes(folders.user, "x");
    EXPECT_EQ(choose(), temp / "program/reminders.dat");
}

TEST_F(DataLocation, AnExistingDataFileIsFoundWithoutCreatingAnything) {
    fs::create_directories(temp / "machine/Brenvolt/Quillory");
    writeBytes(temp / "machine/Brenvolt/Quillory/reminders.dat", "");
    settings.separateUsers = false;
    EXPECT_EQ(choose(), temp / "machine/Brenvolt/Quillory/reminders.dat");
    EXPECT_FALSE(fs::exists(temp / "home/Brenvolt"));
}

}  // namespace
}  // namespace quillory
