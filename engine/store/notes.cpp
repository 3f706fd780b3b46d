#include "engine/store/notes.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/language/translation.h"
#include "engine/ports/dialogs.h"
#include "engine/ports/filereplace.h"
#include "engine/record/dates.h"
#include "engine/record/reminder.h"
#include "engine/record/text.h"
#include "engine/store/backups.h"
#include "engine/store/datafile.h"

namespace quillory {

namespace {

// Every line break (CR LF, lone CR, lone LF) of text replaced by lineBreak.
std::string withLineBreaks(std::string_view text, std::string_view lineBreak) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char ch = text[k];
        if (ch == '\r' || ch == '\n') {
            out += lineBreak;
            if (ch == '\r' && k + 1 < text.size() && text[k + 1] == '\n') ++k;
        } else {
            out += ch;
        }
    }
    return out;
}

bool isBlankOrControl(char ch) {
    return static_cast<unsigned char>(ch) <= ' ';
}

}  // namespace

std::filesystem::path notesFolder(const std::filesystem::path& dataFilePath) {
    return joinPath(dataFilePath.parent_path(), "notes");
}

std::string notesFileName(std::uint16_t id) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%07u", static_cast<unsigned>(id));
    return digits;
}

std::filesystem::path notesPath(const std::filesystem::path& dataFilePath, std::uint16_t id) {
    return joinPath(notesFolder(dataFilePath), notesFileName(id));
}

std::optional<std::string> readNotes(const std::filesystem::path& dataFilePath, std::uint16_t id) {
    return readNotesFile(notesPath(dataFilePath, id));
}

NotesFile loadNotesFile(const std::filesystem::path& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);  // a link counts as what it points at
    if (status.type() == std::filesystem::file_type::not_found) return {};
    if (error || status.type() != std::filesystem::file_type::regular) return {NotesStatus::Unreadable, {}};
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > maxNotesFileSize) return {NotesStatus::Unreadable, {}};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {NotesStatus::Unreadable, {}};
    // The size taken and one byte more; a file that grew since then is read on up to one byte more
    // than allowed, so that one grown past the limit shows as too large.
    std::string bytes(static_cast<std::size_t>(size) + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));  // sets badbit, never throws
    std::uintmax_t got = static_cast<std::uintmax_t>(in.gcount());
    if (!in.bad() && got == size + 1) {
        bytes.resize(static_cast<std::size_t>(maxNotesFileSize) + 1);
        in.read(bytes.data() + got, static_cast<std::streamsize>(bytes.size() - got));
        got += static_cast<std::uintmax_t>(in.gcount());
    }
    if (in.bad() || got > maxNotesFileSize) return {NotesStatus::Unreadable, {}};
    bytes.resize(static_cast<std::size_t>(got));
    return {NotesStatus::Read, std::move(bytes)};
}

std::optional<std::string> readNotesFile(const std::filesystem::path& path) {
    NotesFile notes = loadNotesFile(path);
    if (notes.status != NotesStatus::Read) return std::nullopt;
    return std::move(notes.bytes);
}

std::string notesFileContent(std::string_view editorText) {
    return withLineBreaks(editorText, "\r\n");
}

std::string notesEditorText(std::string_view fileContent) {
    return withLineBreaks(fileContent, "\n");
}

bool writeNotes(const std::filesystem::path& path, std::string_view fileContent, FileReplacer& files) {
    return files.replace(path, fileContent);
}

void giveNewId(ReminderTable& table, int i, const std::filesystem::path& dataFilePath) {
    // Each of the 65536 identifiers at most once: a folder naming them all still ends.
    for (int tried = 0; tried <= 65535; ++tried) {
        table.setMaxId(i);
        std::error_code error;
        const auto status = std::filesystem::symlink_status(notesPath(dataFilePath, table[i].id), error);
        if (status.type() == std::filesystem::file_type::not_found) return;
    }
}

