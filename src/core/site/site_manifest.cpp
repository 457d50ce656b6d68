/*
 * Keeps a record of what a site run wrote into its folder, so a later run can tell whether the
 * folder holds anything else. Site_Entries walks the folder into a sorted list of relative paths,
 * folders ending in "/". Manifest_Text turns such a list into the mark file's text, and
 * Foreign_Entry reads the mark back and returns the first entry it does not account for. The mark
 * and claim files at the top are left out of the walk.
 */
#include "site/site_manifest.h"

#include "site/site_folder_claim.h"
#include "site/site_front.h"
#include "site/site_pages.h"
#include "site/site_writer.h"

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unordered_set>

namespace parvex::site {

namespace {

constexpr std::string_view kListHeading = "Written by the run, one a line:";

// A name on a line of its own: a line end or a backslash in it is written as "\n" or "\\".
std::string escaped(const std::string& name) {
    // Foreign_Entry compares lines in this escaped form, so names are never unescaped.
    std::string out;
    for (char c : name) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

// Depth-first, with a folder's entry before its contents; lstat means a link to a folder is listed
// as a plain entry and not walked, and an unreadable folder adds nothing below it.
void walk(const std::string& folder, const std::string& rel, std::vector<std::string>& out) {
    DIR* d = ::opendir(folder.c_str());
    if (!d)
        return;
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view n = e->d_name;
        if (n == "." || n == "..")
            continue;
        if (rel.empty() && (n == SiteWriter::kMarkFile || n == kClaimFile))
            continue;
        names.emplace_back(n);
    }
    ::closedir(d);
    for (const std::string& name : names) {
        struct stat st {};
        const std::string path = folder + "/" + name;
        if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            out.push_back(rel + name + "/");
            walk(path, rel + name + "/", out);
        } else {
            out.push_back(rel + name);
        }
    }
}

// For a site whose mark lists nothing (written before marks did): whether the entry is one a
// site run writes.
bool site_shaped(const std::string& entry) {
    // Built once: the fixed top entries plus each non-empty list file name for kinds T, R, L and
    // N.
    static const std::unordered_set<std::string> top = [] {
        std::unordered_set<std::string> names{"index.html", "s/", "d/", "px/"};
        for (char kind : {'T', 'R', 'L', 'N'})
            if (*List_File(kind))
                names.insert(List_File(kind));
        return names;
    }();
    if (top.count(entry))
        return true;
    const auto ends = [&](std::string_view tail) { return entry.ends_with(tail); };
    // Under s/ only folders and .html pages count, under d/ folders and .js files, under px/ only
    // the front files by name.
    if (entry.starts_with("s/"))
        return ends("/") || ends(".html");
    if (entry.starts_with("d/"))
        return ends("/") || ends(".js");
    if (entry.starts_with("px/")) {
        for (const FrontFile& f : Front_Files())
            if (entry == std::string("px/") + f.name)
                return true;
    }
    return false;
}

} // namespace

std::vector<std::string> Site_Entries(const std::string& folder) {
    std::vector<std::string> entries;
    walk(folder, "", entries);
    // Sorting makes the mark text and the first foreign entry independent of directory read order.
    std::sort(entries.begin(), entries.end());
    return entries;
}

std::string Manifest_Text(const std::vector<std::string>& entries) {
    std::string text = "A cross-reference site written by parvex-list --html. The next run "
                       "replaces what is listed below; a folder that holds anything else is "
                       "left as it is.\n";
    text += kListHeading;
    text += '\n';
    for (const std::string& e : entries)
        text += escaped(e) + '\n';
    return text;
}

std::string Foreign_Entry(const std::string& folder) {
    std::ifstream in(folder + "/" + SiteWriter::kMarkFile, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string mark = buffer.str();
    std::unordered_set<std::string> written;
    // Without the heading the mark is taken as one that lists nothing, and site_shaped decides
    // instead.
    const std::size_t heading = mark.find(std::string(kListHeading) + "\n");
    const bool listed = heading != std::string::npos;
    if (listed) {
        std::size_t at = heading + kListHeading.size() + 1;
        while (at < mark.size()) {
            std::size_t end = mark.find('\n', at);
            if (end == std::string::npos)
                end = mark.size();
            written.insert(mark.substr(at, end - at));
            at = end + 1;
        }
    }
    for (const std::string& entry : Site_Entries(folder))
        if (listed ? !written.count(escaped(entry)) : !site_shaped(entry))
            return entry;
    // An empty result means every entry is accounted for.
    return {};
}

} // namespace parvex::site
