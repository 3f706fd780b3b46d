// A settings store in memory for tests: the values, and the names written in order.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/ports/settingsstore.h"

namespace quillory::testing {

class MemorySettingsStore final : public SettingsStore {
public:
    MemorySettingsStore() = default;
    MemorySettingsStore(std::initializer_list<std::pair<const std::string, std::string>> stored)
        : values(stored), exists(true) {}

    std::map<std::string, std::string> values;
    std::set<std::string> integers;  // names written as 32-bit integers
    std::vector<std::string> written;
    bool exists = false;
    bool cannotCreate = false;

    bool keyExists() const override { return exists; }
    std::optional<std::string> readText(std::string_view name) const override {
        const auto found = values.find(std::string(name));
        if (found == values.end()) return std::nullopt;
        return found->second;
    }
    bool createKey() override {
        if (cannotCreate) return false;
        exists = true;
        return true;
    }
    void writeText(std::string_view name, std::string_view value) override {
        values[std::string(name)] = std::string(value);
        written.emplace_back(name);
    }
    void writeInteger(std::string_view name, std::int32_t value) override {
        writeText(name, std::to_string(value));
        integers.insert(std::string(name));
    }
};

}  // namespace quillory::testing
