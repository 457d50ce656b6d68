/*
 * Answers which file names count as Pascal sources from the one Pascal_Extensions list. It matches
 * an extension or a path's last part against that list, and builds message text and file-dialog
 * patterns from the same list.
 */
#include "platform/pascal_names.h"

#include "platform/ascii_case.h"

namespace parvex {

bool Is_Pascal_Extension(std::string_view ext) {
    for (std::string_view known : Pascal_Extensions) {
        if (Equals_Upper(ext, Upper_Ascii(known)))
            return true;
    }
    return false;
}

bool Is_Pascal_Name(std::string_view path) {
    const auto slash = path.find_last_of('/');
    // Only the part after the last slash is looked at, so a dot in a folder name never counts, and
    // a name without a dot is no Pascal name.
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const auto dot = name.rfind('.');
    return dot != std::string_view::npos && Is_Pascal_Extension(name.substr(dot + 1));
}

std::string Pascal_Kinds_Text() {
    std::string text;
    for (std::size_t k = 0; k < Pascal_Extensions.size(); ++k) {
        if (k > 0)
            text += k + 1 == Pascal_Extensions.size() ? " and " : ", ";
        text += "\".";
        Append_Upper_Ascii(text, Pascal_Extensions[k]);
        text += '"';
    }
    return text;
}

std::string Pascal_Name_Patterns() {
    std::string text;
    for (std::string_view ext : Pascal_Extensions) {
        if (!text.empty())
            text += ' ';
        text += "*.";
        text += ext;
    }
    return text;
}

} // namespace parvex
