// A second start and the instance that runs, on a private session bus: ctest runs these under
// dbus-run-session (with QUILLORY_PRIVATE_BUS set); elsewhere they are skipped, so that they never
// reach the bus of a real desktop session.
#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <csignal>

#include "desktop/check/check.h"
#include "desktop/ports/dbusinstance.h"
#include "desktop/ports/dbusnotifier.h"
#include "desktop/ports/instancelock.h"
#include "engine/check/popuptexts.h"
#include "engine/record/dates.h"
#include "engine/store/datafile.h"
#include "platform/durablefile.h"
#include "platform/systemclock.h"
#include "support/language.h"
#include "support/popup_fixture.h"
#include "support/program_process.h"
#include "support/scripted_dialogs.h"
#include "support/tempfolder.h"
#include "support/window_manager_display.h"

namespace quillory {
namespace {

using testing::ProgramProcess;
using testing::TempFolder;

bool onPrivateBus() {
    return qEnvironmentVariableIsSet("QUILLORY_PRIVATE_BUS") && QDBusConnection::sessionBus().isConnected();
}

// One reminder due today, so that a check shows a window.
void writeDueReminder(const ProgramProcess& program) {
    std::filesystem::create_directories(program.dataFile().parent_path());
    ReminderTable table;
    Reminder due = sampleReminder();
    setFieldText(due.name, "Water the plants");
    due.period = static_cast<std::uint8_t>(Period::OnceOnly);
    due.date = wholeDay(SystemClock().now());
    table.append(due);
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    ASSERT_TRUE(writeFile(table, program.dataFile(), files, dialogs));
}

// Waits up to ms for the process to end, running this thread's event loop meanwhile (a channel
// of this test may have to answer the process).
bool finishes(QProcess& process, int ms) {
    if (process.state() == QProcess::NotRunning) return true;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return process.state() == QProcess::NotRunning;
}

void end(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    if (!process.waitForFinished(10000)) process.kill();
    process.waitForFinished(5000);
}

// The visible windows of display whose title matches pattern.
int windowsNamed(const QString& display, const QString& pattern) {
    QProcess search;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    search.setProcessEnvironment(env);
    search.start("xdotool", {"search", "--onlyvisible", "--name", pattern});
    search.waitForFinished(5000);
    return static_cast<int>(
        QString::fromUtf8(search.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).size());
}

// Runs xdotool (or another X client) on display and gives its output, trimmed.
QString onDisplay(const QString& display, const QString& program, const QStringList& arguments) {
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    run.setProcessEnvironment(env);
    run.start(program, arguments);
    run.waitForFinished(5000);
    return QString::fromUtf8(run.readAllStandardOutput()).trimmed();
}

void writeSettings(const ProgramProcess& program, const std::string& lines) {
    std::filesystem::create_directories(program.settingsFile().parent_path());
    testing::writeBytes(program.settingsFile(), "[SOFTWARE]\n" + lines);
}

TEST(SessionBus, TheMainWindowRunsTheCheckOfASecondStartWhichEndsAtOnce) {
    if (!onPrivateBus()) GTEST_SKIP() << "needs a private session bus";
    TempFolder temp;
    testing::WindowManagerDisplay display(temp);
    ASSERT_TRUE(display.ready());
    ProgramProcess main(temp);
    display.use(main);
    writeDueReminder(main);
    ASSERT_TRUE(main.start());
    const QString screen = main.process().processEnvironment().value("DISPLAY");
    ASSERT_TRUE(ProgramProcess::waitFor([&] { return windowsNamed(screen, "^Quillory$") == 1; }));
    EXPECT_EQ(windowsNamed(screen, "^Reminder"), 0);

    ProgramProcess check(temp);
    display.use(check);
    check.process().setArguments({"-c"});
    QElapsedTimer clock;
    clock.start();
    check.process().start();
    ASSERT_TRUE(check.process().waitForFinished(5000));
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_EQ(check.process().exitCode(), 0);
    // The main window's own check shows the due reminder.
    EXPECT_TRUE(ProgramProcess::waitFor([&] { return windowsNamed(screen, "^Reminder") == 1; }));

    // Without a bus to reach it, the second check is refused as before: its message waits.
    ProgramProcess refused(temp);
    display.use(refused);
    refused.setEnvironment("DBUS_SESSION_BUS_ADDRESS",
                           "unix:path=" + QString::fromStdString((temp / "no-bus").string()));
    refused.process().setArguments({"-c"});
    refused.process().start();
    EXPECT_FALSE(refused.process().waitForFinished(3000));
    end(refused.process());
    end(main.process());
}

// A check handed over while the editor holds an unsaved change: Cancel on "Save?" keeps the change
// and the reminders are shown all the same (a timer's check is never lost).
TEST(SessionBus, AHandedOverCheckShowsItsRemindersWhenTheSaveQuestionIsCancelled) {
    if (!onPrivateBus()) GTEST_SKIP() << "needs a private session bus";
    TempFolder temp;
    testing::WindowManagerDisplay display(temp);
    ASSERT_TRUE(display.ready());
    ProgramProcess main(temp);
    display.use(main);
    writeDueReminder(main);
    ASSERT_TRUE(main.start());
    const QString screen = main.process().processEnvironment().value("DISPLAY");
    ASSERT_TRUE(ProgramProcess::waitFor([&] { return windowsNamed(screen, "^Quillory$") == 1; }));
    // New, and a name typed: the form holds a change not yet saved.
    onDisplay(screen, "xdotool", {"search", "--name", "^Quillory$", "windowactivate", "--sync"});
    QThread::msleep(300);
    onDisplay(screen, "xdotool", {"key", "alt+n"});
    QThread::msleep(300);
    onDisplay(screen, "xdotool", {"type", "Buy milk"});
    QThread::msleep(300);

    ProgramProcess check(temp);
    display.use(check);
    check.process().setArguments({"-c"});
    check.process().start();
    ASSERT_TRUE(check.process().waitForFinished(5000));
    EXPECT_EQ(check.process().exitCode(), 0);
    // "Save?" comes up over the main window; Escape is its Cancel.
    ASSERT_TRUE(ProgramProcess::waitFor([&] { return windowsNamed(screen, "^Verify$") == 1; }));
    QThread::msleep(500);
    onDisplay(screen, "xdotool", {"key", "Escape"});
    EXPECT_TRUE(ProgramProcess::waitFor([&] { return windowsNamed(screen, "^Reminder") == 1; }));
    EXPECT_EQ(windowsNamed(screen, "^Verify$"), 0);

    // The change is still there: closing the main window after the check asks again.
    onDisplay(screen, "wmctrl", {"-c", "Reminder"});
    ASSERT_TRUE(ProgramProcess::waitFor([&] { return windowsNamed(screen, "^Reminder") == 0; }));
    onDisplay(screen, "wmctrl", {"-c", "Quillory"});
    EXPECT_TRUE(ProgramProcess::waitFor([&] { return windowsNamed(screen, "^Verify$") == 1; }));
    end(main.process());
}

// The real check waiting behind a real full-screen window (xmessage made full screen by the window
// manager): a second check ends at once and shows nothing; a plain start shows its message.
TEST(SessionBus, ASecondCheckWhileOneWaitsForAFullScreenWindowEndsAtOnce) {
    if (!onPrivateBus()) GTEST_SKIP() << "needs a private session bus";
    TempFolder temp;
    testing::WindowManagerDisplay display(temp);
    ASSERT_TRUE(display.ready());
    ProgramProcess waiting(temp);
    display.use(waiting);
    writeDueReminder(waiting);
    const QString screen = waiting.process().processEnvironment().value("DISPLAY");
    QProcess full;
    full.setProcessEnvironment(waiting.process().processEnvironment());
    full.start("xmessage", {"-title", "Full screen", "playing a film"});
    ASSERT_TRUE(ProgramProcess::waitFor([&] { return windowsNamed(screen, "^Full screen$") == 1; }));
    QProcess state;
    state.setProcessEnvironment(waiting.process().processEnvironment());
    state.start("wmctrl", {"-r", "Full screen", "-b", "add,fullscreen"});
    ASSERT_TRUE(state.waitForFinished(5000));
    QThread::msleep(500);

    waiting.process().setArguments({"-c"});
    ASSERT_TRUE(waiting.start());
    QThread::msleep(1500);  // it has looked at the window in front and waits
    EXPECT_EQ(windowsNamed(screen, "^Reminder"), 0);

    ProgramProcess second(temp);
    display.use(second);
    second.process().setArguments({"-c"});
    second.process().start();
    ASSERT_TRUE(second.process().waitForFinished(5000));
    EXPECT_EQ(second.process().exitCode(), 0);
    EXPECT_EQ(windowsNamed(screen, "^Quillory$"), 0);  // no message box

    // The plain start's message takes the front; the check keeps waiting behind the full-screen
    // window (it looks every five seconds) and shows the reminders only once that window is gone.
    ProgramProcess plain(temp);
    display.use(plain);
    plain.process().start();
    EXPECT_TRUE(ProgramProcess::waitFor([&] { return windowsNamed(screen, "^Quillory$") == 1; }));
    QThread::msleep(6000);
    EXPECT_EQ(windowsNamed(screen, "^Reminder"), 0);
    full.kill();
    full.waitForFinished(5000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return windowsNamed(screen, "^Reminder") == 1; }, 8000));
    end(plain.process());
    end(waiting.process());
}

