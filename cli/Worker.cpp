/*
 * Runs one thread that waits on started_, judges the given run's parts with its own LineJudge,
 * then releases done_. A null run ends the thread.
 */
#include "cli/Worker.h"

#include <utility>

namespace cli {

Worker::Worker(LineJudge judge) : judge_(std::move(judge)), thread_([this] { Run(); }) {}

Worker::~Worker() {
    run_ = nullptr;
    started_.release();
    thread_.join();
}

void Worker::Start(SharedRun& run) {
    run_ = &run;
    started_.release();
}

void Worker::Wait() {
    done_.acquire();
}

void Worker::Run() {
    for (;;) {
        started_.acquire();
        if (run_ == nullptr) {
            return;
        }
        run_->JudgeParts(judge_);
        done_.release();
    }
}

}  // namespace cli
