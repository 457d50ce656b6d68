/*
 * Turns RTF bytes into a Document of paragraphs made of styled runs that may carry a link; input
 * that does not begin with "{\rtf" after blanks is read as plain text instead. Reader walks the
 * bytes once, keeping a stack of group states: each "{" copies the enclosing state and each "}"
 * drops it, so style, alignment and destination changes end with their group. Control words either
 * change the top state, switch its destination (skipped, color table, field instruction) or
 * produce characters, which emit and put route to that destination as UTF-8. Link_Plain_Addresses
 * can then split unlinked runs where web or mail addresses appear. Reader_Limits cap the bytes
 * read and the group depth, marking the result truncated.
 */
#include "richtext/rtf_reader.h"

#include "platform/ascii_case.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace parvex::rich {

// Concatenates the runs' texts, dropping their style and link.
std::string Paragraph::plain_text() const {
    std::string out;
    for (const Run& r : runs)
        out += r.text;
    return out;
}

// Paragraphs are joined by a single '\n' with none after the last, so three paragraphs give two
// line ends.
std::string Document::plain_text() const {
    std::string out;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            out += '\n';
        out += paragraphs[i].plain_text();
    }
    return out;
}

// Only bytes 0x80 to 0x9F go through the table; every other byte is returned as the code point of
// the same number, so 0xE9 gives U+00E9.
char32_t Windows_1252(unsigned char byte) {
    static constexpr std::array<char32_t, 32> high = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    if (byte >= 0x80 && byte < 0xA0)
        return high[byte - 0x80];
    return byte;
}

