#pragma once
// An editor's range of lines for the filter: the whole buffer is read, so that a literal or a
// comment that begins above the range is known as one, and only the lines of the range change.

#include <cstdint>
#include <string>
#include <string_view>

namespace parvex::cli {

// "A:B" with 1 <= A <= B; false for anything else.
bool Parse_Line_Range(std::string_view text, std::uint64_t& from, std::uint64_t& to);

// The old text with its lines `from` to `to` (counted from 1; a range past the end stops there)
// taken from the new text. Both texts have the same lines with the same line ends, as a listing
// leaves them; false (and `out` untouched) when they do not.
bool Take_Line_Range(std::string_view old_text, std::string_view new_text, std::uint64_t from,
                     std::uint64_t to, std::string& out);

} // namespace parvex::cli
