// A second thread that judges one run of lines at a time, while the caller judges another.
#pragma once

#include <semaphore>
#include <string_view>
#include <thread>

#include "cli/LineJudge.h"

namespace cli {

class Worker {
public:
    explicit Worker(LineJudge judge);
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Starts judging `lines` into `judgement`, as LineJudge::JudgeLines does; both must stay
    // valid, and untouched by the caller, until Wait returns. One run at a time.
    void Start(std::string_view lines, Judgement& judgement);

    // Waits until the run that Start began is judged.
    void Wait();

private:
    void Run();

    LineJudge judge_;
    std::string_view lines_;
    Judgement* judgement_ = nullptr;  // null asks the thread to end
    std::binary_semaphore started_{0};
    std::binary_semaphore done_{0};
    std::thread thread_;
};

}  // namespace cli
