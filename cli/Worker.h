// A second thread that judges the parts of one shared run of lines at a time, together with the
// caller.
#pragma once

#include <semaphore>
#include <thread>

#include "cli/LineJudge.h"
#include "cli/SharedRun.h"

namespace cli {

class Worker {
public:
    explicit Worker(LineJudge judge);
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Starts taking parts of `run` to judge, which must stay valid until Wait returns. One run at
    // a time.
    void Start(SharedRun& run);

    // Waits until the thread finds no part of the run left to take and has judged those it took;
    // what it wrote is then seen by the caller.
    void Wait();

private:
    void Run();

    LineJudge judge_;
    SharedRun* run_ = nullptr;  // null asks the thread to end
    std::binary_semaphore started_{0};
    std::binary_semaphore done_{0};
    std::thread thread_;
};

}  // namespace cli
