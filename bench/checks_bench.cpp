// SPDX-License-Identifier: MIT
// Time per check of the three identifier checks on valid, invalid,
// blank-padded and Windows-1253 Greek inputs. The "allocs" counter gives the
// calls of operator new per check.
#include <benchmark/benchmark.h>

#include <string_view>

#include "checks/checks.h"
#include "counting_new.h"

namespace {

template <typename Check>
void RunCheck(benchmark::State& state, Check check, std::string_view text) {
    const long before = checks_test::NewCalls();
    for (auto _ : state) {
        // The view is laundered each round so that the check cannot be
        // hoisted out of the loop.
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(check(text));
    }
    state.counters["allocs"] = benchmark::Counter(
        static_cast<double>(checks_test::NewCalls() - before), benchmark::Counter::kAvgIterations);
}

void BM_CheckAfm(benchmark::State& state, std::string_view text) {
    RunCheck(state, checks::CheckAfm, text);
}

void BM_CheckAmka(benchmark::State& state, std::string_view text) {
    RunCheck(state, checks::CheckAmka, text);
}

void BM_CheckIban(benchmark::State& state, std::string_view text) {
    RunCheck(state, checks::CheckIban, text);
}

// The error path, for comparison: the message is built and thrown.
void BM_CheckAmkaThrows(benchmark::State& state, std::string_view text) {
    const auto check = [](std::string_view t) {
        try {
            return checks::CheckAmka(t);
        } catch (const checks::EConvertError&) {
            return false;
        }
    };
    RunCheck(state, check, text);
}

}  // namespace

BENCHMARK_CAPTURE(BM_CheckAfm, valid, std::string_view("094012834"));
BENCHMARK_CAPTURE(BM_CheckAfm, invalid, std::string_view("094013834"));
BENCHMARK_CAPTURE(BM_CheckAfm, blankPadded, std::string_view("\t 094012834"));
BENCHMARK_CAPTURE(BM_CheckAfm, greek, std::string_view("\xC1\xC6\xCC\xC1\xC6\xCC\xC1\xC6\xCC"));

BENCHMARK_CAPTURE(BM_CheckAmka, valid, std::string_view("01018012342"));
BENCHMARK_CAPTURE(BM_CheckAmka, invalid, std::string_view("01018012343"));
BENCHMARK_CAPTURE(BM_CheckAmka, blankPadded, std::string_view("01018012342 \r\n"));
BENCHMARK_CAPTURE(BM_CheckAmka, greek, std::string_view("0101801234\xC1"));
BENCHMARK_CAPTURE(BM_CheckAmkaThrows, greek, std::string_view("\xC1\xC6\xCC\xC1\xC6\xCC"));

BENCHMARK_CAPTURE(BM_CheckIban, valid, std::string_view("1601101250000000012300695"));
BENCHMARK_CAPTURE(BM_CheckIban, invalid, std::string_view("1601101250000000012300696"));
BENCHMARK_CAPTURE(BM_CheckIban, blankPadded, std::string_view(" 1601101250000000012300695 "));
BENCHMARK_CAPTURE(BM_CheckIban, greek,
                  std::string_view("\xC1\xC6\xCC\xC1\xC6\xCC\xC1\xC6\xCC\xC1\xC6\xCC\xC1\xC6"
                                   "\xCC\xC1\xC6\xCC\xC1\xC6\xCC\xC1\xC6\xCC\xC1"));

BENCHMARK_MAIN();
