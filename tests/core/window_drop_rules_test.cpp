/*
 * Checks the rules for files dropped on the window. File_Ext takes the text from the last dot of
 * the last path part, and Is_Pascal_Name accepts only the .pas, .pp, .dpr, .lpr and .inc kinds, in
 * any letter case. Choose_Dropped_File decides on the first dropped name alone, and the texts
 * shown for a drop are compared byte for byte.
 */
#include "window/drop_rules.h"

#include "platform/pascal_names.h"

#include <gtest/gtest.h>

using namespace parvex;
using Kind = Drop_Choice::Kind;

TEST(WindowDropRules, ExtensionIsTheLastDotOfTheLastNamePart) {
    // Each row gives a path, the extension File_Ext must return, and whether Is_Pascal_Name must
    // accept that path.
    struct Case {
        const char* name;
        const char* ext;
        bool pas;
    } cases[] = {
        {"/src/Unit1.pas", ".pas", true},
        {"/src/UNIT1.PAS", ".PAS", true},
        {"/src/Unit1.Pas", ".Pas", true},
        {"/src/Unit1.bak.pas", ".pas", true},
        {"/src/Unit1.pas.bak", ".bak", false},
        {"/src/notes.txt", ".txt", false},
        {"/src/Unit1.pass", ".pass", false},
        {"/src/Unit1.pa", ".pa", false},
        {"/src/Unit1.pp", ".pp", true},
        {"/src/Project1.DPR", ".DPR", true},
        {"/src/Project1.lpr", ".lpr", true},
        {"/src/defines.Inc", ".Inc", true},
        {"/src/Unit1.p", ".p", false},
        {"/src/Unit1.ppu", ".ppu", false},
        {"/src/Unit1.lpi", ".lpi", false},
        {"/src/Unit1pas", "", false},
        {"/src.pas/Unit1", "", false}, // a dot in a folder name is no extension
        {"/src/Unit1.", ".", false},
        {"Unit1.pas", ".pas", true},
        {"", "", false},
    };
    // Both functions are checked on every row, and the path is printed with a failure so the
    // failing row can be found.
    for (const auto& c : cases) {
        EXPECT_EQ(File_Ext(c.name), c.ext) << c.name;
        EXPECT_EQ(Is_Pascal_Name(c.name), c.pas) << c.name;
    }
}

TEST(WindowDropRules, OnlyTheFirstDroppedNameCounts) {
    // An empty list gives Nothing rather than Refused, so no message about extensions is called
    // for.
    EXPECT_EQ(Choose_Dropped_File({}).kind, Kind::Nothing);

    Drop_Choice one = Choose_Dropped_File({"/home/u/Unit1.pas"});
    EXPECT_EQ(one.kind, Kind::Accepted);
    EXPECT_EQ(one.file, "/home/u/Unit1.pas");

    // a Pascal file after a refused first name is not taken
    Drop_Choice txt_first = Choose_Dropped_File({"/home/u/notes.txt", "/home/u/Unit1.pas"});
    // A refusal still names the refused file, so the message can refer to it.
    EXPECT_EQ(txt_first.kind, Kind::Refused);
    EXPECT_EQ(txt_first.file, "/home/u/notes.txt");

    // the browse dialog's kinds are all taken
    for (const char* name : {"/u/Main.pp", "/u/Project1.dpr", "/u/Project1.LPR", "/u/defs.inc"})
        EXPECT_EQ(Choose_Dropped_File({name}).kind, Kind::Accepted) << name;

    // and a refused name after an accepted first one does not spoil it
    Drop_Choice pas_first = Choose_Dropped_File({"/home/u/Main.PAS", "/home/u/notes.txt"});
    EXPECT_EQ(pas_first.kind, Kind::Accepted);
    EXPECT_EQ(pas_first.file, "/home/u/Main.PAS");
}

TEST(WindowDropRules, MessageTexts) {
    EXPECT_EQ(Drop_Title, "DROP FILES");
    // The expected text includes the "^C:" prefix and the "\r\n" line break exactly as the dialog
    // receives them.
    EXPECT_EQ(Drop_Refused_Text(), "^C:Dropping Files works only\r\nwith \".PAS\", \".PP\", "
                                   "\".DPR\", \".LPR\" and \".INC\" Fileextensions");
    // The patterns are lowercase, separated by spaces, and list the same five kinds as the refusal
    // text.
    EXPECT_EQ(Pascal_Name_Patterns(), "*.pas *.pp *.dpr *.lpr *.inc");
    EXPECT_EQ(Drop_Accepted_Text, "^C:File accepted");
}
