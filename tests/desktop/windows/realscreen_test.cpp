// The windows on a real X server with a window manager, at twice the scale on a 1600 x 1000
// screen: what the window manager offers in each title bar, where windows open, and which window
// is in front.
#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "desktop/check/reminderlistwindow.h"
#include "desktop/check/reminderwindow.h"
#include "desktop/ports/icalcommands.h"
#include "desktop/ports/messagebox_dialogs.h"
#include "desktop/ports/openaction.h"
#include "desktop/state/programstate.h"
#include "desktop/widgets/datebox.h"
#include "desktop/windows/aboutdialog.h"
#include "desktop/windows/calendardialog.h"
#include "desktop/windows/lookaheaddialog.h"
#include "desktop/windows/mainwindow.h"
#include "desktop/windows/noteswindow.h"
#include "desktop/windows/optionsdialog.h"
#include "engine/record/dates.h"
#include "platform/systemclock.h"
#include "support/controls.h"
#include "support/layout_check.h"
#include "support/popup_fixture.h"
#include "support/quiet_host.h"
#include "support/recording_open.h"
#include "support/state_fixture.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

xcb_connection_t* connection() {
    return qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_atom_t atom(const char* name) {
    xcb_connection_t* c = connection();
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply != nullptr ? reply->atom : XCB_NONE;
    std::free(reply);
    return a;
}

// A property of 32-bit values (atoms or windows).
std::vector<std::uint32_t> values(xcb_window_t window, const char* property, xcb_atom_t type) {
    xcb_connection_t* c = connection();
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, atom(property), type, 0, 4096), nullptr);
    std::vector<std::uint32_t> result;
    if (reply != nullptr && reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        result.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return result;
}

xcb_window_t root() {
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

bool allows(const QWidget* window, const char* action) {
    const auto actions =
        values(static_cast<xcb_window_t>(window->winId()), "_NET_WM_ALLOWED_ACTIONS", XCB_ATOM_ATOM);
    return std::find(actions.begin(), actions.end(), atom(action)) != actions.end();
}

// Shows the window and waits until the window manager has taken it on.
void showManaged(QWidget* window) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    static_cast<void>(QTest::qWaitFor([window] {
        return !values(static_cast<xcb_window_t>(window->winId()), "_NET_WM_ALLOWED_ACTIONS", XCB_ATOM_ATOM)
                    .empty();
    }));
}

using testing::QuietHost;

TEST(RealScreen, TitleBarsOfferOnlyWhatEachWindowIsFor) {
    testing::StatePageFixture f;
    f.add("Bins", 2026, 12, 3, Period::Weekly);
    QuietHost host;
    MainWindow main(f.state, host);
    main.setupFormDisplay();
    showManaged(&main);
    // The main window is an ordinary window: the probe sees what the window manager offers.
    EXPECT_TRUE(allows(&main, "_NET_WM_ACTION_MINIMIZE"));
    EXPECT_TRUE(allows(&main, "_NET_WM_ACTION_MAXIMIZE_HORZ"));
    main.hide();

    testing::RecordingOpen open;
    EditorHooks hooks{[] { return true; }, [] { return false; }, [] {}};
    testing::TempFolder folder;
    Settings settings;
    settings.startWithWindows = true;
    IcalCommands ical;
    testing::PopupFixture p;
    p.addDue("Rent", 0, false, "www.a.example");
    std::vector<std::pair<const char*, std::unique_ptr<QWidget>>> windows;
    windows.emplace_back("list window", std::make_unique<ReminderListWindow>(p.context));
    auto single = std::make_unique<ReminderWindow>(p.context);
    single->fill(1, 1, p.state.dueList.entry(1));
    windows.emplace_back("single window", std::move(single));
    windows.emplace_back("notes", std::make_unique<NotesWindow>(f.state.dialogs, folder / "0001001"));
    windows.emplace_back("about",
                         std::make_unique<AboutDialog>(f.state, std::function<void()>{}, open, nullptr));
    windows.emplace_back("options", std::make_unique<OptionsDialog>(settings, f.state.dialogs, ical));
    windows.emplace_back("look-ahead", std::make_unique<LookAheadDialog>(f.state, hooks, open, nullptr));
    windows.emplace_back("calendar", std::make_unique<CalendarDialog>(f.state, open, nullptr));
    for (auto& [name, window] : windows) {
        showManaged(window.get());
        // What the window asks for: moving, resizing and closing only, with a title bar.
        const xcb_atom_t motif = atom("_MOTIF_WM_HINTS");
        const auto hints = values(static_cast<xcb_window_t>(window->winId()), "_MOTIF_WM_HINTS", motif);
        ASSERT_GE(hints.size(), 3u) << name;
        EXPECT_EQ(hints[0] & 1u, 1u) << name;                // the functions are given
        EXPECT_EQ(hints[1] & (1u | 8u | 16u), 0u) << name;   // neither all, nor minimise, nor maximise
        EXPECT_EQ(hints[1] & 32u, 32u) << name;              // close
        EXPECT_EQ(hints[2] & (1u | 32u | 64u), 0u) << name;  // no minimise or maximise button
        EXPECT_TRUE(allows(window.get(), "_NET_WM_ACTION_CLOSE")) << name;
        // openbox keeps minimising for every window whatever the hints say, but never maximises a
        // window of fixed size.
        if (window->minimumSize() == window->maximumSize()) {
            EXPECT_FALSE(allows(window.get(), "_NET_WM_ACTION_MAXIMIZE_HORZ")) << name;
        }
        window->hide();
    }
}

