// A run of whole lines cut into parts at line ends, which two threads judge together, each
// taking the next part not yet taken: neither waits long for the other, however the machine
// shares its time between them.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <span>
#include <string_view>

#include "cli/LineJudge.h"

namespace cli {

class SharedRun {
public:
    static constexpr std::size_t kMostParts = 16;

    // Starts a run of `lines`, whole lines as LineJudge::JudgeLines takes them, cut at line ends
    // into `parts` parts, from 1 to kMostParts, of about the same size unless a line is longer.
    // Not while any thread judges the run before.
    void Start(std::string_view lines, std::size_t parts);

    // Judges the parts not yet taken with `judge`, one at a time, until none is left. Two threads
    // may do this at once, each with its own LineJudge.
    void JudgeParts(LineJudge& judge);

    // The judgements of the parts, in order; once every thread that judged the run has ended its
    // JudgeParts, and what it wrote is seen by the caller.
    [[nodiscard]] std::span<const Judgement> Judgements() const noexcept {
        return {judgements_.data(), count_};
    }

private:
    std::array<std::string_view, kMostParts> parts_;
    std::array<Judgement, kMostParts> judgements_;
    std::size_t count_ = 0;
    std::atomic<std::size_t> next_{0};
};

}  // namespace cli
