#include "cli/Worker.h"

#include <utility>

namespace cli {

Worker::Worker(LineJudge judge) : judge_(std::move(judge)), thread_([this] { Run(); }) {}

Worker::~Worker() {
    judgement_ = nullptr;
    started_.release();
    thread_.join();
}

void Worker::Start(std::string_view lines, Judgement& judgement) {
    lines_ = lines;
    judgement_ = &judgement;
    started_.release();
}

void Worker::Wait() {
    done_.acquire();
}

void Worker::Run() {
    for (;;) {
        started_.acquire();
        if (judgement_ == nullptr) {
            return;
        }
        judge_.JudgeLines(lines_, *judgement_);
        done_.release();
    }
}

}  // namespace cli