// A check waiting for a full-screen program, played by this test: it holds the lock and answers on
// the bus as the waiting check does.
TEST(SessionBus, ASecondCheckLeavesTheRemindersToTheWaitingOneAndAPlainStartSaysWhy) {
    if (!onPrivateBus()) GTEST_SKIP() << "needs a private session bus";
    TempFolder temp;
    ProgramProcess second(temp);
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString((temp / "run").string()));
    LockFileInstanceLock lock;
    ASSERT_TRUE(lock.acquire());
    DBusInstanceChannel waiting;
    ASSERT_TRUE(waiting.offer(InstanceRole::WaitingForFullScreen, {}));

    second.process().setArguments({"-c"});
    second.process().start();
    ASSERT_TRUE(finishes(second.process(), 5000));
    EXPECT_EQ(second.process().exitCode(), 0);

    // A plain start shows its message (and waits on it); once the waiting has ended, so does a check.
    ProgramProcess plain(temp);
    plain.process().setArguments({});
    plain.process().start();
    EXPECT_FALSE(finishes(plain.process(), 2000));
    end(plain.process());
    waiting.withdraw();
    ProgramProcess late(temp);
    late.process().setArguments({"-c"});
    late.process().start();
    EXPECT_FALSE(finishes(late.process(), 2500));
    end(late.process());
}

