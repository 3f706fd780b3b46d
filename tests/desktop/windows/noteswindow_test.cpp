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

#include "desktop/windows/designscale.h"
#include "engine/store/notes.h"
#include "support/state_fixture.h"
#include "support/whenmodal.h"

namespace quillory {
namespace {

using testing::readfile;
using testing::writebytes;

namespace fs = std::filesystem;

// Types text as key presses carrying it, which also works for characters beyond ASCII.
void typetext(QWidget* widget, const QString& text) {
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
    void useshell(NotesWindow& form) {
        form.setshellopen([this](const std::string& target) { opened.push_back(target); });
    }
};

TEST_F(NotesWindowTest, SizesFontsAndLayout) {
    NotesWindow form(dialogs, path);
    form.show();
    const auto px = [&](int design) { return designpixels(&form, design); };
    EXPECT_EQ(form.size(), QSize(px(705), px(399)));
    EXPECT_EQ(form.minimumSize(), QSize(px(375), px(250)));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(form.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(form.editor()->font().family(), "Consolas");
    EXPECT_EQ(form.editor()->font().pixelSize(), px(15));
    EXPECT_EQ(form.editor()->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(form.editor()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(form.statusbar()->font().family(), "Ms Sans Serif");
    EXPECT_EQ(form.statusbar()->font().pointSize(), 8);
    EXPECT_TRUE(form.statusbar()->currentMessage().isEmpty());
    EXPECT_EQ(form.savebutton()->text(), "&Save");
    EXPECT_EQ(form.cancelbutton()->text(), "&Cancel");

    for (const QSize size : {QSize(px(705), px(399)), QSize(px(375), px(250)), QSize(900, 700)}) {
        form.resize(size);
        const QRect e = form.editor()->geometry();
        EXPECT_EQ(e.left(), px(15));
        EXPECT_EQ(e.width(), form.width() - px(30));
        EXPECT_EQ(e.top() + e.height(), form.savebutton()->y() - px(6));
        // The buttons sit at the bottom right, above the status bar, Save before Cancel.
        EXPECT_LT(form.savebutton()->geometry().right(), form.cancelbutton()->x());
        EXPECT_LE(form.cancelbutton()->geometry().right(), form.width());
        EXPECT_LE(form.cancelbutton()->geometry().bottom(), form.statusbar()->y());
        EXPECT_EQ(form.statusbar()->geometry().bottom(), form.height() - 1);
    }
}

TEST_F(NotesWindowTest, SaveWritesTheLinesAsCrLfText8BitWithoutAsking) {
    writebytes(path, "old line\r\nsecond");
    NotesWindow form(dialogs, path);
    form.loadnotes();
    EXPECT_EQ(form.editor()->toPlainText(), "old line\nsecond");
    EXPECT_FALSE(form.editor()->document()->isModified());
    form.show();
    EXPECT_EQ(form.editor()->textCursor().position(),
              form.editor()->toPlainText().size());  // caret at the end

    QTest::keyClick(form.editor(), Qt::Key_Return);
    typetext(form.editor(), QString::fromUtf8("caf\u00e9 \u20ac"));
    QTest::mouseClick(form.savebutton(), Qt::LeftButton);

    EXPECT_EQ(readfile(path), "old line\r\nsecond\r\ncaf\xE9 \x80");
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(NotesWindowTest, AnEmptyEditorSavesAnEmptyFile) {
    writebytes(path, "to be removed");
    NotesWindow form(dialogs, path);
    form.loadnotes();
    form.show();
    form.editor()->selectAll();
    QTest::keyClick(form.editor(), Qt::Key_Delete);
    QTest::mouseClick(form.savebutton(), Qt::LeftButton);
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::file_size(path), 0u);
    EXPECT_EQ(noteshint(datafile(), 1001), "Notes for this reminder.\r\r");
}

TEST_F(NotesWindowTest, ClosingAfterAnEditAsksWhetherToSave) {
    const struct {
        Answer answer;
        bool stillopen;
        std::string file;
    } cases[] = {
        {Answer::cancel, true, "kept"},
        {Answer::no, false, "kept"},
        {Answer::yes, false, "kept!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        writebytes(path, "kept");
        dialogs.shown.clear();
        NotesWindow form(dialogs, path);
        form.loadnotes();
        form.show();
        QTest::keyClicks(form.editor(), "!");
        dialogs.yesnocancel = {c.answer};
        form.close();  // the close box
        EXPECT_EQ(dialogs.texts("yesnocancel"),
                  std::vector<std::string>{"Do you want to save your changes?"});
        EXPECT_EQ(form.isVisible(), c.stillopen);
        EXPECT_EQ(readfile(path), c.file);
    }
}

TEST_F(NotesWindowTest, CancelAndEscapeCloseAnUnchangedEditorWithoutAsking) {
    writebytes(path, "same");
    for (const bool escape : {false, true}) {
        NotesWindow form(dialogs, path);
        form.loadnotes();
        form.show();
        if (escape)
            QTest::keyClick(form.editor(), Qt::Key_Escape);
        else
            QTest::mouseClick(form.cancelbutton(), Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
    }
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(readfile(path), "same");
}

TEST_F(NotesWindowTest, CtrlASelectsTheWholeText) {
    writebytes(path, "one\r\ntwo");
    NotesWindow form(dialogs, path);
    form.loadnotes();
    form.show();
    QTest::keyClick(form.editor(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(form.editor()->textCursor().selectedText(), QString("one") + QChar::ParagraphSeparator + "two");
    EXPECT_EQ(form.editor()->toPlainText(), "one\ntwo");  // the key itself typed nothing
}

TEST_F(NotesWindowTest, DoubleClickingAnAddressCopiesItAndOffersMailThenWeb) {
    writebytes(path, "first line\r\ncall ann@www.example.com today");
    NotesWindow form(dialogs, path);
    useshell(form);
    form.loadnotes();
    form.show();
    QTextCursor inside(form.editor()->document()->findBlockByNumber(1));
    inside.setPosition(inside.position() + 12);  // within the address
    const QPoint point = form.editor()->cursorRect(inside).center();

    dialogs.yesno = {false, true};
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
    form.editor()->insertPlainText(QString(maxnoteslength + 50, 'y'));
    EXPECT_EQ(form.editor()->toPlainText().size(), maxnoteslength);

    form.editor()->setPlainText(QString(maxnoteslength - 1, 'z'));
    form.editor()->moveCursor(QTextCursor::End);
    QTest::keyClick(form.editor(), Qt::Key_Return);  // CR LF would make 1600
    EXPECT_EQ(form.editor()->toPlainText(), QString(maxnoteslength - 1, 'z'));
    QTest::keyClicks(form.editor(), "ab");
    EXPECT_EQ(form.editor()->toPlainText().size(), maxnoteslength);
}

// Runs action on the modal window once it is up.
using testing::whenmodal;

TEST_F(NotesWindowTest, TheNotesCommandOpensTheSelectedRemindersFile) {
    fs::remove(folder / "notes");
    state.table = testing::tableof({"first", "Dentist"});
    writebytes(datafile(), "");

    QString title, text;
    whenmodal([&](QWidget* modal) {
        auto* form = qobject_cast<NotesWindow*>(modal);
        ASSERT_NE(form, nullptr);
        title = form->windowTitle();
        QTest::keyClicks(form->editor(), "ring first");
        QTest::mouseClick(form->savebutton(), Qt::LeftButton);
    });
    opennotes(state, 2, false, nullptr);

    EXPECT_EQ(title, "Notes for reminder: \"Dentist\"");
    EXPECT_EQ(readfile(folder / "notes" / "0001002"), "ring first");
    EXPECT_EQ(notesbuttonhint(state, 2), "Notes for this reminder.\n\nring first");
    EXPECT_EQ(notesbuttonhint(state, 1), "Notes for this reminder.");

    whenmodal([&](QWidget* modal) {
        text = static_cast<NotesWindow*>(modal)->editor()->toPlainText();
        static_cast<NotesWindow*>(modal)->reject();
    });
    opennotes(state, 2, false, nullptr);
    EXPECT_EQ(text, "ring first");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(NotesWindowTest, NotesOfTheSampleReminderSurviveItsFirstSave) {
    // The sample reminder carries the placeholder id 0, which saving it replaces by a real one.
    state.table = testing::tableof({"Dentist"});
    state.table.raisemaxid();
    ASSERT_TRUE(state.table.append(samplereminder()));
    ASSERT_EQ(state.table[2].id, 0);
    writebytes(datafile(), "");

    whenmodal([&](QWidget* modal) {
        auto* form = static_cast<NotesWindow*>(modal);
        QTest::keyClicks(form->editor(), "buy a tree");
        QTest::mouseClick(form->savebutton(), Qt::LeftButton);
    });
    opennotes(state, 2, false, nullptr);

    const std::uint16_t id = state.table[2].id;
    EXPECT_GE(id, 1000);
    EXPECT_NE(id, state.table[1].id);
    EXPECT_EQ(readfile(notespath(datafile(), id)), "buy a tree");
    EXPECT_FALSE(fs::exists(notespath(datafile(), 0)));
    EXPECT_EQ(notesbuttonhint(state, 2), "Notes for this reminder.\n\nbuy a tree");
}

TEST_F(NotesWindowTest, TheNotesCommandRefusesAnUnsavedReminderAndAMissingFolder) {
    state.table = testing::tableof({"new one"});
    opennotes(state, 1, true, nullptr);
    state.flags.datafilepath = folder / "gone" / "reminders.dat";
    opennotes(state, 1, false, nullptr);
    EXPECT_EQ(dialogs.texts(),
              (std::vector<std::string>{"You need to save your reminder before\ryou can create notes for it.",
                                        "Cannot create Notes folder"}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A notes file of megabytes (or a folder in its place) is said, and no window opens whose
// save could replace it; the hint over the Notes button shows no notes.
TEST_F(NotesWindowTest, NotesThatCannotBeReadAreSaidAndNotReplaced) {
    state.table = testing::tableof({"first", "Dentist"});
    const std::string huge(3 * maxnotesfilesize, 'n');
    writebytes(folder / "notes" / "0001002", huge);
    fs::create_directory(folder / "notes" / "0001001");
    for (const int i : {2, 1}) {
        dialogs.shown.clear();
        opennotes(state, i, false, nullptr);  // a window coming up would wait here for ever
        const std::string path = (folder / "notes" / notesfilename(state.table[i].id)).string();
        ASSERT_EQ(dialogs.texts(), std::vector<std::string>{"Cannot read the notes file"}) << i;
        EXPECT_EQ(dialogs.shown[0].detail, path);
        EXPECT_EQ(notesbuttonhint(state, i), "Notes for this reminder.");
    }
    EXPECT_EQ(readfile(folder / "notes" / "0001002"), huge);
}

}  // namespace
}  // namespace quillory
