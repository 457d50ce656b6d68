/*
 * Keeps an INI file as its raw lines, so that reading and setting values leave every other line,
 * comment and the order as they were. Each query passes the lines through classify, which sorts
 * them into sections, cut-off headers, entries and others, and through walk, which tracks whether
 * a line lies in the wanted section. Section and key names match regardless of ASCII case, and
 * every header of the wanted name opens it again. set changes a value in place, adds an entry to
 * the first matching section, or appends a new section; INI_Get_Version and INI_Set_Version wrap
 * load, read, set and save.
 */
#include "frame/ini_file.h"

#include "tables/subs.h"

#include <unordered_set>

namespace parvex {

namespace {

// Other covers blank lines, comments and lines with no key before an "="; BrokenSection is a
// header with "[" but no "]".
enum class LineKind { Other, Section, BrokenSection, Entry };

struct LineInfo {
    LineKind kind = LineKind::Other;
    std::string name;       // section name or key, trimmed
    // Measured in the raw line, byte-order mark included, so lines_[i].substr(value_at) yields the
    // untrimmed value.
    std::size_t value_at{}; // for entries: where the value starts (just after the first "=")
};

// Only a-z and A-Z fold: "Setup" matches "SETUP", but bytes from 128 up must be equal.
bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Upper_Char(a[i]) != Upper_Char(b[i]))
            return false;
    }
    return true;
}

constexpr std::string_view utf8_bom = "\xEF\xBB\xBF";

LineInfo classify(std::string_view line, bool first_line) {
    // An editor may have put a byte-order mark in front of the first section.
    std::size_t skip = 0;
    // Only the first line can carry the mark; on any other line those bytes would stay part of the
    // text.
    if (first_line && line.substr(0, utf8_bom.size()) == utf8_bom)
        skip = utf8_bom.size();
    std::string trimmed = Trim(line.substr(skip));
    LineInfo info;
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#')
        return info;
    if (trimmed.front() == '[') {
        auto close = trimmed.find(']');
        if (close == std::string::npos) {
            // A cut-off header: its entries must not be taken for those of the section before.
            info.kind = LineKind::BrokenSection;
            return info;
        }
        info.kind = LineKind::Section;
        info.name = Trim(std::string_view(trimmed).substr(1, close - 1));
        return info;
    }
    // The first "=" splits, so "Name = x=y" gives the key "Name" and the value " x=y", leading
    // space kept.
    auto eq = line.find('=', skip);
    if (eq == std::string_view::npos)
        return info;
    info.name = Trim(line.substr(skip, eq - skip));
    // A line such as "=x" has no key and stays Other.
    if (info.name.empty())
        return info;
    info.kind = LineKind::Entry;
    info.value_at = eq + 1;
    return info;
}

bool has_line_break(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

bool valid_name(std::string_view s) {
    // Names are trimmed when read back, so a padded name could be written but never found again.
    return !s.empty() && !has_line_break(s) && Trim(s) == s;
}

// Walks the lines and calls `visit(index, info, in_section)` for each, where in_section tells
// whether the line lies in a section named `section`. Stops when `visit` returns true.
template <typename Visit> void walk(const TextList& lines, std::string_view section, Visit visit) {
    bool inside = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        LineInfo info = classify(lines[i], i == 0);
        if (info.kind == LineKind::Section)
            inside = same_name(info.name, section);
        else if (info.kind == LineKind::BrokenSection)
            inside = false;
        if (visit(i, info, inside))
            return;
    }
}

} // namespace

IniFile IniFile::parse(std::string_view bytes) {
    IniFile ini;
    ini.lines_ = Split_Lines(bytes);
    return ini;
}

FileResult IniFile::load(const std::string& name, IniFile& out) {
    out = IniFile();
    // A missing file gives an empty one and success; a directory goes on to Read_File, so its
    // failure is returned.
    if (!File_Exists(name) && !Dir_Exists(name))
        return FileResult::success();
    std::string bytes;
    FileResult r = Read_File(name, bytes);
    if (!r)
        return r;
    out = parse(bytes);
    return r;
}

FileResult IniFile::save(const std::string& name) const {
    return Write_File_Atomic(name, text());
}

bool IniFile::has_section(std::string_view section) const {
    bool found = false;
    walk(lines_, section, [&](std::size_t, const LineInfo& info, bool inside) {
        // Reassigned on every line, but walk stops at the first true, so the result holds once
        // found.
        found = info.kind == LineKind::Section && inside;
        return found;
    });
    return found;
}

std::vector<std::string> IniFile::section_names() const {
    std::vector<std::string> names;
    std::unordered_set<std::string> seen; // upper-cased names: one look-up per header
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        LineInfo info = classify(lines_[i], i == 0);
        // Headers differing only in case are listed once, in the spelling of the first.
        if (info.kind == LineKind::Section && seen.insert(Upper_Ascii(info.name)).second)
            names.push_back(std::move(info.name));
    }
    return names;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    std::optional<std::string> result;
    walk(lines_, section, [&](std::size_t i, const LineInfo& info, bool inside) {
        if (inside && info.kind == LineKind::Entry && same_name(info.name, key))
            result = lines_[i].substr(info.value_at);
        return result.has_value();
    });
    return result;
}

