// The engine's four ways to a new text on the whole Free Pascal tree: the line list, the whole
// text, the three steps of a batch (scan, settle, finish) and the draft a batch patches give the
// same bytes for every file, each way with one token index for the whole tree, the files in
// one order.
#include "engine/listing_run.h"
#include "engine/scanned_file.h"
#include "pascal_sources_list.h"
#include "platform/source_text.h"

#include <gtest/gtest.h>

#include <functional>

using namespace parvex;

namespace {

enum class Path { Lines, Whole, Split, Draft };

const char* name_of(Path p) {
    return p == Path::Lines   ? "line list"
           : p == Path::Whole ? "whole text"
           : p == Path::Split ? "scan, settle and finish"
                              : "draft and patch";
}

// The new text of every file by one way, as a hash each (the texts of the tree are 200 MB).
std::vector<std::size_t> texts_by(Path path, const std::vector<std::string>& files,
                                  const ListingOptions& options) {
    TokenTable tokens;
    ListingEngine listing(tokens);
    std::vector<std::size_t> hashes;
    hashes.reserve(files.size());
    for (const std::string& file : files) {
        std::string bytes;
        EXPECT_TRUE(Read_File(file, bytes)) << file;
        const SourceView view = Source_View(bytes);
        std::string text;
        ListingLists lists;
        switch (path) {
        case Path::Lines:
            listing.List_Lines(TextList(view.lines.begin(), view.lines.end()), options, lists);
            text = Compose_Text(lists.src_o, view.form);
            break;
        case Path::Whole:
            text = view.form.bom;
            listing.List_Text(view.lines, options, lists, text, view.form);
            break;
        case Path::Split: {
            ScannedFile scanned;
            ListingEngine().Scan_Lines(view.lines, options, lists, scanned);
            ListingEngine::Settle_Tokens(tokens, scanned);
            ListingEngine().Finish_Lines(options, lists, scanned);
            text = Compose_Text(lists.src_o, view.form);
            break;
        }
        case Path::Draft: {
            ScannedFile scanned;
            text = view.form.bom;
            ListingEngine().Draft_Text(view.lines, options, lists, scanned, text, view.form);
            ListingEngine::Settle_Tokens(tokens, scanned);
            ListingEngine::Patch_Text(options, scanned, text);
            break;
        }
        }
        hashes.push_back(std::hash<std::string>{}(text));
    }
    return hashes;
}

} // namespace

TEST(ListingPathsTree, EveryWayGivesTheSameText) {
    const std::vector<std::string> files = test::Free_Pascal_Sources();
    ASSERT_GT(files.size(), 9000u);
    for (int output_case : {-1, 0, 3}) {
        SCOPED_TRACE("output case " + std::to_string(output_case));
        ListingOptions options;
        options.output_case = output_case;
        options.collect_alpha = options.collect_numeric = options.collect_tokens = false;
        ASSERT_TRUE(ListingEngine::Draft_Fits(options, 0));
        const std::vector<std::size_t> want = texts_by(Path::Lines, files, options);
        for (Path path : {Path::Whole, Path::Split, Path::Draft}) {
            const std::vector<std::size_t> got = texts_by(path, files, options);
            std::size_t differ = 0;
            for (std::size_t k = 0; k < files.size(); ++k)
                if (got[k] != want[k] && ++differ <= 5)
                    ADD_FAILURE() << files[k] << ": the " << name_of(path)
                                  << " differs from the line list";
            EXPECT_EQ(differ, 0u) << name_of(path);
        }
    }
}
