// The settings store as an INI file written by QSettings, the key path as its group.
#pragma once

#include <QSettings>
#include <memory>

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

    // The group that stands for the key path ("SOFTWARE/Brenvolt/Quillory").
    static QString group();

private:
    QString key(std::string_view name) const;
    void write(const QString& key, const QString& text);
    std::unique_ptr<QSettings> settings_;
};

}  // namespace quillory
