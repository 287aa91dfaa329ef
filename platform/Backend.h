// SPDX-License-Identifier: MIT
// Σύνδεση με την εργαλειοθήκη (the seam to a toolkit): what the neutral classes ask of a backend,
// and what a backend tells them. The classes hold every setting and decide every rule; a backend
// makes native controls, draws what it is told, and reports what the user did as raw events, on
// Qt and on Win32 alike. Texts cross the seam as UTF-16, sizes as pixels on screen.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"
#include "platform/graphics.h"

struct Bitmap;

// The resolution that a form's settings are given at, in pixels per inch.
inline constexpr int kDesignDpi = 96;

// A tooltip shows after the pointer has rested this long on its control, in milliseconds,
// and hides after showing this long.
inline constexpr int kHintPause = 500;
inline constexpr int kHintHidePause = 2500;

// A backend's native control, defined by the backend.
struct Native;

enum class ControlKind { Form, Label, Edit, Button, Image, ProgressBar };

// A font as a control draws it: an empty name and a zero height are the toolkit's own.
struct Font {
    std::u16string name;
    int height = 0;  // -n: a character height of n pixels
    Graphics::TColor color = Graphics::clWindowText;
};

// What a control is to a screen reader, where its kind does not say it.
enum class Role { Plain, Notification, Clickable };

// The keys that a form handles itself; any other key is the focused control's.
enum class Key { Tab, BackTab, Enter, Escape };

// How an attempt to open a document in the user's program for its type went.
enum class OpenResult { kOpened, kNoProgram, kFailed };

// What a backend reports of a native control, as it happens.
class NativeEvents {
public:
    // The left mouse button went down at `at`, within the control.
    virtual void Pressed(Point at) = 0;
    // It went up at `at`, within the control or not; none when the press was taken away.
    virtual void Released(std::optional<Point> at) = 0;
    // The native control was pressed in its own way: a button by the mouse or Space, anything by
    // a screen reader.
    virtual void Activated() = 0;
    // One of the form's keys, on this control or the form; returns whether it was taken.
    virtual bool KeyDown(Key key) = 0;
    // A form: the user asked to close it.
    virtual void CloseAsked() = 0;
    // A form: it is about to show for the first time, or its frame has just become known.
    virtual void Framed() = 0;
    // A form: it took the keyboard focus with no control to give it to.
    virtual void FocusEntered() = 0;
    // A form: its screen's resolution is now `dpi` pixels per inch.
    virtual void DpiChanged(int dpi) = 0;

protected:
    ~NativeEvents() = default;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Why no window can open, or empty when one can.
    [[nodiscard]] virtual std::string StartFailure() const = 0;
    // The program's file, the characters that end a folder in it, and a text lower-cased.
    [[nodiscard]] virtual std::u16string ProgramPath() const = 0;
    [[nodiscard]] virtual std::u16string_view PathSeparators() const = 0;
    [[nodiscard]] virtual std::u16string LowerCase(std::u16string_view text) const = 0;
    // Whether the program has a standard error to write to.
    [[nodiscard]] virtual bool HasErrorStream() const = 0;
    // The program's arguments after its name, in UTF-8 (on Linux, the bytes as given).
    [[nodiscard]] virtual std::vector<std::string> Arguments() const = 0;

    // A native control of `kind` on `form`, or a form when `form` is null. Throws
    // std::runtime_error when it cannot be made.
    virtual Native* Create(ControlKind kind, Native* form, NativeEvents& events) = 0;
    virtual void Destroy(Native* control) = 0;
    virtual void SetName(Native* control, std::string_view name) = 0;
    // Within the form's client area; a form, its client size and, where the program draws its
    // frame, its outer size (empty when the client size decides).
    virtual void Place(Native* control, Rect bounds) = 0;
    virtual void SizeForm(Native* form, Size client, Size outer) = 0;
    virtual void SetText(Native* control, std::u16string_view text) = 0;
    [[nodiscard]] virtual std::u16string Text(Native* control) const = 0;
    virtual void SetLayout(Native* control, bool wrap, bool centre) = 0;
    virtual void SetFont(Native* control, const Font& font) = 0;
    virtual void SetColor(Native* form, Graphics::TColor color) = 0;
    virtual void SetVisible(Native* control, bool visible) = 0;
    virtual void SetHint(Native* control, std::u16string_view hint) = 0;
    virtual void SetRole(Native* control, Role role) = 0;
    // What screen readers say the control is and add to it; an empty text is left unsaid.
    virtual void SetAccessible(Native* control, std::u16string_view name,
                               std::u16string_view description) = 0;
    // Tells screen readers that a notification has come into view, or that its text has changed
    // while in view.
    virtual void Announce(Native* control, bool cameIntoView) = 0;
    virtual void Focus(Native* control) = 0;
    // Presses a button as a click does, which it then reports as Activated.
    virtual void Press(Native* button) = 0;
    // A progress bar's filled share, position of max, with 0 <= position <= max and max > 0.
    virtual void SetProgress(Native* bar, int position, int max) = 0;
    // The size of one line of `text` in `font`, tabs and all, as the control would draw it.
    [[nodiscard]] virtual Size MeasureText(Native* control, const Font& font,
                                           std::u16string_view text) const = 0;

    // The resource `name`'s bytes, read in place or unpacked into `unpacked`; none when it is not
    // there. Throws EFormError when it cannot be unpacked.
    [[nodiscard]] virtual std::optional<std::string_view> Resource(std::string_view name,
                                                                   std::string& unpacked) const = 0;
    // Throws EFormError when it cannot.
    virtual void ShowPicture(Native* image, const Bitmap& shown) = 0;

    // A form's frame: its size, the part of the screen that windows may take around `frame`
    // (empty when unknown), and a move of its top-left corner.
    [[nodiscard]] virtual Size FrameSize(Native* form) const = 0;
    [[nodiscard]] virtual Rect WorkArea(Native* form, Rect frame) const = 0;
    virtual void MoveFrame(Native* form, Point at) = 0;
    [[nodiscard]] virtual int Dpi(Native* form) const = 0;
    virtual void ShowForm(Native* form) = 0;

    // An application-modal message box owned by `owner` (or none), with the stop icon and OK.
    virtual void ShowMessage(Native* owner, std::u16string_view title,
                             std::u16string_view text) = 0;
    // Dispatches messages until Quit(); returns 0 then.
    virtual int Run() = 0;
    virtual void Quit() = 0;
    // Runs `work` later on the thread of the message loop, as one of its messages, also inside a
    // message box's loop; callable from any thread. Work still waiting when the backend is
    // destroyed is destroyed without running.
    virtual void Post(std::function<void()> work) = 0;
    // Opens the file `path` in the program that the user's desktop opens its type with.
    virtual OpenResult OpenDocument(std::u16string_view path) = 0;
};

// The backend of this system's toolkit, given the program's arguments; defined by the backend.
std::unique_ptr<Backend> MakeNativeBackend(int& argc, char** argv);
