/*
 * Escapes text for HTML, link paths and JavaScript string literals, and turns a source's raw bytes
 * into text the site can show. It also hashes keys over their UTF-16 code units and writes, reads
 * and splits the occurrence streams. Append_Varint writes a number as base-32 characters and
 * Read_Varint reads it back; the two stream functions work through a stream one such number at a
 * time. Append_Display uses rich::Append_Utf8 to write Latin-1 bytes and the pictures of control
 * characters as UTF-8.
 */
#include "site/site_text.h"

#include "language/lang_file.h"
#include "richtext/rtf_reader.h"

#include <utility>
#include <vector>

namespace parvex::site {

namespace {
// Each alphabet has 32 characters, one for each five-bit digit. A character from this one ends a
// number, so numbers need no separator between them.
constexpr std::string_view kLast = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
// These are the digits before the last one. The two alphabets share no character, so digit_of can
// tell from a single character whether the number goes on.
constexpr std::string_view kMore = "WXYZabcdefghijklmnopqrstuvwxyz#$";

// Returns the digit value 0..31 and sets `last` by the alphabet that holds the character. Returns
// -1 for a character in neither alphabet and then leaves `last` unchanged.
int digit_of(char c, bool& last) {
    if (auto k = kLast.find(c); k != std::string_view::npos) {
        last = true;
        return static_cast<int>(k);
    }
    if (auto k = kMore.find(c); k != std::string_view::npos) {
        last = false;
        return static_cast<int>(k);
    }
    return -1;
}
} // namespace

// Each byte is looked at once, so text that is already escaped is escaped again: "&amp;" becomes
// "&amp;amp;".
std::string Html_Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string Url_Escape(std::string_view path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(path.size() + 8);
    for (char ch : path) {
        // The byte is read as unsigned so that UTF-8 bytes at or above 0x80 get encoded and index
        // the table correctly: byte 0xC3 becomes "%C3" (hex[12], hex[3]).
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Runs of bytes that need no escape are copied with one append each. `plain` marks where the
// pending run begins, and flush(i) appends the run up to byte i just before an escape is written.
void Append_Js_String(std::string& out, std::string_view utf8) {
    static constexpr char hex[] = "0123456789abcdef";
    out.reserve(out.size() + utf8.size() + 2);
    out += '"';
    std::size_t plain = 0; // the start of the bytes not yet appended, which need no escape
    auto flush = [&](std::size_t to) { out.append(utf8.data() + plain, to - plain); };
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // Only these bytes can start an escape. 0xE2 and '<' are checked further below, and each
        // may still be passed over.
        if (c != '"' && c != '\\' && c != '\n' && c != '\r' && c != 0 && c != 0xE2 && c != '<')
            continue;
        // 0xE2 is escaped only when it begins E2 80 A8 or E2 80 A9 (U+2028, U+2029). Every other
        // sequence that starts with 0xE2 is copied unchanged.
        if (c == 0xE2 && !(i + 2 < utf8.size() && utf8[i + 1] == '\x80' &&
                           (utf8[i + 2] == '\xA8' || utf8[i + 2] == '\xA9')))
            continue;
        // '<' is escaped only when '/' follows it, so "a<b" stays as it is while "</" becomes
        // "<\/".
        if (c == '<' && !(i + 1 < utf8.size() && utf8[i + 1] == '/'))
            continue;
        flush(i);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            plain = i + 1;
        } else if (c == '\n') {
            out += "\\n";
            plain = i + 1;
        } else if (c == '\r' || c == 0) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
            plain = i + 1;
        } else if (c == 0xE2) {
            // Line and paragraph separators end a line in older script engines.
            out += utf8[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
            i += 2;
            plain = i + 1;
        } else { // "</": never "</script" in a script of a page
            out += "<\\/";
            // Skips the '/' that was written as part of "<\/".
            ++i;
            plain = i + 1;
        }
    }
    // Appends the last run of plain bytes, or the whole text when nothing needed an escape.
    flush(utf8.size());
    out += '"';
}

// Copies runs of bytes that are shown as they are and replaces every other byte. C0 controls other
// than TAB become U+2400 plus the byte (ESC 0x1B becomes U+241B), and DEL becomes U+2421. When
// `utf8` is false, each byte 0x80..0xFF becomes the code point of the same value.
void Append_Display(std::string& out, std::string_view bytes, bool utf8) {
    std::size_t plain = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '\t' || (c >= 0x20 && c < 0x7F) || (c >= 0x80 && utf8))
            continue;
        out.append(bytes.data() + plain, i - plain);
        plain = i + 1;
        if (c < 0x20 || c == 0x7F)
            rich::Append_Utf8(out, c == 0x7F ? char32_t{0x2421} : char32_t{0x2400} + c);
        else
            rich::Append_Utf8(out, c); // Latin-1
    }
    out.append(bytes.data() + plain, bytes.size() - plain);
}