// The notification daemon stand-in of python3-dbusmock on the private bus; calls() the Notify calls
// it received, each as its arguments.
class NotificationDaemon {
public:
    NotificationDaemon() {
        daemon_.start("/usr/bin/python3", {"-m", "dbusmock", "--template", "notification_daemon"});
        ready_ = daemon_.waitForStarted(10000) &&
                 QTest::qWaitFor(
                     [] {
                         return QDBusConnection::sessionBus().interface()->isServiceRegistered(
                             "org.freedesktop.Notifications");
                     },
                     10000);
    }
    ~NotificationDaemon() {
        daemon_.terminate();
        if (!daemon_.waitForFinished(5000)) daemon_.kill();
    }
    bool ready() const { return ready_; }
    std::vector<QVariantList> calls() const {
        QDBusMessage get =
            QDBusMessage::createMethodCall("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                           "org.freedesktop.DBus.Mock", "GetMethodCalls");
        get << QStringLiteral("Notify");
        const QDBusMessage reply = QDBusConnection::sessionBus().call(get, QDBus::Block, 5000);
        std::vector<QVariantList> found;
        if (reply.type() != QDBusMessage::ReplyMessage) return found;
        // a(tav): the time of each call and its arguments
        const QDBusArgument list = reply.arguments().front().value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            qulonglong when = 0;
            QVariantList arguments;
            list.beginStructure();
            list >> when;
            list.beginArray();
            while (!list.atEnd()) {
                QDBusVariant value;
                list >> value;
                arguments.push_back(value.variant());
            }
            list.endArray();
            list.endStructure();
            found.push_back(arguments);
        }
        list.endArray();
        return found;
    }

private:
    QProcess daemon_;
    bool ready_ = false;
};

