#include "desktop/ports/inisettingsstore.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/record/text.h"
#include "engine/store/fileplace.h"
#include "platform/durablefile.h"

namespace quillory {

namespace {

bool isUtf8(std::string_view bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).toUtf8() ==
           QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The file's lines, each without its line break.
std::vector<std::string> linesOf(const QString& filePath) {
    std::vector<std::string> lines;
    std::ifstream in(filePath.toStdString(), std::ios::binary);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The key of a "key=value" line under its section, as QSettings reads it ("SOFTWARE/Brenvolt/...").
QString lineKey(const std::string& section, const std::string& line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) return {};
    std::string key = line.substr(0, equals);
    while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.pop_back();
    QString path = QString::fromUtf8(percentDecoded(key)).replace(QLatin1Char('\\'), QLatin1Char('/'));
    return section.empty() || section == "General" ? path
                                                   : QString::fromUtf8(section) + QLatin1Char('/') + path;
}

}  // namespace

IniSettingsStore::IniSettingsStore(const QString& filePath)
    : settings_(std::make_unique<QSettings>(filePath, QSettings::IniFormat)) {
    // A value someone wrote in another encoding (a user name in Latin-1) is kept as its bytes.
    std::string section;
    for (const std::string& line : linesOf(filePath)) {
        std::string text = line;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
            section = percentDecoded(text.substr(1, text.size() - 2));
            continue;
        }
        if (isUtf8(line)) continue;
        if (const QString key = lineKey(section, text); !key.isEmpty()) unreadLines_[key] = line;
    }
}

IniSettingsStore::~IniSettingsStore() {
    sync();
}

void IniSettingsStore::sync() {
    settings_->sync();
    restoreUnreadLines();
}

void IniSettingsStore::restoreUnreadLines() const {
    if (unreadLines_.empty()) return;
    std::vector<std::string> lines = linesOf(settings_->fileName());
    std::string section;
    bool changed = false;
    for (std::string& line : lines) {
        std::string text = line;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
            section = percentDecoded(text.substr(1, text.size() - 2));
            continue;
        }
        const auto kept = unreadLines_.find(lineKey(section, text));
        if (kept == unreadLines_.end() || kept->second == line) continue;
        line = kept->second;
        changed = true;
    }
    if (!changed) return;
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\n";
    DurableFileReplacer files;
    files.replace(settings_->fileName().toStdString(), bytes);
}

QString IniSettingsStore::group() {
    QString path =
        QString::fromLatin1(settingsKeyPath.data(), static_cast<qsizetype>(settingsKeyPath.size()));
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString IniSettingsStore::key(std::string_view name) const {
    return group() + QLatin1Char('/') + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

bool IniSettingsStore::keyExists() const {
    settings_->beginGroup(group());
    const bool exists = !settings_->childKeys().isEmpty();
    settings_->endGroup();
    return exists;
}

std::optional<std::string> IniSettingsStore::readText(std::string_view name) const {
    const QString k = key(name);
    const QVariant value = settings_->value(k);
    if (!value.isValid()) return std::nullopt;
    known_.insert(k, value.toString());
    return value.toString().toStdString();
}

std::string IniSettingsStore::unreadable() const {
    const std::filesystem::path file = settings_->fileName().toStdString();
    std::string problem = unreadablePlace(file);
    if (problem.empty() && std::filesystem::exists(file)) {
        std::ifstream in(file, std::ios::binary);
        if (!in) problem = causeText(std::error_code(errno, std::generic_category()));
    }
    return problem.empty() ? problem : file.string() + ": " + problem;
}

bool IniSettingsStore::createKey() {
    // QSettings creates the file only when it syncs: make sure its folder is there.
    const QFileInfo file(settings_->fileName());
    if (!QDir().mkpath(file.absolutePath())) return false;
    return settings_->isWritable();
}

void IniSettingsStore::writeText(std::string_view name, std::string_view value) {
    write(key(name), QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
}

void IniSettingsStore::writeInteger(std::string_view name, std::int32_t value) {
    write(key(name), QString::number(value));
}

void IniSettingsStore::write(const QString& key, const QString& text) {
    // A value that is not UTF-8 stays as its bytes unless the program sets another one.
    if (const auto kept = unreadLines_.find(key); kept != unreadLines_.end()) {
        if (settings_->value(key).toString() == text) return;
        unreadLines_.erase(kept);
    }
    // QSettings rewrites the whole file (through its lock file, with two flushes to the disk) once
    // any value is set, even to what it already was; the exit writes every value every time, mostly
    // unchanged. An integer is stored as its digits, as QSettings writes it.
    // The run writes back every value it read, mostly unchanged: only a change of its own is written.
    if (const auto known = known_.constFind(key); known != known_.cend() && *known == text) return;
    const QVariant stored = settings_->value(key);
    known_.insert(key, text);
    if (stored.typeId() == QMetaType::QString && stored.toString() == text) return;
    settings_->setValue(key, text);
}

}  // namespace quillory
