#include "engine/editor/reminderedit.h"

#include "engine/editor/reminderlist.h"
#include "engine/record/text.h"

namespace quillory {

namespace {

// Whether any reminder has this name, letter case aside. The list holds the same
// names as the table, so asking the table answers what the list would.
bool nametaken(const ReminderTable& table, std::string_view name) {
    for (int i = 1; i <= table.numreminders; ++i)
        if (sametextignorecase(fieldtext(table[i].name), name)) return true;
    return false;
}

}  // namespace

bool roomforreminder(const ReminderTable& table, Dialogs& dialogs) {
    if (table.numreminders < maxreminders) return true;
    dialogs.informationbox("Cannot add any more reminders. Max =" + std::to_string(maxreminders));
    return false;
}

SavedReminder savereminder(const EditorForm& form, const EditorPlace& place, ReminderTable& table, double now,
                           Dialogs& dialogs) {
    SavedReminder saved;
    if (form.name.empty()) {
        dialogs.informationbox("Reminder must be given a name");
        return saved;
    }
    const std::string name = utf8_to_cp1252(form.name);
    const bool shown = place.editorindex >= 1 && place.editorindex <= table.numreminders;
    // The name the box had when it took the focus tells which reminder is being renamed. A name changed
    // without the box taking the focus (text dropped onto it, or the box already focused when the form
    // was filled) still belongs to the reminder shown, so its stored name is the key: the save renames
    // it instead of adding a copy under the new name.
    std::string key = utf8_to_cp1252(place.enteredname);
    if (key.empty() && !place.editornew && shown) key = fieldtext(table[place.editorindex].name);
    if (key.empty()) key = name;
    const bool found = nametaken(table, key);
    if (found && place.editornew) {
        // The reminder shown before New would be the one written: never overwrite it.
        dialogs.informationbox(
            "A reminder of that name already exists.\rPlease give the new reminder another name.");
        return saved;
    }
    int p = place.editorindex;
    if (!found || !shown) {
        if (!roomforreminder(table, dialogs)) return saved;
        table.append(treminder{});
        p = table.numreminders;
        saved.added = true;
    }

    const StoreOutcome outcome = storeform(form, table[p], now);
    for (const std::string& message : outcome.messages) dialogs.informationbox(message);

    saved.saved = true;
    saved.index = p;
    saved.renamed = !saved.added && name != key;
    saved.wasnew = place.editornew;
    // The boxes show the record; filling from a copy leaves the record's mark as the save decided it.
    treminder copy = table[p];
    saved.form = fillform(copy, now);
    saved.form.dealtwith = form.dealtwith && !outcome.untickdealtwith;
    return saved;
}

void finishsave(const SavedReminder& saved, ReminderTable& table, double now, Dialogs& dialogs) {
    for (const std::string& message : aftersavewarnings(now, saved.wasnew, saved.form.enabled))
        dialogs.informationbox(message);
    if (saved.wasnew) table.setmaxid(saved.index);
    // A record whose identifier is below 1000 gets a fresh one, new or not.
    if (table[saved.index].id < 1000) table.setmaxid(saved.index);
}

}  // namespace quillory