NotesSetAside setNotesAside(const std::filesystem::path& dataFilePath, double today) {
    const std::filesystem::path folder = notesFolder(dataFilePath);
    std::error_code error;
    const auto status = std::filesystem::symlink_status(folder, error);
    if (status.type() == std::filesystem::file_type::not_found) return {};
    // An empty folder holds nothing that could attach to an imported reminder.
    if (status.type() == std::filesystem::file_type::directory && std::filesystem::is_empty(folder, error) &&
        !error)
        return {};
    const std::filesystem::path wanted =
        joinPath(dataFilePath.parent_path(), "notes-before-import-" + isoDate(wholeDay(today)));
    for (int n = 1; n <= maxNumberedCopies; ++n) {
        const std::filesystem::path aside = numberedPath(wanted, n);
        // rename would replace an empty folder of that name: only a free name is taken.
        if (std::filesystem::symlink_status(aside, error).type() != std::filesystem::file_type::not_found)
            continue;
        std::filesystem::rename(folder, aside, error);
        if (error) return {true, {}};
        return {false, aside};
    }
    return {true, {}};
}

std::vector<std::filesystem::path> notesSetAsideBefore(const std::filesystem::path& dataFilePath) {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (std::filesystem::directory_iterator it(dataFilePath.parent_path(), error), end; !error && it != end;
         it.increment(error)) {
        std::error_code kindError;
        if (pathText(it->path().filename()).starts_with("notes-before-import-") &&
            it->is_directory(kindError))
            found.push_back(it->path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

void deleteNotes(const std::filesystem::path& dataFilePath, std::uint16_t id) {
    std::error_code ignored;
    std::filesystem::remove(notesPath(dataFilePath, id), ignored);
}

std::string notesHint(const std::filesystem::path& dataFilePath, std::uint16_t id) {
    std::string hint = utf8ToCp1252(translate("notes", "Notes for this reminder."));
    if (const auto notes = readNotes(dataFilePath, id)) {
        std::size_t first = 0, last = notes->size();
        while (first < last && isBlankOrControl((*notes)[first])) ++first;
        while (last > first && isBlankOrControl((*notes)[last - 1])) --last;
        hint += "\r\r";
        hint.append(*notes, first, last - first);
    }
    return hint;
}

std::string notesCsvField(std::string_view fileContent) {
    // The file is read as lines and every line, the last included, ends in a line
    // break, which the field shows as one blank.
    std::string field;
    field.reserve(fileContent.size() + 8);
    std::size_t k = 0;
    while (k < fileContent.size()) {
        const char ch = fileContent[k++];
        if (ch == '\r' || ch == '\n') {
            if (ch == '\r' && k < fileContent.size() && fileContent[k] == '\n') ++k;
            field += ' ';
            continue;
        }
        if (ch == '"') field += '"';
        field += ch;
        if (k == fileContent.size()) field += ' ';  // the last line's own line break
    }
    return field;
}

bool notesMaySave(std::string_view editorText, Dialogs& dialogs) {
    const std::vector<std::string> lost = charactersOutsideCp1252(editorText);
    return lost.empty() ||
           dialogs.askYesNo(lostCharactersText(catalogueText("characters", "the notes").text, lost),
                            translate("message", "Save them with \"?\" in their place?"));
}

std::string notesCutText(int leftOut) {
    // Translators: %2 is the most characters notes hold.
    return countText(
        "notes", "Notes hold at most %2 characters (a line break counts as two): %1 character was left out.",
        "Notes hold at most %2 characters (a line break counts as two): %1 characters were left out.",
        static_cast<unsigned long>(leftOut), {std::to_string(maxNotesLength)});
}

void offerWordLinks(std::string_view word, Dialogs& dialogs,
                    const std::function<void(const std::string&)>& open) {
    if (word.empty() || word.find(' ') != std::string_view::npos) return;
    const std::string text(word);
    if (text.find('@') != std::string::npos) {
        if (dialogs.askYesNo(fillText(translate("notes", "Send email to %1 ?"), {text}))) {
            open("mailto:" + text);
            return;
        }
    }
    if (text.find("http:") != std::string::npos || text.find("www.") != std::string::npos) {
        if (dialogs.askYesNo(fillText(translate("notes", "Open web URL:\n%1 ?"), {text}))) open(text);
    }
}

}  // namespace quillory
