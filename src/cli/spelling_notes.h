#pragma once
// The spellings a gate (--diff, --list-changed) does not enforce: tokens that no token file
// holds and that the files of one run write in different ways. A gate judges each file alone, so
// these never fail a file; they are named once at the end, for the team to settle.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace parvex::cli {

class SpellingNotes {
public:
    // The tokens a file added to an index that held the token files' tokens alone: `added` is
    // the index behind them, in its form ".Name.other.".
    void Note_File(std::string_view added, const std::string& shown);
    // Lines for standard error naming the first few tokens, or "" when the files agree.
    std::string Text(std::size_t at_most = 5) const;

private:
    struct First {
        std::string spelling;
        std::size_t file;
        bool clashed = false;
    };
    struct Clash {
        std::string first, first_file, other, other_file;
    };
    std::unordered_map<std::string, First> first_; // upper-cased token -> its first spelling
    std::vector<std::string> files_;
    std::vector<Clash> clashes_;
};

} // namespace parvex::cli
