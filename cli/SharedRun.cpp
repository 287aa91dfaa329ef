#include "cli/SharedRun.h"

namespace cli {

void SharedRun::Start(std::string_view lines, std::size_t parts) {
    std::size_t begin = 0;
    for (std::size_t part = 0; part < parts; ++part) {
        // The first line end at or after the part's share of the bytes closes it, so that a line
        // longer than a share leaves the parts after it empty; the last part takes the rest.
        const std::size_t end = part + 1 == parts
                                    ? lines.size()
                                    : lines.find('\n', (part + 1) * lines.size() / parts) + 1;
        parts_[part] = lines.substr(begin, end - begin);
        judgements_[part].Clear();
        begin = end;
    }
    count_ = parts;
    next_.store(0, std::memory_order_relaxed);
}

void SharedRun::JudgeParts(LineJudge& judge) {
    for (;;) {
        const std::size_t part = next_.fetch_add(1, std::memory_order_relaxed);
        if (part >= count_) {
            return;
        }
        judge.JudgeLines(parts_[part], judgements_[part]);
    }
}

}  // namespace cli
