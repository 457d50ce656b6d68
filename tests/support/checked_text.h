#pragma once
// For tests that save a run: the run's new text as the second reader passes it (nothing when
// nothing was listed), as the window and the command line hand it to the save.

#include "engine/listing_lists.h"
#include "platform/source_text.h"
#include "platform/text_file.h"
#include "verify/verified_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace parvex::test {

// Checked against the source bytes the run read, in the form the run found.
inline std::optional<VerifiedText> Checked_Text(std::string_view source, const ListingLists& lists,
                                                const TextForm& form) {
    if (lists.src_o.empty())
        return std::nullopt;
    Verification v = Verify_Rewrite(source, Compose_Text(lists.src_o, form));
    EXPECT_TRUE(v) << "the second reader refuses line " << v.check.line << ": " << v.check.reason;
    return std::move(v.text);
}

// Checked against the source file as it is now (no text where it cannot be read).
inline std::optional<VerifiedText> Checked_Text_Of_File(const std::string& source_file,
                                                        const ListingLists& lists) {
    std::string bytes;
    if (!Read_File(source_file, bytes))
        return std::nullopt;
    return Checked_Text(bytes, lists, Source_View(bytes).form);
}

} // namespace parvex::test
