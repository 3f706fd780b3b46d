#include "engine/editor/reminderedit.h"

#include <utility>
#include <vector>

#include "engine/editor/reminderlist.h"
#include "engine/language/translation.h"
#include "engine/record/text.h"
#include "engine/store/notes.h"

namespace quillory {

namespace {

// Whether any reminder has this name, letter case aside. The list holds the same
// names as the table, so asking the table answers what the list would.
bool nameTaken(const ReminderTable& table, std::string_view name) {
    for (const Reminder& r : table)
        if (sameTextIgnoreCase(fieldText(r.name), name)) return true;
    return false;
}

// False, after saying why, when a text of the form would lose characters the data file cannot
// hold: a link is refused outright, the name only when the user would rather go back and change it.
bool keepsItsCharacters(const EditorForm& form, Dialogs& dialogs) {
    const std::pair<const std::string*, const char*> links[] = {
        {&form.url, catalogueText("characters", "the URL").text},
        {&form.fileName, catalogueText("characters", "the file name").text},
        {&form.email, catalogueText("characters", "the e-mail address").text}};
    for (const auto& [text, what] : links)
        if (!linkMayBeStored(*text, what, dialogs)) return false;
    const std::vector<std::string> lost = charactersOutsideCp1252(form.name);
    return lost.empty() ||
           dialogs.askYesNo(lostCharactersText(catalogueText("characters", "the name").text, lost),
                            translate("editor", "Save it with \"?\" in their place?"));
}

}  // namespace

bool linkMayBeStored(std::string_view link, std::string_view what, Dialogs& dialogs) {
    const std::vector<std::string> lost = charactersOutsideCp1252(link);
    if (lost.empty()) return true;
    // With "?" in place of a letter a file name or an address leads nowhere.
    dialogs.informationBox(
        lostCharactersText(what, lost),
        translate("editor",
                  "With \"?\" in their place the link would no longer work, so it cannot be stored."));
    return false;
}

bool roomForReminder(const ReminderTable& table, Dialogs& dialogs) {
    if (!table.isFull()) return true;
    dialogs.informationBox(fillText(translate("editor", "Cannot add any more reminders. Max =%1"),
                                    {std::to_string(maxReminders)}));
    return false;
}

SavedReminder saveReminder(const EditorForm& form, const EditorPlace& place, ReminderTable& table, double now,
                           Dialogs& dialogs) {
    SavedReminder saved;
    if (form.name.empty()) {
        dialogs.informationBox(translate("editor", "Reminder must be given a name"));
        return saved;
    }
    if (!keepsItsCharacters(form, dialogs)) return saved;
    const std::string name = utf8ToCp1252(form.name);
    const bool shown = place.editorIndex >= 1 && place.editorIndex <= table.numReminders();
    // The name the box had when it took the focus tells which reminder is being renamed. A name changed
    // without the box taking the focus (text dropped onto it, or the box already focused when the form
    // was filled) still belongs to the reminder shown, so its stored name is the key: the save renames
    // it instead of adding a copy under the new name.
    std::string key = utf8ToCp1252(place.enteredName);
    if (key.empty() && !place.editorNew && shown) key = fieldText(table[place.editorIndex].name);
    if (key.empty()) key = name;
    const bool found = nameTaken(table, key);
    if (found && place.editorNew) {
        // The reminder shown before New would be the one written: never overwrite it.
        dialogs.informationBox(translate(
            "editor", "A reminder of that name already exists.\rPlease give the new reminder another name."));
        return saved;
    }
    if (found && shown && !sameTextIgnoreCase(name, key) && nameTaken(table, name)) {
        // Two reminders of one name could not be told apart in the list, nor by the next save.
        dialogs.informationBox(translate(
            "editor", "A reminder of that name already exists.\rPlease give the reminder another name."));
        return saved;
    }
    int p = place.editorIndex;
    if (!found || !shown) {
        if (!roomForReminder(table, dialogs)) return saved;
        table.append(Reminder{});
        p = table.numReminders();
        saved.added = true;
    }

    const StoreOutcome outcome = storeForm(form, table[p], now);
    for (const std::string& message : outcome.messages) dialogs.informationBox(message);

    saved.saved = true;
    saved.index = p;
    saved.renamed = !saved.added && name != key;
    saved.wasNew = place.editorNew;
    // The boxes show the record; filling from a copy leaves the record's mark as the save decided it.
    Reminder copy = table[p];
    saved.form = fillForm(copy, now);
    saved.form.dealtWith = form.dealtWith && !outcome.untickdealtwith;
    return saved;
}

void finishSave(const SavedReminder& saved, ReminderTable& table, const std::filesystem::path& dataFilePath,
                double now, Dialogs& dialogs) {
    for (const std::string& message : afterSaveWarnings(now, saved.wasNew, saved.form.enabled))
        dialogs.informationBox(message);
    if (saved.wasNew) giveNewId(table, saved.index, dataFilePath);
    // A record whose identifier is below 1000 gets a fresh one, new or not.
    if (table[saved.index].id < 1000) giveNewId(table, saved.index, dataFilePath);
}

}  // namespace quillory
