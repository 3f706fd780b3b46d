#include "engine/store/notes.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include "engine/ports/dialogs.h"
#include "engine/ports/filereplace.h"
#include "engine/record/text.h"
#include "engine/store/datafile.h"

namespace quillory {

namespace {

// Every line break (CR LF, lone CR, lone LF) of text replaced by linebreak.
std::string withlinebreaks(std::string_view text, std::string_view linebreak) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char ch = text[k];
        if (ch == '\r' || ch == '\n') {
            out += linebreak;
            if (ch == '\r' && k + 1 < text.size() && text[k + 1] == '\n') ++k;
        } else {
            out += ch;
        }
    }
    return out;
}

bool isblankorcontrol(char ch) {
    return static_cast<unsigned char>(ch) <= ' ';
}

}  // namespace

std::filesystem::path notesfolder(const std::filesystem::path& datafilepath) {
    return joinpath(datafilepath.parent_path(), "notes");
}

std::string notesfilename(std::uint16_t id) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%07u", static_cast<unsigned>(id));
    return digits;
}

std::filesystem::path notespath(const std::filesystem::path& datafilepath, std::uint16_t id) {
    return joinpath(notesfolder(datafilepath), notesfilename(id));
}

std::optional<std::string> readnotes(const std::filesystem::path& datafilepath, std::uint16_t id) {
    return readnotesfile(notespath(datafilepath, id));
}

NotesFile loadnotesfile(const std::filesystem::path& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);  // a link counts as what it points at
    if (status.type() == std::filesystem::file_type::not_found) return {};
    if (error || status.type() != std::filesystem::file_type::regular) return {NotesStatus::unreadable, {}};
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > maxnotesfilesize) return {NotesStatus::unreadable, {}};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {NotesStatus::unreadable, {}};
    // The size taken and one byte more; a file that grew since then is read on up to one byte more
    // than allowed, so that one grown past the limit shows as too large.
    std::string bytes(static_cast<std::size_t>(size) + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));  // sets badbit, never throws
    std::uintmax_t got = static_cast<std::uintmax_t>(in.gcount());
    if (!in.bad() && got == size + 1) {
        bytes.resize(static_cast<std::size_t>(maxnotesfilesize) + 1);
        in.read(bytes.data() + got, static_cast<std::streamsize>(bytes.size() - got));
        got += static_cast<std::uintmax_t>(in.gcount());
    }
    if (in.bad() || got > maxnotesfilesize) return {NotesStatus::unreadable, {}};
    bytes.resize(static_cast<std::size_t>(got));
    return {NotesStatus::read, std::move(bytes)};
}

std::optional<std::string> readnotesfile(const std::filesystem::path& path) {
    NotesFile notes = loadnotesfile(path);
    if (notes.status != NotesStatus::read) return std::nullopt;
    return std::move(notes.bytes);
}

std::string notesfilecontent(std::string_view editortext) {
    return withlinebreaks(editortext, "\r\n");
}

std::string noteseditortext(std::string_view filecontent) {
    return withlinebreaks(filecontent, "\n");
}

bool writenotes(const std::filesystem::path& path, std::string_view filecontent, FileReplacer& files) {
    return files.replace(path, filecontent);
}

void deletenotes(const std::filesystem::path& datafilepath, std::uint16_t id) {
    std::error_code ignored;
    std::filesystem::remove(notespath(datafilepath, id), ignored);
}

std::string noteshint(const std::filesystem::path& datafilepath, std::uint16_t id) {
    std::string hint = "Notes for this reminder.";
    if (const auto notes = readnotes(datafilepath, id)) {
        std::size_t first = 0, last = notes->size();
        while (first < last && isblankorcontrol((*notes)[first])) ++first;
        while (last > first && isblankorcontrol((*notes)[last - 1])) --last;
        hint += "\r\r";
        hint.append(*notes, first, last - first);
    }
    return hint;
}

std::string notescsvfield(std::string_view filecontent) {
    // The file is read as lines and every line, the last included, ends in a line
    // break, which the field shows as one blank.
    std::string field;
    field.reserve(filecontent.size() + 8);
    std::size_t k = 0;
    while (k < filecontent.size()) {
        const char ch = filecontent[k++];
        if (ch == '\r' || ch == '\n') {
            if (ch == '\r' && k < filecontent.size() && filecontent[k] == '\n') ++k;
            field += ' ';
            continue;
        }
        if (ch == '"') field += '"';
        field += ch;
        if (k == filecontent.size()) field += ' ';  // the last line's own line break
    }
    return field;
}

void offerwordlinks(std::string_view word, Dialogs& dialogs,
                    const std::function<void(const std::string&)>& open) {
    if (word.empty() || word.find(' ') != std::string_view::npos) return;
    const std::string text(word);
    if (text.find('@') != std::string::npos) {
        if (dialogs.askyesno("Send email to " + text + " ?")) {
            open("mailto:" + text);
            return;
        }
    }
    if (text.find("http:") != std::string::npos || text.find("www.") != std::string::npos) {
        if (dialogs.askyesno("Open web URL:\n" + text + " ?")) open(text);
    }
}

}  // namespace quillory
