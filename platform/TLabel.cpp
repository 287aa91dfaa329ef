// SPDX-License-Identifier: MIT
#include "platform/TLabel.h"

#include <algorithm>
#include <utility>

#include "codepage/utf8.h"
#include "codepage/windows1253.h"

TLabel::TLabel(TControl& owner) : TControl(ControlKind::Label, owner) {
    // The backend gets the initial wrap and alignment at once; until Loaded, Place falls through
    // to the base placement.
    ApplyLayout();
}

void TLabel::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    Place();
}

void TLabel::SetWordWrap(bool wordWrap) {
    wordWrap_ = wordWrap;
    ApplyLayout();
}

void TLabel::SetAlignment(Graphics::TAlignment alignment) {
    alignment_ = alignment;
    ApplyLayout();
}

void TLabel::ApplyLayout() {
    // Only taCenter counts as centred, and any other alignment is passed as not centred.
    backend_.SetLayout(native_, wordWrap_, alignment_ == Graphics::taCenter);
    Place();
}

void TLabel::SetCaption(std::string_view windows1253) {
    ShowCaption(codepage::Windows1253ToUtf16(windows1253));
}

void TLabel::SetCaptionUtf8(std::string_view utf8) {
    ShowCaption(codepage::Utf8ToUtf16(utf8));
}

void TLabel::ShowCaption(std::u16string caption) {
    caption_ = std::move(caption);
    backend_.SetText(native_, caption_);
    Place();
    if (notification_ && Visible()) {
        // Here `false` marks a change of caption, not a coming into view.
        backend_.Announce(native_, false);
    }
}

void TLabel::Loaded() {
    loaded_ = true;
    // The notification flag is fixed once, here: a label hidden at load stays a notification after
    // it is shown.
    notification_ = !Visible();
    if (notification_) {
        backend_.SetRole(native_, Role::Notification);
    }
    Place();
}

void TLabel::SetVisible(bool visible) {
    // This is worked out before the base call changes Visible(), so showing a label that is
    // already visible announces nothing.
    const bool came = visible && !Visible();
    TControl::SetVisible(visible);
    if (came && notification_) {
        backend_.Announce(native_, true);
    }
}

void TLabel::FontChanged() {
    TControl::FontChanged();
    Place();
}

void TLabel::Place() {
    if (!loaded_ || !autoSize_) {
        TControl::Place();
        return;
    }
    // The label keeps its scaled left and top, and only its size follows the text.
    backend_.Place(native_, {{Scaled(Bounds().at.x), Scaled(Bounds().at.y)}, TextSize()});
}

Size TLabel::TextSize() const {
    const Font font = DrawnFont();
    const auto measure = [&](std::u16string_view text) {
        return backend_.MeasureText(native_, font, text);
    };
    // A tab stop is eight widths of "x": when "x" measures 7, stops fall every 56.
    const int tab = 8 * measure(u"x").width;
    // A line's size with its tabs expanded.
    const auto line = [&](std::u16string_view text) {
        Size size;
        for (std::size_t start = 0;;) {
            const std::size_t end = std::min(text.find(u'\t', start), text.size());
            const Size piece = measure(text.substr(start, end - start));
            size.width += piece.width;
            size.height = std::max(size.height, piece.height);
            if (end == text.size()) {
                return size;
            }
            // After a tab the width always moves to the next stop, even when it is already on one:
            // 60 → 112, and 56 → 112. A zero tab width adds nothing.
            size.width = tab > 0 ? (size.width / tab + 1) * tab : size.width;
            start = end + 1;
        }
    };
    const int width = Scaled(Bounds().size.width);
    Size total;
    const auto add = [&](std::u16string_view text) {
        const Size size = line(text);
        total.width = std::max(total.width, size.width);
        total.height += size.height;
    };
    const std::u16string_view caption = caption_;
    for (std::size_t start = 0;;) {
        const std::size_t end = std::min(caption.find(u'\n', start), caption.size());
        std::u16string_view paragraph = caption.substr(start, end - start);
        // A trailing "\r" is dropped, so "\r\n" breaks the line once.
        if (!paragraph.empty() && paragraph.back() == u'\r') {
            paragraph.remove_suffix(1);
        }
        // Greedy: each line takes the words that fit, and at least one.
        while (wordWrap_ && line(paragraph).width > width) {
            std::size_t fits = paragraph.npos;  // where the line ends
            std::size_t rest = paragraph.npos;  // where the next begins
            // The last character is never a break point. A space cut falls before the space and
            // the next line starts after it, so the space is dropped. A hyphen cut falls after the
            // hyphen, which stays on the line.
            for (std::size_t i = 0; i + 1 < paragraph.size(); ++i) {
                const std::size_t cut = paragraph[i] == u'-' ? i + 1 : i;
                if (paragraph[i] != u' ' && cut == i) {
                    continue;
                }
                // The first break point is taken even when the prefix is too wide, so each line
                // gets at least one word. The loop stops at the first later prefix that overflows.
                if (fits != paragraph.npos && line(paragraph.substr(0, cut)).width > width) {
                    break;
                }
                fits = cut;
                rest = i + 1;
            }
            if (fits == paragraph.npos) {
                // A paragraph with no break point is left as one line, wider than the label.
                break;
            }
            add(paragraph.substr(0, fits));
            paragraph.remove_prefix(rest);
        }
        // An empty paragraph is still measured, so a blank line adds the height of an empty text.
        add(paragraph);
        if (end == caption.size()) {
            return total;
        }
        start = end + 1;
    }
}