// Encodes one code point as 1 to 4 bytes by its range; 0xE9 becomes 0xC3 (0xC0 | 3) and 0xA9 (0x80
// | 0x29).
void Append_Utf8(std::string& out, char32_t c) {
    // Values past U+10FFFF and lone surrogates have no UTF-8 form, so they are written as U+FFFD.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

namespace {

constexpr std::size_t Max_Word = 32; // longer control words are not words any editor writes

// Where a group's characters go: into the paragraph, nowhere, into the color table being built, or
// into the field instruction buffer.
enum class Dest { Text, Skip, Color_Table, Field_Inst };

// The state a group inherits from its parent on "{" and loses on "}"; the Reader keeps one per
// open group.
struct Group_State {
    Style style;
    Align align = Align::Left;
    Dest dest = Dest::Text;
    // The target of the field result this group belongs to; runs with different links are never
    // merged.
    std::string link;
    int uc = 1;        // characters that stand in for each \uN
    bool star = false; // "\*": the next control word names a destination we may not know
};

bool is_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
// Gives -1 for a non-hex character, which makes a "\'" escape with bad digits drop out.
int hex_value(char c) {
    if (is_digit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
char lower(char c) {
    return Lower_Char(c);
}
// The prefix must already be lower case: only s is folded.
bool starts_with_no_case(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (lower(s[i]) != prefix[i])
            return false;
    return true;
}

// Destinations whose content is never shown. Groups marked with "\*" are skipped as well.
bool is_skipped_destination(std::string_view w) {
    // clang-format off
    static constexpr std::string_view names[] = {
        "fonttbl", "stylesheet", "info", "pict", "object", "header", "headerl", "headerr",
        "headerf", "footer", "footerl", "footerr", "footerf", "footnote", "annotation",
        "listtable", "listoverridetable", "rsidtbl", "generator", "xmlnstbl", "themedata",
        "colorschememapping", "latentstyles", "datastore", "filetbl", "revtbl", "shp", "shppict",
        "nonshppict", "objdata", "bkmkstart", "bkmkend", "author", "operator", "title",
        "subject", "keywords", "comment", "doccomm", "pn", "pntext", "listtext", "txe", "xe",
        "tc", "fldtype"
    };
    // clang-format on
    return std::find(std::begin(names), std::end(names), w) != std::end(names);
}

// The address of a HYPERLINK field instruction; "" for local anchors and other fields.
std::string hyperlink_target(std::string_view inst) {
    std::size_t i = 0;
    auto skip_blanks = [&] {
        while (i < inst.size() && (inst[i] == ' ' || inst[i] == '\t'))
            ++i;
    };
    skip_blanks();
    if (!starts_with_no_case(inst.substr(i), "hyperlink"))
        return {};
    // Nine is the length of "hyperlink"; no blank is required after it.
    i += 9;
    skip_blanks();
    if (i < inst.size() && inst[i] == '\\')
        return {}; // "\l" and friends point into the document itself
    if (i < inst.size() && inst[i] == '"') {
        std::size_t end = inst.find('"', i + 1);
        return std::string(inst.substr(i + 1, end == std::string_view::npos ? end : end - i - 1));
    }
    // An unquoted target stops at the first blank or tab.
    std::size_t end = inst.find_first_of(" \t", i);
    return std::string(inst.substr(i, end == std::string_view::npos ? end : end - i));
}

class Reader {
public:
    Reader(std::string_view in, const Reader_Limits& limits) : in_(in), limits_(limits) {}

    // Parses the whole input once; doc_ is moved out at the end, so each Reader yields one result.
    Document run() {
        if (in_.size() > limits_.max_bytes) {
            in_ = in_.substr(0, limits_.max_bytes);
            doc_.truncated = true;
        }
        // The reserve is capped at 64 so a large max_depth allocates nothing up front.
        stack_.reserve(std::min<std::size_t>(limits_.max_depth, 64));
        while (pos_ < in_.size()) {
            const char c = in_[pos_];
            if (c == '{') {
                ++pos_;
                open_group();
            } else if (c == '}') {
                ++pos_;
                // Anything after the outermost "}" is never read.
                if (close_group())
                    break;
            } else if (stack_.empty()) {
                ++pos_; // bytes outside the outermost group are not part of the document
            } else if (c == '\\') {
                ++pos_;
                control();
            } else {
                ++pos_;
                byte(static_cast<unsigned char>(c));
            }
        }
        // Text after the last paragraph break becomes the final paragraph.
        end_paragraph(true);
        return std::move(doc_);
    }

private:
    Group_State& top() { return stack_.back(); }

    void open_group() {
        skip_chars_ = 0;
        // Groups beyond max_depth are not pushed; overflow_ counts them so their closing braces
        // are used up without popping real groups, and their content goes to the innermost kept
        // group.
        if (stack_.size() >= limits_.max_depth) {
            ++overflow_;
            doc_.truncated = true;
            return;
        }
        // The outermost group starts from defaults; an inner one copies its parent except the
        // pending "\*".
        Group_State next = stack_.empty() ? Group_State{} : top();
        next.star = false;
        stack_.push_back(std::move(next));
    }

    // True when the outermost group has closed: the document ends there.
    bool close_group() {
        skip_chars_ = 0;
        if (overflow_ > 0) {
            --overflow_;
            return false;
        }
        // A stray "}" with no open group is ignored.
        if (stack_.empty())
            return false;
        // A last color entry with no ";" after it is still kept if it set a component.
        if (top().dest == Dest::Color_Table)
            finish_color(false);
        stack_.pop_back();
        return stack_.empty();
    }

    // Called after a backslash; reads a control symbol, or a control word with an optional signed
    // parameter: "\fs-20 x" gives word "fs", parameter -20, and the blank before x is consumed.
    void control() {
        if (pos_ >= in_.size())
            return;
        const char c = in_[pos_];
        // A non-letter after the backslash is a control symbol, such as "\{" or "\'e9".
        if (!is_letter(c)) {
            ++pos_;
            symbol(c);
            return;
        }
        std::size_t start = pos_;
        while (pos_ < in_.size() && is_letter(in_[pos_]))
            ++pos_;
        std::string_view word = in_.substr(start, pos_ - start);
        std::optional<long> param;
        bool negative = false;
        if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() &&
            is_digit(in_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        if (pos_ < in_.size() && is_digit(in_[pos_])) {
            long value = 0;
            while (pos_ < in_.size() && is_digit(in_[pos_])) {
                // The value is capped at each digit, so a long digit string cannot overflow long.
                value = std::min(value * 10 + (in_[pos_] - '0'), 100000000L);
                ++pos_;
            }
            param = negative ? -value : value;
        }
        if (pos_ < in_.size() && in_[pos_] == ' ')
            ++pos_; // the delimiting blank belongs to the control word
        // A too-long word is dropped after its parameter and blank were consumed.
        if (word.size() > Max_Word)
            return;
        if (word == "bin" && param && *param > 0) {
            // Raw binary data: its bytes may look like braces and must not count as groups.
            pos_ += std::min(static_cast<std::size_t>(*param), in_.size() - pos_);
            return;
        }
        // Control words before the first "{" have no group to act on.
        if (stack_.empty())
            return;
        word_(word, param);
    }

    void symbol(char c) {
        if (stack_.empty())
            return;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            // Escaped braces and backslash are characters of the document.
            text(static_cast<unsigned char>(c));
            break;
        case '~':
            literal(0x00A0);
            break;
        case '_':
            literal('-');
            break;
        case '\'': {
            // "\'" needs two hex digits; with fewer, only the symbol is dropped and the following
            // bytes are read as ordinary input.
            int hi = pos_ < in_.size() ? hex_value(in_[pos_]) : -1;
            int lo = pos_ + 1 < in_.size() ? hex_value(in_[pos_ + 1]) : -1;
            if (hi < 0 || lo < 0)
                return;
            pos_ += 2;
            if (skip_chars_ > 0) {
                --skip_chars_;
                return;
            }
            emit(Windows_1252(static_cast<unsigned char>(hi * 16 + lo)));
            break;
        }
        case '*':
            // The next control word then decides whether this group is skipped or read as a field
            // instruction.
            top().star = true;
            break;
        case '\r':
        case '\n':
            // A backslash before a raw line end acts as \par.
            paragraph_break();
            break;
        default: // "\-" (optional hyphen), "\|", "\:" and unknown symbols show nothing
            if (skip_chars_ > 0)
                --skip_chars_;
            break;
        }
    }

    // Applies one control word to the top group; destination checks come first, because while
    // skipping or collecting a field instruction or color table no formatting word applies.
    void word_(std::string_view w, std::optional<long> param) {
        Group_State& g = top();
        // In a skipped group every word is ignored, nested destinations included.
        if (g.dest == Dest::Skip) {
            g.star = false;
            return;
        }
        if (g.star) {
            g.star = false;
            // Of the starred destinations only fldinst is understood; any other is skipped with
            // all its content.
            if (w == "fldinst") {
                g.dest = Dest::Field_Inst;
                field_inst_.clear();
            } else {
                g.dest = Dest::Skip;
            }
            return;
        }
        if (w == "fldinst") {
            g.dest = Dest::Field_Inst;
            field_inst_.clear();
            return;
        }
        // Words inside a field instruction, such as its switches, are not formatting.
        if (g.dest == Dest::Field_Inst)
            return;
        if (w == "colortbl") {
            g.dest = Dest::Color_Table;
            colors_.clear();
            color_ = {};
            return;
        }
        // Only red, green and blue count here, each clamped to 0..255.
        if (g.dest == Dest::Color_Table) {
            int v = static_cast<int>(std::clamp(param.value_or(0), 0L, 255L));
            if (w == "red")
                color_.r = v, color_.set = true;
            else if (w == "green")
                color_.g = v, color_.set = true;
            else if (w == "blue")
                color_.b = v, color_.set = true;
            return;
        }
        if (is_skipped_destination(w)) {
            g.dest = Dest::Skip;
            return;
        }
        // No parameter or a nonzero one means on: "\b" and "\b1" set bold, "\b0" clears it.
        const bool on = !param || *param != 0;
        if (w == "par" || w == "sect" || w == "page" || w == "row") {
            paragraph_break();
        } else if (w == "line") {
            emit('\n');
        } else if (w == "tab" || w == "cell") {
            emit('\t');
        } else if (w == "pard") {
            g.align = Align::Left;
        } else if (w == "plain") {
            g.style = Style{};
        } else if (w == "b") {
            g.style.bold = on;
        } else if (w == "i") {
            g.style.italic = on;
        } else if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "ulwave" ||
                   w == "ulth" || w == "uldash") {
            g.style.underline = on;
        } else if (w == "ulnone") {
            g.style.underline = false;
        } else if (w == "fs") {
            // The size is in half points, 24 when no parameter is given, clamped to 0..1000.
            g.style.half_points = static_cast<int>(std::clamp(param.value_or(24), 0L, 1000L));
        } else if (w == "cf") {
            const long n = param.value_or(0);
            // Index 0 and any index past the table mean no color of its own:
            // "{\colortbl;\red255\green0\blue0;}" gives [none, 0xFF0000], and \cf1 then gives
            // 0xFF0000.
            g.style.rgb = (n > 0 && static_cast<std::size_t>(n) < colors_.size())
                              ? colors_[static_cast<std::size_t>(n)]
                              : std::nullopt;
        } else if (w == "qc") {
            g.align = Align::Center;
        } else if (w == "qr") {
            g.align = Align::Right;
        } else if (w == "ql" || w == "qj") {
            g.align = Align::Left;
        } else if (w == "uc") {
            g.uc = static_cast<int>(std::clamp(param.value_or(1), 0L, 10L));
        } else if (w == "u") {
            unicode(param.value_or(0));
        } else if (w == "field") {
            // A new field starts with an empty instruction; \fldrslt then reads it so the runs of
            // the result carry the hyperlink target.
            field_inst_.clear();
        } else if (w == "fldrslt") {
            g.link = hyperlink_target(field_inst_);
        } else if (w == "emdash") {
            emit(0x2014);
        } else if (w == "endash") {
            emit(0x2013);
        } else if (w == "bullet") {
            emit(0x2022);
        } else if (w == "lquote") {
            emit(0x2018);
        } else if (w == "rquote") {
            emit(0x2019);
        } else if (w == "ldblquote") {
            emit(0x201C);
        } else if (w == "rdblquote") {
            emit(0x201D);
        } else if (skip_chars_ > 0) {
            --skip_chars_; // an unknown word inside the fallback of \uN counts as one character
        }
    }

    void unicode(long n) {
        if (n < 0)
            n += 65536;
        const auto unit = static_cast<char32_t>(std::clamp(n, 0L, 65535L));
        // A high surrogate waits in high_ for its low half; an earlier one still waiting is first
        // written as U+FFFD.
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            flush_high();
            high_ = unit;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF && high_) {
            const char32_t cp = 0x10000 + ((high_ - 0xD800) << 10) + (unit - 0xDC00);
            high_ = 0;
            emit(cp);
        } else {
            emit(unit);
        }
        // The next uc characters are the fallback for readers without Unicode; skip_chars_ makes
        // literal swallow them.
        skip_chars_ = top().uc;
    }

    void flush_high() {
        if (high_) {
            high_ = 0;
            put(0xFFFD);
        }
    }

    void byte(unsigned char c) {
        // Raw line ends and NUL are not text in RTF; paragraphs come only from \par and the like.
        if (c == '\r' || c == '\n' || c == 0)
            return;
        if (c == '\t') {
            emit('\t');
            return;
        }
        // Other control bytes are dropped.
        if (c < 0x20)
            return;
        text(c);
    }

    // A literal byte of the document (plain or escaped), not a \uN.
    void text(unsigned char c) { literal(Windows_1252(c)); }

    // One character of the document; inside the fallback of a \uN it is the stand-in, not text.
    void literal(char32_t cp) {
        if (skip_chars_ > 0) {
            --skip_chars_;
            return;
        }
        emit(cp);
    }

    void emit(char32_t cp) {
        // A non-surrogate arriving while a high half waits means the pair is broken, so U+FFFD is
        // written for the high half first.
        if (cp < 0xD800 || cp > 0xDFFF)
            flush_high();
        put(cp);
    }

    // Routes one code point by the top group's destination; only Text adds it to the paragraph.
    void put(char32_t cp) {
        Group_State& g = top();
        switch (g.dest) {
        case Dest::Skip:
            return;
        case Dest::Field_Inst:
            // The instruction buffer stops growing once it reaches 4096 bytes.
            if (field_inst_.size() < 4096)
                Append_Utf8(field_inst_, cp);
            return;
        case Dest::Color_Table:
            // In a color table each ";" closes an entry; other characters are ignored.
            if (cp == ';')
                finish_color(true);
            return;
        case Dest::Text:
            break;
        }
        // The paragraph takes the alignment of the group of its latest character.
        cur_.align = g.align;
        // A new run starts whenever style or link differs from the last run, so equal neighbours
        // merge.
        if (cur_.runs.empty() || !(cur_.runs.back().style == g.style) ||
            cur_.runs.back().link != g.link)
            cur_.runs.push_back(Run{{}, g.style, g.link});
        Append_Utf8(cur_.runs.back().text, cp);
    }

    // At ";" (separator true) an entry is recorded even with no component set, as for the empty
    // first entry; at the table's end only a started entry is. The table stops growing at 1024
    // entries.
    void finish_color(bool separator) {
        if (!separator && !color_.set)
            return;
        if (colors_.size() < 1024)
            colors_.push_back(color_.set ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(
                                               (color_.r << 16) | (color_.g << 8) | color_.b))
                                         : std::nullopt);
        color_ = {};
    }

    void paragraph_break() {
        // Breaks inside skipped groups, field instructions or color tables are not paragraphs.
        if (top().dest != Dest::Text)
            return;
        flush_high();
        cur_.align = top().align;
        end_paragraph(false);
    }

    // Every other break pushes the paragraph, empty ones too, so "\par\par" leaves an empty line
    // between.
    void end_paragraph(bool at_end) {
        if (at_end && cur_.runs.empty())
            return; // the last "\par" of a file does not open a line of its own
        doc_.paragraphs.push_back(std::move(cur_));
        cur_ = Paragraph{};
    }

    // Components gathered for the color table entry being read.
    struct Pending_Color {
        int r = 0, g = 0, b = 0;
        bool set = false;
    };

    std::string_view in_;
    Reader_Limits limits_;
    std::size_t pos_ = 0;
    std::vector<Group_State> stack_;
    // Count of "{" not pushed because of max_depth and not yet closed.
    std::size_t overflow_ = 0;
    Document doc_;
    Paragraph cur_;
    // Color table entries in order; nullopt for an entry without components.
    std::vector<std::optional<std::uint32_t>> colors_;
    Pending_Color color_;
    std::string field_inst_;
    int skip_chars_ = 0;
    // High surrogate waiting for its low half; 0 when none waits.
    char32_t high_ = 0;
};

// Each CR, LF or CRLF ends a paragraph, empty ones included, and each line is one unstyled run:
// "a\r\n\r\nb" gives "a", "" and "b".
Document read_plain(std::string_view bytes, const Reader_Limits& limits) {
    Document doc;
    if (bytes.size() > limits.max_bytes) {
        bytes = bytes.substr(0, limits.max_bytes);
        doc.truncated = true;
    }
    Paragraph p;
    auto flush = [&] {
        doc.paragraphs.push_back(std::move(p));
        p = Paragraph{};
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            flush();
            continue;
        }
        // Control bytes other than tab are dropped.
        if (c < 0x20 && c != '\t')
            continue;
        if (p.runs.empty())
            p.runs.emplace_back();
        Append_Utf8(p.runs.back().text, Windows_1252(c));
    }
    // The last line is kept only if it has text, so a final line end adds no empty paragraph.
    if (!p.runs.empty())
        flush();
    return doc;
}