TEST(RealScreen, MainWindowFitsTheScreenAtDoubleScale) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(800, 500));  // 1600 x 1000 at 2
    struct Case {
        const char* what;
        WindowPlacement placement;
    };
    WindowPlacement stored;
    stored.left = 300;
    stored.top = 200;
    stored.width = 1000;
    stored.height = 700;
    stored.hasLeft = stored.hasTop = stored.hasWidth = stored.hasHeight = true;
    const Case cases[] = {{"the design size", {}}, {"a stored placement partly off the screen", stored}};
    for (const Case& c : cases) {
        testing::StatePageFixture f;
        f.add("Bins", 2026, 12, 3, Period::Weekly);
        QuietHost host;
        MainWindow main(f.state, host);
        main.applyPlacement(c.placement);
        main.setupFormDisplay();
        showManaged(&main);
        QTest::qWait(100);
        EXPECT_TRUE(area.contains(main.frameGeometry()))
            << c.what << ": " << main.frameGeometry().x() << "," << main.frameGeometry().y() << " "
            << main.frameGeometry().width() << "x" << main.frameGeometry().height();
        EXPECT_LE(main.minimumHeight(), area.height()) << c.what;
        EXPECT_LE(main.minimumWidth(), area.width()) << c.what;
        // The layout drawn smaller where the design does not fit: every control whole and apart.
        EXPECT_EQ(testing::layoutFaults(main.centralWidget(), testing::mainWindowTouching), "") << c.what;
        // The bottom row and the status bar can be reached.
        const QPushButton* quit = testing::control<QPushButton>(main, "quitbutton");
        EXPECT_TRUE(main.rect().contains(quit->mapTo(&main, QPoint(quit->width() - 1, quit->height() - 1))))
            << c.what;
    }
}

// A window of another program that stays above the others, as the other instance's list window does.
class OtherProgramsWindow {
public:
    OtherProgramsWindow() : c_(xcb_connect(nullptr, nullptr)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        id_ = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, id_, screen->root, 100, 100, 1200, 800, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        const xcb_atom_t above = atom("_NET_WM_STATE_ABOVE");
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, id_, atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 1,
                            &above);
        xcb_map_window(c_, id_);
        xcb_flush(c_);
    }
    ~OtherProgramsWindow() { xcb_disconnect(c_); }
    std::uint32_t id() const { return id_; }

private:
    xcb_connection_t* c_;
    std::uint32_t id_;
};

