// SPDX-License-Identifier: MIT
// The Win32 backend's controls: each hook on the child window of its kind.
#include <algorithm>
#include <stdexcept>

#include "platform/win32/Win32Backend.h"

namespace {

struct Made {
    const wchar_t* className;
    DWORD style;
    DWORD extendedStyle;
};

// SS_NOPREFIX: a caption may carry what the user typed, "&" is no access key. SS_NOTIFY lets the
// pointer reach a label, as it reaches a tooltip's tool, and a picture box rather than the form
// behind it; SS_BITMAP makes a picture box a graphic to screen readers. No button is
// BS_DEFPUSHBUTTON, the form's default.
Made Class(ControlKind kind) {
    switch (kind) {
        case ControlKind::Label:
            return {L"STATIC", SS_NOPREFIX | SS_NOTIFY, 0};
        case ControlKind::Edit:
            return {L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
        case ControlKind::Button:
            return {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0};
        case ControlKind::ProgressBar:
            return {PROGRESS_CLASSW, 0, 0};
        case ControlKind::Image:
        case ControlKind::Form:
            break;
    }
    return {L"STATIC", SS_BITMAP | SS_NOTIFY, 0};
}

void SetStyle(HWND window, LONG_PTR clear, LONG_PTR set) {
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    SetWindowLongPtrW(window, GWL_STYLE, (style & ~clear) | set);
    InvalidateRect(window, nullptr, TRUE);
}

}  // namespace

Native* Win32Backend::Create(ControlKind kind, Native* form, NativeEvents& events) {
    auto made = std::make_unique<Native>(Native{kind, events});
    if (form == nullptr) {
        made->form = made.get();
        MakeFormWindow(*made);
    } else {
        made->form = form;
        const Made how = Class(kind);
        made->window = CreateWindowExW(how.extendedStyle, how.className, L"",
                                       WS_CHILD | WS_VISIBLE | how.style, 0, 0, 0, 0, form->window,
                                       nullptr, GetModuleHandleW(nullptr), nullptr);
        if (made->window == nullptr) {
            throw std::runtime_error("cannot create a control's window");
        }
        if (kind == ControlKind::Image) {
            SubclassImage(*made);
        }
    }
    SetPropW(made->window, kNativeProperty, made.get());
    return made.release();
}

void Win32Backend::Destroy(Native* control) {
    const std::unique_ptr<Native> destroyed(control);
    if (control->annotated) {
        ClearAnnotations(control->window);
    }
    RemovePropW(control->window, kNativeProperty);
    if (control->kind == ControlKind::Image) {
        UnsubclassImage(*control);
    }
    // A form's window takes no more messages as it is destroyed.
    SetWindowLongPtrW(control->window, GWLP_USERDATA, 0);
    DestroyWindow(control->window);
    for (HGDIOBJ object :
         {static_cast<HGDIOBJ>(control->font), static_cast<HGDIOBJ>(control->bitmap)}) {
        if (object != nullptr) {
            DeleteObject(object);
        }
    }
    for (HICON icon : {control->bigIcon, control->smallIcon}) {
        if (icon != nullptr) {
            DestroyIcon(icon);
        }
    }
    if (control->nameAtom != 0) {
        GlobalDeleteAtom(control->nameAtom);
    }
}

void Win32Backend::SetName(Native* control, std::string_view name) {
    // A control's id is the atom of its name, so that tools find a control by its name with
    // GetDlgItem(form, GlobalFindAtomW(name)); UI Automation shows it as the AutomationId. Atoms
    // lie above 0xC000, clear of the ids that dialog keys send (IDOK, IDCANCEL). A form, a
    // top-level window, has no id: it is found by its caption.
    if (control->kind == ControlKind::Form) {
        return;
    }
    const std::u16string text(name.begin(), name.end());
    const ATOM atom = GlobalAddAtomW(Wide(text));
    if (control->nameAtom != 0) {
        GlobalDeleteAtom(control->nameAtom);
    }
    control->nameAtom = atom;
    SetWindowLongPtrW(control->window, GWLP_ID, atom);
}

void Win32Backend::Place(Native* control, Rect bounds) {
    SetWindowPos(control->window, nullptr, bounds.at.x, bounds.at.y, bounds.size.width,
                 bounds.size.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Backend::SetText(Native* control, std::u16string_view text) {
    SetWindowTextW(control->window, Wide(std::u16string(text)));
}

std::u16string Win32Backend::Text(Native* control) const {
    std::u16string text(static_cast<std::size_t>(GetWindowTextLengthW(control->window)) + 1, u'\0');
    const int copied = GetWindowTextW(control->window, reinterpret_cast<wchar_t*>(text.data()),
                                      static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return text;
}

void Win32Backend::SetLayout(Native* control, bool wrap, bool centre) {
    if (control->kind == ControlKind::Button) {
        SetStyle(control->window, BS_MULTILINE, wrap ? BS_MULTILINE : 0);
        return;
    }
    // A centred static control always wraps.
    const DWORD type = centre ? SS_CENTER : wrap ? SS_LEFT : SS_LEFTNOWORDWRAP;
    SetStyle(control->window, SS_TYPEMASK, type);
}

void Win32Backend::SetColor(Native* form, Graphics::TColor color) {
    form->background = BrushOf(color);
    InvalidateRect(form->window, nullptr, TRUE);
}

void Win32Backend::SetVisible(Native* control, bool visible) {
    ShowWindow(control->window, visible ? SW_SHOWNA : SW_HIDE);
}

void Win32Backend::Focus(Native* control) {
    SetFocus(control->window);
}

void Win32Backend::Press(Native* button) {
    // As the button tells its form of a click.
    SendMessageW(button->form->window, WM_COMMAND,
                 MAKEWPARAM(GetDlgCtrlID(button->window), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button->window));
}

void Win32Backend::SetProgress(Native* bar, int position, int max) {
    SendMessageW(bar->window, PBM_SETRANGE32, 0, max);
    SendMessageW(bar->window, PBM_SETPOS, static_cast<WPARAM>(position), 0);
}