std::string IniFile::read(std::string_view section, std::string_view key,
                          std::string_view fallback) const {
    auto v = value(section, key);
    return v ? *v : std::string(fallback);
}

IniEntries IniFile::entries(std::string_view section) const {
    IniEntries result;
    std::unordered_set<std::string> seen; // upper-cased keys; a language file has thousands
    walk(lines_, section, [&](std::size_t i, const LineInfo& info, bool inside) {
        // The first entry of each key counts, across all headers of this section.
        if (inside && info.kind == LineKind::Entry && seen.insert(Upper_Ascii(info.name)).second)
            result.emplace_back(info.name, lines_[i].substr(info.value_at));
        return false;
    });
    return result;
}

std::vector<IniLine> IniFile::meaningful_lines() const {
    std::vector<IniLine> result;
    std::string section;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const LineInfo info = classify(lines_[i], i == 0);
        IniLine line;
        line.number = i + 1;
        if (info.kind == LineKind::Section) {
            line.kind = IniLine::Kind::Section;
            section = info.name;
        } else if (info.kind == LineKind::Entry) {
            line.kind = IniLine::Kind::Entry;
            line.key = info.name;
            // Unlike value(), the value is trimmed here.
            line.value = Trim(std::string_view(lines_[i]).substr(info.value_at));
        } else {
            std::string_view text = lines_[i];
            if (i == 0 && text.substr(0, utf8_bom.size()) == utf8_bom)
                text.remove_prefix(utf8_bom.size());
            const std::string trimmed = Trim(text);
            // Blank and comment lines are dropped; other lines without an entry are kept, and a
            // cut-off header clears the section of the lines after it.
            if (info.kind != LineKind::BrokenSection &&
                (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#'))
                continue;
            section = info.kind == LineKind::BrokenSection ? std::string() : section;
        }
        line.section = section;
        result.push_back(std::move(line));
    }
    return result;
}

bool IniFile::set(std::string_view section, std::string_view key, std::string_view value) {
    // These checks make the written line read back as this key in this section; valid_name(key)
    // comes first, so key.front() never reads an empty key.
    if (!valid_name(section) || section.find(']') != std::string_view::npos || !valid_name(key) ||
        key.find('=') != std::string_view::npos || key.front() == '[' || key.front() == ';' ||
        key.front() == '#' || has_line_break(value))
        return false;

    std::optional<std::size_t> existing;
    std::optional<std::size_t> insert_after; // last non-blank line of the first such section
    bool first_section_done = false;
    bool was_inside = false;
    walk(lines_, section, [&](std::size_t i, const LineInfo& info, bool inside) {
        if (inside && info.kind == LineKind::Entry && same_name(info.name, key)) {
            existing = i;
            return true;
        }
        // Once the first matching section ends, later headers of that name no longer move the
        // insertion point.
        if (was_inside && !inside)
            first_section_done = true;
        was_inside = inside;
        // With "[A]", "x=1", "" the new entry goes after index 1, before the blank line; an empty
        // section gets it just after its header.
        if (inside && !first_section_done && !Trim(lines_[i]).empty())
            insert_after = i;
        return false;
    });

    std::string entry = std::string(key) + "=" + std::string(value);
    if (existing) {
        std::string& line = lines_[*existing];
        LineInfo info = classify(line, *existing == 0);
        // Everything up to the "=" is kept: "Key = old" set to "new" becomes "Key =new".
        line = line.substr(0, info.value_at) + std::string(value);
    } else if (insert_after) {
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*insert_after + 1), entry);
    } else {
        // No section of that name exists, so a new one is added at the end.
        lines_.push_back("[" + std::string(section) + "]");
        lines_.push_back(entry);
    }
    return true;
}

std::string INI_Get_Version(const std::string& file_name, std::string_view section,
                            std::string_view key) {
    IniFile ini;
    // A failed load and a missing key both give an empty string.
    if (!IniFile::load(file_name, ini))
        return {};
    return ini.read(section, key, "");
}

FileResult INI_Set_Version(const std::string& file_name, std::string_view section,
                           std::string_view value) {
    IniFile ini;
    // A file that exists but cannot be read is left alone rather than replaced by one entry.
    if (FileResult r = IniFile::load(file_name, ini); !r)
        return r;
    // Only fails when section or value breaks the rules set checks, such as a line break in the
    // value.
    if (!ini.set(section, "Version", value))
        return FileResult::failure("Cannot store the version \"" + std::string(value) +
                                   "\" in section \"" + std::string(section) + "\" of \"" +
                                   file_name + "\"");
    return ini.save(file_name);
}

} // namespace parvex
