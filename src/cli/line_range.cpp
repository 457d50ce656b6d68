/*
 * Parses the editor range of the --lines option and splices a range of changed lines back into the
 * untouched text. Both texts are cut into lines that keep their own ends, so joining the chosen
 * pieces gives back the byte layout of the input. Lines are paired by index, which needs equal
 * line counts and equal line ends.
 */
#include "line_range.h"

#include <charconv>
#include <vector>

namespace parvex::cli {

namespace {

bool parse_number(std::string_view text, std::uint64_t& n) {
    if (text.empty())
        return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // Demands that from_chars used every character: "12x", "+3" or " 3" fail, and so does a value
    // too large for 64 bits.
    return ec == std::errc() && end == text.data() + text.size();
}

// The lines of a text, each with its line end (LF, CR LF or CR; the last one may have none).
std::vector<std::string_view> lines_with_ends(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // A CR directly followed by LF ends one line, so "a\r\nb" gives two lines, not three.
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        else if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
            end += 2;
        else
            end += 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

std::size_t end_length(std::string_view line) {
    if (line.ends_with("\r\n"))
        return 2;
    return line.ends_with('\n') || line.ends_with('\r') ? 1 : 0;
}

} // namespace

bool Parse_Line_Range(std::string_view text, std::uint64_t& from, std::uint64_t& to) {
    const std::size_t colon = text.find(':');
    std::uint64_t a = 0, b = 0;
    if (colon == std::string_view::npos || !parse_number(text.substr(0, colon), a) ||
        !parse_number(text.substr(colon + 1), b) || a < 1 || b < a)
        return false;
    from = a;
    to = b;
    return true;
}

bool Take_Line_Range(std::string_view old_text, std::string_view new_text, std::uint64_t from,
                     std::uint64_t to, std::string& out) {
    const std::vector<std::string_view> old_lines = lines_with_ends(old_text);
    const std::vector<std::string_view> new_lines = lines_with_ends(new_text);
    if (old_lines.size() != new_lines.size())
        return false;
    std::string text;
    text.reserve(old_text.size());
    for (std::size_t i = 0; i < old_lines.size(); ++i) {
        const std::string_view o = old_lines[i], n = new_lines[i];
        // A listing changes no line end: a pair that differs there is not one line.
        if (o.substr(o.size() - end_length(o)) != n.substr(n.size() - end_length(n)))
            return false;
        // i counts from 0, so line i + 1 is tested: for the range 2:3, the indexes 1 and 2 take
        // the new text.
        text += i + 1 >= from && i + 1 <= to ? n : o;
    }
    out = std::move(text);
    return true;
}

} // namespace parvex::cli