TEST(RealScreen, MessageBoxComesUpInFrontOfAWindowThatStaysOnTop) {
    OtherProgramsWindow onTop;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const auto stacking = values(root(), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
        return std::find(stacking.begin(), stacking.end(), onTop.id()) != stacking.end();
    }));

    bool inFront = false, active = false, seen = false;
    QTimer::singleShot(0, [&] {
        static_cast<void>(QTest::qWaitFor(
            [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; }));
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = true;
        showManaged(box);
        const auto boxId = static_cast<std::uint32_t>(box->winId());
        static_cast<void>(QTest::qWaitFor([&] {
            const auto act = values(root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
            return !act.empty() && act[0] == boxId;
        }));
        const auto stacking = values(root(), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);  // bottom to top
        const auto position = [&](std::uint32_t id) {
            return std::find(stacking.begin(), stacking.end(), id);
        };
        inFront = position(boxId) != stacking.end() && position(boxId) > position(onTop.id());
        const auto act = values(root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
        active = !act.empty() && act[0] == boxId;
        QTest::keyClick(box, Qt::Key_Return);
    });
    MessageBoxDialogs dialogs;
    dialogs.informationBox("Please close the other instance of Quillory before opening another instance.");
    EXPECT_TRUE(seen);
    EXPECT_TRUE(inFront);
    EXPECT_TRUE(active);
}

// Input as a user gives it: through the X server (XTest), so that it reaches whichever window and
// control is under the pointer or has the focus there, as a real mouse and keyboard do.
class XInput {
public:
    // Moves the pointer to a point of a widget (in its own coordinates) and clicks a button there.
    static void click(const QWidget* widget, QPoint point, std::uint8_t button = 1) {
        const QPoint global = widget->mapToGlobal(point) * widget->devicePixelRatio();
        xcb_test_fake_input(connection(), XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root(),
                            static_cast<std::int16_t>(global.x()), static_cast<std::int16_t>(global.y()), 0);
        xcb_test_fake_input(connection(), XCB_BUTTON_PRESS, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connection(), XCB_BUTTON_RELEASE, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        settle();
    }
    // Presses the keys with the given X key symbols together (modifiers first) and lets them go.
    static void chord(std::initializer_list<std::uint32_t> keysyms) {
        std::vector<xcb_keycode_t> codes;
        for (std::uint32_t sym : keysyms) codes.push_back(keycode(sym));
        for (xcb_keycode_t code : codes)
            xcb_test_fake_input(connection(), XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        for (auto code = codes.rbegin(); code != codes.rend(); ++code)
            xcb_test_fake_input(connection(), XCB_KEY_RELEASE, *code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        settle();
    }
    // Types digits and letters, one key each.
    static void type(const char* text) {
        for (const char* c = text; *c != 0; ++c) chord({static_cast<std::uint32_t>(*c)});
    }

private:
    static xcb_keycode_t keycode(std::uint32_t keysym) {
        xcb_connection_t* c = connection();
        const xcb_setup_t* setup = xcb_get_setup(c);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
            c, xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<std::uint8_t>(count)), nullptr);
        xcb_keycode_t found = 0;
        if (map != nullptr) {
            const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
            for (int k = 0; k < count * map->keysyms_per_keycode && found == 0; ++k)
                if (syms[k] == keysym)
                    found = static_cast<xcb_keycode_t>(setup->min_keycode + k / map->keysyms_per_keycode);
        }
        std::free(map);
        EXPECT_NE(found, 0) << "no key for keysym " << keysym;
        return found;
    }
    // Until the server has handed the events back to this program and Qt has delivered them.
    static void settle() {
        sync();
        QTest::qWait(60);
    }
    static void sync() {
        std::free(xcb_get_input_focus_reply(connection(), xcb_get_input_focus(connection()), nullptr));
    }
};

constexpr std::uint32_t controlKey = 0xffe3, shiftKey = 0xffe1, insertKey = 0xff63, altKey = 0xffe9,
                        downKey = 0xff54, rightKey = 0xff53, returnKey = 0xff0d, escapeKey = 0xff1b,
                        f4Key = 0xffc1, f10Key = 0xffc7, menuKey = 0xff67;

// Shows the window and waits until it has the keyboard focus on the X server.
void showActive(QWidget* window) {
    showManaged(window);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

// A point on the character at index of the line edit's text.
QPoint onCharacter(QLineEdit* edit, int index) {
    int x = 0;
    while (x < edit->width() && edit->cursorPositionAt(QPoint(x, edit->height() / 2)) <= index) ++x;
    return {x - 2, edit->height() / 2};
}

TEST(RealScreen, AClickInADateBoxSelectsTheSectionItLandsOnSoTypingReplacesIt) {
    testing::StatePageFixture f;
    f.add("Bins", 2027, 1, 4, Period::OnceOnly);
    QuietHost host;
    MainWindow main(f.state, host);
    main.setupFormDisplay();
    EditorHooks hooks{[] { return true; }, [] { return false; }, [] {}};
    testing::RecordingOpen open;
    LookAheadDialog lookAhead(f.state, hooks, open, nullptr);
    struct Case {
        const char* what;
        QWidget* window;
        const char* box;
    };
    const Case cases[] = {{"the editor's date", &main, "datepicker"},
                          {"the look-ahead's from date", &lookAhead, "frompicker"}};
    for (const Case& c : cases) {
        showActive(c.window);
        auto* box = testing::control<QDateEdit>(*c.window, c.box);
        box->setDate(QDate(2027, 1, 4));
        // Somewhere else first, so that the click also brings the focus.
        box->window()->setFocus();
        auto* edit = box->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        const int day = static_cast<int>(edit->text().indexOf(QLatin1Char('4')));
        ASSERT_GE(day, 0) << edit->text().toStdString();
        XInput::click(edit, onCharacter(edit, day));
        XInput::type("20");
        EXPECT_EQ(box->date(), QDate(2027, 1, 20)) << c.what << " gave " << edit->text().toStdString();
        c.window->hide();
    }
}

TEST(RealScreen, TheNoticeBoxKeepsTheDigitsOfWhatArrivesAndRefusesTheRestWithoutAChange) {
    testing::StatePageFixture f;
    f.add("Bins", 2027, 1, 4, Period::OnceOnly);
    QuietHost host;
    MainWindow main(f.state, host);
    main.setupFormDisplay();
    showActive(&main);
    auto* box = testing::control<QComboBox>(main, "noticecombobox");
    QLineEdit* edit = box->lineEdit();
    const auto paste = [](QClipboard::Mode mode, const char* text, std::function<void()> keys) {
        return [mode, text, keys] {
            QGuiApplication::clipboard()->setText(QString::fromLatin1(text), mode);
            keys();
        };
    };
    const auto ctrlV = [] { XInput::chord({controlKey, 'v'}); };
    struct Case {
        const char* what;
        const char* before;
        bool selectAll;
        std::function<void()> act;
        const char* after;
    };
    const Case cases[] = {
        {"Ctrl+V", "", false, paste(QClipboard::Clipboard, "1a2", ctrlV), "12"},
        {"Shift+Insert", "", false,
         paste(QClipboard::Clipboard, "7ab9",
               [] {
                   XInput::chord({shiftKey, insertKey});
               }),
         "79"},
        {"the middle button", "", false,
         paste(QClipboard::Selection, "3x4",
               [edit] { XInput::click(edit, QPoint(edit->width() - 4, edit->height() / 2), 2); }),
         "34"},
        {"a letter typed over a selected digit", "6", true, [] { XInput::type("x"); }, "6"},
        {"letters pasted over a selected number", "14", true, paste(QClipboard::Clipboard, "abc", ctrlV),
         "14"},
        {"a negative number pasted", "6", true, paste(QClipboard::Clipboard, "-5", ctrlV), "6"},
        {"a number above the maximum pasted", "6", true, paste(QClipboard::Clipboard, "2147483647", ctrlV),
         "6"},
        {"a digit typed past the maximum", "9999", false, [] { XInput::type("9"); }, "9999"},
        {"the maximum typed", "", false, [] { XInput::type("9999"); }, "9999"},
    };
    for (const Case& c : cases) {
        edit->setText(QString::fromLatin1(c.before));
        XInput::click(edit, QPoint(edit->width() - 4, edit->height() / 2));
        edit->end(false);
        if (c.selectAll) edit->selectAll();
        c.act();
        EXPECT_EQ(edit->text().toStdString(), c.after) << c.what;
    }
    // The largest number is shown whole: from its first digit, the last one is in sight.
    edit->setText(QStringLiteral("9999"));
    edit->home(false);
    EXPECT_EQ(edit->cursorPositionAt(QPoint(edit->width() - 1, edit->height() / 2)), 4);
}

TEST(RealScreen, EachLabelsAltLetterMovesToItsBox) {
    testing::StatePageFixture f;
    f.add("Bins", 2027, 1, 4, Period::OnceOnly);
    QuietHost host;
    MainWindow main(f.state, host);
    main.setupFormDisplay();
    showActive(&main);
    const std::pair<char, const char*> cases[] = {
        {'a', "nameedit"}, {'e', "datepicker"}, {'p', "periodcombobox"}, {'i', "noticecombobox"},
        {'u', "urledit"},  {'f', "fileedit"},   {'m', "emailedit"},      {'o', "searchedit"}};
    for (const auto& [letter, name] : cases) {
        testing::control<QPushButton>(main, "savebutton")->setFocus();
        XInput::chord({altKey, static_cast<std::uint32_t>(letter)});
        QWidget* box = testing::control<QWidget>(main, name);
        EXPECT_TRUE(box->hasFocus() || box->isAncestorOf(QApplication::focusWidget()))
            << "Alt+" << letter << " went to "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                            : "nothing");
    }
}

TEST(RealScreen, MenuKeysInATextBoxOpenItsEditMenuNotTheProgramsMenu) {
    testing::StatePageFixture f;
    f.add("Bins", 2027, 1, 4, Period::OnceOnly);
    QuietHost host;
    MainWindow main(f.state, host);
    main.setupFormDisplay();
    showActive(&main);
    const std::pair<const char*, std::vector<std::uint32_t>> keys[] = {{"Shift+F10", {shiftKey, f10Key}},
                                                                       {"Menu", {menuKey}}};
    for (const char* name : {"nameedit", "urledit", "searchedit", "noticecombobox", "datepicker"}) {
        for (const auto& [what, chord] : keys) {
            testing::control<QWidget>(main, name)->setFocus();
            QTest::qWait(20);
            // Some edit menus run their own event loop: the menu is read and closed from a timer.
            QString opened = QStringLiteral("(none)");
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&opened, &poll] {
                if (QWidget* popup = QApplication::activePopupWidget()) {
                    opened = popup->objectName();
                    popup->close();
                    poll.stop();
                }
            });
            poll.start(10);
            if (chord.size() == 2)
                XInput::chord({chord[0], chord[1]});
            else
                XInput::chord({chord[0]});
            QTest::qWait(50);
            EXPECT_NE(opened, "(none)") << what << " in " << name << " opened nothing";
            EXPECT_NE(opened, "menu") << what << " in " << name << " opened the program's menu";
        }
    }
    // Elsewhere they still open the program's menu.
    testing::control<QPushButton>(main, "savebutton")->setFocus();
    XInput::chord({shiftKey, f10Key});
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(QApplication::activePopupWidget()->objectName(), "menu");
    QApplication::activePopupWidget()->close();
}

