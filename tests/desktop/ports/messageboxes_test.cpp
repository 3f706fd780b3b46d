// The three message dialogs as the user sees them: caption, the main text with
// the detail under it, icon, buttons, and the answer each way of closing gives.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "desktop/check/check.h"
#include "desktop/ports/messagebox_dialogs.h"
#include "support/language.h"
#include "support/whenmodal.h"

namespace quillory {
namespace {

struct Seen {
    QString caption, text, informative;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Once the box is up: records what it shows, then answers with act.
void whenBox(Seen& seen, std::function<void(QMessageBox*)> act) {
    testing::whenModal<QMessageBox>([&seen, act](QMessageBox* box) {
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.informative = box->informativeText();
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        act(box);
    });
}

void click(QMessageBox* box, QMessageBox::StandardButton which) {
    box->button(which)->click();
}
void escape(QMessageBox* box) {
    QTest::keyClick(box, Qt::Key_Escape);
}

TEST(MessageBoxes, TheInformationBoxShowsTheTextLargeAndTheDetailUnderIt) {
    MessageBoxDialogs dialogs;
    Seen seen;
    whenBox(seen, [](QMessageBox* b) { click(b, QMessageBox::Ok); });
    dialogs.informationBox("Please close the other instance of Quillory\rbefore opening another instance.");
    EXPECT_EQ(seen.caption, QApplication::applicationDisplayName());
    EXPECT_EQ(seen.text, "Please close the other instance of Quillory\nbefore opening another instance.");
    EXPECT_EQ(seen.informative, "");
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.buttons, QMessageBox::Ok);

    whenBox(seen, escape);  // Esc dismisses it like OK
    dialogs.informationBox("File already exists. Overwrite?", "/home/anna/reminders.dat");
    EXPECT_EQ(seen.text, "File already exists. Overwrite?");
    EXPECT_EQ(seen.informative, "/home/anna/reminders.dat");
}

// A question's caption and the check's message in the user's language.
TEST(MessageBoxes, SpeakTheUsersLanguage) {
    const struct {
        const char *language, *caption, *nothingDue;
    } cases[] = {
        {"fr", "Confirmation", "    Aucun rappel pour aujourd\u2019hui.    "},
        {"de", "Bestätigen", "    Heute gibt es keine Erinnerungen.    "},
    };
    for (const auto& c : cases) {
        if (!test::haveCatalogue(c.language)) continue;
        const test::ScopedLanguage language(c.language);
        MessageBoxDialogs dialogs;
        Seen seen;
        whenBox(seen, [](QMessageBox* b) { click(b, QMessageBox::No); });
        EXPECT_FALSE(dialogs.askYesNo("?"));
        EXPECT_EQ(seen.caption.toStdString(), c.caption);
        whenBox(seen, [](QMessageBox* b) { click(b, QMessageBox::Ok); });
        dialogs.informationBox(nothingDueText());
        EXPECT_EQ(seen.text.toStdString(), c.nothingDue);
    }
}

TEST(MessageBoxes, YesNoIsAQuestionThatEscapeAndTheCloseBoxAnswerNo) {
    MessageBoxDialogs dialogs;
    Seen seen;
    whenBox(seen, [](QMessageBox* b) { click(b, QMessageBox::Yes); });
    EXPECT_TRUE(dialogs.askYesNo("Delete this reminder?", "Rent"));
    EXPECT_EQ(seen.caption, "Verify");
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(seen.informative, "Rent");

    // Escape and the close box are No, also where Yes is preselected.
    for (const Answer preselected : {Answer::No, Answer::Yes}) {
        whenBox(seen, escape);
        EXPECT_FALSE(dialogs.askYesNo("Delete this reminder?", {}, preselected));
        whenBox(seen, [](QMessageBox* b) { b->close(); });
        EXPECT_FALSE(dialogs.askYesNo("Delete this reminder?", {}, preselected));
    }
    whenBox(seen, escape);
    EXPECT_FALSE(dialogs.askYesNo("Import?"));
}

TEST(MessageBoxes, AWarningGoesOnWithOkAndBacksOutWithCancelOrEscape) {
    MessageBoxDialogs dialogs;
    Seen seen;
    whenBox(seen, [](QMessageBox* b) { click(b, QMessageBox::Ok); });
    EXPECT_TRUE(dialogs.warningBox("Warning:  A CSV file can be exported, but not imported."));
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.buttons, QMessageBox::Ok | QMessageBox::Cancel);
    whenBox(seen, [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Return); });
    EXPECT_TRUE(dialogs.warningBox("Warning"));
    whenBox(seen, escape);
    EXPECT_FALSE(dialogs.warningBox("Warning"));
    whenBox(seen, [](QMessageBox* b) { click(b, QMessageBox::Cancel); });
    EXPECT_FALSE(dialogs.warningBox("Warning"));
}

TEST(MessageBoxes, YesNoCancelAnswersWithTheStandardCodes) {
    MessageBoxDialogs dialogs;
    Seen seen;
    const std::pair<std::function<void(QMessageBox*)>, Answer> cases[] = {
        {[](QMessageBox* b) { click(b, QMessageBox::Yes); }, Answer::Yes},
        {[](QMessageBox* b) { click(b, QMessageBox::No); }, Answer::No},
        {[](QMessageBox* b) { click(b, QMessageBox::Cancel); }, Answer::Cancel},
        {escape, Answer::Cancel},
        {[](QMessageBox* b) { b->close(); }, Answer::Cancel},
    };
    for (const auto& [act, code] : cases) {
        whenBox(seen, act);
        EXPECT_EQ(dialogs.askYesNoCancel("Save changes?"), code);
    }
    EXPECT_EQ(seen.caption, "Verify");
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

TEST(MessageBoxes, TheCombinedTextAddsTheDetailAfterABlankLineOnlyWhenThereIsOne) {
    EXPECT_EQ(combinedText("Saved.", ""), "Saved.");
    EXPECT_EQ(combinedText("File already exists. Overwrite?", "a.dat"),
              "File already exists. Overwrite?\r\ra.dat");
}

TEST(MessageBoxes, AQuestionWithNoPreselectedAnswersNoToEnter) {
    MessageBoxDialogs dialogs;
    Seen seen;
    bool noDefault = false;
    whenBox(seen, [&noDefault](QMessageBox* b) {
        noDefault = b->defaultButton() == b->button(QMessageBox::No);
        QTest::keyClick(b, Qt::Key_Return);
    });
    EXPECT_FALSE(dialogs.askYesNo("The file ends inside a record: 2 whole reminders can be read.",
                                  "Do you want to import the reminders that can be read?", Answer::No));
    EXPECT_TRUE(noDefault);
    EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);

    whenBox(seen, [](QMessageBox* b) { click(b, QMessageBox::Yes); });
    EXPECT_TRUE(dialogs.askYesNo("Import?", {}, Answer::No));
}

}  // namespace
}  // namespace quillory
