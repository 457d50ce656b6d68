#include "config/path_pattern.h"

#include <cctype>
#include <cstring>
#include <vector>

namespace parvex {

namespace {

std::vector<std::string_view> split(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string_view::npos)
            slash = path.size();
        if (slash > start)
            parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

bool in_named_class(std::string_view name, unsigned char c) {
    const int ch = c;
    if (name == "alpha")
        return std::isalpha(ch);
    if (name == "digit")
        return std::isdigit(ch);
    if (name == "alnum")
        return std::isalnum(ch);
    if (name == "upper")
        return std::isupper(ch);
    if (name == "lower")
        return std::islower(ch);
    if (name == "space")
        return std::isspace(ch);
    if (name == "punct")
        return std::ispunct(ch);
    if (name == "xdigit")
        return std::isxdigit(ch);
    if (name == "blank")
        return ch == ' ' || ch == '\t';
    if (name == "cntrl")
        return std::iscntrl(ch);
    if (name == "print")
        return std::isprint(ch);
    if (name == "graph")
        return std::isgraph(ch);
    return false;
}

// Reads the bracket expression that starts at pattern[i] == '['. Sets `end` to the index after
// its "]" and `hit` to whether `c` is in it; false when the bracket is never closed (then "["
// stands for itself).
bool read_class(std::string_view pattern, std::size_t i, unsigned char c, std::size_t& end,
                bool& hit) {
    std::size_t k = i + 1;
    bool negate = false;
    if (k < pattern.size() && (pattern[k] == '!' || pattern[k] == '^')) {
        negate = true;
        ++k;
    }
    bool found = false;
    bool first = true;
    while (k < pattern.size()) {
        if (pattern[k] == ']' && !first) {
            end = k + 1;
            hit = found != negate;
            return true;
        }
        first = false;
        if (pattern[k] == '[' && k + 1 < pattern.size() && pattern[k + 1] == ':') {
            const std::size_t close = pattern.find(":]", k + 2);
            if (close != std::string_view::npos) {
                found |= in_named_class(pattern.substr(k + 2, close - k - 2), c);
                k = close + 2;
                continue;
            }
        }
        unsigned char low = static_cast<unsigned char>(pattern[k]);
        if (low == '\\' && k + 1 < pattern.size())
            low = static_cast<unsigned char>(pattern[++k]);
        ++k;
        unsigned char high = low;
        if (k + 1 < pattern.size() && pattern[k] == '-' && pattern[k + 1] != ']') {
            high = static_cast<unsigned char>(pattern[k + 1]);
            if (high == '\\' && k + 2 < pattern.size()) {
                high = static_cast<unsigned char>(pattern[k + 2]);
                ++k;
            }
            k += 2;
        }
        if (low <= c && c <= high)
            found = true;
    }
    return false;
}

// Whether the one pattern character at pattern[p] takes `c`; `next` is set past it.
bool one_char(std::string_view pattern, std::size_t p, unsigned char c, std::size_t& next) {
    const char pc = pattern[p];
    if (pc == '?') {
        next = p + 1;
        return true;
    }
    if (pc == '[') {
        bool hit = false;
        if (read_class(pattern, p, c, next, hit))
            return hit;
    }
    if (pc == '\\' && p + 1 < pattern.size()) {
        next = p + 2;
        return static_cast<unsigned char>(pattern[p + 1]) == c;
    }
    next = p + 1;
    return static_cast<unsigned char>(pc) == c;
}

} // namespace

// A shell pattern for one name ("*", "?", "[a-z]", "[[:digit:]]", "\" before a character that
// stands for itself). Only the last "*" met is ever returned to, so the time is at most the
// pattern's length times the name's, whatever the pattern.
bool Name_Matches(std::string_view pattern, std::string_view name) {
    std::size_t p = 0, n = 0;
    std::size_t star_p = std::string_view::npos, star_n = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            while (p < pattern.size() && pattern[p] == '*')
                ++p;
            star_p = p;
            star_n = n;
            continue;
        }
        std::size_t next = p;
        if (p < pattern.size() && one_char(pattern, p, static_cast<unsigned char>(name[n]), next)) {
            p = next;
            ++n;
            continue;
        }
        if (star_p == std::string_view::npos)
            return false;
        p = star_p;
        n = ++star_n;
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

std::optional<PathPattern> PathPattern::Parse(std::string_view text, std::string& error) {
    PathPattern pattern;
    pattern.text_ = std::string(text);
    if (text.starts_with('!')) {
        error = "a pattern that takes paths back in (\"!\") is not supported";
        return std::nullopt;
    }
    while (text.ends_with('/')) {
        pattern.folder_only_ = true;
        text.remove_suffix(1);
    }
    // A "/" at the start or inside ties the pattern to the folder it belongs to; without one it
    // names a file or folder at any depth.
    const bool anchored = text.find('/') != std::string_view::npos;
    const std::vector<std::string_view> parts = split(text);
    if (parts.empty()) {
        error = "an empty pattern";
        return std::nullopt;
    }
    if (!anchored)
        pattern.parts_.emplace_back("**");
    for (std::string_view part : parts) {
        if (part == "." || part == "..") {
            error = "a pattern has no \".\" or \"..\" parts";
            return std::nullopt;
        }
        // "**/**" means no more than one "**".
        if (part == "**" && !pattern.parts_.empty() && pattern.parts_.back() == "**")
            continue;
        pattern.parts_.emplace_back(part);
    }
    return pattern;
}

// The pattern is read as an automaton over the path's names: `live[p]` says that the names read
// so far can be taken by the pattern's first p parts. Each name moves every live part once, so a
// path costs its names times the pattern's parts, never more.
std::size_t PathPattern::Match_Prefixes(std::string_view path,
                                        const std::function<bool(std::size_t, bool)>& done) const {
    const std::size_t count = parts_.size();
    std::vector<char> live(count + 1, 0), next(count + 1, 0);
    auto close = [&](std::vector<char>& set) {
        for (std::size_t p = 0; p < count; ++p)
            if (set[p] && parts_[p] == "**")
                set[p + 1] = 1;
    };
    live[0] = 1;
    close(live);
    const std::vector<std::string_view> names = split(path);
    for (std::size_t n = 0; n < names.size(); ++n) {
        std::fill(next.begin(), next.end(), 0);
        bool any = false;
        for (std::size_t p = 0; p < count; ++p) {
            if (!live[p])
                continue;
            if (parts_[p] == "**") {
                next[p] = 1; // one more folder
                any = true;
            } else if (Name_Matches(parts_[p], names[n])) {
                next[p + 1] = 1;
                any = true;
            }
        }
        if (!any)
            return names.size();
        close(next);
        live.swap(next);
        if (live[count] && done(n, n + 1 == names.size()))
            return n;
    }
    return names.size();
}

bool PathPattern::Matches(std::string_view path, bool is_folder) const {
    if (folder_only_ && !is_folder)
        return false;
    bool matched = false;
    Match_Prefixes(path, [&](std::size_t, bool last) {
        matched = last;
        return last;
    });
    return matched;
}

bool PathPattern::Covers(std::string_view path, bool is_folder) const {
    bool covered = false;
    Match_Prefixes(path, [&](std::size_t, bool last) {
        // A folder above the path is left out with all it holds; the path itself only as the
        // pattern's kind allows.
        covered = !last || !folder_only_ || is_folder;
        return covered;
    });
    return covered;
}

} // namespace parvex