TEST(RealScreen, AltDownAndF4OpenADateBoxsCalendarWhichTheKeysThenWork) {
    testing::StatePageFixture f;
    f.add("Bins", 2027, 1, 4, Period::OnceOnly);
    QuietHost host;
    MainWindow main(f.state, host);
    main.setupFormDisplay();
    showActive(&main);
    auto* box = testing::control<QDateEdit>(main, "datepicker");
    const std::pair<const char*, std::vector<std::uint32_t>> keys[] = {{"Alt+Down", {altKey, downKey}},
                                                                       {"F4", {f4Key}}};
    for (const auto& [what, chord] : keys) {
        main.fillEditForm(1);
        box->setFocus();
        QTest::qWait(20);
        if (chord.size() == 2)
            XInput::chord({chord[0], chord[1]});
        else
            XInput::chord({chord[0]});
        EXPECT_NE(QApplication::activePopupWidget(), nullptr) << what;
        EXPECT_EQ(box->date(), QDate(2027, 1, 4)) << what;
        EXPECT_FALSE(main.editorModified()) << what;
        // In the calendar: a day on and Enter takes it.
        XInput::chord({rightKey});
        XInput::chord({returnKey});
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << what;
        EXPECT_EQ(box->date(), QDate(2027, 1, 5)) << what;
    }
    // Escape closes the calendar and goes back to the date the box held.
    XInput::chord({f4Key});
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    XInput::chord({rightKey});
    XInput::chord({escapeKey});
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(box->date(), QDate(2027, 1, 5));
}

