#pragma once
// The list of what a site run wrote, kept in the site's mark file: a later run replaces a site
// folder only when it holds nothing else, so a file the user put there is never deleted.

#include <string>
#include <vector>

namespace parvex::site {

// Every file and folder below `folder` (folders with a "/" at the end), sorted, the mark file
// and a writer's lock file left out. Symbolic links are listed, not followed.
std::vector<std::string> Site_Entries(const std::string& folder);

// The mark file's text: what it is, then one entry a line.
std::string Manifest_Text(const std::vector<std::string>& entries);

// The first entry of the site folder `folder` that no site run wrote ("" when there is none):
// one its mark file does not list, or, for a mark written before marks listed anything, one
// that a site never holds.
std::string Foreign_Entry(const std::string& folder);

} // namespace parvex::site
