/*
 * Finds a source's project folder by climbing from its folder to the nearest one that holds
 * .parvex or .git, and lists the Pascal sources under a folder. The marked flag of
 * Project_Folder's result can serve as Project_Sources' `below`, so an unmarked folder is searched
 * only at its top.
 */
#include "window/project_sources.h"

#include "platform/pascal_names.h"
#include "site/site_writer.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace parvex {

namespace {

bool holds(const fs::path& folder, const char* name) {
    std::error_code ec;
    return fs::exists(folder / name, ec);
}

std::string with_slash(const fs::path& p) {
    std::string s = p.string();
    if (s.empty() || s.back() != '/')
        s += '/';
    return s;
}

} // namespace

Project_Place Project_Folder(const std::string& source) {
    const fs::path own = fs::path(source).parent_path();
    // The root's parent is the root itself, so the has_relative_path test is what ends the climb
    // there; a failed exists check counts as absent.
    for (fs::path here = own;; here = here.parent_path()) {
        if (holds(here, ".parvex") || holds(here, ".git"))
            return {with_slash(here), true};
        if (!here.has_relative_path())
            break;
    }
    return {with_slash(own), false};
}

std::vector<std::string> Project_Sources(const std::string& folder, bool below) {
    std::vector<std::string> found;
    std::error_code ec;
    // An unreadable folder ends the walk with what was found so far, and denied subfolders are
    // skipped, with no throw.
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path& p = it->path();
        const std::string name = p.filename().string();
        std::error_code kind;
        if (it->is_directory(kind)) {
            // Hidden folders and sites written before hold no sources of the project.
            if (!below || name.starts_with('.') || holds(p, site::SiteWriter::kMarkFile))
                it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(kind) && Is_Pascal_Name(name))
            found.push_back(p.lexically_relative(folder).string());
    }
    // Directory order is unspecified, so sorting gives a stable name order.
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace parvex
