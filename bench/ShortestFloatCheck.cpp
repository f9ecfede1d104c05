// Every float's text from core/ShortestFloat.h and from ShortestDecimal
// (core/DecimalText.h) against std::to_chars, all 2^32 bit patterns, split
// over threads. Prints the count compared, those ShortestFloat left to its
// caller, and the first mismatches; exit status 1 on any.
//
//   taskset -c 2-9 build/bench/shortest_float_check [THREADS]

#include "core/DecimalText.h"
#include "core/ShortestFloat.h"

#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Each worker adds to these and main reads them after the joins. Check raises mismatches at once,
// because its running value decides who still prints.
std::atomic<uint64_t> compared{0}, leftOver{0}, mismatches{0};
std::mutex printing;

// Covers the half-open range [from, to). The loop counts in 64 bits because the last bound is
// 2^32, which a 32-bit counter could not reach.
void Check(uint64_t from, uint64_t to)
{
    uint64_t count = 0, left = 0;
    for (uint64_t pattern = from; pattern < to; pattern++) {
        const uint32_t bits = static_cast<uint32_t>(pattern);
        float value;
        // The bits are copied unchanged, so NaNs, infinities, subnormals and both zeros are tested
        // too. Comparing text rather than values lets a NaN match itself.
        std::memcpy(&value, &bits, sizeof value);
        char expected[64], ours[64], decimal[64];
        const char* expectedEnd = std::to_chars(expected, expected + sizeof expected, value).ptr;
        // std::to_chars writes no terminating null, so lengths come from the end pointers.
        const size_t length = static_cast<size_t>(expectedEnd - expected);
        const char* oursEnd = ShortestFloat(ours, value);
        const char* decimalEnd = ShortestDecimal(decimal, value);
        // A null end means the value was left to the caller: it is counted below, not taken as a
        // mismatch.
        const bool oursWrong = oursEnd != nullptr &&
                               (static_cast<size_t>(oursEnd - ours) != length || std::memcmp(ours, expected, length) != 0);
        const bool decimalWrong = static_cast<size_t>(decimalEnd - decimal) != length ||
                                  std::memcmp(decimal, expected, length) != 0;
        left += oursEnd == nullptr ? 1 : 0;
        count++;
        if (oursWrong || decimalWrong) {
            // The post-increment yields the count before this mismatch, so 20 reports are printed
            // across all threads while counting goes on.
            if (mismatches++ < 20) {
                std::lock_guard<std::mutex> lock(printing);
                std::printf("bits 0x%08x: std::to_chars %.*s, ShortestFloat %.*s, ShortestDecimal %.*s\n", bits,
                            static_cast<int>(length), expected,
                            oursEnd == nullptr ? 4 : static_cast<int>(oursEnd - ours), oursEnd == nullptr ? "null" : ours,
                            static_cast<int>(decimalEnd - decimal), decimal);
            }
        }
    }
    compared += count;
    leftOver += left;
}

}  // namespace

int main(int argc, char** argv)
{
    const int threads = argc > 1 ? std::atoi(argv[1]) : 8;
    // atoi gives 0 for text that is not a number, so that ends here too.
    if (threads < 1) {
        std::fprintf(stderr, "usage: shortest_float_check [THREADS]\n");
        return 2;
    }
    const uint64_t all = uint64_t{1} << 32;
    std::vector<std::thread> workers;
    for (int k = 0; k < threads; k++) {
        // Multiplying before dividing makes neighbouring ranges share a bound, without gap or
        // overlap: with 3 threads the inner bounds are 1431655765 and 2863311530.
        workers.emplace_back(Check, all * k / threads, all * (k + 1) / threads);
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    std::printf("%llu bit patterns compared with std::to_chars: %llu differ; ShortestFloat left %llu to its caller\n",
                static_cast<unsigned long long>(compared.load()), static_cast<unsigned long long>(mismatches.load()),
                static_cast<unsigned long long>(leftOver.load()));
    return mismatches == 0 ? 0 : 1;
}
