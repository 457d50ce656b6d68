/*
 * Tests how a listing run's results are saved and checked: the cross-reference builder that merges
 * sorted "key\t#line" entries and wraps them after a set count, the file-name helpers,
 * Save_Results writing the rewritten source, its -SAVED backup and five lists, Check_Run reporting
 * leftover tokens, and the case-blind sort. Save tests first run the engine on a file in a
 * temporary folder, because a save needs a finished run in ListingLists. A successful save empties
 * that run, while a refused save leaves the source, the backup and the run as they were.
 */
#include "engine/check_run.h"
#include "engine/cross_reference.h"
#include "engine/listing_run.h"
#include "engine/text_order.h"

#include "checked_text.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>

using namespace parvex;
using parvex::test::TempDir;

TEST(CrossReference, BreaksAfterNValues) {
    // Lines are added from 25 down to 1, so the builder has to sort before it merges; the result
    // lists them in ascending order.
    TextList list;
    for (int line = 25; line >= 1; --line)
        list.push_back(Collected_Line("Foo", static_cast<std::size_t>(line), 2));
    list.push_back("Bar\t#03");
    TextList area = Build_Cross_Reference(list, 10);
    ASSERT_EQ(area.size(), 2u);
    EXPECT_EQ(area[0], "Bar\t#03");
    // After each tenth value the next value starts a continuation line that begins with CRLF and a
    // tab, so 25 values split into lines of 10, 10 and 5.
    EXPECT_EQ(area[1], "Foo\t#01\t#02\t#03\t#04\t#05\t#06\t#07\t#08\t#09\t#10\r\n"
                       "\t#11\t#12\t#13\t#14\t#15\t#16\t#17\t#18\t#19\t#20\r\n"
                       "\t#21\t#22\t#23\t#24\t#25");
    EXPECT_EQ(list.front(), "Bar\t#03"); // the collection list stays sorted
    TextList three = {"a\t#01", "a\t#02", "a\t#03"};
    // With a limit of one, every value after the first goes on its own continuation line.
    EXPECT_EQ(Build_Cross_Reference(three, 1), TextList{"a\t#01\r\n\t#02\r\n\t#03"});
    TextList none;
    EXPECT_TRUE(Build_Cross_Reference(none, 10).empty());
}

TEST(CrossReference, KeysAreExactAndTakeTheLastTab) {
    // The key is everything before the last tab, so "'a\tb'" keeps its inner tab, and case counts:
    // "'abc'" and "'ABC'" are different keys.
    TextList list = {"'abc'\t#02",  "'abc'\t#01", "'ABC'\t#01", "'a\tb'\t#04",
                     "'a\tb'\t#05", "x\t#03",     "x\t#03"};
    TextList area = Build_Cross_Reference(list, 10);
    // The case-blind stable sort puts "'abc'\t#01" and "'ABC'\t#01" together ahead of
    // "'abc'\t#02", and only adjacent equal keys merge, so 'abc' shows up twice. The tab in
    // "'a\tb'" sorts below 'b', and both duplicate x entries stay.
    EXPECT_EQ(area, (TextList{"'a\tb'\t#04\t#05", "'abc'\t#01", "'ABC'\t#01", "'abc'\t#02",
                              "x\t#03\t#03"}));
    EXPECT_EQ(Collected_Key("'a\tb'\t#04"), "'a\tb'");
}

TEST(CrossReference, NamesOfFiles) {
    // Base_Name drops the folder and only the last extension; Folder_Of keeps the trailing slash
    // and is empty when there is no folder.
    EXPECT_EQ(Base_Name("/src/Unit1.bak.pas"), "Unit1.bak");
    EXPECT_EQ(Base_Name("Unit1"), "Unit1");
    EXPECT_EQ(Folder_Of("/src/Unit1.pas"), "/src/");
    EXPECT_EQ(Folder_Of("Unit1.pas"), "");
}

namespace {

struct Session {
    TokenTable tokens;
    // Members are built in declaration order, so tokens must stay above the engine that is
    // constructed from it.
    ListingEngine engine{tokens};
    ListingLists lists;
    RunResult run(const std::string& file) { return engine.Listing_Run(file, {}, lists); }
    // Saves the run as the window does: its new text checked against the file first.
    SaveResult save(const std::string& file, const std::string& folder,
                    const SaveOptions& options) {
        return Save_Results(file, folder, options, lists, test::Checked_Text_Of_File(file, lists));
    }
};

} // namespace

