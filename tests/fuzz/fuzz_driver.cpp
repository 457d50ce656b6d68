/*
 * Drives LLVMFuzzerTestOneInput without libFuzzer. Given file names, it replays each file once.
 * Otherwise it runs each seed from Fuzz_Target, then keeps mutating inputs drawn from a pool until
 * the time is up. Each run sets g_data and g_size and arms an alarm, so on_alarm can report a
 * hanging input from inside the signal handler. Fail is the failure path for the target: it prints
 * the reason and the input, then aborts.
 */
#include "fuzz_driver.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <unistd.h>

namespace parvex::fuzz {

namespace {

// The input being run, for the hang report (written from a signal handler: plain memory only).
const std::uint8_t* g_data = nullptr;
// Points into the input of the run in progress; run sets both before arming the alarm.
std::size_t g_size = 0;

// Writes printable ASCII as it is and every other byte as \xHH. A backslash is escaped too, as
// "\x5c", so the output reads back without ambiguity. Only write(2) is used, so this also works
// inside the signal handler.
void write_escaped(int fd, const std::uint8_t* data, std::size_t size) {
    static const char hex[] = "0123456789abcdef";
    char out[4];
    for (std::size_t k = 0; k < size; ++k) {
        const std::uint8_t c = data[k];
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            (void)!::write(fd, &c, 1);
        } else {
            out[0] = '\\';
            out[1] = 'x';
            out[2] = hex[c >> 4];
            out[3] = hex[c & 15];
            (void)!::write(fd, out, 4);
        }
    }
    (void)!::write(fd, "\n", 1);
}

// Calls only write and _exit, both usable from a signal handler; exit code 70 tells a hang apart
// from the abort in Fail.
void on_alarm(int) {
    static const char msg[] = "fuzz: one input ran past its time limit (a hang); the input:\n";
    (void)!::write(2, msg, sizeof msg - 1);
    write_escaped(2, g_data, g_size);
    ::_exit(70);
}

// Falls back when the variable is unset, empty, not wholly digits, or not positive: "12x" and "0"
// both give the fallback.
long env_number(const char* name, long fallback) {
    const char* v = std::getenv(name);
    if (v == nullptr || *v == '\0')
        return fallback;
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
    return *end == '\0' && n > 0 ? n : fallback;
}

std::string mutate(std::string input, const Target& t, std::mt19937_64& rnd) {
    // Each mutation applies one to four edits.
    const int steps = 1 + static_cast<int>(rnd() % 4);
    for (int s = 0; s < steps; ++s) {
        // The position may equal the size, so an insert can append at the end.
        const std::size_t at = input.empty() ? 0 : rnd() % (input.size() + 1);
        switch (rnd() % 6) {
        case 0: // a piece of the dictionary
        case 1:
            if (!t.dictionary.empty()) {
                input.insert(at, t.dictionary[rnd() % t.dictionary.size()]);
                break;
            }
            // With an empty dictionary the step inserts a single byte instead.
            [[fallthrough]];
        case 2: // one byte, mostly printable
            // One byte in eight may be any value; the others are printable, from 32 to 126.
            input.insert(at, 1, static_cast<char>(rnd() % 8 == 0 ? rnd() % 256 : 32 + rnd() % 95));
            break;
        case 3: // a byte away
            if (!input.empty())
                input.erase(std::min(at, input.size() - 1), 1);
            break;
        case 4: // a stretch of another seed
            if (!t.seeds.empty()) {
                const std::string& other = t.seeds[rnd() % t.seeds.size()];
                if (!other.empty()) {
                    const std::size_t from = rnd() % other.size();
                    // The length is from 1 to other.size() - from, so the stretch stays inside the
                    // other seed.
                    input.insert(at, other, from, 1 + rnd() % (other.size() - from));
                }
            }
            break;
        default: // a stretch of its own repeated
            // Self-repetition stops at 4096 bytes to curb doubling growth.
            if (!input.empty() && input.size() < 4096) {
                const std::size_t from = rnd() % input.size();
                const std::string piece = input.substr(from, 1 + rnd() % 16);
                input.insert(at, piece);
            }
            break;
        }
    }
    // Inputs are capped at 8192 bytes.
    if (input.size() > 8192)
        input.resize(8192);
    return input;
}

} // namespace

void Fail(const std::uint8_t* data, std::size_t size, const std::string& why) {
    // The stdio message is flushed before the raw write, so the reason comes before the input on
    // stderr.
    std::fprintf(stderr, "fuzz: %s; the input:\n", why.c_str());
    std::fflush(stderr);
    write_escaped(2, data, size);
    std::abort();
}

} // namespace parvex::fuzz

// Runs the seeds, then mutated inputs until PARVEX_FUZZ_SECONDS (default 10) pass; no input may
// take longer than PARVEX_FUZZ_INPUT_SECONDS (default 5). PARVEX_FUZZ_SEED chooses the
// sequence, so a failure found by a run can be found again. With file names, runs just those
// files as inputs (to look at a failure again).
int main(int argc, char** argv) {
    using namespace parvex::fuzz;
    // Replay mode arms no alarm, so a hanging file can be watched in a debugger.
    if (argc > 1) {
        for (int k = 1; k < argc; ++k) {
            std::FILE* f = std::fopen(argv[k], "rb");
            if (!f) {
                std::fprintf(stderr, "fuzz: cannot read %s\n", argv[k]);
                return 2;
            }
            std::string input;
            char buf[4096];
            std::size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
                input.append(buf, n);
            std::fclose(f);
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()),
                                   input.size());
        }
        return 0;
    }
    const Target t = Fuzz_Target();
    const long seconds = env_number("PARVEX_FUZZ_SECONDS", 10);
    const unsigned input_limit = static_cast<unsigned>(env_number("PARVEX_FUZZ_INPUT_SECONDS", 5));
    // A fixed default seed makes a run without settings repeat the same inputs.
    std::mt19937_64 rnd(static_cast<std::uint64_t>(env_number("PARVEX_FUZZ_SEED", 20261211)));
    std::signal(SIGALRM, on_alarm);

    std::vector<std::string> pool = t.seeds;
    // One empty input keeps the pool non-empty, so pool[rnd() % pool.size()] never divides by
    // zero.
    if (pool.empty())
        pool.emplace_back();
    auto run = [&](const std::string& input) {
        g_data = reinterpret_cast<const std::uint8_t*>(input.data());
        g_size = input.size();
        ::alarm(input_limit);
        LLVMFuzzerTestOneInput(g_data, g_size);
        ::alarm(0);
    };
    // Each seed runs once, unmutated, before any mutation.
    for (const std::string& seed : pool)
        run(seed);
    const auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    unsigned long runs = 0;
    while (std::chrono::steady_clock::now() < stop) {
        // The clock is checked only once per 64 inputs.
        for (int k = 0; k < 64; ++k) {
            std::string input = mutate(pool[rnd() % pool.size()], t, rnd);
            run(input);
            ++runs;
            // Some inputs go on as starting points, so that mutations pile up.
            if (rnd() % 16 == 0) {
                // The pool grows to 256 entries, after which a random entry is replaced.
                if (pool.size() < 256)
                    pool.push_back(std::move(input));
                else
                    pool[rnd() % pool.size()] = std::move(input);
            }
        }
    }
    std::printf("fuzz: %lu inputs, no fault\n", runs);
    return 0;
}
