#include "desktop/ports/modulepath.h"

#include <QCoreApplication>
#include <system_error>

namespace quillory {

std::filesystem::path modulepath(const std::filesystem::path& exefolder, const std::string& filename) {
    const std::filesystem::path beside = exefolder / filename;
    const std::filesystem::path installed = exefolder / QUILLORY_MODULES_FROM_BIN / filename;
    std::error_code error;
    return std::filesystem::exists(beside, error) || !std::filesystem::exists(installed, error) ? beside
                                                                                                : installed;
}

std::filesystem::path modulepath(const std::string& filename) {
    return modulepath(QCoreApplication::applicationDirPath().toStdString(), filename);
}

}  // namespace quillory