TEST(SaveResults, WritesSevenFilesAndKeepsTheOldText) {
    TempDir dir;
    auto src = dir.write("Unit1.pas", "x := 'a' + 1;\nX := 'a';\n");
    // The older backup is there to show that the save overwrites it with the text the file had
    // before this save.
    dir.write("Unit1.pas-SAVED", "older backup");
    Session s;
    ASSERT_EQ(s.run(src.string()).status, RunStatus::Done);
    SaveResult r = s.save(src.string(), dir.dir(), {});
    ASSERT_TRUE(r.saved);
    EXPECT_EQ(r.messages.back().title, "Saved File");
    EXPECT_EQ(r.messages.back().text, "^C:^F:" + dir.dir() + "^Saved Files!");
    // The second X comes back in lower case, and the file's LF line ends are not changed to CRLF.
    EXPECT_EQ(dir.read("Unit1.pas"), "x := 'a' + 1;\nx := 'a';\n"); // line ends kept
    EXPECT_EQ(dir.read("Unit1.pas-SAVED"), "x := 'a' + 1;\nX := 'a';\n");
    EXPECT_EQ(dir.read("Unit1.Alpha-Constants"), "'a'\t#01\r\n'a'\t#02\r\n");
    EXPECT_EQ(dir.read("Unit1.Numeric-Constats"), "1\t#01\r\n");
    EXPECT_EQ(dir.read("Unit1.Alpha-Cross-Ref"), "'a'\t#01\t#02\r\n");
    EXPECT_EQ(dir.read("Unit1.Numeric-Cross-Ref"), "1\t#01\r\n");
    EXPECT_EQ(dir.read("Unit1.Token-Cross-Ref"), "x\t#01\t#02\r\n");
    EXPECT_TRUE(s.lists.src_o.empty());
    // The save consumed the run.
    SaveResult again = s.save(src.string(), dir.dir(), {});
    EXPECT_FALSE(again.saved);
    EXPECT_EQ(again.messages.back().title, "save to Source-Path");
    EXPECT_EQ(again.messages.back().text,
              "^C:^F:" + src.string() + "^no conversion has been done !");
    // No temporary entry with ".parvex" in its name is left in the folder.
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".parvex"), std::string::npos);
}

TEST(SaveResults, UncheckedListsAreDeletedAndNotWritten) {
    TempDir dir;
    auto src = dir.write("a.pas", "x;\n");
    dir.write("a.Alpha-Cross-Ref", "stale");
    Session s;
    ASSERT_EQ(s.run(src.string()).status, RunStatus::Done);
    SaveOptions o;
    // Switching off list 4, the Alpha-Cross-Ref file here, makes the save delete a stale copy
    // instead of writing one.
    o.create[4] = false;
    // The out/ subfolder was never created, so this first save fails.
    ASSERT_TRUE(s.save(src.string(), dir.dir() + "out/", o).saved == false);
    // The target folder must exist; the save reports that and keeps the run.
    EXPECT_FALSE(s.lists.src_o.empty());
    ASSERT_TRUE(s.save(src.string(), dir.dir(), o).saved);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "a.Alpha-Cross-Ref"));
    EXPECT_EQ(dir.read("a.Alpha-Constants"), ""); // an empty list gives an empty file
}

TEST(SaveResults, ABackupNameThatIsAFolderIsNamedAndNothingIsWritten) {
    // A folder where the backup should go: the message names the backup, not the source.
    TempDir dir;
    auto src = dir.write("u.pas", "begin end.\n");
    // A file written inside u.pas-SAVED turns the backup name into a folder.
    dir.write("u.pas-SAVED/keep", "x");
    Session s;
    ASSERT_EQ(s.run(src.string()).status, RunStatus::Done);
    SaveResult r = s.save(src.string(), dir.dir(), {});
    EXPECT_FALSE(r.saved);
    ASSERT_FALSE(r.messages.empty());
    EXPECT_EQ(r.messages.back().kind, MessageKind::L_Error);
    EXPECT_EQ(r.messages.back().text, "^C:^F:" + src.string() +
                                          "^Nothing was saved: the saved original would go to \"" +
                                          dir.dir() + "u.pas-SAVED\", which is a folder.");
    EXPECT_EQ(dir.read("u.pas"), "begin end.\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "u.Token-Cross-Ref"));
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".parvex"), std::string::npos);
}

