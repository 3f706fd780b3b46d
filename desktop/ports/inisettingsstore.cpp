#include "desktop/ports/inisettingsstore.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/store/fileplace.h"

namespace quillory {

IniSettingsStore::IniSettingsStore(const QString& filePath)
    : settings_(std::make_unique<QSettings>(filePath, QSettings::IniFormat)) {}

IniSettingsStore::~IniSettingsStore() {
    settings_->sync();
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
    const QVariant value = settings_->value(key(name));
    if (!value.isValid()) return std::nullopt;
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
    // QSettings rewrites the whole file (through its lock file, with two flushes to the disk) once
    // any value is set, even to what it already was; the exit writes every value every time, mostly
    // unchanged. An integer is stored as its digits, as QSettings writes it.
    const QVariant stored = settings_->value(key);
    if (stored.typeId() == QMetaType::QString && stored.toString() == text) return;
    settings_->setValue(key, text);
}

}  // namespace quillory
