// The notes file over arbitrary bytes: read back as written, shown in the editor and saved
// again without changing its lines, in the hint and the CSV field without line breaks, and the
// links a double-clicked word offers.
#include <algorithm>
#include <string>

#include "engine/store/notes.h"
#include "fuzz/fuzzinput.h"
#include "support/scripted_dialogs.h"

using namespace quillory;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path dataFile = fuzzing::scratchFolder() / "reminders.dat";
    const std::uint16_t id = size > 0 ? static_cast<std::uint16_t>(data[0] * 257) : 0;
    std::filesystem::create_directories(notesFolder(dataFile));
    fuzzing::writeBytes(notesPath(dataFile, id), bytes);

    const auto read = readNotes(dataFile, id);
    fuzzing::expect(read && *read == bytes, "a notes file reads back byte for byte");
    const std::string hint = notesHint(dataFile, id);
    fuzzing::expect(hint.rfind("Notes for this reminder.\r\r", 0) == 0, "the hint starts with its own words");
    fuzzing::expect(hint.size() <= bytes.size() + 26, "the hint holds no more than the file");

    // The editor's lines are the file's lines, and saving them gives CR LF between them.
    const std::string editor = notesEditorText(bytes);
    fuzzing::expect(editor.find('\r') == std::string::npos, "the editor sees LF only");
    const std::string saved = notesFileContent(editor);
    fuzzing::expect(notesEditorText(saved) == editor, "saving keeps the editor's lines");
    fuzzing::expect(notesFileContent(bytes) == saved, "every kind of line break becomes CR LF");

    const std::string field = notesCsvField(bytes);
    fuzzing::expect(field.find_first_of("\r\n") == std::string::npos, "the CSV field has no line break");
    fuzzing::expect(std::count(field.begin(), field.end(), '"') % 2 == 0, "its quotes come doubled");

    testing::ScriptedDialogs dialogs;
    for (int k = 0; k < 4; ++k) dialogs.yesNo.push_back(true);
    std::string opened;
    offerWordLinks(editor.substr(0, 120), dialogs, [&opened](const std::string& target) { opened = target; });
    fuzzing::expect(opened.empty() || opened.find(' ') == std::string::npos,
                    "a word with a blank offers nothing");

    deleteNotes(dataFile, id);
    fuzzing::expect(!readNotes(dataFile, id), "a deleted notes file is gone");
    return 0;
}