TEST(SessionBus, ACheckThatFindsRemindersDueTellsTheNotificationDaemonWhenAsked) {
    if (!onPrivateBus()) GTEST_SKIP() << "needs a private session bus";
    NotificationDaemon daemon;
    ASSERT_TRUE(daemon.ready());
    DBusNotifier notifier;
    testing::PopupFixture f;
    f.context.notifier = &notifier;
    f.state.settings.useList = true;
    f.addDue("Fish & <chips>", 3);
    f.addDue("Pay the rent", -2, true);
    const auto showAndClose = [](testing::PopupFixture& fixture) {
        testing::ModalScript close([](QWidget* w) { w->close(); });
        displayReminders(fixture.context, false);
    };

    showAndClose(f);  // the option is off
    QTest::qWait(300);
    EXPECT_TRUE(daemon.calls().empty());

    f.state.settings.desktopNotifications = true;
    showAndClose(f);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !daemon.calls().empty(); }, 5000));
    const QVariantList call = daemon.calls().front();
    ASSERT_EQ(call.size(), 8);
    EXPECT_EQ(call[0].toString(), "Quillory");
    EXPECT_EQ(call[2].toString(), "io.github.brenvolt.Quillory");
    EXPECT_EQ(call[3].toString(), "2 reminders due");
    // Soonest first, as the list window shows them; the markup characters escaped.
    EXPECT_EQ(call[4].toString().toStdString(),
              "Pay the rent: " + fallsDueText(f.state.dueList.entry(1), f.locale) +
                  "\nFish &amp; &lt;chips&gt;: " + fallsDueText(f.state.dueList.entry(2), f.locale));
    EXPECT_TRUE(call[5].toStringList().contains("default"));
    const QVariantMap hints = qdbus_cast<QVariantMap>(call[6]);
    EXPECT_EQ(hints.value("desktop-entry").toString(), "io.github.brenvolt.Quillory");
    EXPECT_EQ(hints.value("urgency").toInt(), 2);  // the rent must be dealt with and is overdue

    // One reminder: its name is the summary; not forced, so normal urgency.
    testing::PopupFixture one;
    one.context.notifier = &notifier;
    one.state.settings.desktopNotifications = true;
    one.addDue("Bins", 0);
    showAndClose(one);
    ASSERT_TRUE(QTest::qWaitFor([&] { return daemon.calls().size() == 2; }, 5000));
    EXPECT_EQ(daemon.calls()[1][3].toString(), "Bins");
    EXPECT_EQ(qdbus_cast<QVariantMap>(daemon.calls()[1][6]).value("urgency").toInt(), 1);

    // The action's label is in the user's language; its key stays the protocol's.
    if (test::haveCatalogue("de")) {
        const test::ScopedLanguage language("de");
        showAndClose(one);
        ASSERT_TRUE(QTest::qWaitFor([&] { return daemon.calls().size() == 3; }, 5000));
        EXPECT_EQ(daemon.calls()[2][5].toStringList(), (QStringList{"default", "Erinnerungen anzeigen"}));
    }
}

// Picking a notification runs what its sender asked for; another notification's action does not.
TEST(SessionBus, TheNotificationsDefaultActionRunsItsCallback) {
    if (!onPrivateBus()) GTEST_SKIP() << "needs a private session bus";
    NotificationDaemon daemon;
    ASSERT_TRUE(daemon.ready());
    DBusNotifier notifier;
    int activated = 0;
    notifier.notify({"Bins", "Bins: Today", false}, [&] { ++activated; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return daemon.calls().size() == 1; }, 5000));
    QTest::qWait(200);  // the answer with the notification's id
    const auto invoke = [](uint id, const QString& action) {
        QDBusMessage signal =
            QDBusMessage::createMethodCall("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                           "org.freedesktop.DBus.Mock", "EmitSignal");
        signal << QStringLiteral("org.freedesktop.Notifications") << QStringLiteral("ActionInvoked")
               << QStringLiteral("us") << QVariantList{QVariant::fromValue(id), action};
        QDBusConnection::sessionBus().call(signal, QDBus::Block, 5000);
    };
    invoke(99, "default");
    invoke(1, "other");
    QTest::qWait(300);
    EXPECT_EQ(activated, 0);
    invoke(1, "default");  // the daemon stand-in numbers its notifications from 1
    EXPECT_TRUE(QTest::qWaitFor([&] { return activated == 1; }, 5000));
}