TEST(RealScreen, TheListWindowsRowsAreWalkedTickedAndOpenedByKeyboard) {
    testing::PopupFixture p;
    std::vector<int> items;
    for (int k = 1; k <= 40; ++k)
        items.push_back(p.addDue("Reminder " + std::to_string(k), k, false, k == 2 ? "www.bank.example" : "",
                                 k == 2 ? "statement.pdf" : "", k == 40 ? "ann@example.org" : ""));
    p.state.dueList.sortByDays(p.state.table);
    ReminderListWindow form(p.context);
    showActive(&form);
    constexpr std::uint32_t tabKey = 0xff09, spaceKey = 0x20, endKey = 0xff57, homeKey = 0xff50,
                            pageDownKey = 0xff56, upKey = 0xff52;
    EXPECT_TRUE(form.okButton()->hasFocus());
    XInput::chord({tabKey});
    ASSERT_TRUE(form.grid()->hasFocus());
    EXPECT_EQ(form.grid()->currentRow(), 0);
    XInput::chord({downKey});  // row 2: a web address and a file
    XInput::chord({spaceKey});
    XInput::chord({'f'});
    XInput::chord({returnKey});  // its first link, the web address
    XInput::chord({pageDownKey});
    EXPECT_GT(form.grid()->currentRow(), 2);
    XInput::chord({endKey});  // row 40: an e-mail address
    EXPECT_EQ(form.grid()->currentRow(), 39);
    XInput::chord({'e'});
    XInput::chord({upKey});
    XInput::chord({spaceKey});
    XInput::chord({homeKey});
    XInput::chord({spaceKey});
    XInput::chord({spaceKey});  // and off again
    EXPECT_TRUE(form.isVisible());
    const std::vector<std::string> opened{"/opt/quillory/statement.pdf", "http://www.bank.example",
                                          "mailto:ann@example.org"};
    EXPECT_EQ(p.opener.targets(), opened);
    XInput::chord({tabKey});
    EXPECT_TRUE(form.okButton()->hasFocus());
    XInput::chord({returnKey});
    EXPECT_FALSE(form.isVisible());
    for (int k = 1; k <= 40; ++k)
        EXPECT_EQ(p.state.table[items[static_cast<std::size_t>(k - 1)]].dealtWithDate,
                  k == 2 || k == 39 ? testing::PopupFixture::today : blankDate)
            << k;
}

