// The gate in front of every writer: only the second reader makes a text that a save or an
// output accepts, and what it passed is what is written.
#include "engine/cross_reference.h"
#include "verify/verified_text.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <type_traits>

using namespace parvex;

// No way from plain bytes to a checked text but the check itself.
static_assert(!std::is_constructible_v<VerifiedText, std::string>);
static_assert(!std::is_convertible_v<std::string, VerifiedText>);
static_assert(!std::is_constructible_v<VerifiedText, const char*>);
static_assert(!std::is_default_constructible_v<VerifiedText>);
static_assert(!std::is_copy_constructible_v<VerifiedText>);
// The save takes no unchecked text (a function's type has no default arguments: all are given).
template <class Text>
constexpr bool kSaveTakes =
    std::is_invocable_v<decltype(Save_Results), const std::string&, const std::string&,
                        const SaveOptions&, ListingLists&, Text, const FileStamp*>;
static_assert(kSaveTakes<std::optional<VerifiedText>>);
static_assert(!kSaveTakes<std::string>);
static_assert(!kSaveTakes<const char*>);

TEST(VerifiedText, OnlyWhatTheSecondReaderPassesBecomesOne) {
    Verification passed = Verify_Rewrite("begin s := 'abc'; end;\n", "BEGIN S := 'abc'; END;\n");
    ASSERT_TRUE(passed);
    EXPECT_EQ(passed.text->Bytes(), "BEGIN S := 'abc'; END;\n");
    EXPECT_EQ(std::move(*passed.text).Release(), "BEGIN S := 'abc'; END;\n");

    Verification refused = Verify_Rewrite("s := 'abc';\nx;\n", "s := 'ABC';\nx;\n");
    EXPECT_FALSE(refused);
    EXPECT_FALSE(refused.text.has_value());
    EXPECT_EQ(refused.check.line, 1u);
    EXPECT_NE(refused.check.reason.find("inside a literal"), std::string::npos);
}

TEST(VerifiedText, TheSaveWritesTheBytesThatWerePassed) {
    test::TempDir dir;
    dir.write("a.pas", "begin\r\nend.\n");
    ListingLists lists;
    lists.src_o = {"IGNORED"}; // the save writes the checked text, not the lines
    Verification v = Verify_Rewrite("begin\r\nend.\n", "BEGIN\r\nEND.\n");
    ASSERT_TRUE(v);
    SaveOptions o;
    o.write_lists = false;
    SaveResult r = Save_Results(dir.dir() + "a.pas", dir.dir(), o, lists, std::move(v.text));
    ASSERT_TRUE(r.saved);
    EXPECT_EQ(dir.read("a.pas"), "BEGIN\r\nEND.\n");
    EXPECT_EQ(dir.read("a.pas-SAVED"), "begin\r\nend.\n");
    // Without a text nothing is saved.
    r = Save_Results(dir.dir() + "a.pas", dir.dir(), o, lists, std::nullopt);
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(dir.read("a.pas"), "BEGIN\r\nEND.\n");
}
