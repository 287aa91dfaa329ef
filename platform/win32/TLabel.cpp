// SPDX-License-Identifier: MIT
#include "platform/TLabel.h"

#include "platform/win32/native.h"

// A caption may carry what the user typed: "&" is never an access key. SS_NOTIFY lets the
// pointer reach the label, as it reaches a tooltip's tool.
LabelNative::LabelNative(FormNative* on, TLabel& label)
    : Native(label, on, L"STATIC", SS_NOPREFIX | SS_NOTIFY, 0), owner(label) {}

void LabelNative::ApplyBounds() {
    Native::ApplyBounds();
    owner.AdjustSize();
}

void LabelNative::Shown() {
    // Windows tells of the window's showing by itself; a notification is also a change of a
    // live region, which UI Automation reports only for an element that says it is one.
    if (owner.Notification()) {
        annotated |= MarkLiveRegion(window);
        NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, window, OBJID_CLIENT, CHILDID_SELF);
    }
}

TLabel::TLabel(TForm& owner) : TControl(std::make_unique<LabelNative>(NativeOf(&owner), *this)) {
    ApplyStyle();
}

void TLabel::ShowCaption(std::string_view windows1253) {
    SetText(NativeOf(this)->window, windows1253);
}

void TLabel::ApplyStyle() {
    DWORD type = SS_LEFTNOWORDWRAP;
    if (alignment_ == Graphics::taCenter) {
        // Always wrapped; an auto-sized label is as wide as its longest line.
        type = SS_CENTER;
    } else if (wordWrap_) {
        type = SS_LEFT;
    }
    const HWND window = NativeOf(this)->window;
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>((style & ~SS_TYPEMASK) | type));
    InvalidateRect(window, nullptr, TRUE);
}

void TLabel::FitText() {
    const LabelNative& label = *NativeOf(this);
    const std::u16string text = WindowText(label.window);
    RECT lines{0, 0, label.Scaled(Bounds().size.width), 0};
    UINT format = DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS;
    format |= wordWrap_ ? DT_WORDBREAK : DT_SINGLELINE;
    if (alignment_ == Graphics::taCenter) {
        format |= DT_CENTER;
    }
    const HDC context = GetDC(label.window);
    const HGDIOBJ previous = SelectObject(context, label.font);
    DrawTextW(context, Wide(text), static_cast<int>(text.size()), &lines, format);
    SelectObject(context, previous);
    ReleaseDC(label.window, context);
    SetWindowPos(label.window, nullptr, 0, 0, lines.right - lines.left, lines.bottom - lines.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
