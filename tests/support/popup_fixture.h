// What the pop-up tests share: a program state with a fixed day, fakes for the
// sound and the open action, and a way to act on a modal window once it is up.
#pragma once

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "desktop/check/checkservices.h"
#include "desktop/ports/openaction.h"
#include "desktop/ports/sound.h"
#include "engine/record/dates.h"
#include "engine/record/simplelocale.h"
#include "support/recording_open.h"
#include "support/scripted_dialogs.h"
#include "support/tempfolder.h"

namespace quillory::testing {

class FakeSound final : public SoundPlayer {
public:
    void playWave(const std::filesystem::path& file) override { waves.push_back(file); }
    void tone(int frequency, int milliseconds) override {
        ++tones;
        lastFrequency = frequency;
        lastLength = milliseconds;
    }
    std::vector<std::filesystem::path> waves;
    int tones = 0;
    int lastFrequency = 0;
    int lastLength = 0;
};

struct PopupFixture {
    static constexpr int today = dayNumber(2026, 12, 24);

    PopupFixture()
        : clock(today + 0.4),
          state(dialogs, clock, locale),
          context(state, sound, opener, [this] { return fullScreen; }) {
        state.flags.exeFolder = "/opt/quillory";
        state.flags.dataFilePath = folder / "reminders.dat";  // the ticks are saved as they are made
    }

    // Appends a reminder and a due entry for it with the given days.
    int addDue(const std::string& name, int days, bool forced = false, const std::string& url = {},
               const std::string& file = {}, const std::string& email = {}) {
        Reminder r{};
        setFieldText(r.name, name);
        r.date = today - 100;
        r.enabled = 1;
        r.forceDealWith = forced ? 1 : 0;
        r.pendingDealWith = 1;
        setFieldText(r.url, url);
        setFieldText(r.fileName, file);
        setFieldText(r.email, email);
        state.table.append(r);
        const int i = state.table.numReminders();
        DueEntry e{};
        e.item = i;
        e.days = days;
        e.dueDate = days >= 0 ? today + days : today + 30;
        e.lastDueDate = today + days;
        e.checkDate = today;
        setFieldText(e.url, url);
        setFieldText(e.fileName, file);
        setFieldText(e.email, email);
        e.forceDealWith = r.forceDealWith;
        state.dueList.add(e);
        return i;
    }

    TempFolder folder;
    ScriptedDialogs dialogs;
    FixedClock clock;
    SimpleLocale locale;
    ProgramState state;
    FakeSound sound;
    RecordingOpen opener;
    bool fullScreen = false;
    CheckServices context;
};

// Shows form and, 400 ms later, while its sound timer is beeping, notes the tones so far in
// tonesBefore and calls act. The beeping loop runs inside the window's timer, so the wait
// resumes only once the loop has ended; false when act did not run within five seconds.
inline bool acknowledgeWhileBeeping(QWidget& form, const FakeSound& sound, int& tonesBefore,
                                    const std::function<void()>& act) {
    bool acknowledged = false;
    form.show();
    QTimer::singleShot(400, &form, [&] {
        tonesBefore = sound.tones;
        acknowledged = true;
        act();
    });
    return QTest::qWaitFor([&] { return acknowledged; }, 5000);
}

// Calls act once for every distinct (window, title) that comes up modally, until stopped.
class ModalScript {
public:
    explicit ModalScript(std::function<void(QWidget*)> act) : act_(std::move(act)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (w == nullptr || !w->isVisible()) return;
            const auto key = std::make_pair(static_cast<void*>(w), w->windowTitle().toStdString());
            if (!seen_.insert(key).second) return;
            titles.push_back(key.second);
            act_(w);
        });
        timer_.start(20);
    }
    std::vector<std::string> titles;

private:
    std::function<void(QWidget*)> act_;
    QTimer timer_;
    std::set<std::pair<void*, std::string>> seen_;
};

}  // namespace quillory::testing
