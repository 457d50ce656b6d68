/*
 * Takes a file name's extension, builds the refusal text that names the accepted kinds, and
 * decides a drop by the first name alone.
 */
#include "window/drop_rules.h"

#include "platform/pascal_names.h"

namespace parvex {

std::string File_Ext(std::string_view file_name) {
    const auto slash = file_name.find_last_of('/');
    const std::string_view name =
        slash == std::string_view::npos ? file_name : file_name.substr(slash + 1);
    // The dot is looked for only after the last slash, so "a.b/c" gives an empty extension, not
    // ".b/c".
    const auto dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
}

std::string Drop_Refused_Text() {
    return "^C:Dropping Files works only\r\nwith " + Pascal_Kinds_Text() + " Fileextensions";
}

Drop_Choice Choose_Dropped_File(const std::vector<std::string>& files) {
    if (files.empty())
        return {};
    const std::string& first = files.front();
    return {Is_Pascal_Name(first) ? Drop_Choice::Kind::Accepted : Drop_Choice::Kind::Refused,
            first};
}

} // namespace parvex