// The notification's action brings the check's list back to the user: out of its minimized state,
// onto the desktop the user is on now, in front.
TEST(SessionBus, TheNotificationBringsBackAMinimizedListOnTheCurrentDesktop) {
    if (!onPrivateBus()) GTEST_SKIP() << "needs a private session bus";
    NotificationDaemon daemon;
    ASSERT_TRUE(daemon.ready());
    TempFolder temp;
    testing::WindowManagerDisplay display(temp);
    ASSERT_TRUE(display.ready());
    ProgramProcess check(temp);
    display.use(check);
    writeDueReminder(check);
    writeSettings(check, "Brenvolt\\Quillory\\DesktopNotifications=1\n");
    check.process().setArguments({"-c"});
    ASSERT_TRUE(check.start());
    const QString screen = check.process().processEnvironment().value("DISPLAY");
    ASSERT_TRUE(ProgramProcess::waitFor([&] { return windowsNamed(screen, "^Reminder") == 1; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return daemon.calls().size() == 1; }, 5000));
    const QString window = onDisplay(screen, "xdotool", {"search", "--name", "^Reminder"});
    onDisplay(screen, "xdotool", {"windowminimize", "--sync", window});
    onDisplay(screen, "xdotool", {"set_desktop", "--", "1"});
    ASSERT_TRUE(ProgramProcess::waitFor([&] { return windowsNamed(screen, "^Reminder") == 0; }));

    QDBusMessage signal =
        QDBusMessage::createMethodCall("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                       "org.freedesktop.DBus.Mock", "EmitSignal");
    signal << QStringLiteral("org.freedesktop.Notifications") << QStringLiteral("ActionInvoked")
           << QStringLiteral("us") << QVariantList{QVariant::fromValue(1U), QStringLiteral("default")};
    QDBusConnection::sessionBus().call(signal, QDBus::Block, 5000);
    EXPECT_TRUE(ProgramProcess::waitFor([&] { return windowsNamed(screen, "^Reminder") == 1; }));
    EXPECT_TRUE(
        ProgramProcess::waitFor([&] { return onDisplay(screen, "xdotool", {"getactivewindow"}) == window; }));
    EXPECT_EQ(onDisplay(screen, "xdotool", {"get_desktop_for_window", window}), "1");
    EXPECT_EQ(onDisplay(screen, "xdotool", {"get_desktop"}), "1");
    end(check.process());
}

// The processes on this machine named name whose environment holds DISPLAY=display.
std::vector<pid_t> processesOnDisplay(const std::string& name, const QString& display) {
    std::vector<pid_t> found;
    const std::string wanted = "DISPLAY=" + display.toStdString();
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string pid = entry.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string comm = testing::readFile(entry.path() / "comm");
        if (!comm.empty() && comm.back() == '\n') comm.pop_back();
        if (comm != name) continue;
        const std::string environ = testing::readFile(entry.path() / "environ");
        std::size_t at = 0;
        while (at < environ.size()) {
            const std::size_t next = environ.find('\0', at);
            if (environ.compare(at, next - at, wanted) == 0) found.push_back(std::stoi(pid));
            if (next == std::string::npos) break;
            at = next + 1;
        }
    }
    return found;
}

// Without a session bus (a console, ssh -X) neither the program nor the toolkit starts one: no bus
// daemon of its display is left when it has ended. A check that would notify and offer itself is run.
TEST(SessionBus, WithoutASessionBusNoBusDaemonIsStartedOrLeft) {
    if (!onPrivateBus()) GTEST_SKIP() << "needs a private session bus";
    TempFolder temp;
    testing::WindowManagerDisplay display(temp);
    ASSERT_TRUE(display.ready());
    for (const QStringList& arguments : {QStringList{"-c"}, QStringList{}}) {
        ProgramProcess program(temp);
        display.use(program);
        writeDueReminder(program);
        writeSettings(program, "Brenvolt\\Quillory\\DesktopNotifications=1\n");
        QProcessEnvironment env = program.process().processEnvironment();
        env.remove("DBUS_SESSION_BUS_ADDRESS");
        program.process().setProcessEnvironment(env);
        program.process().setArguments(arguments);
        ASSERT_TRUE(program.start());
        const QString screen = env.value("DISPLAY");
        const QString shown =
            arguments.isEmpty() ? QStringLiteral("^Quillory$") : QStringLiteral("^Reminder");
        EXPECT_TRUE(ProgramProcess::waitFor([&] { return windowsNamed(screen, shown) == 1; }));
        end(program.process());
        QThread::msleep(300);
        for (const char* name : {"dbus-daemon", "dbus-launch"}) {
            const std::vector<pid_t> left = processesOnDisplay(name, screen);
            EXPECT_TRUE(left.empty()) << name << " " << arguments.join(' ').toStdString();
            for (const pid_t pid : left) ::kill(pid, SIGTERM);  // started by the program under test
        }
    }
}

}  // namespace
}  // namespace quillory
