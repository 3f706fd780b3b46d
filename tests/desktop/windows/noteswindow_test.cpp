#include "desktop/windows/noteswindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include "desktop/widgets/designscale.h"
#include "engine/store/datafile.h"
#include "engine/store/notes.h"
#include "support/state_fixture.h"
#include "support/whenmodal.h"

namespace quillory {
namespace {

using testing::readFile;
using testing::writeBytes;

namespace fs = std::filesystem;

// Types text as key presses carrying it, which also works for characters beyond ASCII.
void typeText(QWidget* widget, const QString& text) {
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
    }
}

class NotesWindowTest : public ::testing::Test, public testing::StateStoreFixture {
protected:
    void SetUp() override {
        fs::create_directory(folder / "notes");
        path = folder / "notes" / "0001001";
    }
    fs::path path;
    std::vector<std::string> opened;
    void useShell(NotesWindow& form) {
        form.setShellOpen([this](const std::string& target) { opened.push_back(target); });
    }
};

TEST_F(NotesWindowTest, SizesFontsAndLayout) {
    NotesWindow form(dialogs, path);
    form.show();
    const auto px = [&](int design) { return designPixels(&form, design); };
    EXPECT_EQ(form.size(), QSize(px(705), px(399)));
    EXPECT_EQ(form.minimumSize(), QSize(px(375), px(250)));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(form.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(form.editor()->font().family(), "Consolas");
    EXPECT_EQ(form.editor()->font().pixelSize(), px(15));
    EXPECT_EQ(form.editor()->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(form.editor()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(form.statusBar()->font().family(), "Ms Sans Serif");
    EXPECT_EQ(form.statusBar()->font().pointSize(), 8);
    EXPECT_TRUE(form.statusBar()->currentMessage().isEmpty());
    EXPECT_EQ(form.saveButton()->text(), "&Save");
    EXPECT_EQ(form.cancelButton()->text(), "&Cancel");

    for (const QSize size : {QSize(px(705), px(399)), QSize(px(375), px(250)), QSize(900, 700)}) {
        form.resize(size);
        const QRect e = form.editor()->geometry();
        EXPECT_EQ(e.left(), px(15));
        EXPECT_EQ(e.width(), form.width() - px(30));
        EXPECT_EQ(e.top() + e.height(), form.saveButton()->y() - px(6));
        // The buttons sit at the bottom right, above the status bar, Save before Cancel.
        EXPECT_LT(form.saveButton()->geometry().right(), form.cancelButton()->x());
        EXPECT_LE(form.cancelButton()->geometry().right(), form.width());
        EXPECT_LE(form.cancelButton()->geometry().bottom(), form.statusBar()->y());
        EXPECT_EQ(form.statusBar()->geometry().bottom(), form.height() - 1);
    }
}

TEST_F(NotesWindowTest, SaveWritesTheLinesAsCrLfText8BitWithoutAsking) {
    writeBytes(path, "old line\r\nsecond");
    NotesWindow form(dialogs, path);
    form.loadNotes();
    EXPECT_EQ(form.editor()->toPlainText(), "old line\nsecond");
    EXPECT_FALSE(form.editor()->document()->isModified());
    form.show();
    EXPECT_EQ(form.editor()->textCursor().position(),
              form.editor()->toPlainText().size());  // caret at the end

    QTest::keyClick(form.editor(), Qt::Key_Return);
    typeText(form.editor(), QString::fromUtf8("caf\u00e9 \u20ac"));
    QTest::mouseClick(form.saveButton(), Qt::LeftButton);

    EXPECT_EQ(readFile(path), "old line\r\nsecond\r\ncaf\xE9 \x80");
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(NotesWindowTest, SaveNamesTheCharactersTheFileCannotKeep) {
    writeBytes(path, "kept");
    NotesWindow form(dialogs, path);
    form.loadNotes();
    form.show();
    form.editor()->moveCursor(QTextCursor::End);
    form.editor()->insertPlainText(QString::fromUtf8(" \u017c\u00f3\u0142w \U0001F422 \u017c"));  // pasted
    // No: the window stays open with the text, the file as it was.
    dialogs.yesNo = {false};
    QTest::mouseClick(form.saveButton(), Qt::LeftButton);
    ASSERT_EQ(dialogs.texts("yesno").size(), 1u);
    // Each character once, in order; the o with acute is kept.
    EXPECT_NE(dialogs.texts("yesno")[0].find("the notes cannot be kept: \u017c \u0142 \U0001F422"),
              std::string::npos)
        << dialogs.texts("yesno")[0];
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(readFile(path), "kept");
    EXPECT_TRUE(form.editor()->document()->isModified());
    // Closing asks the three-way question, whose Yes asks again; Yes to that saves.
    dialogs.yesNoCancel = {Answer::Yes};
    dialogs.yesNo = {true};
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(readFile(path), "kept ?\xF3?w ? ?");
}

TEST_F(NotesWindowTest, AnEmptyEditorSavesAnEmptyFile) {
    writeBytes(path, "to be removed");
    NotesWindow form(dialogs, path);
    form.loadNotes();
    form.show();
    form.editor()->selectAll();
    QTest::keyClick(form.editor(), Qt::Key_Delete);
    QTest::mouseClick(form.saveButton(), Qt::LeftButton);
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::file_size(path), 0u);
    EXPECT_EQ(notesHint(dataFile(), 1001), "Notes for this reminder.\r\r");
}

TEST_F(NotesWindowTest, ClosingAfterAnEditAsksWhetherToSave) {
    const struct {
        Answer answer;
        bool stillOpen;
        std::string file;
    } cases[] = {
        {Answer::Cancel, true, "kept"},
        {Answer::No, false, "kept"},
        {Answer::Yes, false, "kept!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        writeBytes(path, "kept");
        dialogs.shown.clear();
        NotesWindow form(dialogs, path);
        form.loadNotes();
        form.show();
        QTest::keyClicks(form.editor(), "!");
        dialogs.yesNoCancel = {c.answer};
        form.close();  // the close box
        EXPECT_EQ(dialogs.texts("yesnocancel"),
                  std::vector<std::string>{"Do you want to save your changes?"});
        EXPECT_EQ(form.isVisible(), c.stillOpen);
        EXPECT_EQ(readFile(path), c.file);
    }
}

TEST_F(NotesWindowTest, CancelAndEscapeCloseAnUnchangedEditorWithoutAsking) {
    writeBytes(path, "same");
    for (const bool escape : {false, true}) {
        NotesWindow form(dialogs, path);
        form.loadNotes();
        form.show();
        if (escape)
            QTest::keyClick(form.editor(), Qt::Key_Escape);
        else
            QTest::mouseClick(form.cancelButton(), Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
    }
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(readFile(path), "same");
}

TEST_F(NotesWindowTest, CtrlASelectsTheWholeText) {
    writeBytes(path, "one\r\ntwo");
    NotesWindow form(dialogs, path);
    form.loadNotes();
    form.show();
    QTest::keyClick(form.editor(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(form.editor()->textCursor().selectedText(), QString("one") + QChar::ParagraphSeparator + "two");
    EXPECT_EQ(form.editor()->toPlainText(), "one\ntwo");  // the key itself typed nothing
}

TEST_F(NotesWindowTest, DoubleClickingAnAddressCopiesItAndOffersMailThenWeb) {
    writeBytes(path, "first line\r\ncall ann@www.example.com today");
    NotesWindow form(dialogs, path);
    useShell(form);
    form.loadNotes();
    form.show();
    QTextCursor inside(form.editor()->document()->findBlockByNumber(1));
    inside.setPosition(inside.position() + 12);  // within the address
    const QPoint point = form.editor()->cursorRect(inside).center();

    dialogs.yesNo = {false, true};
    QTest::mouseDClick(form.editor()->viewport(), Qt::LeftButton, {}, point);

    EXPECT_EQ(form.editor()->textCursor().selectedText(), "ann@www.example.com");
    EXPECT_EQ(QApplication::clipboard()->text(), "ann@www.example.com");
    EXPECT_EQ(dialogs.texts("yesno"), (std::vector<std::string>{"Send email to ann@www.example.com ?",
                                                                "Open web URL:\nann@www.example.com ?"}));
    EXPECT_EQ(opened, std::vector<std::string>{"ann@www.example.com"});
}

TEST_F(NotesWindowTest, TypingStopsAtTheLimitWithLineBreaksCountingTwo) {
    NotesWindow form(dialogs, path);
    form.show();
    EXPECT_TRUE(form.statusBar()->currentMessage().isEmpty());
    form.editor()->insertPlainText(QString(maxNotesLength + 50, 'y'));
    EXPECT_EQ(form.editor()->toPlainText().size(), maxNotesLength);
    EXPECT_EQ(
        form.statusBar()->currentMessage().toStdString(),
        "Notes hold at most 1599 characters (a line break counts as two): 50 characters were left out.");

    form.editor()->setPlainText(QString(maxNotesLength - 1, 'z'));
    form.editor()->moveCursor(QTextCursor::End);
    QTest::keyClick(form.editor(), Qt::Key_Return);  // CR LF would make 1600
    EXPECT_EQ(form.editor()->toPlainText(), QString(maxNotesLength - 1, 'z'));
    EXPECT_TRUE(form.statusBar()->currentMessage().endsWith(QStringLiteral(": 1 character was left out.")));
    QTest::keyClicks(form.editor(), "ab");
    EXPECT_EQ(form.editor()->toPlainText().size(), maxNotesLength);

    // A paste into an empty window: what the message says is what is left out.
    form.editor()->clear();
    QApplication::clipboard()->setText(QString(maxNotesLength + 3, 'p'));
    form.editor()->paste();
    EXPECT_EQ(form.editor()->toPlainText(), QString(maxNotesLength, 'p'));
    EXPECT_TRUE(form.statusBar()->currentMessage().endsWith(QStringLiteral(": 3 characters were left out.")));
    // An emoji is one character of the file (one "?"), though two of the editor's.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    form.editor()->clear();
    form.editor()->insertPlainText(QString(maxNotesLength - 1, 'e') + emoji + emoji);
    EXPECT_EQ(form.editor()->toPlainText(), QString(maxNotesLength - 1, 'e') + emoji);
    EXPECT_TRUE(form.statusBar()->currentMessage().endsWith(QStringLiteral(": 1 character was left out.")));
}

// Runs action on the modal window once it is up.
using testing::whenModal;

TEST_F(NotesWindowTest, TheNotesCommandOpensTheSelectedRemindersFile) {
    fs::remove(folder / "notes");
    state.table = testing::tableOf({"first", "Dentist"});
    writeBytes(dataFile(), "");

    QString title, text;
    whenModal([&](QWidget* modal) {
        auto* form = qobject_cast<NotesWindow*>(modal);
        ASSERT_NE(form, nullptr);
        title = form->windowTitle();
        QTest::keyClicks(form->editor(), "ring first");
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    });
    openNotes(state, 2, false, nullptr);

    EXPECT_EQ(title, "Notes for reminder: \"Dentist\"");
    EXPECT_EQ(readFile(folder / "notes" / "0001002"), "ring first");
    EXPECT_EQ(notesButtonHint(state, 2), "Notes for this reminder.\n\nring first");
    EXPECT_EQ(notesButtonHint(state, 1), "Notes for this reminder.");

    whenModal([&](QWidget* modal) {
        text = static_cast<NotesWindow*>(modal)->editor()->toPlainText();
        static_cast<NotesWindow*>(modal)->reject();
    });
    openNotes(state, 2, false, nullptr);
    EXPECT_EQ(text, "ring first");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(NotesWindowTest, NotesOfTheSampleReminderSurviveItsFirstSave) {
    // The sample reminder carries the placeholder id 0, which saving it replaces by a real one.
    state.table = testing::tableOf({"Dentist"});
    state.table.raiseMaxId();
    ASSERT_TRUE(state.table.append(sampleReminder()));
    ASSERT_EQ(state.table[2].id, 0);
    writeBytes(dataFile(), "");

    whenModal([&](QWidget* modal) {
        auto* form = static_cast<NotesWindow*>(modal);
        QTest::keyClicks(form->editor(), "buy a tree");
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    });
    openNotes(state, 2, false, nullptr);

    const std::uint16_t id = state.table[2].id;
    EXPECT_GE(id, 1000);
    EXPECT_NE(id, state.table[1].id);
    EXPECT_EQ(readFile(notesPath(dataFile(), id)), "buy a tree");
    EXPECT_FALSE(fs::exists(notesPath(dataFile(), 0)));
    // The id the notes are filed under is in the data file already, with nothing left half done.
    ReminderTable saved;
    ASSERT_TRUE(readReminders(saved, dataFile()).accepted);
    EXPECT_EQ(saved[2].id, id);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "notes"), {}), 1);
    EXPECT_EQ(notesButtonHint(state, 2), "Notes for this reminder.\n\nbuy a tree");
}

TEST_F(NotesWindowTest, TheNotesCommandRefusesAnUnsavedReminderAndAMissingFolder) {
    state.table = testing::tableOf({"new one"});
    openNotes(state, 1, true, nullptr);
    state.flags.dataFilePath = folder / "gone" / "reminders.dat";
    openNotes(state, 1, false, nullptr);
    EXPECT_EQ(dialogs.texts(),
              (std::vector<std::string>{"You need to save your reminder before\ryou can create notes for it.",
                                        "Cannot create Notes folder"}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A notes file of megabytes (or a folder in its place) is said, and no window opens whose
// save could replace it; the hint over the Notes button shows no notes.
TEST_F(NotesWindowTest, NotesThatCannotBeReadAreSaidAndNotReplaced) {
    state.table = testing::tableOf({"first", "Dentist"});
    const std::string huge(3 * maxNotesFileSize, 'n');
    writeBytes(folder / "notes" / "0001002", huge);
    fs::create_directory(folder / "notes" / "0001001");
    for (const int i : {2, 1}) {
        dialogs.shown.clear();
        openNotes(state, i, false, nullptr);  // a window coming up would wait here for ever
        const std::string path = (folder / "notes" / notesFileName(state.table[i].id)).string();
        ASSERT_EQ(dialogs.texts(), std::vector<std::string>{"Cannot read the notes file"}) << i;
        EXPECT_EQ(dialogs.shown[0].detail,
                  path +
                      (i == 2 ? ": it is larger than 1 MiB, more than notes ever hold, or cannot be read"
                              : ": it is a folder, not a file") +
                      ". It is left as it is.");
        EXPECT_EQ(notesButtonHint(state, i), "Notes for this reminder.");
    }
    EXPECT_EQ(readFile(folder / "notes" / "0001002"), huge);
}

}  // namespace
}  // namespace quillory
