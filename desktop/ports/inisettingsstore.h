// The settings store as an INI file written by QSettings, the key path as its group.
#pragma once

#include <QHash>
#include <QSettings>
#include <map>
#include <memory>
#include <string>

#include "engine/ports/settingsstore.h"

namespace quillory {

class IniSettingsStore final : public SettingsStore {
public:
    explicit IniSettingsStore(const QString& filePath);
    ~IniSettingsStore() override;

    bool keyExists() const override;
    std::optional<std::string> readText(std::string_view name) const override;
    bool createKey() override;
    void writeText(std::string_view name, std::string_view value) override;
    void writeInteger(std::string_view name, std::int32_t value) override;
    std::string unreadable() const override;

    // Writes what was set to the file now (the destructor does so too).
    void sync();

    // The group that stands for the key path ("SOFTWARE/Brenvolt/Quillory").
    static QString group();

private:
    QString key(std::string_view name) const;
    void write(const QString& key, const QString& text);
    // Puts the lines of values that are not UTF-8 back as they were, after QSettings rewrote the file.
    void restoreUnreadLines() const;
    std::unique_ptr<QSettings> settings_;
    // Each value as this run last read or wrote it: one it sets to that again is not written, so
    // that a value another program (quillory-cli) changed meanwhile is kept.
    mutable QHash<QString, QString> known_;
    // The lines of the file whose value is not UTF-8 (QSettings reads such bytes as U+FFFD and
    // would write that back), by the key QSettings reads them under; dropped once a value is set.
    std::map<QString, std::string> unreadLines_;
};

}  // namespace quillory
