#pragma once
// A new text the second reader has passed: the only kind of text a save, the standard output, a
// diff or a filter writes. Only Verify_Rewrite makes one, so a writer can never be handed a text
// nobody checked, and the bytes checked are the bytes written.

#include "verify/rewrite_check.h"

#include <optional>
#include <string>
#include <string_view>

namespace parvex {

struct Verification;
// The second reader's check of `new_text` (bytes, line ends included) against `source` as read.
Verification Verify_Rewrite(std::string_view source, std::string new_text);

class VerifiedText {
public:
    VerifiedText(VerifiedText&&) noexcept = default;
    VerifiedText& operator=(VerifiedText&&) noexcept = default;
    VerifiedText(const VerifiedText&) = delete;
    VerifiedText& operator=(const VerifiedText&) = delete;

    const std::string& Bytes() const { return bytes_; }
    // The bytes handed on (to the output, say); the text is empty afterwards.
    std::string Release() && { return std::move(bytes_); }

private:
    explicit VerifiedText(std::string bytes) : bytes_(std::move(bytes)) {}
    friend Verification Verify_Rewrite(std::string_view source, std::string new_text);

    std::string bytes_;
};

struct [[nodiscard]] Verification {
    RewriteCheck check;               // the refusal, when there is one
    std::optional<VerifiedText> text; // there exactly when the check passed
    explicit operator bool() const { return text.has_value(); }
};

} // namespace parvex
