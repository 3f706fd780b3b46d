// The data file's, the editor's and the notes' messages in each language of the catalogues: English as
// it has always been, German and French whole sentences with their own plural forms.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/editor/editorform.h"
#include "engine/editor/reminderedit.h"
#include "engine/record/dates.h"
#include "engine/record/reminder.h"
#include "engine/record/text.h"
#include "engine/store/datafile.h"
#include "engine/store/exportimport.h"
#include "engine/store/fileplace.h"
#include "engine/store/notes.h"
#include "support/language.h"
#include "support/scripted_dialogs.h"
#include "support/tempfolder.h"

#ifdef QUILLORY_HAVE_ICAL
#include "engine/ical/icalimport.h"
#include "engine/ical/icalsync.h"
#include "engine/ports/calendarserver.h"
#include "engine/publish/publish.h"
#include "engine/publish/sync.h"
#endif

namespace quillory {
namespace {

struct MessageCase {
    const char* what;
    std::function<std::string()> text;
    const char* english;
    const char* german;
    const char* french;
};

// Each case's text made in English, then under each catalogue, against the table.
void expectInEachLanguage(const std::vector<MessageCase>& cases) {
    for (const MessageCase& c : cases) EXPECT_EQ(c.text(), c.english) << c.what;
    for (const auto& [language, column] :
         {std::pair{"de", &MessageCase::german}, {"fr", &MessageCase::french}}) {
        if (!test::haveCatalogue(language)) GTEST_SKIP() << "this build has no catalogue of " << language;
        const test::ScopedLanguage speaking(language);
        for (const MessageCase& c : cases) EXPECT_EQ(c.text(), c.*column) << language << ": " << c.what;
    }
}

ReadOutcome torn(std::uintmax_t records) {
    ReadOutcome outcome;
    outcome.accepted = outcome.torn = true;
    outcome.fileRecords = records;
    return outcome;
}

// The first text a save of the form shows, or empty.
std::string saveMessage(const EditorForm& form) {
    ReminderTable table;
    testing::ScriptedDialogs dialogs;
    dialogs.yesNo.push_back(false);
    saveReminder(form, EditorPlace{}, table, dayNumber(2026, 3, 1), dialogs);
    return dialogs.shown.empty() ? std::string() : dialogs.shown.front().text;
}

TEST(EngineMessages, TheStoreAndTheEditorSpeakTheUsersLanguage) {
    const testing::TempFolder folder;
    EditorForm unnamed;
    EditorForm greek;
    greek.name = "Ωmega";
    expectInEachLanguage({
        {"a torn file, one reminder", [] { return partialReadText(torn(1), 1); },
         "The file ends inside a record: 1 whole reminder can be read.",
         "Die Datei endet mitten in einem Datensatz: 1 vollständige Erinnerung kann gelesen werden.",
         "Le fichier se termine au milieu d'un enregistrement\u00a0: 1 rappel complet peut être lu."},
        {"a torn file, three reminders", [] { return partialReadText(torn(3), 3); },
         "The file ends inside a record: 3 whole reminders can be read.",
         "Die Datei endet mitten in einem Datensatz: 3 vollständige Erinnerungen können gelesen werden.",
         "Le fichier se termine au milieu d'un enregistrement\u00a0: 3 rappels complets peuvent être lus."},
        {"a folder in the data file's place", [&] { return unwritablePlace(folder.path()); },
         "it is a folder, not a file", "es ist ein Ordner, keine Datei", "c'est un dossier, pas un fichier"},
        {"a link cut short", [] { return linkCutText(1); },
         "A link holds at most 254 characters: 1 character was left out.",
         "Ein Link fasst höchstens 254 Zeichen: 1 Zeichen wurde weggelassen.",
         "Un lien contient au plus 254 caractères\u00a0: 1 caractère a été omis."},
        {"notes cut short", [] { return notesCutText(2); },
         "Notes hold at most 1599 characters (a line break counts as two): 2 characters were left out.",
         "Notizen fassen höchstens 1599 Zeichen (ein Zeilenumbruch zählt doppelt): 2 Zeichen wurden "
         "weggelassen.",
         "Les notes contiennent au plus 1599 caractères (un saut de ligne compte pour deux)\u00a0: 2 "
         "caractères "
         "ont été omis."},
        {"a reminder saved without a name", [&] { return saveMessage(unnamed); },
         "Reminder must be given a name", "Die Erinnerung braucht einen Namen",
         "Le rappel doit avoir un nom"},
        {"a name the data file cannot hold", [&] { return saveMessage(greek); },
         "Quillory keeps its texts in Western European letters and signs (Windows-1252), so these characters "
         "of "
         "the name cannot be kept: Ω",
         "Quillory speichert seine Texte in westeuropäischen Buchstaben und Zeichen (Windows-1252), daher "
         "können "
         "diese Zeichen des Namens nicht gespeichert werden: Ω",
         "Quillory enregistre ses textes en lettres et signes d'Europe occidentale (Windows-1252)\u00a0; ces "
         "caractères du nom ne peuvent donc pas être conservés\u00a0: Ω"},
        {"the notes button's hint",
         [&] { return cp1252ToUtf8(notesHint(folder.path() / "reminders.dat", 7)); },
         "Notes for this reminder.", "Notizen zu dieser Erinnerung.", "Notes de ce rappel."},
        {"a file dialog's filters", [] { return translatedFilters(importFilters); },
         "reminders.dat|reminders.dat|Backup files (reminders.dat_bakup*)|reminders.dat_bakup*|All files "
         "(*.*)|*.*",
         "reminders.dat|reminders.dat|Sicherungsdateien (reminders.dat_bakup*)|reminders.dat_bakup*|Alle "
         "Dateien "
         "(*.*)|*.*",
         "reminders.dat|reminders.dat|Fichiers de sauvegarde "
         "(reminders.dat_bakup*)|reminders.dat_bakup*|Tous les "
         "fichiers (*.*)|*.*"},
    });
}

#ifdef QUILLORY_HAVE_ICAL

// What a calendar file gives: the names of its reminders (Windows-1252 in the records, UTF-8 here)
// and what it leaves out, in the listing's words.
std::string importedFrom(const char* calendar) {
    const IcalImport found = readICalendar(calendar, ReminderTable{}, dayNumber(2026, 3, 1));
    std::string text;
    for (const IcalReminder& r : found.added) text += cp1252ToUtf8(fieldText(r.reminder.name)) + "; ";
    for (const IcalLeftOut& l : found.leftOut) text += l.name + ": " + l.reason + "; ";
    for (const std::string& remark : found.remarks) text += remark;
    return text;
}

constexpr const char* gymAndParty =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n"
    "BEGIN:VEVENT\r\nUID:gym\r\nDTSTART;VALUE=DATE:20260302\r\nRRULE:FREQ=WEEKLY;BYDAY=MO,WE\r\n"
    "SUMMARY:Gym\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:party\r\nDTSTART;VALUE=DATE:20260305\r\nSTATUS:CANCELLED\r\nSUMMARY:Party\r\n"
    "END:VEVENT\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

TEST(EngineMessages, TheCalendarsImportAndSyncSpeakTheUsersLanguage) {
    SyncOutcome moved;
    moved.changedIn = 2;
    moved.newIn = moved.deletedIn = 1;
    moved.changedOut = 3;
    SyncOutcome conflict;
    conflict.conflicts = 1;
    PublishOutcome published;
    published.put = 3;
    published.deleted = 1;
    published.replaced = 2;
    ServerReply refused;
    refused.status = 401;
    expectInEachLanguage({
        {"a sync's counts", [&] { return syncSummary(moved); },
         "From the calendar: 2 changed, 1 new, 1 deleted; to the calendar: 3 changed",
         "Aus dem Kalender: 2 geändert, 1 neu, 1 gelöscht; in den Kalender: 3 geändert",
         "Du calendrier\u00a0: 2 modifiés, 1 nouveau, 1 supprimé\u00a0; vers le calendrier\u00a0: 3 "
         "modifiés"},
        {"a sync's conflict", [&] { return syncSummary(conflict); },
         "From the calendar: nothing; to the calendar: nothing. 1 reminder was changed on both sides: the "
         "list "
         "keeps its version, the calendar's is kept beside it as \"... (changed on the calendar)\"",
         "Aus dem Kalender: nichts; in den Kalender: nichts. 1 Erinnerung wurde auf beiden Seiten geändert: "
         "Die "
         "Liste behält ihre Fassung, die des Kalenders steht daneben als „... (im Kalender geändert)“",
         "Du calendrier\u00a0: rien\u00a0; vers le calendrier\u00a0: rien. 1 rappel a été modifié des deux "
         "côtés\u00a0: la liste garde sa version, celle du calendrier est gardée à côté sous le nom "
         "«\u00a0... "
         "(modifié dans le calendrier)\u00a0»"},
        {"a publish's counts", [&] { return publishSummary(published); },
         "Published to the calendar server: 3 put, 1 deleted. 2 events had been changed on the server; the "
         "server's copy was replaced.",
         "Auf dem Kalenderserver veröffentlicht: 3 gesendet, 1 gelöscht. 2 Termine waren auf dem Server "
         "geändert "
         "worden; die Kopien des Servers wurden ersetzt.",
         "Publié sur le serveur de calendrier\u00a0: 3 envoyés, 1 supprimé. 2 événements avaient été "
         "modifiés sur "
         "le serveur\u00a0; les copies du serveur ont été remplacées."},
        {"a failed publish",
         [&] {
             PublishOutcome failed;
             failed.failure = failureText(refused, "x.ics");
             return publishSummary(failed);
         },
         "Publishing to the calendar server failed: the server refused the user name or password (401); it "
         "is "
         "tried again at the next save.",
         "Die Veröffentlichung auf dem Kalenderserver ist fehlgeschlagen: der Server hat den Benutzernamen "
         "oder "
         "das Passwort abgelehnt (401); sie wird beim nächsten Speichern erneut versucht.",
         "La publication sur le serveur de calendrier a échoué\u00a0: le serveur a refusé le nom "
         "d'utilisateur ou "
         "le mot de passe (401)\u00a0; elle sera retentée au prochain enregistrement."},
        // The names the list keeps are the data file's code page, accented letters included.
        {"the calendar's version of a conflict", [] { return cp1252ToUtf8(conflictName("Dentist")); },
         "Dentist (changed on the calendar)", "Dentist (im Kalender geändert)",
         "Dentist (modifié dans le calendrier)"},
        {"an import's names and what it leaves out", [] { return importedFrom(gymAndParty); },
         "Gym (Monday); Gym (Wednesday); Party: it is cancelled (STATUS:CANCELLED); "
         "The file has 1 END line without a BEGIN before it, passed over.",
         "Gym (Montag); Gym (Mittwoch); Party: er ist abgesagt (STATUS:CANCELLED); "
         "Die Datei hat 1 END-Zeile ohne BEGIN davor, übergangen.",
         "Gym (lundi); Gym (mercredi); Party: il est annulé (STATUS:CANCELLED); "
         "Le fichier a 1 ligne END sans BEGIN avant elle, ignorée."},
    });
}

#endif

}  // namespace
}  // namespace quillory