std::string Display_Name(std::string_view bytes) {
    std::string out;
    // The whole name is checked once, so a single invalid byte makes every byte of it be read as
    // Latin-1.
    Append_Display(out, bytes, Is_Valid_Utf8(bytes));
    return out;
}

// Decodes UTF-8 from the lead byte alone, without checking the continuation bytes, and feeds each
// UTF-16 code unit to the hash, as a script's charCodeAt would yield them. A sequence cut short at
// the end is hashed with the bits read so far.
std::uint32_t Key_Hash(std::string_view utf8) {
    std::uint32_t h = 0x811C9DC5u;
    auto unit = [&](std::uint32_t u) { h = (h ^ u) * 0x01000193u; };
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        std::uint32_t cp = c;
        int extra = 0;
        if (c >= 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else if (c >= 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if (c >= 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        }
        ++i;
        for (int k = 0; k < extra && i < utf8.size(); ++k, ++i)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
        // A code point above the BMP goes in as its surrogate pair. For U+1F600: 0x1F600 - 0x10000
        // = 0xF600, which gives 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            unit(0xD800 + (cp >> 10));
            unit(0xDC00 + (cp & 0x3FF));
        } else {
            unit(cp);
        }
    }
    return h;
}

// Example: 100 = 3*32 + 4, so it is written as kMore[4] 'a' followed by kLast[3] '3', which gives
// "a3". A value below 32 takes a single character from kLast.
void Append_Varint(std::string& out, std::uint64_t value) {
    while (value >= 32) {
        out += kMore[value & 31];
        value >>= 5;
    }
    out += kLast[value];
}

// Reads the low digits first, shifting each five bits further than the one before, and returns
// true at a kLast character. Returns false on a foreign character, at the end of the text before a
// final digit, or once 64 bits of shift are used up. `at` is left after the digits read so far.
bool Read_Varint(std::string_view text, std::size_t& at, std::uint64_t& value) {
    value = 0;
    int shift = 0;
    while (at < text.size() && shift < 64) {
        bool last = false;
        const int d = digit_of(text[at], last);
        if (d < 0)
            return false;
        ++at;
        value |= static_cast<std::uint64_t>(d) << shift;
        if (last)
            return true;
        shift += 5;
    }
    return false;
}

// Copies the stream one number at a time into the current part. When a file has to start a new
// part, its marker is rewritten as a step from -1 so the part can be read alone. Line steps are
// copied unchanged, so a part can pass part_bytes by the rest of one file. A malformed number ends
// the cutting and keeps the parts made so far.
std::vector<std::string> Cut_Occurrences(std::string_view stream, std::size_t part_bytes) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    std::int64_t file = -1;
    std::string* part = nullptr;
    while (at < stream.size()) {
        const std::size_t start = at;
        std::uint64_t v = 0;
        if (!Read_Varint(stream, at, v))
            break;
        // An odd v steps (v+1)/2 files, so 3 steps two files ahead. An even v is a line step of
        // v/2.
        if (v & 1) { // a new file, then its first line
            file += static_cast<std::int64_t>((v + 1) / 2);
            const std::size_t line_at = at;
            if (!Read_Varint(stream, at, v))
                break;
            // Example: file 5 opening a new part gets the marker 2*(5+1)-1 = 11, the step from -1.
            // Its first line is copied after it unchanged.
            if (!part || part->size() >= part_bytes) {
                part = &parts.emplace_back();
                Append_Varint(*part, 2ull * static_cast<std::uint64_t>(file + 1) - 1);
                part->append(stream.substr(line_at, at - line_at));
                continue;
            }
        }
        // Line steps, and the marker of a file that stays in the current part, are copied as they
        // are, because their steps are from the number before them in that same part.
        part->append(stream.substr(start, at - start));
    }
    return parts;
}

std::vector<std::pair<std::uint32_t, std::vector<std::uint32_t>>>
Occurrence_Groups(std::string_view stream) {
    std::vector<std::pair<std::uint32_t, std::vector<std::uint32_t>>> groups;
    std::size_t at = 0;
    std::int64_t file = -1;
    std::uint64_t line = 0;
    while (at < stream.size()) {
        std::uint64_t v = 0;
        if (!Read_Varint(stream, at, v))
            break;
        if (v & 1) {
            file += static_cast<std::int64_t>((v + 1) / 2);
            if (!Read_Varint(stream, at, line))
                break;
            groups.push_back({static_cast<std::uint32_t>(file), {}});
        } else if (groups.empty()) {
            break;
        } else {
            line += v / 2;
        }
        groups.back().second.push_back(static_cast<std::uint32_t>(line));
    }
    return groups;
}

} // namespace parvex::site
