#include "engine/pages/page.h"

#include <cassert>

#include "engine/language/translation.h"
#include "engine/record/text.h"

namespace quillory {

std::filesystem::path pagePath(const std::filesystem::path& dataFilePath, std::string_view pageName) {
    return joinPath(dataFilePath.parent_path(), pageName);
}

std::optional<std::ofstream> createPage(const std::filesystem::path& path) {
    // Binary mode: the line ends are CR LF exactly as written.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return std::nullopt;
    return file;
}

PageWrite finishPage(std::ofstream& file, std::string_view text) {
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.close();
    return {file ? PageStatus::Written : PageStatus::WriteError};
}

PageWrite HtmlPage::finish() {
    assert(file_ != nullptr);
    const PageWrite result = finishPage(*file_, text_);
    text_.clear();
    return result;
}

FileExists linkFileExists(const std::filesystem::path& exeFolder) {
    return [exeFolder](const std::string& name) {
        std::error_code error;
        const std::filesystem::path path(name);
        return std::filesystem::exists(path.is_absolute() ? path : exeFolder / path, error);
    };
}

std::string pageLink(LinkKind kind, std::string_view href) {
    // The letters stay as they are in every language, as in the pop-ups; the titles say what they stand for.
    const char* letter = "u";
    CatalogueText title = catalogueText("page link", "URL");
    if (kind == LinkKind::File) {
        letter = "f";
        title = catalogueText("page link", "filename");
    } else if (kind == LinkKind::Email) {
        letter = "e";
        title = catalogueText("page link", "email");
    }
    return "<a href=\"" + htmlText(href) + "\" title=\"" + htmlText(pageText(translate(title))) + "\">" +
           letter + "</a>";
}

}  // namespace quillory
