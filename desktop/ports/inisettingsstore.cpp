#include "desktop/ports/inisettingsstore.h"

#include <QDir>
#include <QFileInfo>

namespace quillory {

IniSettingsStore::IniSettingsStore(const QString& filepath)
    : settings_(std::make_unique<QSettings>(filepath, QSettings::IniFormat)) {}

IniSettingsStore::~IniSettingsStore() {
    settings_->sync();
}

QString IniSettingsStore::group() {
    QString path =
        QString::fromLatin1(settingskeypath.data(), static_cast<qsizetype>(settingskeypath.size()));
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString IniSettingsStore::key(std::string_view name) const {
    return group() + QLatin1Char('/') + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

bool IniSettingsStore::keyexists() const {
    settings_->beginGroup(group());
    const bool exists = !settings_->childKeys().isEmpty();
    settings_->endGroup();
    return exists;
}

std::optional<std::string> IniSettingsStore::readtext(std::string_view name) const {
    const QVariant value = settings_->value(key(name));
    if (!value.isValid()) return std::nullopt;
    return value.toString().toStdString();
}

bool IniSettingsStore::createkey() {
    // QSettings creates the file only when it syncs: make sure its folder is there.
    const QFileInfo file(settings_->fileName());
    if (!QDir().mkpath(file.absolutePath())) return false;
    return settings_->isWritable();
}

void IniSettingsStore::writetext(std::string_view name, std::string_view value) {
    settings_->setValue(key(name), QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
}

void IniSettingsStore::writeinteger(std::string_view name, std::int32_t value) {
    settings_->setValue(key(name), static_cast<int>(value));
}

}  // namespace quillory
