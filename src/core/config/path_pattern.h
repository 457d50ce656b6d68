#pragma once
// A pattern that leaves paths out of a walk, written as in a .gitignore file: "backup/",
// "*_old.pas", "/lib/*.inc", "**/generated/*".

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parvex {

// Whether one name (no "/") matches one shell pattern, in time linear in both.
bool Name_Matches(std::string_view pattern, std::string_view name);

class PathPattern {
public:
    // The pattern, or nothing with the reason in `error`.
    static std::optional<PathPattern> Parse(std::string_view text, std::string& error);

    // Whether the pattern names this path itself. `path` is relative to the folder the pattern
    // belongs to, its parts separated by "/", without "." or ".." parts.
    bool Matches(std::string_view path, bool is_folder) const;
    // Whether it names the path or a folder above it (what lies in a left-out folder is out too).
    bool Covers(std::string_view path, bool is_folder) const;

    const std::string& Text() const { return text_; }

private:
    // Walks the path's names once; calls `done(index, last)` each time the names up to `index`
    // are taken by the whole pattern, and stops when it returns true.
    std::size_t Match_Prefixes(std::string_view path,
                               const std::function<bool(std::size_t, bool)>& done) const;

    std::string text_;
    std::vector<std::string> parts_; // split at "/"; "**" for any number of folders
    bool folder_only_ = false;       // written with a "/" at the end
};

} // namespace parvex
