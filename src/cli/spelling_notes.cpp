/*
 * Gathers, across the files of a run, tokens spelled in different ways: each file's tokens are
 * keyed upper-cased, the first spelling and its file are kept, and the first different spelling
 * records one clash. Note_File is called per file, then Text reports the clashes once.
 */
#include "spelling_notes.h"

#include "name_quote.h"

#include "platform/ascii_case.h"

namespace parvex::cli {

void SpellingNotes::Note_File(std::string_view added, const std::string& shown) {
    // The index is taken before the push; a file with no token is never stored, so indexes stay
    // dense.
    const std::size_t file = files_.size();
    bool named = false;
    std::string key;
    for (std::size_t at = 0; at < added.size();) {
        std::size_t end = added.find('.', at);
        if (end == std::string_view::npos)
            end = added.size();
        const std::string_view token = added.substr(at, end - at);
        at = end + 1;
        // Leading, trailing or doubled dots give empty pieces: ".A..b." yields only A and b.
        if (token.empty())
            continue;
        key.assign(token);
        Upper_In_Place(key);
        if (!named) {
            files_.push_back(shown);
            named = true;
        }
        auto [it, fresh] = first_.try_emplace(key, First{std::string(token), file});
        // A token clashes once; a third spelling adds no clash.
        if (fresh || it->second.clashed || it->second.spelling == token)
            continue;
        it->second.clashed = true;
        clashes_.push_back(
            {it->second.spelling, files_[it->second.file], std::string(token), shown});
    }
}

std::string SpellingNotes::Text(std::size_t at_most) const {
    if (clashes_.empty())
        return {};
    std::string text = "parvex-list: note: " + std::to_string(clashes_.size()) +
                       (clashes_.size() == 1 ? " token is" : " tokens are") +
                       " written in more than one way by different files, and no token file "
                       "settles " +
                       (clashes_.size() == 1 ? "it" : "them") + " (each file is judged alone):\n";
    for (std::size_t i = 0; i < clashes_.size() && i < at_most; ++i) {
        const Clash& c = clashes_[i];
        text += "  " + c.first + " (" + Quote_Name(c.first_file) + ")  " + c.other + " (" +
                Quote_Name(c.other_file) + ")\n";
    }
    // With 7 clashes and at_most 5, five lines show, then "...".
    if (clashes_.size() > at_most)
        text += "  ...\n";
    text += "parvex-list: note: --spellings shows them all; --spellings-out FILE writes a token "
            "file that settles them\n";
    return text;
}

} // namespace parvex::cli
