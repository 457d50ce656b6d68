// The listing never breaks its own rules on any text: the second reader accepts every new text
// (letters re-cased only in code that neither reading of comments takes for a literal, remarks
// only where a run puts them, every other byte and line end kept), and the whole-text listing
// and the line-list listing give the same bytes.

#include "fuzz_driver.h"

#include "engine/listing_run.h"
#include "engine/token_table.h"
#include "platform/source_text.h"
#include "verify/rewrite_check.h"

#include <string>
#include <string_view>

using namespace parvex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte chooses the options, the rest is the source.
    const std::uint8_t choice = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    ListingOptions o;
    o.output_case = static_cast<int>(choice % 5) - 1;
    o.end_remarks = (choice & 0x08) == 0;
    o.remove_old_remarks = (choice & 0x10) == 0;
    const SourceView source = Source_View(bytes);
    if (source.status != SourceStatus::Read)
        return 0;

    TokenTable whole_tokens;
    ListingEngine whole(whole_tokens);
    ListingLists whole_lists;
    std::string text = source.form.bom;
    whole.List_Text(source.lines, o, whole_lists, text, source.form);
    if (RewriteCheck check = Check_Rewrite(bytes, std::string_view(text)); !check)
        fuzz::Fail(data, size,
                   "the second reader refuses the listing at line " + std::to_string(check.line) +
                       ": " + check.reason + "; the new text:\n" + text);

    TokenTable line_tokens;
    ListingEngine by_lines(line_tokens);
    ListingLists line_lists;
    const RunResult run =
        by_lines.List_Lines(TextList(source.lines.begin(), source.lines.end()), o, line_lists);
    if (run.status != RunStatus::Done)
        fuzz::Fail(data, size, "the line-list listing did not finish");
    if (Compose_Text(line_lists.src_o, source.form) != text)
        fuzz::Fail(data, size, "the whole-text and the line-list listing differ");
    return 0;
}

parvex::fuzz::Target parvex::fuzz::Fuzz_Target() {
    Target t;
    t.seeds = {
        "\x01program p;\nprocedure Foo(a: integer);\nbegin\n  s := 'Abc''d' + \"Q\";\nend;\nbegin "
        "end.\n",
        "\x01(* (*) { { } '} 'd'\n",
        "\x01{ a { b } it's } s := 'hello';\n(* a (* b *) c\nd's *) x := 'y';\n",
        "\x02s := '''\n  Text Block\n  ''';\nt := `a\nb` + c;\n",
        "\x03c := ^m + #13^j; p^.x := q^;\r\nend; { of Old }\r\n",
        "\x04function F: integer;\n  procedure G; begin end;\nbegin end;\n// end\n",
        "\x06&begin := &end; x := $FF + %101 + &17 + 1.5e3;\x1a",
    };
    t.dictionary = {"{",
                    "}",
                    "(*",
                    "*)",
                    "(*)",
                    "//",
                    "'",
                    "''",
                    "'''",
                    "\"",
                    "`",
                    "^",
                    "^m",
                    "\n",
                    "\r\n",
                    "\r",
                    "begin",
                    "end",
                    "end;",
                    " { of X }",
                    "case ",
                    "of ",
                    "record",
                    "procedure P; ",
                    "function F: T; ",
                    "asm ",
                    "try ",
                    "class ",
                    "#13",
                    "$",
                    "&",
                    "x",
                    "Ab",
                    " ",
                    "\t",
                    "{$I x}",
                    "\xc3\xa4",
                    ";",
                    "."};
    return t;
}
