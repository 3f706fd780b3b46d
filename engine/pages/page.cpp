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

Cp1252Text ageNote(int n) {
    assert(n >= 0);
    // Translators: after the name of a birthday on the look-ahead and calendar pages; %1 is the age.
    return Cp1252Text::fromUtf8(countText("page", "(Age %1)", "(Age %1)", static_cast<unsigned long>(n)));
}

Cp1252Text anniversaryNote(int n) {
    // English chooses the ordinal's ending by the number's last digit (11, 12 and 13 take "th"; 111 takes
    // "st"): one whole text for each ending, and the first anniversary a text of its own, which other
    // languages write differently again.
    const char* pattern = nullptr;
    if (n == 1) {
        // Translators: after the name of an anniversary on the look-ahead and calendar pages, the first year.
        pattern = translate("page", "(1st anniversary)");
    } else if (n == 11 || n == 12 || n == 13) {
        // Translators: after the name of an anniversary; %1 is the count of years (11, 12, 13, 24, 100...).
        pattern = translate("page", "(%1th anniversary)");
    } else {
        switch (n % 10) {  // negative counts leave 0 or below: "th"
            case 1:
                // Translators: after the name of an anniversary; %1 is the count of years (21, 31, 101...).
                // xgettext:no-c-format
                pattern = translate("page", "(%1st anniversary)");
                break;
            case 2:
                // Translators: after the name of an anniversary; %1 is the count of years (2, 22, 102...).
                // xgettext:no-c-format
                pattern = translate("page", "(%1nd anniversary)");
                break;
            case 3:
                // Translators: after the name of an anniversary; %1 is the count of years (3, 23, 103...).
                pattern = translate("page", "(%1rd anniversary)");
                break;
            default:
                pattern = translate("page", "(%1th anniversary)");
                break;
        }
    }
    return Cp1252Text::fromUtf8(fillText(pattern, {decimal(n)}));
}

}  // namespace quillory
