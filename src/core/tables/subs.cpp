/*
 * Holds small stateless helpers: slicing text by count, picking the n-th word with its 1-based
 * position, strict integer parsing with a fallback, "True"/"False" text, fixed-width binary text,
 * wrapping powers, day fractions, trimming, program-relative folder and settings-file names, and a
 * contrast colour. Functions reuse each other rather than share state: Bit_Is_Set reads
 * Int_To_Bin's text, the folder helpers build on Exe_Dir and Add_Backslash, and Ini_File_Name
 * falls back to Change_Ext.
 */
#include "tables/subs.h"

#include <charconv>
#include <climits>
#include <filesystem>
#include <unistd.h>

namespace parvex {

std::string Left_Str(std::string_view s, long n) {
    if (n <= 0)
        return {};
    // substr clamps, so an n past the end yields the whole text.
    return std::string(s.substr(0, static_cast<std::size_t>(n)));
}

std::string Right_Str(std::string_view s, long n) {
    if (n < 0)
        n = 0;
    // Right_Str("abc", 2) gives "bc"; n of 3 or more gives "abc".
    if (static_cast<std::size_t>(n) < s.size())
        return std::string(s.substr(s.size() - static_cast<std::size_t>(n)));
    return std::string(s);
}

std::string Capitalize_Words(std::string_view s) {
    std::string out(s);
    bool at_start = true;
    for (char& c : out) {
        if (c == ' ' || c == '-' || c == '.') {
            at_start = true;
        } else if (at_start) {
            // Bytes above 127 are never re-cased: they may be part of a UTF-8 sequence.
            c = Upper_Char(c);
            at_start = false;
        }
    }
    return out;
}

std::string Zero_Pad(long long number, int width) {
    // Fourteen zeros go in front and the last `width` characters are kept: Zero_Pad(7, 3) gives
    // "007".
    return Right_Str("00000000000000" + std::to_string(number), width);
}

WordPos Extract_Word_Pos(long n, std::string_view s, std::string_view delims) {
    WordPos result;
    if (n < 1)
        return result;
    // Indexed by the byte as unsigned, so bytes above 127 land in 128..255.
    bool is_delim[256] = {};
    for (unsigned char d : delims)
        is_delim[d] = true;
    long count = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && is_delim[static_cast<unsigned char>(s[i])])
            ++i;
        if (i >= s.size())
            break;
        std::size_t start = i;
        while (i < s.size() && !is_delim[static_cast<unsigned char>(s[i])])
            ++i;
        // Extract_Word_Pos(2, "  ab,cd", " ,") skips the blanks, counts "ab", skips ",", then
        // takes "cd" from index 5: pos 6, length 2.
        if (++count == n) {
            result.word = std::string(s.substr(start, i - start));
            result.length = i - start;
            result.pos = start + 1;
            return result;
        }
    }
    // Fewer than n words leave the word empty and both pos and length 0.
    return result;
}

std::string Extract_Word(long n, std::string_view s, std::string_view delims) {
    return Extract_Word_Pos(n, s, delims).word;
}

std::int32_t Str_To_Int_Def(std::string_view s, std::int32_t def) {
    if (s.empty())
        return def;
    std::string_view digits = s;
    bool negative = false;
    if (digits.front() == '+' || digits.front() == '-') {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty())
        return def;
    long long value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return def;
        value = value * 10 + (c - '0');
        // Stopping once past INT32_MAX + 1 keeps the long long from overflowing; the extra 1 lets
        // "-2147483648" through, while "2147483648" is refused below.
        if (value > static_cast<long long>(INT32_MAX) + 1)
            return def;
    }
    if (negative)
        value = -value;
    if (value < INT32_MIN || value > INT32_MAX)
        return def;
    return static_cast<std::int32_t>(value);
}

bool Is_True(std::string_view s) {
    // Exact and case-sensitive: "true" reads as false.
    return s == "True";
}

std::string Bool_To_Str(bool b) {
    return b ? "True" : "False";
}

std::string Int_To_Bin(std::uint32_t value, int digits) {
    if (digits <= 0)
        return {};
    // Shifting a 32-bit value by 32 or more is undefined, so at most 32 digits are made.
    if (digits > 32)
        digits = 32;
    std::string out;
    out.reserve(static_cast<std::size_t>(digits));
    for (int bit = digits - 1; bit >= 0; --bit)
        out.push_back(((value >> bit) & 1u) ? '1' : '0');
    return out;
}