TEST(SaveResults, AFailedListLeavesTheSourceAndASecondSaveKeepsTheOriginal) {
    TempDir dir;
    auto src = dir.write("u.pas", "begin x end.\n");
    // A folder under the Token-Cross-Ref name makes writing that list fail after the run has
    // finished.
    dir.write("u.Token-Cross-Ref/keep", "a folder where the last list should go");
    Session s;
    ListingOptions upper;
    // With output_case 0 the rewritten text comes out in upper case, so the new text is easy to
    // tell apart from the kept original.
    upper.output_case = 0;
    ASSERT_EQ(s.engine.Listing_Run(src.string(), upper, s.lists).status, RunStatus::Done);
    SaveResult failed = s.save(src.string(), dir.dir(), {});
    EXPECT_FALSE(failed.saved);
    EXPECT_EQ(dir.read("u.pas"), "begin x end.\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "u.pas-SAVED"));
    // The user clears the way and saves the same run again: the original becomes the backup.
    std::filesystem::remove_all(dir.path() / "u.Token-Cross-Ref");
    // The failed save left the run in place, so the same lists can be saved again without a new
    // run.
    ASSERT_TRUE(s.save(src.string(), dir.dir(), {}).saved);
    EXPECT_EQ(dir.read("u.pas-SAVED"), "begin x end.\n");
    EXPECT_EQ(dir.read("u.pas"), "BEGIN X END.\n");
}

TEST(SaveResults, AListNamedLikeTheTextIsRefused) {
    // Each of these extensions would give list 3 the same name as the source or its backup.
    for (const char* clash : {"pas", "pas-SAVED"}) {
        TempDir dir;
        auto src = dir.write("u.pas", "begin end.\n");
        dir.write("u.pas-SAVED", "older backup");
        Session s;
        ASSERT_EQ(s.run(src.string()).status, RunStatus::Done);
        SaveOptions o;
        o.extensions[3] = clash;
        o.create[3] = false; // even the delete of an unchecked list would hit the text
        SaveResult r = s.save(src.string(), dir.dir(), o);
        EXPECT_FALSE(r.saved) << clash;
        ASSERT_FALSE(r.messages.empty());
        EXPECT_EQ(r.messages.back().kind, MessageKind::L_Error);
        EXPECT_NE(r.messages.back().text.find("\"create List of Numeric-Constants\""),
                  std::string::npos)
            << r.messages.back().text;
        EXPECT_EQ(dir.read("u.pas"), "begin end.\n");
        EXPECT_EQ(dir.read("u.pas-SAVED"), "older backup");
        EXPECT_FALSE(s.lists.src_o.empty());
    }
}

TEST(SaveResults, MissingSourceIsRefused) {
    TempDir dir;
    ListingLists lists;
    // A filled output list makes this look like a finished run, so only the missing file stands in
    // the way.
    lists.src_o = {"x"};
    SaveResult r = Save_Results(dir.dir() + "gone.pas", dir.dir(), {}, lists,
                                test::Checked_Text_Of_File(dir.dir() + "gone.pas", lists));
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.messages.back().text, "^C:^F:" + dir.dir() + "gone.pas^File does not exist !");
}

TEST(CheckRun, ReportsWhatIsLeft) {
    TempDir dir;
    ListingLists lists;
    const std::string delims = Build_Delimiters(kDefaultTerminators, true, true);
    // With no source lines the check does not run.
    CheckResult none = Check_Run(lists, delims, dir.dir());
    EXPECT_FALSE(none.ran);
    EXPECT_EQ(none.messages.back().title, "NO Check ...");
    EXPECT_EQ(none.messages.back().text,
              "No Check can be done\r\nbecause no data\r\nwas selected !");

    lists.src = {"___ := _; ", "", "  y2 := ___; "};
    CheckResult found = Check_Run(lists, delims, dir.dir());
    EXPECT_FALSE(found.clean);
    // src_tmp keeps one entry per source line: lines with nothing left become empty, and the third
    // line keeps only its leftover token y2.
    EXPECT_EQ(lists.src_tmp, (TextList{"", "", "y2"}));
    // The leftovers are written one per line with CRLF ends, empty ones included.
    EXPECT_EQ(dir.read("Tokens-ERROR.dat"), "\r\n\r\ny2\r\n");
    EXPECT_EQ(found.messages.back().text,
              "^F:" + dir.dir() +
                  "Tokens-ERROR.dat^look at the remaining tokens\r\nand if possible\r\nsend us "
                  "the file as Error-Report");

    dir.write("Tokens-ERROR.dat", "older");
    lists.src = {"___ := _;"};
    CheckResult clean = Check_Run(lists, delims, dir.dir());
    EXPECT_TRUE(clean.clean);
    EXPECT_EQ(clean.messages.back().text, "^C:NO ERROR FOUND");
    EXPECT_EQ(dir.read("Tokens-ERROR.dat"), "older"); // a clean check writes nothing
}

TEST(TextOrder, SortIsCaseBlindStableAndBytewise) {
    TextList list = {"b", "B", "a\x01", "A", "abcdefghZ", "ABCDEFGHa", "a", "\xe4x", "_x", "ab\0c"};
    // Built from a plain literal, the string would stop at the embedded NUL, so it is rebuilt with
    // an explicit length of 4.
    list[9] = std::string("ab\0c", 4);
    TextList expected = list;
    // The expected order comes from a stable sort with the same comparison, so Sort_No_Case must
    // keep equal entries in their input order.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const std::string& x, const std::string& y) { return Less_No_Case(x, y); });
    Sort_No_Case(list);
    EXPECT_EQ(list, expected);
    EXPECT_EQ(list.front(), "A"); // "A" before "a": equal when raised, kept in place
}
