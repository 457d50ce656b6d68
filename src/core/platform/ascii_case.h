#pragma once
// ASCII letter case, the one rule every comparison and re-casing of tokens follows: a-z and A-Z
// change, every other byte (letters of UTF-8 or Latin-1 included) stays as it is.

#include <cstddef>
#include <string>
#include <string_view>

namespace parvex {

constexpr char Upper_Char(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c;
}
constexpr char Lower_Char(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

// `to` receives `n` bytes of `from` in capitals (or small letters); the two may be the same.
inline void Upper_Copy(char* to, const char* from, std::size_t n) {
    for (std::size_t k = 0; k < n; ++k)
        to[k] = Upper_Char(from[k]);
}
inline void Lower_Copy(char* to, const char* from, std::size_t n) {
    for (std::size_t k = 0; k < n; ++k)
        to[k] = Lower_Char(from[k]);
}

inline void Upper_In_Place(std::string& s) {
    Upper_Copy(s.data(), s.data(), s.size());
}
inline void Lower_In_Place(std::string& s) {
    Lower_Copy(s.data(), s.data(), s.size());
}

inline std::string Upper_Ascii(std::string_view s) {
    std::string out(s);
    Upper_In_Place(out);
    return out;
}
inline std::string Lower_Ascii(std::string_view s) {
    std::string out(s);
    Lower_In_Place(out);
    return out;
}

inline void Append_Upper_Ascii(std::string& out, std::string_view text) {
    const std::size_t at = out.size();
    out.resize(at + text.size());
    Upper_Copy(out.data() + at, text.data(), text.size());
}

// `word` in any case equals `upper`, which is given in capitals.
constexpr bool Equals_Upper(std::string_view word, std::string_view upper) {
    if (word.size() != upper.size())
        return false;
    for (std::size_t k = 0; k < word.size(); ++k)
        if (Upper_Char(word[k]) != upper[k])
            return false;
    return true;
}

} // namespace parvex