// Any byte above blank except angle brackets, quote and DEL may continue an address; bytes over
// 0x7F count, so UTF-8 letters stay inside.
bool is_address_char(unsigned char c) {
    return c > ' ' && c != '<' && c != '>' && c != '"' && c != 0x7F;
}
bool is_alnum(unsigned char c) {
    return is_letter(static_cast<char>(c)) || is_digit(static_cast<char>(c));
}

// The length of the address at `i` in `s`, or 0; `link` gets its target.
std::size_t address_at(std::string_view s, std::size_t i, std::string& link) {
    if (i > 0 && (is_alnum(static_cast<unsigned char>(s[i - 1])) || s[i - 1] == '.' ||
                  s[i - 1] == '/' || s[i - 1] == '@' || s[i - 1] == ':'))
        return 0;
    std::string_view rest = s.substr(i);
    std::size_t prefix = 0;
    // Only these four openings start an address; a bare domain is not linked.
    for (std::string_view p : {"https://", "http://", "mailto:", "www."})
        if (starts_with_no_case(rest, p)) {
            prefix = p.size();
            break;
        }
    if (prefix == 0)
        return 0;
    std::size_t end = prefix;
    while (end < rest.size() && is_address_char(static_cast<unsigned char>(rest[end])))
        ++end;
    // Closing punctuation after an address belongs to the sentence.
    while (end > prefix &&
           std::string_view(".,;:!?)]}'").find(rest[end - 1]) != std::string_view::npos)
        --end;
    if (end == prefix)
        return 0;
    std::string_view text = rest.substr(0, end);
    link = starts_with_no_case(text, "www.") ? "http://" + std::string(text) : std::string(text);
    return end;
}

} // namespace

