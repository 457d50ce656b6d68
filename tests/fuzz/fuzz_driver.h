#pragma once
// A small driver for fuzz targets written in libFuzzer's form (LLVMFuzzerTestOneInput): it
// mutates the target's seeds for a bounded time and stops the process on the first input that
// fails a property or runs longer than the time one input may take (a hang), printing it.
// Targets keep libFuzzer's form, so a coverage-guided fuzzer can run them as they stand.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace parvex::fuzz {

struct Target {
    std::vector<std::string> seeds;      // inputs to start from
    std::vector<std::string> dictionary; // pieces worth putting into an input
};

// The target's seeds and pieces; each target file defines it.
Target Fuzz_Target();

// Stops the process with the input shown (as escaped bytes) and `why`.
[[noreturn]] void Fail(const std::uint8_t* data, std::size_t size, const std::string& why);

} // namespace parvex::fuzz
