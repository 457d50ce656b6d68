/*
 * Checks a rewrite against its source and, only when it passes, moves the bytes into a
 * VerifiedText.
 */
#include "verify/verified_text.h"

namespace parvex {

Verification Verify_Rewrite(std::string_view source, std::string new_text) {
    Verification v;
    v.check = Check_Rewrite(source, std::string_view(new_text));
    if (v.check)
        v.text.emplace(VerifiedText(std::move(new_text)));
    return v;
}

} // namespace parvex
