// Publishing from the program: the "Calendar server" options with the password kept only in the
// secret store, and the background publish after each save against a Radicale of the test's own.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include "desktop/app/application.h"
#include "desktop/ports/instancelock.h"
#include "desktop/ports/secretstore.h"
#include "desktop/windows/optionsdialog.h"
#include "desktop/windows/remindereditor.h"
#include "engine/publish/publish.h"
#include "engine/record/dates.h"
#include "engine/record/simplelocale.h"
#include "engine/record/text.h"
#include "platform/autostart.h"
#include "platform/httpcalendar.h"
#include "support/controls.h"
#include "support/fake_daily_check.h"
#include "support/fixed_folders.h"
#include "support/memory_settings_store.h"
#include "support/program_services.h"
#include "support/radicale.h"
#include "support/reminder_builder.h"
#include "support/scripted_dialogs.h"
#include "support/tempfolder.h"
#include "support/whenmodal.h"

namespace quillory {
namespace {

using namespace quillory::testing;

struct MemorySecrets final : SecretStore {
    bool available = true;
    std::string secret;
    int reads = 0;
    Result read() override {
        ++reads;
        if (!available)
            return {false, {}, "No secret store is available for the calendar server's password."};
        return {true, secret, {}};
    }
    Result write(const std::string& s) override {
        if (!available)
            return {false, {}, "No secret store is available for the calendar server's password."};
        secret = s;
        return {true, {}, {}};
    }
};

struct FakeLock final : InstanceLock {
    bool acquire() override { return true; }
};

TEST(PublishOptions, TheCalendarGroupFillsTheSettingsAndThePasswordGoesOnlyToTheSecretStore) {
    TempFolder temp;
    ScriptedDialogs dialogs;
    FixedClock clock{dayNumber(2026, 3, 14) + 0.5};
    SimpleLocale locale;
    ProgramState state{dialogs, clock, locale};
    FixedFolders folders;
    folders.user = temp / "user";
    folders.common = temp / "common";
    folders.config = temp / "config";
    std::filesystem::create_directories(folders.user);
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(folders.config.string()));
    state.flags.dataFilePath = temp / "user/Brenvolt/Quillory/reminders.dat";
    state.settings.calendarUser = "old";
    FreedesktopAutostart autostart;
    FakeDailyCheck dailyCheck;
    const OptionsServices services{
        folders, autostart, dailyCheck, programLocation(state.flags), "/usr/bin/quillory", {}};
    MemorySecrets secrets;
    IcalCommands ical;

    const auto fill = [](OptionsDialog* d, const char* address, const char* password) {
        EXPECT_EQ(control<QLineEdit>(*d, "calendarUserEdit")->text(), QStringLiteral("old"));
        EXPECT_EQ(control<QLineEdit>(*d, "calendarPasswordEdit")->echoMode(), QLineEdit::Password);
        control<QLineEdit>(*d, "calendarAddressEdit")->setText(QString::fromUtf8(address));
        control<QLineEdit>(*d, "calendarUserEdit")->setText(QStringLiteral("anna"));
        control<QLineEdit>(*d, "calendarPasswordEdit")->setText(QString::fromUtf8(password));
        control<QCheckBox>(*d, "publishCheckBox")->setChecked(true);
    };
    // Plain http to another machine is refused at Ok, and the dialog stays up.
    whenModal<OptionsDialog>([&](OptionsDialog* d) {
        fill(d, "http://calendar.example.org/anna/", "pw");
        control<QPushButton>(*d, "okButton")->click();
        EXPECT_TRUE(d->isVisible());
        control<QPushButton>(*d, "cancelButton")->click();
    });
    showOptions(state, services, ical, secrets);
    EXPECT_EQ(dialogs.texts(),
              std::vector<std::string>{"Cannot publish to this calendar server: plain http is "
                                       "allowed only to this computer: use an https address."});
    EXPECT_FALSE(state.settings.publishToCalendar);

    whenModal<OptionsDialog>([&](OptionsDialog* d) {
        fill(d, " https://calendar.example.org/anna/reminders/ ", "s3cret");
        control<QPushButton>(*d, "okButton")->click();
    });
    showOptions(state, services, ical, secrets);
    EXPECT_EQ(state.settings.calendarAddress, "https://calendar.example.org/anna/reminders/");
    EXPECT_EQ(state.settings.calendarUser, "anna");
    EXPECT_TRUE(state.settings.publishToCalendar);
    EXPECT_EQ(secrets.secret, "s3cret");
    MemorySettingsStore store;
    writeCalendarSettings(store, state.settings, {});
    EXPECT_EQ(store.values.at("CalendarAddress"), "https://calendar.example.org/anna/reminders/");
    EXPECT_EQ(store.values.at("PublishToCalendar"), "1");
    for (const auto& [name, value] : store.values) EXPECT_EQ(value.find("s3cret"), std::string::npos) << name;
    Settings back;
    readCalendarSettings(store, back);
    EXPECT_EQ(back.calendarUser, "anna");
    EXPECT_TRUE(back.publishToCalendar);

