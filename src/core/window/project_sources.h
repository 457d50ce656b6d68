#pragma once
// The project a source belongs to, for its cross-reference site: the folder of the nearest
// project configuration (.parvex), else of the nearest repository (.git), else the source's own
// folder; and the Pascal sources in it.

#include <string>
#include <vector>

namespace parvex {

struct Project_Place {
    std::string folder;  // ending in "/"
    bool marked = false; // a .parvex or .git says so; else it is only the source's folder
};

// The project folder of `source` (an absolute path). No folder above a repository's top is
// looked at, as the project configuration is found.
Project_Place Project_Folder(const std::string& source);

// The Pascal sources in `folder` (ending in "/"), and with `below` in its subfolders too, as
// paths from it ("sub/x.pp"), in name order. Hidden folders (".git") and sites written before
// are left out. A folder that is no project's (a home folder, say) is not searched below.
std::vector<std::string> Project_Sources(const std::string& folder, bool below = true);

} // namespace parvex
