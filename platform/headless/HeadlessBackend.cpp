// SPDX-License-Identifier: MIT
#include "platform/headless/HeadlessBackend.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "platform/pictures/bitmap.h"

Size HeadlessBackend::Measured(const Font& font, std::u16string_view text) {
    // Without a height the font counts as 13 high. Each character is (height + 1) / 2 wide and a
    // line is height + 3 high: "abc" at 13 measures 21 × 16.
    const int height = font.height != 0 ? std::abs(font.height) : 13;
    return {static_cast<int>(text.size()) * ((height + 1) / 2), height + 3};
}

Native& HeadlessBackend::Of(const std::string& name) const {
    // The search is linear by name and takes the first match; when no control has the name, it
    // throws logic_error.
    const auto found =
        std::find_if(made.begin(), made.end(), [&](const Native* n) { return n->name == name; });
    if (found == made.end()) {
        throw std::logic_error("no control named " + name);
    }
    return **found;
}

std::u16string HeadlessBackend::LowerCase(std::u16string_view text) const {
    std::u16string lower(text);
    for (char16_t& c : lower) {
        // Only the ASCII capitals A–Z are lowered, and every other character is left as it is.
        c = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
    }
    return lower;
}

Native* HeadlessBackend::Create(ControlKind kind, Native*, NativeEvents& events) {
    // The Native stays in `made` until Destroy deletes it, and the parent is ignored.
    made.push_back(new Native{kind, events});
    return made.back();
}

void HeadlessBackend::Destroy(Native* control) {
    std::erase(made, control);
    // Clearing focus here keeps `focused` from pointing at a deleted control.
    if (focused == control) {
        focused = nullptr;
    }
    delete control;
}

void HeadlessBackend::SizeForm(Native* form, Size client, Size outer) {
    form->client = client;
    form->outer = outer;
}

void HeadlessBackend::SetLayout(Native* control, bool wrap, bool centre) {
    control->wrap = wrap;
    control->centre = centre;
}

void HeadlessBackend::Press(Native* button) {
    ++button->presses;
    // The press is counted and then delivered as Activated.
    button->events.Activated();
}

void HeadlessBackend::SetProgress(Native* bar, int position, int max) {
    bar->position = position;
    bar->max = max;
}

void HeadlessBackend::Announce(Native* control, bool cameIntoView) {
    ++(cameIntoView ? control->announced : control->changed);
}

void HeadlessBackend::Post(std::function<void()> work) {
    // Work may be posted from other threads, so the queue is guarded.
    const std::lock_guard lock(postedLock_);
    posted_.push_back(std::move(work));
}

void HeadlessBackend::RunPosted() {
    std::vector<std::function<void()>> due;
    {
        const std::lock_guard lock(postedLock_);
        // The queue is taken under the lock and run without it, so work that posts more work
        // leaves it for the next RunPosted.
        due.swap(posted_);
    }
    for (const auto& work : due) {
        work();
    }
}

OpenResult HeadlessBackend::OpenDocument(std::u16string_view path) {
    opened.emplace_back(path);
    // The path is recorded, and the preset result is returned.
    return openResult;
}

std::optional<std::string_view> HeadlessBackend::Resource(std::string_view name,
                                                          std::string&) const {
    const auto found = resources.find(name);
    if (found == resources.end()) {
        return std::nullopt;
    }
    // The view points into `resources` and the storage argument goes unused, so the view lives as
    // long as that entry.
    return found->second;
}

void HeadlessBackend::ShowPicture(Native* image, const Bitmap& shown) {
    // Only the decoded bitmap's size is recorded.
    image->picture = shown.GetSize();
}

Size HeadlessBackend::FrameSize(Native* form) const {
    // The frame is the client size plus fixed margins.
    return {form->client.width + frameMargins.width, form->client.height + frameMargins.height};
}

void HeadlessBackend::ShowForm(Native* form) {
    if (!form->shown) {
        // The first show: the toolkit tells the form before it is framed.
        form->shown = true;
        // Framed and then FocusEntered are sent only on the first show, in that order.
        form->events.Framed();
        form->events.FocusEntered();
    }
    form->visible = true;
}

void HeadlessBackend::ShowMessage(Native*, std::u16string_view, std::u16string_view text) {
    // The caption is dropped, and only the text is kept.
    messages.emplace_back(text);
}