    // Without a secret store the user is told; an empty password box leaves the stored one alone.
    secrets.available = false;
    dialogs.shown.clear();
    whenModal<OptionsDialog>([&](OptionsDialog* d) {
        EXPECT_TRUE(control<QLineEdit>(*d, "calendarPasswordEdit")->text().isEmpty());
        control<QLineEdit>(*d, "calendarPasswordEdit")->setText(QStringLiteral("new"));
        control<QPushButton>(*d, "okButton")->click();
    });
    showOptions(state, services, ical, secrets);
    EXPECT_EQ(dialogs.texts(),
              std::vector<std::string>{"No secret store is available for the calendar server's password."});
    EXPECT_EQ(secrets.secret, "s3cret");
    qunsetenv("XDG_CONFIG_HOME");
}

struct PublishingRun {
    TempFolder temp;
    RadicaleServer radicale{temp};
    ScriptedDialogs dialogs;
    FixedClock clock{dayNumber(2026, 3, 14) + 0.5};
    SimpleLocale locale;
    MemorySettingsStore store;
    FixedFolders folders;
    FakeLock lock;
    MemorySecrets secrets;
    ProgramServices kit;
    std::unique_ptr<Application> app;
    bool calendar = true;       // syncing is on in Options
    std::vector<QString> said;  // the sync's messages, in order

