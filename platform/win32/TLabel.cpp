// SPDX-License-Identifier: MIT
#include "platform/TLabel.h"

#include "platform/win32/native.h"

namespace {

LabelNative& Label(const TLabel* label) {
    return static_cast<LabelNative&>(label->GetNative());
}

}  // namespace

// A caption may carry what the user typed: "&" is never an access key. SS_NOTIFY lets the
// pointer reach the label, as it reaches a tooltip's tool.
LabelNative::LabelNative(FormNative* on) : Native(on, L"STATIC", SS_NOPREFIX | SS_NOTIFY, 0) {}

void LabelNative::ApplyStyle() {
    DWORD type = SS_LEFTNOWORDWRAP;
    if (alignment == Graphics::taCenter) {
        // Always wrapped; an auto-sized label is as wide as its longest line.
        type = SS_CENTER;
    } else if (wordWrap) {
        type = SS_LEFT;
    }
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>((style & ~SS_TYPEMASK) | type));
    InvalidateRect(window, nullptr, TRUE);
    Fit();
}

void LabelNative::Fit() {
    // Until the form is loaded, the font and the designed width are not final.
    if (!loaded || !autoSize) {
        return;
    }
    const std::u16string text = WindowText(window);
    RECT lines{0, 0, Scaled(bounds.right - bounds.left), 0};
    UINT format = DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS;
    format |= wordWrap ? DT_WORDBREAK : DT_SINGLELINE;
    if (alignment == Graphics::taCenter) {
        format |= DT_CENTER;
    }
    const HDC context = GetDC(window);
    const HGDIOBJ previous = SelectObject(context, font);
    DrawTextW(context, Wide(text), static_cast<int>(text.size()), &lines, format);
    SelectObject(context, previous);
    ReleaseDC(window, context);
    SetWindowPos(window, nullptr, 0, 0, lines.right - lines.left, lines.bottom - lines.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void LabelNative::ApplyBounds() {
    Native::ApplyBounds();
    Fit();
}

void LabelNative::Shown() {
    // Windows tells of the window's showing by itself; a notification is also a change of a
    // live region, which UI Automation's clients announce.
    if (notification) {
        NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, window, OBJID_CLIENT, CHILDID_SELF);
    }
}

TLabel::TLabel(TForm& owner) : TControl(std::make_unique<LabelNative>(&NativeForm(owner))) {
    Label(this).ApplyStyle();
}

void TLabel::SetAutoSize(bool autoSize) {
    Label(this).autoSize = autoSize;
    Label(this).Fit();
}

void TLabel::SetWordWrap(bool wordWrap) {
    Label(this).wordWrap = wordWrap;
    Label(this).ApplyStyle();
}

void TLabel::SetAlignment(Graphics::TAlignment alignment) {
    Label(this).alignment = alignment;
    Label(this).ApplyStyle();
}

void TLabel::SetCaption(std::string_view windows1253) {
    SetText(GetNative().window, windows1253);
    Label(this).Fit();
}

void TLabel::Loaded() {
    LabelNative& label = Label(this);
    label.loaded = true;
    label.notification = (GetWindowLongPtrW(label.window, GWL_STYLE) & WS_VISIBLE) == 0;
    label.Fit();
}
