#include "platform/inifile.h"

#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

#include "engine/ports/filereplace.h"
#include "engine/record/text.h"
#include "engine/store/fileplace.h"
#include "platform/lockfile.h"

namespace quillory {

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// QSettings changes the file only while it holds FILE.lock (a QLockFile, which takes the same kernel
// lock as LockFile): holding it keeps the two programs from writing at once. Its contents name the
// holder as QLockFile does (process id, program, host), so that the desktop program sees a live
// holder and waits rather than taking the lock over.
bool lockSettingsFile(LockFile& lock) {
    std::error_code error;
    const std::string program = std::filesystem::read_symlink("/proc/self/exe", error).filename().string();
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
    const std::string contents = std::to_string(::getpid()) + "\n" + program + "\n" + host + "\n";
    // The desktop program holds it for the moment of one write.
    for (int attempt = 0; attempt < 250; ++attempt) {
        if (lock.tryLock(contents)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

}  // namespace

std::string iniunescape(std::string_view raw) {
    raw = trimmed(raw);
    std::string out;
    for (std::size_t k = 0; k < raw.size(); ++k) {
        const char c = raw[k];
        if (c == '"') continue;  // quotes only keep blanks, commas and semicolons together
        if (c != '\\' || k + 1 >= raw.size()) {
            out += c;
            continue;
        }
        const char e = raw[++k];
        switch (e) {
            case 'a':
                out += '\a';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'v':
                out += '\v';
                break;
            case 'x': {
                unsigned code = 0;
                int digits = 0;
                while (digits < 4 && k + 1 < raw.size() && hexDigitValue(raw[k + 1]) >= 0) {
                    code = code * 16 + static_cast<unsigned>(hexDigitValue(raw[++k]));
                    ++digits;
                }
                appendUtf8(out, code);
                break;
            }
            default:
                if (e >= '0' && e <= '7') {
                    unsigned code = static_cast<unsigned>(e - '0');
                    for (int digits = 1;
                         digits < 3 && k + 1 < raw.size() && raw[k + 1] >= '0' && raw[k + 1] <= '7'; ++digits)
                        code = code * 8 + static_cast<unsigned>(raw[++k] - '0');
                    appendUtf8(out, code);
                } else {
                    out += e;  // \\, \", \' and \? stand for themselves
                }
        }
    }
    // A leading "@" marks a typed value; QSettings doubles it in plain text.
    if (out.size() >= 2 && out[0] == '@' && out[1] == '@') out.erase(0, 1);
    return out;
}

IniFileReader::IniFileReader(const std::filesystem::path& file) {
    if (std::string problem = unreadablePlace(file); !problem.empty()) {
        problem_ = pathText(file) + ": " + problem;
        return;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::error_code error;
        if (std::filesystem::exists(file, error))
            problem_ = pathText(file) + ": " + causeText(std::error_code(errno, std::generic_category()));
        return;
    }
    // The key path SOFTWARE\Brenvolt\Quillory: section [SOFTWARE], keys Brenvolt\Quillory\<name>.
    const std::string prefix = "Brenvolt\\Quillory\\";
    std::string section;
    std::string line;
    while (std::getline(in, line)) {
        const std::string_view text = trimmed(line);
        if (text.empty() || text[0] == ';' || text[0] == '#') continue;
        if (text.front() == '[' && text.back() == ']') {
            section = percentDecoded(text.substr(1, text.size() - 2));
            continue;
        }
        const std::size_t equals = text.find('=');
        if (equals == std::string_view::npos || section != "SOFTWARE") continue;
        const std::string key = percentDecoded(trimmed(text.substr(0, equals)));
        if (key.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string name = key.substr(prefix.size());
        if (name.find('\\') != std::string::npos) continue;  // a value of a deeper key
        values_[name] = iniunescape(text.substr(equals + 1));
    }
}

bool writeIniText(const std::filesystem::path& file, std::string_view name, std::string_view value,
                  FileReplacer& files) {
    assert(value.find_first_of(" \t\"\\,;") == std::string_view::npos);
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    LockFile lock(file.string() + ".lock");
    if (!lockSettingsFile(lock)) return false;
    const std::string key = "Brenvolt\\Quillory\\" + std::string(name);
    std::string out;
    std::string section;
    bool written = false;
    bool inGroup = false;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        const std::string_view text = trimmed(line);
        if (!text.empty() && text.front() == '[' && text.back() == ']') {
            // The value goes at the end of its group when the group did not hold it.
            if (inGroup && !written) {
                out += key + "=" + std::string(value) + "\n";
                written = true;
            }
            section = percentDecoded(text.substr(1, text.size() - 2));
            inGroup = section == "SOFTWARE";
        } else if (inGroup) {
            const std::size_t equals = text.find('=');
            if (equals != std::string_view::npos && percentDecoded(trimmed(text.substr(0, equals))) == key) {
                if (!written) out += key + "=" + std::string(value) + "\n";
                written = true;
                continue;
            }
        }
        out += line + "\n";
    }
    if (!written) {
        if (!inGroup) out += (out.empty() || out.ends_with("\n\n") ? "" : "\n") + std::string("[SOFTWARE]\n");
        out += key + "=" + std::string(value) + "\n";
    }
    return files.replace(file, out);
}

std::optional<std::string> IniFileReader::readText(std::string_view name) const {
    const auto found = values_.find(name);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

}  // namespace quillory
