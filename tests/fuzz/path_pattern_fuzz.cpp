// The exclude patterns answer in time linear in pattern and path whatever they hold, and a name
// pattern agrees with the C library's fnmatch wherever that one answers quickly (few stars).

#include "fuzz_driver.h"

#include "config/path_pattern.h"

#include <algorithm>
#include <fnmatch.h>
#include <string>
#include <string_view>

using namespace parvex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // "PATTERN\nPATH": a pattern as a .parvex line holds it, then a path relative to it.
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\n');
    if (cut == std::string_view::npos)
        return 0;
    const std::string pattern_text(input.substr(0, cut));
    const std::string path(input.substr(cut + 1));
    if (path.find('\0') != std::string::npos || pattern_text.find('\0') != std::string::npos)
        return 0;
    std::string why;
    if (const auto pattern = PathPattern::Parse(pattern_text, why)) {
        (void)pattern->Covers(path, false);
        (void)pattern->Covers(path, true);
        (void)pattern->Matches(path, true);
    }
    // One name against one name pattern, beside fnmatch (which may take exponential time on
    // many stars, so it is asked only about patterns with few).
    if (pattern_text.find('/') == std::string::npos && path.find('/') == std::string::npos &&
        std::count(pattern_text.begin(), pattern_text.end(), '*') <= 3 &&
        pattern_text.find("[[") == std::string::npos &&
        pattern_text.find("[:") == std::string::npos) {
        const bool ours = Name_Matches(pattern_text, path);
        const bool theirs = ::fnmatch(pattern_text.c_str(), path.c_str(), 0) == 0;
        if (ours != theirs)
            fuzz::Fail(data, size,
                       std::string("the name pattern says ") + (ours ? "match" : "no match") +
                           ", fnmatch " + (theirs ? "match" : "no match"));
    }
    return 0;
}

parvex::fuzz::Target parvex::fuzz::Fuzz_Target() {
    Target t;
    t.seeds = {
        "**/**/**/**/**/**/**/*a*c\n" +
            [] {
                std::string deep;
                for (int k = 0; k < 41; ++k)
                    deep += "aaaaaaaaab/";
                return deep + "aaaaaaaaab";
            }(),
        "*a*a*a*a*a*a*a*a*a*b\naaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
        "src/*.inc\nsrc/a.inc",
        "backup/\nsrc/backup/deep/a.pas",
        "u?it[0-9].pas\nunit7.pas",
        "[!a-c]x\\*\ndx*",
        "[]a]*\n]bc",
        "a/**/b.pas\na/x/y/b.pas",
    };
    t.dictionary = {"*",  "**", "**/", "/", "?", "[",     "]",           "[!", "[^",  "-",
                    "\\", "a",  "b",   "c", ".", "[a-z]", "[[:digit:]]", "x/", "aaaa"};
    return t;
}