bool Bit_Is_Set(std::uint32_t value, int n) {
    if (n < 1 || n > 16)
        return false;
    // Bit n counts from 1 at the lowest bit, over the low 16 bits only: value 5, n 3 reads text
    // "0000000000000101" at index 13, a '1'.
    return Int_To_Bin(value, 16)[static_cast<std::size_t>(16 - n)] == '1';
}

std::int32_t Int_Power(std::int32_t base, std::uint16_t exp) {
    std::uint32_t result = 1;
    for (std::uint16_t i = 0; i < exp; ++i)
        result *= static_cast<std::uint32_t>(base); // wraps like 32-bit arithmetic
    return static_cast<std::int32_t>(result);
}

std::optional<double> Secs_To_Time(long long secs) {
    if (secs < 0 || secs >= 86400)
        return std::nullopt;
    // 3661 seconds splits into 1 h, 1 min, 1 s and gives 3661 / 86400, about 0.0424.
    long long h = secs / 3600, m = (secs % 3600) / 60, s = secs % 60;
    return static_cast<double>(h * 3600 + m * 60 + s) / 86400.0;
}

std::string_view Trimmed(std::string_view s) {
    std::size_t b = 0, e = s.size();
    // Every byte up to the blank counts, so tabs and control characters go too; bytes above 127
    // stay.
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ')
        --e;
    return s.substr(b, e - b);
}

std::string Trim(std::string_view s) {
    return std::string(Trimmed(s));
}

std::string Exe_File_Name() {
    std::error_code ec;
    // Read from the Linux procfs link; on failure the name is empty and Exe_Dir then answers "./".
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    return p.string();
}

std::string Exe_Dir() {
    std::string exe = Exe_File_Name();
    auto slash = exe.rfind('/');
    if (slash == std::string::npos)
        return "./";
    return exe.substr(0, slash + 1);
}

std::string Data_Dir(std::string_view exe_dir) {
    return Add_Backslash(exe_dir) + "Data/";
}
std::string GUI_Data_Dir(std::string_view exe_dir) {
    return Add_Backslash(exe_dir) + "GUI/Data/";
}
std::string GUI_Lang_Dir(std::string_view exe_dir) {
    return Add_Backslash(exe_dir) + "GUI/Lang/";
}
std::string Dont_Dir(std::string_view exe_dir) {
    return Add_Backslash(exe_dir) + "Dont/";
}

std::string Ini_File_Name(std::string_view exe_file_name) {
    // Programs here carry no extension; a dot in one of the folders must not cut the path.
    auto slash = exe_file_name.rfind('/');
    std::string_view file_part =
        slash == std::string_view::npos ? exe_file_name : exe_file_name.substr(slash + 1);
    // "/opt/a.b/tool" has no dot in "tool", so it becomes "/opt/a.b/tool.INI"; "/x/tool.bin"
    // becomes "/x/tool.INI".
    if (file_part.find('.') == std::string_view::npos)
        return std::string(exe_file_name) + ".INI";
    return Change_Ext(exe_file_name, "INI");
}

std::string Add_Backslash(std::string_view s) {
    std::string out(s);
    // An empty text becomes "/".
    if (out.empty() || out.back() != '/')
        out.push_back('/');
    return out;
}

std::string Change_Ext(std::string_view name, std::string_view ext) {
    if (!ext.empty() && ext.front() == '.')
        ext.remove_prefix(1);
    auto dot = name.rfind('.');
    // Everything after the last dot is replaced: ("a.txt", "INI") gives "a.INI", and "a" gives
    // "a.INI".
    if (dot != std::string_view::npos)
        return std::string(name.substr(0, dot + 1)) + std::string(ext);
    return std::string(name) + "." + std::string(ext);
}

std::uint32_t Contrast_Color(std::uint32_t color) {
    std::uint32_t out = 0;
    // Shifts 0, 8 and 16 take red, green and blue; each component below 128 becomes FF, others 00,
    // so 0x00204080 gives 0x00FFFF00.
    for (int shift = 0; shift <= 16; shift += 8) {
        std::uint32_t component = (color >> shift) & 0xFFu;
        if (component < 128)
            out |= 0xFFu << shift;
    }
    return out;
}

} // namespace parvex