    bool start(const std::vector<std::string>& arguments = {}) {
        folders.user = temp / "user";
        folders.common = temp / "common";
        std::filesystem::create_directories(folders.user);
        std::filesystem::create_directories(temp / "program");
        if (!radicale.start()) return false;
        HttpCalendarServer server(radicale.collection(), RadicaleServer::user, RadicaleServer::password);
        ServerRequest make;
        make.method = "MKCALENDAR";
        if (server.send(make).status != 201) return false;
        store.exists = true;
        store.values["CalendarAddress"] = radicale.collection();
        store.values["CalendarUser"] = RadicaleServer::user;
        store.values["PublishToCalendar"] = calendar ? "1" : "0";
        secrets.secret = RadicaleServer::password;
        app = std::make_unique<Application>(Services{
            dialogs,
            clock,
            locale,
            store,
            lock,
            {folders, kit.autostart, kit.dailyCheck, kit.opener, kit.sound, secrets, kit.notifier, kit.ical},
            temp / "program",
            false});
        QObject::connect(&app->publisher(), &Publisher::message,
                         [this](const QString& text) { said.push_back(text); });
        if (!app->start(arguments)) return false;
        // The window's first activation syncs: that sync is over before the test goes on.
        if (app->mainWindow()) {
            QTest::qWait(100);
            for (int waited = 0; app->publisher().busy() && waited < 15000; waited += 20) QTest::qWait(20);
            app->mainWindow()->statusBar()->clearMessage();
        }
        return true;
    }
    // The summaries of the events on the server.
    std::vector<std::string> held() {
        HttpCalendarServer server(radicale.collection(), RadicaleServer::user, RadicaleServer::password);
        std::vector<std::string> names;
        if (const auto listed = listCollection(server, true))
            for (const auto& r : *listed) {
                const std::size_t at = r.calendarData.find("SUMMARY:");
                names.push_back(r.calendarData.substr(at + 8, r.calendarData.find('\r', at) - at - 8));
            }
        std::sort(names.begin(), names.end());
        return names;
    }
    ReminderEditor& editor() { return *testing::control<ReminderEditor>(*app->mainWindow(), "editor"); }
    void add(const QString& name) {
        app->mainWindow()->addButtonClicked();
        testing::control<QLineEdit>(editor(), "nameedit")->setFocus();
        QTest::keyClicks(testing::control<QLineEdit>(editor(), "nameedit"), name);
        testing::control<QPushButton>(editor(), "savebutton")->click();
    }
    QString status() { return app->mainWindow()->statusBar()->currentMessage(); }
    // A phone's rename of the event named from.
    void renameOnServer(const std::string& from, const std::string& to) {
        HttpCalendarServer server(radicale.collection(), RadicaleServer::user, RadicaleServer::password);
        const auto listed = listCollection(server, true);
        ASSERT_TRUE(listed.has_value());
        for (const auto& r : *listed) {
            const std::size_t at = r.calendarData.find("SUMMARY:" + from + "\r\n");
            if (at == std::string::npos) continue;
            ServerRequest put;
            put.method = "PUT";
            put.resource = r.name;
            put.contentType = "text/calendar; charset=utf-8";
            put.body = r.calendarData;
            put.body.replace(at + 8, from.size(), to);
            ASSERT_EQ(server.send(put).status / 100, 2);
            return;
        }
        FAIL() << from << " is not on the server";
    }
    QAction* menuItem(const QString& text) {
        for (QAction* a : testing::control<QMenu>(*app->mainWindow(), "menu")->actions())
            if (a->text() == text) return a;
        return nullptr;
    }
};

TEST(PublishRun, EachSaveIsPublishedInTheBackgroundAndAFailureIsSaidAndRetried) {
    if (!radicaleinstalled()) GTEST_SKIP() << "radicale is not installed (setup.sh installs it)";
    PublishingRun run;
    ASSERT_TRUE(run.start());
    EXPECT_EQ(run.held(), (std::vector<std::string>{"Christmas"}));  // the window's opening synced

    run.add(QStringLiteral("Dentist"));
    EXPECT_EQ(run.app->state().table.numReminders(), 2);  // saved at once, whatever the network does
    QTRY_COMPARE_WITH_TIMEOUT(run.held(), (std::vector<std::string>{"Christmas", "Dentist"}), 15000);
    QTRY_COMPARE_WITH_TIMEOUT(run.status(),
                              QStringLiteral("From the calendar: nothing; to the calendar: 1 new."), 15000);

    run.radicale.stop();
    run.add(QStringLiteral("Bins"));
    EXPECT_EQ(run.app->state().table.numReminders(), 3);
    QTRY_VERIFY_WITH_TIMEOUT(run.status().contains(QStringLiteral("no answer from the server")), 15000);
    EXPECT_TRUE(run.status().contains(QStringLiteral("tried again at the next sync")));
    EXPECT_EQ(run.app->state().table.numReminders(), 3);

    ASSERT_TRUE(run.radicale.start());
    run.add(QStringLiteral("Window cleaner"));
    QTRY_COMPARE_WITH_TIMEOUT(
        run.held(), (std::vector<std::string>{"Bins", "Christmas", "Dentist", "Window cleaner"}), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(
        run.status().startsWith(QStringLiteral("From the calendar: nothing; to the calendar: ")), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!run.app->publisher().busy(), 15000);
    EXPECT_TRUE(run.dialogs.shown.empty());
}

TEST(PublishRun, ALongPublishCountsInTheStatusBarAndEndsWithItsSummary) {
    if (!radicaleinstalled()) GTEST_SKIP() << "radicale is not installed (setup.sh installs it)";
    PublishingRun run;
    ASSERT_TRUE(run.start());
    ReminderTable& table = run.app->state().table;
    for (int k = 1; k <= 60; ++k) {
        Reminder r =
            enabledReminder("Reminder " + std::to_string(k), dayNumber(2026, 1, 1) + k, Period::Yearly);
        r.id = static_cast<std::uint16_t>(table.maxId() + 1);
        ASSERT_TRUE(table.append(r));
        table.setMaxId(r.id);
    }
    QSignalSpy messages(&run.app->publisher(), &Publisher::message);
    run.add(
        QStringLiteral("Dentist"));  // the save sends all but Christmas, which the window's activation sent
    // Waited for by hand: a QTRY macro that times out returns without failing a GoogleTest test.
    const auto done = [&] {
        return !run.app->publisher().busy() && !messages.isEmpty() &&
               messages.last().at(0).toString().startsWith(QStringLiteral("From the calendar"));
    };
    for (int waited = 0; !done() && waited < 15000; waited += 20) QTest::qWait(20);
    ASSERT_GE(messages.size(), 3);
    EXPECT_EQ(messages.at(0).at(0).toString(), QStringLiteral("Syncing with the calendar: 1 of 61"));
    EXPECT_EQ(messages.at(messages.size() - 2).at(0).toString(),
              QStringLiteral("Syncing with the calendar: 61 of 61"));
    EXPECT_EQ(messages.last().at(0).toString(),
              QStringLiteral("From the calendar: nothing; to the calendar: 61 new."));
}

TEST(PublishRun, TheMenusSyncBringsThePhonesRenameIntoTheList) {
    if (!radicaleinstalled()) GTEST_SKIP() << "radicale is not installed (setup.sh installs it)";
    PublishingRun run;
    ASSERT_TRUE(run.start());
    run.add(QStringLiteral("Dentist"));
    QTRY_COMPARE_WITH_TIMEOUT(run.held(), (std::vector<std::string>{"Christmas", "Dentist"}), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!run.app->publisher().busy(), 15000);
    run.renameOnServer("Dentist", "Dentist Olsen");
    QAction* sync = run.menuItem(QStringLiteral("S&ync with the calendar server now"));
    ASSERT_NE(sync, nullptr);
    sync->trigger();
    const auto named = [&] {
        for (const Reminder& r : run.app->state().table)
            if (fieldText(r.name) == "Dentist Olsen") return true;
        return false;
    };
    for (int waited = 0; !named() && waited < 15000; waited += 20) QTest::qWait(20);
    ASSERT_TRUE(named());
    QTRY_COMPARE_WITH_TIMEOUT(
        run.status(), QStringLiteral("From the calendar: 1 changed; to the calendar: nothing."), 15000);
    // Said even when nothing moved, from the menu.
    QTRY_VERIFY_WITH_TIMEOUT(!run.app->publisher().busy(), 15000);
    run.app->mainWindow()->statusBar()->clearMessage();
    sync->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(run.status(),
                              QStringLiteral("From the calendar: nothing; to the calendar: nothing."), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!run.app->publisher().busy(), 15000);
    // Changes the user is still typing are not refilled away: the sync waits for the save.
    QTest::keyClicks(testing::control<QLineEdit>(run.editor(), "nameedit"), "x");
    sync->trigger();
    EXPECT_EQ(run.status(), QStringLiteral("Save the reminder you are editing first."));
    EXPECT_FALSE(run.app->publisher().busy());
}

TEST(PublishRun, ACalendarEmptiedOnTheServerIsAskedAboutAndNoPutsItsEventsAgain) {
    if (!radicaleinstalled()) GTEST_SKIP() << "radicale is not installed (setup.sh installs it)";
    PublishingRun run;
    ASSERT_TRUE(run.start());
    run.add(QStringLiteral("Dentist"));
    QTRY_COMPARE_WITH_TIMEOUT(run.held(), (std::vector<std::string>{"Christmas", "Dentist"}), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!run.app->publisher().busy(), 15000);
    const auto emptyTheServer = [&] {
        HttpCalendarServer server(run.radicale.collection(), RadicaleServer::user, RadicaleServer::password);
        for (const auto& r : listCollection(server, false).value_or(std::vector<ListedResource>{})) {
            ServerRequest remove;
            remove.method = "DELETE";
            remove.resource = r.name;
            server.send(remove);
        }
    };
    QAction* sync = run.menuItem(QStringLiteral("S&ync with the calendar server now"));
    ASSERT_NE(sync, nullptr);
    for (const bool remove : {false, true}) {
        emptyTheServer();
        run.dialogs.yesNo.push_back(remove);
        sync->trigger();
        QTest::qWait(50);
        for (int waited = 0; run.app->publisher().busy() && waited < 15000; waited += 20) QTest::qWait(20);
        ASSERT_FALSE(run.dialogs.shown.empty());
        EXPECT_EQ(run.dialogs.shown.back().text,
                  "2 reminders are no longer on the calendar server. Remove them from the list too?");
        EXPECT_EQ(run.app->state().table.numReminders(), remove ? 0 : 2);
        EXPECT_EQ(run.held().size(), remove ? 0u : 2u);
    }
}

TEST(PublishRun, ACheckSyncsAfterItsPopUpsAndWithoutACalendarLoadsNoModule) {
    if (!radicaleinstalled()) GTEST_SKIP() << "radicale is not installed (setup.sh installs it)";
    {
        PublishingRun run;
        ASSERT_TRUE(run.start({"-c"}));
        QSignalSpy ended(run.app.get(), &Application::ended);
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 20000);
        EXPECT_EQ(run.held(), (std::vector<std::string>{"Christmas"}));
    }
    PublishingRun run;
    run.calendar = false;
    ASSERT_TRUE(run.start({"-c"}));
    QSignalSpy ended(run.app.get(), &Application::ended);
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 20000);
    EXPECT_FALSE(run.kit.ical.loaded());
    EXPECT_FALSE(run.kit.ical.calDavLoaded());
}

TEST(PublishRun, WithoutASecretStoreNothingIsPublishedAndTheUserIsToldOnce) {
    if (!radicaleinstalled()) GTEST_SKIP() << "radicale is not installed (setup.sh installs it)";
    PublishingRun run;
    run.secrets.available = false;
    ASSERT_TRUE(run.start());
    run.add(QStringLiteral("Dentist"));
    run.add(QStringLiteral("Bins"));
    EXPECT_EQ(run.said, std::vector<QString>{QStringLiteral(
                            "No secret store is available for the calendar server's password.")});
    EXPECT_FALSE(run.app->publisher().busy());
    EXPECT_TRUE(run.held().empty());
}

}  // namespace
}  // namespace quillory
