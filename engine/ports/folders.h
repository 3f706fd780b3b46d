// The folders the program keeps its data and settings in.
#pragma once

#include <filesystem>

namespace quillory {

class SpecialFolders {
public:
    virtual ~SpecialFolders() = default;
    // The user's own application-data folder, made when it is missing; empty when it cannot be had.
    virtual std::filesystem::path userAppData() const = 0;
    // The application-data folder shared by every user of the machine; empty when unknown.
    virtual std::filesystem::path commonAppData() const = 0;
    // The user's configuration folder, which holds the settings store.
    virtual std::filesystem::path userConfig() const = 0;
};

}  // namespace quillory
