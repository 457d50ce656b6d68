#pragma once
// The one list of file kinds the program takes as Pascal sources (programs, units and include
// files). The browse dialog, drops, handed-over files, result names and parvex-list's folder walk
// all ask here, so they never disagree about what a Pascal file is.

#include <array>
#include <string>
#include <string_view>

namespace parvex {

// Lower-case extensions without their dot.
inline constexpr std::array<std::string_view, 5> Pascal_Extensions = {"pas", "pp", "dpr", "lpr",
                                                                      "inc"};

// True for one of the extensions above, without its dot, in any letter case.
bool Is_Pascal_Extension(std::string_view ext);

// True when the last part of the path ends in a dot and one of the extensions ("dir.pas/x" is
// not a Pascal name, "Unit1.bak.PAS" is).
bool Is_Pascal_Name(std::string_view path);

// The kinds for a message, upper-cased and quoted: "\".PAS\", \".PP\", … and \".INC\"".
std::string Pascal_Kinds_Text();

// The patterns of a file-dialog filter: "*.pas *.pp *.dpr *.lpr *.inc".
std::string Pascal_Name_Patterns();

} // namespace parvex