// Leading blanks and line ends are skipped before the "{\rtf" check, which ignores case.
Document Read_Rtf(std::string_view bytes, const Reader_Limits& limits) {
    std::size_t first = 0;
    while (first < bytes.size() && (bytes[first] == ' ' || bytes[first] == '\t' ||
                                    bytes[first] == '\r' || bytes[first] == '\n'))
        ++first;
    if (!starts_with_no_case(bytes.substr(first), "{\\rtf"))
        return read_plain(bytes, limits);
    return Reader(bytes.substr(first), limits).run();
}

void Link_Plain_Addresses(Document& doc) {
    for (Paragraph& para : doc.paragraphs) {
        std::vector<Run> out;
        for (Run& run : para.runs) {
            if (!run.link.empty()) {
                out.push_back(std::move(run));
                continue;
            }
            const std::string& s = run.text;
            std::size_t plain_from = 0;
            for (std::size_t i = 0; i < s.size();) {
                std::string link;
                const std::size_t n = address_at(s, i, link);
                if (n == 0) {
                    ++i;
                    continue;
                }
                if (i > plain_from)
                    out.push_back(Run{s.substr(plain_from, i - plain_from), run.style, {}});
                out.push_back(Run{s.substr(i, n), run.style, std::move(link)});
                i += n;
                plain_from = i;
            }
            if (plain_from < s.size())
                out.push_back(Run{s.substr(plain_from), run.style, {}});
        }
        para.runs = std::move(out);
    }
}

} // namespace parvex::rich