TEST(RealScreen, ADateBoxTakesTwoDigitYearsAndMonthNumbersAndRefusesWhatIsNoDateVisibly) {
    constexpr std::uint32_t tabKey = 0xff09;
    const SystemClock clock;
    const int thisYear = civilOfDay(wholeDay(clock.now())).year;
    struct Case {
        const char* locale;
        const char* typed;
        QDate date;  // what the box holds afterwards
        bool refused;
    };
    const QDate before(2027, 1, 4);
    const Case cases[] = {
        {"en_GB", "15/11/2030", QDate(2030, 11, 15), false},
        {"en_GB", "15/11/28", QDate(yearOfTwoDigits(28, thisYear), 11, 15), false},
        {"en_GB", "1/2/70", QDate(yearOfTwoDigits(70, thisYear), 2, 1), false},
        {"en_GB", "31/02/2027", before, true},
        {"en_GB", "29/02/2027", before, true},
        {"en_GB", "15/11/202", before, true},
        {"en_US", "1/5/28", QDate(yearOfTwoDigits(28, thisYear), 1, 5), false},
        {"C", "15 3 2027", QDate(2027, 3, 15), false},
        {"C", "15 Mar 2027", QDate(2027, 3, 15), false},
        {"C", "9 12 27", QDate(yearOfTwoDigits(27, thisYear), 12, 9), false},
    };
    const QLocale saved;
    for (const Case& c : cases) {
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        QWidget window;
        auto* box = new DateBox(clock, &window);
        auto* next = new QLineEdit(&window);
        box->setGeometry(10, 10, 200, 30);
        next->setGeometry(10, 50, 200, 30);
        box->setDate(before);
        QString refusal;
        QObject::connect(box, &DateBox::dateRefused, [&refusal](const QString& why) { refusal = why; });
        showActive(&window);
        box->setFocus();
        QTest::qWait(20);
        box->findChild<QLineEdit*>()->selectAll();
        XInput::type(c.typed);
        XInput::chord({tabKey});
        EXPECT_TRUE(next->hasFocus()) << c.typed;
        EXPECT_EQ(box->date(), c.date)
            << c.locale << " " << c.typed << " gave " << box->date().toString(Qt::ISODate).toStdString();
        EXPECT_EQ(!refusal.isEmpty(), c.refused) << c.typed << ": " << refusal.toStdString();
        if (c.refused) {
            EXPECT_TRUE(refusal.contains(QString::fromLatin1(c.typed))) << refusal.toStdString();
        }
    }
    QLocale::setDefault(saved);
}

}  // namespace
}  // namespace quillory
