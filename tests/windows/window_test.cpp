// SPDX-License-Identifier: MIT
// The window of elegxoi.exe as the user and a screen reader meet it, driven from outside through
// its native windows: window messages read and drive its controls and the error box, xdotool
// presses real keys and moves the pointer, and an out-of-context event hook hears what screen
// readers hear. Usage: window_test ELEGXOI.EXE DPI, under wine on a desktop set to DPI.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include "platform/pictures/picture.h"
#include "tests/window_places.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

std::wstring gProgram;  // elegxoi.exe, as a Windows path
// The command that checks a table from the file manager, "%1" standing for the table.
std::wstring gVerb;
int gDpi = USER_DEFAULT_SCREEN_DPI;

constexpr const wchar_t* kCaption =
    L"\u0388\u03bb\u03b5\u03b3\u03c7\u03bf\u03b9 "
    L"\u03c3\u03c4\u03bf\u03b9\u03c7\u03b5\u03af\u03c9\u03bd";
constexpr const wchar_t* kCorrect = L"\u03a3\u03a9\u03a3\u03a4\u039f";     // ΣΩΣΤΟ
constexpr const wchar_t* kWrong = L"\u039b\u0391\u0398\u039f\u03a3";       // ΛΑΘΟΣ
constexpr const wchar_t* kExit = L"\u0395\u039e\u039f\u0394\u039f\u03a3";  // ΕΞΟΔΟΣ

// The longest that anything is waited for; only a fault makes a wait that long.
constexpr DWORD kPatience = 30000;

int Scaled(int value) {
    return MulDiv(value, gDpi, USER_DEFAULT_SCREEN_DPI);
}

// Polls `done`, handling this thread's messages meanwhile, until it holds or kPatience passes.
bool Eventually(const std::function<bool()>& done) {
    const ULONGLONG end = GetTickCount64() + kPatience;
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
        if (done()) {
            return true;
        }
        if (GetTickCount64() > end) {
            return false;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

std::wstring Text(HWND window) {
    std::wstring text(static_cast<std::size_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)) + 1,
                      L'\0');
    const auto copied =
        SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

// An ASCII name, as GoogleTest names a case.
std::string Narrow(std::wstring_view name) {
    return {name.begin(), name.end()};
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64];
    const int length = GetClassNameW(window, name, static_cast<int>(std::size(name)));
    std::wstring text(name, static_cast<std::size_t>(std::max(length, 0)));
    std::transform(text.begin(), text.end(), text.begin(), towlower);
    return text;
}

LONG_PTR Style(HWND window) {
    return GetWindowLongPtrW(window, GWL_STYLE);
}

// The top-level windows of process `id` of class `className`.
std::vector<HWND> WindowsOf(DWORD id, const wchar_t* className) {
    std::vector<HWND> found;
    for (HWND window = nullptr; (window = FindWindowExW(nullptr, window, className, nullptr));) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == id) {
            found.push_back(window);
        }
    }
    return found;
}

std::wstring Widened(std::string_view ascii) {
    return {ascii.begin(), ascii.end()};
}

// This run's folder for what Unix commands leave behind, as a Windows and as a Unix path: in the
// wine prefix's temporary folder, which no other prefix shares, named by this process.
struct Folder {
    std::wstring windows;
    std::string unix;
};

const Folder& ExchangeFolder() {
    static const Folder folder = [] {
        std::wstring temp(MAX_PATH, L'\0');
        temp.resize(GetTempPathW(MAX_PATH, temp.data()));
        Folder made{temp + L"window_test-" + std::to_wstring(GetCurrentProcessId()), {}};
        CreateDirectoryW(made.windows.c_str(), nullptr);
        using UnixFileName = char*(CDECL*)(const wchar_t*);
        const auto unixFileName = reinterpret_cast<UnixFileName>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
        if (unixFileName != nullptr) {
            if (char* name = unixFileName(made.windows.c_str())) {
                made.unix = name;
                HeapFree(GetProcessHeap(), 0, name);
            }
        }
        return made;
    }();
    return folder;
}

struct UnixRun {
    bool ended = false;
    int status = -1;
    std::string output;  // standard output and error
};

// A Unix path, as ctest gives it, names the same file on wine's drive Z:.
std::wstring WindowsPath(std::wstring_view path) {
    std::wstring windows(path);
    if (windows.starts_with(L'/')) {
        std::replace(windows.begin(), windows.end(), L'/', L'\\');
        windows = L"Z:" + windows;
    }
    return windows;
}

std::string Contents(const std::wstring& path) {
    std::string contents;
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return contents;
    }
    char block[4096];
    DWORD got = 0;
    while (ReadFile(file, block, sizeof block, &got, nullptr) && got > 0) {
        contents.append(block, got);
    }
    CloseHandle(file);
    return contents;
}

// Runs `command` through /bin/sh and returns once it has ended, with what it printed. Wine starts
// a Unix program without a process handle to wait on (CreateProcessW gives a null one), so the
// command writes its status to a file last, under a name of its own that appears whole, and that
// file is waited for.
UnixRun RunUnix(const std::string& command) {
    static int runs = 0;
    const Folder& folder = ExchangeFolder();
    const std::string name = std::to_string(++runs);
    const std::wstring output = folder.windows + L"\\" + Widened(name) + L".out";
    const std::wstring status = folder.windows + L"\\" + Widened(name) + L".status";
    // Left by an earlier process of the same number.
    DeleteFileW(output.c_str());
    DeleteFileW(status.c_str());
    const std::string base = "'" + folder.unix + "/" + name;
    const std::string script = command + " >" + base + ".out' 2>&1; echo $? >" + base +
                               ".part'; mv " + base + ".part' " + base + ".status'";
    std::wstring line = L"/bin/sh -c \"" + Widened(script) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    UnixRun run;
    if (folder.unix.empty() || !CreateProcessW(L"/bin/sh", line.data(), nullptr, nullptr, FALSE, 0,
                                               nullptr, nullptr, &startup, &process)) {
        return run;
    }
    if (process.hProcess != nullptr) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    run.ended =
        Eventually([&] { return GetFileAttributesW(status.c_str()) != INVALID_FILE_ATTRIBUTES; });
    if (run.ended) {
        run.status = std::atoi(Contents(status).c_str());
        run.output = Contents(output);
    }
    DeleteFileW(output.c_str());
    DeleteFileW(status.c_str());
    return run;
}

// The X window that wine made for `window`, a top-level window: where X sends the keys for it.
std::uintptr_t XWindowOf(HWND window) {
    return reinterpret_cast<std::uintptr_t>(GetPropW(window, L"__wine_x11_whole_window"));
}

bool HoldsTheXFocus(std::uintptr_t xWindow) {
    const UnixRun focus = RunUnix("/usr/bin/xdotool getwindowfocus");
    return focus.status == 0 && std::strtoull(focus.output.c_str(), nullptr, 10) == xWindow;
}

// Presses real keys or moves the pointer through the X server with xdotool's `arguments`, and
// returns once xdotool has ended. Keys go to `keysTo`, a top-level window of the program: first
// it must be Windows' foreground window, and then X's input focus must be on it too, since X,
// not Windows, decides where a key goes. Wine asks X for the focus at each activation, but
// stamps the request with the time of the thread's last message, and X ignores a request stamped
// later than its own clock or earlier than its last focus change: then X's focus stays on the
// window before, and the keys would be lost there. It is moved as a window manager moves it, and
// waited for. A pointer move alone, with `keysTo` null, goes wherever the pointer is.
void Xdotool(HWND keysTo, const std::string& arguments) {
    if (keysTo != nullptr) {
        ASSERT_TRUE(Eventually([&] { return GetForegroundWindow() == keysTo; }))
            << "the window for the keys '" << arguments << "' never came to the foreground";
        const std::uintptr_t own = XWindowOf(keysTo);
        ASSERT_NE(own, 0u) << "wine made no X window for the window of the keys";
        if (!HoldsTheXFocus(own)) {
            RunUnix("/usr/bin/xdotool windowfocus " + std::to_string(own));
        }
        ASSERT_TRUE(Eventually([&] { return HoldsTheXFocus(own); }))
            << "the window for the keys '" << arguments << "' never held the X input focus";
    }
    const UnixRun run = RunUnix("/usr/bin/xdotool " + arguments);
    ASSERT_TRUE(run.ended) << "xdotool " << arguments << " did not end";
    EXPECT_EQ(run.status, 0) << "xdotool " << arguments << ": " << run.output;
}

// xdotool's move of the pointer to the middle of `bounds`, on the screen.
std::string PointerTo(const RECT& bounds) {
    return "mousemove " + std::to_string((bounds.left + bounds.right) / 2) + " " +
           std::to_string((bounds.top + bounds.bottom) / 2);
}

// A run of elegxoi.exe with its window open: the main window, or the window titled `caption`
// of the command line `command`.
class Program {
public:
    Program() : Program(L"\"" + gProgram + L"\"", kCaption) {}

    Program(std::wstring command, const wchar_t* caption) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        // Under a busy machine wine's process creation has failed now and then before the
        // program ran at all; it is asked again, a few times, before the test gives up.
        bool created = false;
        for (int attempt = 0; attempt < 3 && !created; ++attempt) {
            created = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                     nullptr, &startup, &process_) != FALSE;
        }
        if (!created) {
            return;
        }
        WaitForInputIdle(process_.hProcess, kPatience);
        Eventually([this, caption] {
            for (HWND window = nullptr;
                 (window = FindWindowExW(nullptr, window, nullptr, caption));) {
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                if (owner == process_.dwProcessId && IsWindowVisible(window)) {
                    form_ = window;
                    return true;
                }
            }
            return false;
        });
        // Real key presses go to the foreground window: the form, once it has come forward.
        Eventually([this] { return form_ != nullptr && GetForegroundWindow() == form_; });
    }

    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    ~Program() {
        if (process_.hProcess == nullptr) {
            return;
        }
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
            for (HWND box : WindowsOf(process_.dwProcessId, L"#32770")) {
                PostMessageW(box, WM_CLOSE, 0, 0);
            }
            PostMessageW(form_, WM_CLOSE, 0, 0);
            if (WaitForSingleObject(process_.hProcess, kPatience) == WAIT_TIMEOUT) {
                TerminateProcess(process_.hProcess, 1);
            }
        }
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }

    [[nodiscard]] HWND Form() const { return form_; }
    [[nodiscard]] DWORD Id() const { return process_.dwProcessId; }
    [[nodiscard]] HANDLE Process() const { return process_.hProcess; }

    // The control that the form's description names `name`: its id is the atom of the name.
    [[nodiscard]] HWND Control(const wchar_t* name) const {
        const ATOM atom = GlobalFindAtomW(name);
        return atom != 0 ? GetDlgItem(form_, atom) : nullptr;
    }

    // The control's rectangle within the form's client area.
    [[nodiscard]] RECT Bounds(const wchar_t* name) const {
        RECT bounds{};
        GetWindowRect(Control(name), &bounds);
        MapWindowPoints(nullptr, form_, reinterpret_cast<POINT*>(&bounds), 2);
        return bounds;
    }

    // The control's rectangle on the screen.
    [[nodiscard]] RECT ScreenBounds(const wchar_t* name) const {
        RECT bounds{};
        GetWindowRect(Control(name), &bounds);
        return bounds;
    }

    [[nodiscard]] HWND Focus() const {
        GUITHREADINFO thread{};
        thread.cbSize = sizeof thread;
        GetGUIThreadInfo(GetWindowThreadProcessId(form_, nullptr), &thread);
        return thread.hwndFocus;
    }

    void Type(const wchar_t* text) const {
        SendMessageW(Control(L"Edit"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    }

    // Clicks `button` and returns once its handler has run; false when it did not return, as
    // when an error box is up.
    [[nodiscard]] bool Click(const wchar_t* button) const {
        DWORD_PTR result = 0;
        return SendMessageTimeoutW(Control(button), BM_CLICK, 0, 0, SMTO_NORMAL, kPatience,
                                   &result) != 0;
    }

    // Waits for the program to end; returns its exit status, or none when it did not end.
    [[nodiscard]] std::optional<DWORD> Ended() const {
        if (WaitForSingleObject(process_.hProcess, kPatience) != WAIT_OBJECT_0) {
            return std::nullopt;
        }
        DWORD status = 0;
        GetExitCodeProcess(process_.hProcess, &status);
        return status;
    }

    // The error box that is up, or null.
    [[nodiscard]] HWND ErrorBox() const {
        for (HWND box : WindowsOf(process_.dwProcessId, L"#32770")) {
            if (IsWindowVisible(box)) {
                return box;
            }
        }
        return nullptr;
    }

private:
    PROCESS_INFORMATION process_{};
    HWND form_ = nullptr;
};

enum class Shown { kCleared, kTick, kCross, kInconsistent };

std::ostream& operator<<(std::ostream& out, Shown shown) {
    static const char* const kNames[] = {"cleared", "tick", "cross", "inconsistent"};
    return out << kNames[static_cast<int>(shown)];
}

// The verdict display's state, read off the three controls that hold it.
Shown Display(const Program& program) {
    const bool tick = IsWindowVisible(program.Control(L"Image1"));
    const bool cross = IsWindowVisible(program.Control(L"Image2"));
    const bool word = IsWindowVisible(program.Control(L"Label1"));
    const std::wstring text = Text(program.Control(L"Label1"));
    if (!tick && !cross && !word) {
        return Shown::kCleared;
    }
    if (tick && !cross && word && text == kCorrect) {
        return Shown::kTick;
    }
    if (!tick && cross && word && text == kWrong) {
        return Shown::kCross;
    }
    return Shown::kInconsistent;
}

// The texts of the static controls of a message box: its icon has none.
std::vector<std::wstring> StaticTexts(HWND box) {
    std::vector<std::wstring> texts;
    for (HWND child = nullptr; (child = FindWindowExW(box, child, L"Static", nullptr));) {
        if (std::wstring text = Text(child); !text.empty()) {
            texts.push_back(std::move(text));
        }
    }
    return texts;
}

bool HasIcon(HWND box) {
    for (HWND child = nullptr; (child = FindWindowExW(box, child, L"Static", nullptr));) {
        if ((Style(child) & SS_TYPEMASK) == SS_ICON) {
            return true;
        }
    }
    return false;
}

// The pixels that the screen shows in `bounds`, as 0xRRGGBB row after row from the top.
std::vector<std::uint32_t> ScreenPixels(const RECT& bounds) {
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP section = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(memory, section);
    BitBlt(memory, 0, 0, width, height, screen, bounds.left, bounds.top, SRCCOPY);
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    std::vector<std::uint32_t> copy(pixels, pixels + static_cast<std::ptrdiff_t>(width) * height);
    for (std::uint32_t& pixel : copy) {
        pixel &= 0xFFFFFFu;
    }
    SelectObject(memory, previous);
    DeleteObject(section);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return copy;
}

// A system colour as the screen's pixels hold it.
std::uint32_t Pixel(COLORREF color) {
    return static_cast<std::uint32_t>(GetRValue(color)) << 16 |
           static_cast<std::uint32_t>(GetGValue(color)) << 8 | GetBValue(color);
}

// The pixels in `box` on screen that are not `expected`'s, drawn from the box's top-left corner,
// or the form's background around it.
int WrongPixels(const RECT& box, const Bitmap& expected) {
    const std::vector<std::uint32_t> shown = ScreenPixels(box);
    const std::uint32_t background = Pixel(GetSysColor(COLOR_BTNFACE));
    const int width = box.right - box.left;
    int wrong = 0;
    for (int y = 0; y < box.bottom - box.top; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool inside = x < expected.width && y < expected.height;
            const std::uint32_t want = inside ? expected.Pixel(x, y) & 0xFFFFFFu : background;
            wrong += shown[static_cast<std::size_t>(y * width + x)] != want;
        }
    }
    return wrong;
}

// One program for the tests that leave it open.
class WindowTest : public testing::Test {
protected:
    static void SetUpTestSuite() { program_ = new Program; }
    static void TearDownTestSuite() {
        delete program_;
        program_ = nullptr;
    }

    void SetUp() override { ASSERT_NE(program_->Form(), nullptr) << "the window did not open"; }

    static Program* program_;
};

Program* WindowTest::program_ = nullptr;

TEST_F(WindowTest, OpensAtItsPlaceAtTheResolution) {
    const HWND form = program_->Form();
    EXPECT_EQ(GetDpiForWindow(form), static_cast<UINT>(gDpi));
    // The outer size as described, the client area what the frame leaves.
    RECT frame{};
    GetWindowRect(form, &frame);
    EXPECT_EQ(frame.right - frame.left, Scaled(496));
    EXPECT_EQ(frame.bottom - frame.top, Scaled(309));
    RECT client{};
    GetClientRect(form, &client);
    RECT framed = client;
    AdjustWindowRectExForDpi(&framed, static_cast<DWORD>(Style(form)), FALSE,
                             static_cast<DWORD>(GetWindowLongPtrW(form, GWL_EXSTYLE)), gDpi);
    EXPECT_EQ(framed.right - framed.left, frame.right - frame.left);
    EXPECT_EQ(framed.bottom - framed.top, frame.bottom - frame.top);
    std::printf("client area %ld x %ld at %ld, %ld\n", client.right, client.bottom, frame.left,
                frame.top);
    // At Left, Top scaled where the frame fits the screen, else moved just enough to fit.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(form, MONITOR_DEFAULTTONEAREST), &monitor));
    const RECT& work = monitor.rcWork;
    EXPECT_EQ(frame.left, std::min<LONG>(Scaled(511), work.right - (frame.right - frame.left)));
    EXPECT_EQ(frame.top, std::min<LONG>(Scaled(191), work.bottom - (frame.bottom - frame.top)));
    if (gDpi == USER_DEFAULT_SCREEN_DPI) {
        EXPECT_EQ(frame.left, 511);
        EXPECT_EQ(frame.top, 191);
    }
    EXPECT_EQ(Text(form), kCaption);
}

// Moving or resizing the window leaves the controls where they are in it.
TEST_F(WindowTest, KeepsItsControlsInPlaceWhenMovedOrResized) {
    const HWND form = program_->Form();
    RECT frame{};
    GetWindowRect(form, &frame);
    const RECT edit = program_->Bounds(L"Edit");
    const RECT exit = program_->Bounds(L"Image4");
    ASSERT_TRUE(SetWindowPos(form, nullptr, frame.left - 40, frame.top - 30,
                             frame.right - frame.left + 100, frame.bottom - frame.top + 50,
                             SWP_NOZORDER | SWP_NOACTIVATE));
    const RECT movedEdit = program_->Bounds(L"Edit");
    const RECT movedExit = program_->Bounds(L"Image4");
    EXPECT_TRUE(EqualRect(&edit, &movedEdit));
    EXPECT_TRUE(EqualRect(&exit, &movedExit));
    SetWindowPos(form, nullptr, frame.left, frame.top, frame.right - frame.left,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

TEST_F(WindowTest, StartsEmptyWithTheFocusInTheEditBox) {
    const Program fresh;
    ASSERT_NE(fresh.Form(), nullptr);
    EXPECT_TRUE(Eventually([&] { return fresh.Focus() == fresh.Control(L"Edit"); }));
    EXPECT_EQ(Text(fresh.Control(L"Edit")), L"");
    EXPECT_EQ(Display(fresh), Shown::kCleared);
    EXPECT_EQ(Text(fresh.Control(L"Label1")), L"Label1");
}

// The window class of a control, by the kind that its name gives.
std::wstring ClassOfControl(std::string_view name) {
    if (name.starts_with("Image") || name.starts_with("Label")) {
        return L"static";
    }
    return name == "Edit" ? L"edit" : L"button";
}

class PlacedTest : public WindowTest, public testing::WithParamInterface<WindowPlace> {};

TEST_P(PlacedTest, IsANativeControlAtItsDesignedPlace) {
    const WindowPlace& placed = GetParam();
    const std::wstring name = Widened(placed.name);
    const HWND control = program_->Control(name.c_str());
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(ClassOf(control), ClassOfControl(placed.name));
    const RECT bounds = program_->Bounds(name.c_str());
    EXPECT_EQ(bounds.left, Scaled(placed.left));
    EXPECT_EQ(bounds.top, Scaled(placed.top));
    EXPECT_EQ(bounds.right - bounds.left, Scaled(placed.width));
    EXPECT_EQ(bounds.bottom - bounds.top, Scaled(placed.height));
    EXPECT_EQ((Style(control) & WS_VISIBLE) != 0, placed.visible);
    // Clear of the ids that dialog keys send.
    EXPECT_GT(GetDlgCtrlID(control), IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(Controls, PlacedTest, testing::ValuesIn(kWindowPlaces),
                         [](const testing::TestParamInfo<WindowPlace>& placed) {
                             return std::string(placed.param.name);
                         });

// Auto-sized labels keep their left edge and take the size of their text.
TEST_F(WindowTest, SizesTheLabelsToTheirText) {
    const RECT label2 = program_->Bounds(L"Label2");
    const RECT label3 = program_->Bounds(L"Label3");
    const RECT label4 = program_->Bounds(L"Label4");
    EXPECT_EQ(label2.left, Scaled(16));
    EXPECT_EQ(label2.top, Scaled(32));
    EXPECT_EQ(label4.left, Scaled(400));
    EXPECT_EQ(label4.top, Scaled(250));
    EXPECT_EQ(label4.bottom - label4.top, label2.bottom - label2.top);
    EXPECT_GT(label2.right - label2.left, Scaled(300));
    // Label3 wraps within its designed width into two centred lines.
    EXPECT_EQ(label3.left, Scaled(56));
    EXPECT_EQ(label3.top, Scaled(60));
    EXPECT_LE(label3.right - label3.left, Scaled(330));
    EXPECT_GT(label3.right - label3.left, Scaled(250));
    EXPECT_EQ(label3.bottom - label3.top, 2 * (label2.bottom - label2.top));
    EXPECT_EQ(Style(program_->Control(L"Label3")) & SS_TYPEMASK, SS_CENTER);
    // Label1 keeps its size and centres its word.
    EXPECT_EQ(Style(program_->Control(L"Label1")) & SS_TYPEMASK, SS_CENTER);
}

TEST_F(WindowTest, ButtonsWrapAndNoneIsTheDefault) {
    for (const wchar_t* name : {L"afmBut", L"amkaBut", L"ibanBut"}) {
        const LONG_PTR style = Style(program_->Control(name));
        EXPECT_EQ(style & BS_TYPEMASK, BS_PUSHBUTTON) << name;
        EXPECT_NE(style & BS_MULTILINE, 0) << name;
        EXPECT_NE(style & WS_TABSTOP, 0) << name;
    }
}

struct Texted {
    const wchar_t* name;
    const wchar_t* text;
};

class TextTest : public WindowTest, public testing::WithParamInterface<Texted> {};

TEST_P(TextTest, ShowsItsTextExactly) {
    EXPECT_EQ(Text(program_->Control(GetParam().name)), GetParam().text);
}

// Written with escapes: Greek capitals and Latin look-alikes must not be mixed up.
INSTANTIATE_TEST_SUITE_P(
    Controls, TextTest,
    testing::Values(
        Texted{L"Label2",
               L"\u03a4\u03bf \u03c0\u03c1\u03cc\u03b3\u03c1\u03b1\u03bc\u03bc\u03b1 "
               L"\u03b1\u03c5\u03c4\u03cc \u03b5\u03bb\u03ad\u03b3\u03c7\u03b5\u03b9 "
               L"\u03c4\u03b7\u03bd \u03bf\u03c1\u03b8\u03cc\u03c4\u03b7\u03c4\u03b1 "
               L"\u03c4\u03bf\u03c5 \u0391\u03a6\u039c \u03c4\u03bf\u03c5 "
               L"\u0391\u039c\u039a\u0391 \u03ba\u03b1\u03b9 \u03c4\u03bf\u03c5 "
               L"\u0399\u0392\u0391\u039d \u03a4\u03c1\u03b1\u03c0\u03b5\u03b6\u03ce\u03bd"},
        Texted{L"Label3",
               L"\u0394\u03ce\u03c3\u03c4\u03b5 \u03c4\u03bf \u0391\u03a6\u039c "
               L"\u03ae \u03c4\u03bf \u0391\u039c\u039a\u0391 \u03ae \u03c4\u03bf "
               L"\u0399\u0392\u0391\u039d (\u03c7\u03c9\u03c1\u03af\u03c2 "
               L"\u03ba\u03b5\u03bd\u03ac-\u03c0\u03b1\u03cd\u03bb\u03b5\u03c2-"
               L"\u03ba\u03ac\u03b8\u03b5\u03c4\u03b5\u03c2 \u03ba\u03b1\u03b9 "
               L"\u03c7\u03c9\u03c1\u03af\u03c2 \u03c4\u03bf GR) \u03ba\u03b1\u03b9 "
               L"\u03c0\u03b1\u03c4\u03ae\u03c3\u03c4\u03b5 \u03c4\u03bf "
               L"\u03b1\u03bd\u03c4\u03af\u03c3\u03c4\u03bf\u03b9\u03c7\u03bf "
               L"\u03c0\u03bb\u03ae\u03ba\u03c4\u03c1\u03bf"},
        Texted{L"Label4", L"\u03a3\u03ba\u03b9\u03c1\u03c4\u03b1\u03bb\u03cc\u03c0\u03b7\u03c2"},
        // afmBut begins with two tonos marks U+0384; ibanBut writes IBAN in Latin.
        Texted{L"afmBut",
               L"\u0384\u0384\u0395\u03bb\u03b5\u03b3\u03c7\u03bf\u03c2 "
               L"\u0391\u03a6\u039c"},
        Texted{L"amkaBut", L"\u0388\u03bb\u03b5\u03b3\u03c7\u03bf\u03c2 \u0391\u039c\u039a\u0391"},
        Texted{L"ibanBut", L"\u0388\u03bb\u03b5\u03b3\u03c7\u03bf\u03c2 IBAN"}),
    [](const testing::TestParamInfo<Texted>& texted) { return Narrow(texted.param.name); });

struct Verdict {
    const wchar_t* text;
    const wchar_t* button;
    Shown shown;
};

class VerdictTest : public WindowTest, public testing::WithParamInterface<Verdict> {};

TEST_P(VerdictTest, ShowsTheVerdictOfTheButton) {
    const Verdict& verdict = GetParam();
    program_->Type(verdict.text);
    ASSERT_TRUE(program_->Click(verdict.button)) << "an error box came up";
    EXPECT_EQ(Display(*program_), verdict.shown);
    EXPECT_EQ(Text(program_->Control(L"Edit")), verdict.text);
}

INSTANTIATE_TEST_SUITE_P(
    Checks, VerdictTest,
    testing::Values(Verdict{L"123456783", L"afmBut", Shown::kTick},
                    Verdict{L"123456784", L"afmBut", Shown::kCross},
                    Verdict{L"", L"afmBut", Shown::kCross},
                    Verdict{L"01018012342", L"amkaBut", Shown::kTick},
                    Verdict{L"01018012343", L"amkaBut", Shown::kCross},
                    Verdict{L"1601101250000000012300695", L"ibanBut", Shown::kTick},
                    Verdict{L"1601101250000000012300696", L"ibanBut", Shown::kCross},
                    Verdict{L"123456783", L"ibanBut", Shown::kCross},
                    // Characters outside the code page are never taken for digits.
                    Verdict{L"\uff11\uff12\uff13\uff14\uff15\uff16\uff17\uff18\uff13", L"afmBut",
                            Shown::kCross},
                    Verdict{L"12345678\u00b3", L"afmBut", Shown::kCross},
                    Verdict{L"123456783\U0001F600", L"afmBut", Shown::kCross}));

struct Failure {
    const wchar_t* text;
    const wchar_t* piece;  // what the message quotes
};

class ErrorBoxTest : public WindowTest, public testing::WithParamInterface<Failure> {};

// The date field of an AMKA that is not a number: the typed characters come back in the message
// through the code page, both ways.
TEST_P(ErrorBoxTest, ShowsTheFailedDateFieldThenTakesCommandsAgain) {
    const Failure& failure = GetParam();
    ASSERT_TRUE(program_->Click(L"afmBut"));  // a verdict on show, which the failure clears
    program_->Type(failure.text);
    ASSERT_TRUE(PostMessageW(program_->Control(L"amkaBut"), BM_CLICK, 0, 0));
    HWND box = nullptr;
    ASSERT_TRUE(Eventually([&] { return (box = program_->ErrorBox()) != nullptr; }));
    EXPECT_EQ(GetWindow(box, GW_OWNER), program_->Form());
    EXPECT_FALSE(IsWindowEnabled(program_->Form()));
    EXPECT_EQ(Text(box), L"elegxoi");
    EXPECT_EQ(StaticTexts(box), std::vector<std::wstring>{L"'" + std::wstring(failure.piece) +
                                                          L"' is not a valid integer value."});
    EXPECT_TRUE(HasIcon(box));
    EXPECT_EQ(Display(*program_), Shown::kCleared);
    const HWND ok = GetDlgItem(box, IDOK);
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(PostMessageW(ok, BM_CLICK, 0, 0));
    EXPECT_TRUE(Eventually([&] { return !IsWindow(box); }));
    EXPECT_TRUE(Eventually([&] { return IsWindowEnabled(program_->Form()) != FALSE; }));
    EXPECT_EQ(Text(program_->Control(L"Edit")), failure.text);
    program_->Type(L"123456783");
    ASSERT_TRUE(program_->Click(L"afmBut"));
    EXPECT_EQ(Display(*program_), Shown::kTick);
}

INSTANTIATE_TEST_SUITE_P(DateFields, ErrorBoxTest,
                         testing::Values(Failure{L"", L""}, Failure{L"A1018012342", L"A1"},
                                         Failure{L"1 018012342", L"1 "},
                                         Failure{L"\u03911018012342", L"\u03911"},
                                         Failure{L"01\u03bc\u03b7012342", L"\u03bc\u03b7"},
                                         Failure{L"\u03ac\u03ce018012342", L"\u03ac\u03ce"},
                                         Failure{L"\u20ac1018012342", L"\u20ac1"},
                                         Failure{L"\U0001F6001018012342", L"?1"},
                                         Failure{L"\uff10\uff11018012342", L"??"}));

// What an out-of-context event hook hears of the form: screen readers hear the same.
class Events {
public:
    explicit Events(DWORD process) {
        hook_ = SetWinEventHook(EVENT_OBJECT_SHOW, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr, Heard,
                                process, 0, WINEVENT_OUTOFCONTEXT);
    }
    Events(const Events&) = delete;
    Events& operator=(const Events&) = delete;
    ~Events() {
        UnhookWinEvent(hook_);
        heard_.clear();
    }

    [[nodiscard]] bool Hooked() const { return hook_ != nullptr; }
    [[nodiscard]] static bool Heard(DWORD event, HWND window) {
        return heard_.contains({event, window});
    }
    // Forgets the events heard so far, so that the next wait is for a new one.
    static void Forget() { heard_.clear(); }

private:
    static void CALLBACK Heard(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child,
                               DWORD, DWORD) {
        if (object == OBJID_WINDOW || object == OBJID_CLIENT) {
            if (child == CHILDID_SELF) {
                heard_.insert({event, window});
            }
        }
    }

    HWINEVENTHOOK hook_ = nullptr;
    static std::set<std::pair<DWORD, HWND>> heard_;
};

std::set<std::pair<DWORD, HWND>> Events::heard_;

// The verdict comes into view at every press, and screen readers are told each time.
TEST_F(WindowTest, TellsScreenReadersOfEachVerdict) {
    const Events events(program_->Id());
    ASSERT_TRUE(events.Hooked());
    const HWND label = program_->Control(L"Label1");
    for (const wchar_t* text : {L"123456783", L"123456784"}) {
        program_->Type(text);
        Events::Forget();
        ASSERT_TRUE(program_->Click(L"afmBut"));
        // Windows tells of the showing itself, which wine does not: the live region's change is
        // the program's own.
        EXPECT_TRUE(
            Eventually([&] { return Events::Heard(EVENT_OBJECT_LIVEREGIONCHANGED, label); }));
    }
}

TEST_F(WindowTest, ShowsTheTooltipOverTheExitSignOnly) {
    const std::vector<HWND> tooltips = WindowsOf(program_->Id(), L"tooltips_class32");
    ASSERT_EQ(tooltips.size(), 1u);
    const HWND tooltip = tooltips.front();
    EXPECT_EQ(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 1);
    EXPECT_EQ(SendMessageW(tooltip, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 500);
    EXPECT_EQ(SendMessageW(tooltip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 2500);
    const RECT exit = program_->ScreenBounds(L"Image4");
    Xdotool(nullptr, PointerTo(exit));
    EXPECT_TRUE(Eventually([&] { return IsWindowVisible(tooltip) && Text(tooltip) == kExit; }));
    // It hides by itself while the pointer rests.
    EXPECT_TRUE(Eventually([&] { return !IsWindowVisible(tooltip); }));
    Xdotool(nullptr, "mousemove 0 0");
}

// The picture `name` as the source's resources folder holds it.
std::string SourcePicture(const wchar_t* name) {
    return Contents(WindowsPath(ELEGXOI_SOURCE_DIR) + L"\\resources\\" + name);
}

// A resource of the program file, read in place; empty when it has none.
class Resources {
public:
    Resources()
        : module_(LoadLibraryExW(gProgram.c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;
    ~Resources() { FreeLibrary(module_); }

    [[nodiscard]] std::string_view Find(const wchar_t* name, const wchar_t* type) const {
        const HRSRC found = FindResourceW(module_, name, type);
        if (found == nullptr) {
            return {};
        }
        return {static_cast<const char*>(LockResource(LoadResource(module_, found))),
                SizeofResource(module_, found)};
    }

private:
    HMODULE module_;
};

struct Picture {
    const wchar_t* name;
    const wchar_t* resource;
    const wchar_t* afm;  // what the AFM button is pressed on first, to show the picture
};

class PictureTest : public WindowTest, public testing::WithParamInterface<Picture> {};

// Each picture box shows its picture decoded at the box's size at the resolution, from its
// top-left corner, on the form's background: the pixels that the shared decoder makes.
TEST_P(PictureTest, ShowsThePixelsOfItsPictureFromTheTopLeft) {
    const Picture& picture = GetParam();
    program_->Type(picture.afm);
    ASSERT_TRUE(program_->Click(L"afmBut"));
    const std::string stream = SourcePicture(picture.resource);
    const RECT box = program_->ScreenBounds(picture.name);
    const Bitmap expected =
        DecodePicture(stream, {box.right - box.left, box.bottom - box.top}, /*proportional=*/true);
    ASSERT_FALSE(expected.GetSize().Empty());
    // Drawn once the program has painted the box since the click.
    int wrong = 0;
    Eventually([&] { return (wrong = WrongPixels(box, expected)) == 0; });
    EXPECT_EQ(wrong, 0) << "pixels unlike the decoded picture";
}

INSTANTIATE_TEST_SUITE_P(Boxes, PictureTest,
                         testing::Values(Picture{L"Image1", L"tick.jpg", L"123456783"},
                                         Picture{L"Image2", L"cross.jpg", L"123456784"},
                                         Picture{L"Image4", L"exit.bmp", L""}),
                         [](const testing::TestParamInfo<Picture>& picture) {
                             return Narrow(picture.param.name);
                         });

struct Colored {
    const wchar_t* name;
    std::function<std::uint32_t()> color;
};

class ColorTest : public WindowTest, public testing::WithParamInterface<Colored> {};

// Each label draws its text in its colour on the form's background.
TEST_P(ColorTest, DrawsItsTextInItsColourOnTheFormsBackground) {
    program_->Type(L"123456784");
    ASSERT_TRUE(program_->Click(L"afmBut"));
    const RECT bounds = program_->ScreenBounds(GetParam().name);
    const std::uint32_t color = GetParam().color();
    std::vector<std::uint32_t> shown;
    // Drawn once the program has painted the label since the click.
    EXPECT_TRUE(Eventually([&] {
        shown = ScreenPixels(bounds);
        return std::find(shown.begin(), shown.end(), color) != shown.end();
    }));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), Pixel(GetSysColor(COLOR_BTNFACE)));
}

INSTANTIATE_TEST_SUITE_P(
    Labels, ColorTest,
    testing::Values(Colored{L"Label1", [] { return std::uint32_t{0xFF0000}; }},
                    Colored{L"Label2", [] { return Pixel(GetSysColor(COLOR_WINDOWTEXT)); }},
                    Colored{L"Label3", [] { return Pixel(GetSysColor(COLOR_WINDOWTEXT)); }},
                    Colored{L"Label4", [] { return Pixel(GetSysColor(COLOR_MENUHILIGHT)); }}),
    [](const testing::TestParamInfo<Colored>& colored) { return Narrow(colored.param.name); });

// Windows sends WM_DPICHANGED as the window moves to a screen of another resolution, with the new
// resolution and the frame that it suggests there; wine never does, so the test sends it as
// Windows would, the frame in the program's own memory.
TEST(Resolution, TakesTheNewScaleForItsFrameControlsFontsAndPictures) {
    const Program program;
    ASSERT_NE(program.Form(), nullptr);
    const HWND form = program.Form();
    // A quarter more, so that the frame still fits wine's desktop, which bounds a window's size.
    const int dpi = gDpi * 5 / 4;
    const auto scaled = [dpi](int value) { return MulDiv(value, dpi, USER_DEFAULT_SCREEN_DPI); };
    const LONG label2Height = program.Bounds(L"Label2").bottom - program.Bounds(L"Label2").top;
    // On the new screen, at its top-left corner, where all of the window is in view.
    const RECT suggested{0, 0, scaled(496), scaled(309)};
    void* remote = VirtualAllocEx(program.Process(), nullptr, sizeof suggested,
                                  MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    ASSERT_NE(remote, nullptr);
    ASSERT_TRUE(
        WriteProcessMemory(program.Process(), remote, &suggested, sizeof suggested, nullptr));
    SendMessageW(form, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(remote));
    VirtualFreeEx(program.Process(), remote, 0, MEM_RELEASE);
    EXPECT_EQ(program.ErrorBox(), nullptr);

    // The window takes the suggested frame, its outer size at the new scale.
    RECT now{};
    GetWindowRect(form, &now);
    EXPECT_TRUE(EqualRect(&now, &suggested));
    // The controls their places, the labels their texts' sizes in their larger fonts (the fonts
    // themselves are the program's GDI objects, which wine shows no other process).
    for (const WindowPlace& place : kWindowPlaces) {
        const RECT placed = program.Bounds(Widened(place.name).c_str());
        EXPECT_EQ(placed.left, scaled(place.left)) << place.name;
        EXPECT_EQ(placed.top, scaled(place.top)) << place.name;
        EXPECT_EQ(placed.right - placed.left, scaled(place.width)) << place.name;
        EXPECT_EQ(placed.bottom - placed.top, scaled(place.height)) << place.name;
    }
    const RECT label2 = program.Bounds(L"Label2");
    const RECT label3 = program.Bounds(L"Label3");
    const RECT label4 = program.Bounds(L"Label4");
    EXPECT_EQ(label2.left, scaled(16));
    EXPECT_GT(label2.bottom - label2.top, label2Height);
    EXPECT_EQ(label4.bottom - label4.top, label2.bottom - label2.top);
    EXPECT_EQ(label3.bottom - label3.top, 2 * (label2.bottom - label2.top));
    EXPECT_LE(label3.right - label3.left, scaled(330));
    // The exit sign decoded anew at its box's new size.
    const RECT exit = program.ScreenBounds(L"Image4");
    const Bitmap expected = DecodePicture(SourcePicture(L"exit.bmp"),
                                          {exit.right - exit.left, exit.bottom - exit.top}, true);
    int wrong = 0;
    Eventually([&] { return (wrong = WrongPixels(exit, expected)) == 0; });
    EXPECT_EQ(wrong, 0) << "pixels unlike the exit sign decoded at the new size";
}

// The program's icon, the first of its file, is MAINICON: one 48 x 48 image with alpha.
TEST(ProgramFile, CarriesItsIconAndManifest) {
    const Resources resources;
    const std::string_view group = resources.Find(L"MAINICON", RT_GROUP_ICON);
    // GRPICONDIR: reserved, type 1, count; then 14-byte entries: width, height, colours,
    // reserved, planes, bit count, ...
    ASSERT_EQ(group.size(), 6u + 14u);
    EXPECT_EQ(static_cast<unsigned char>(group[6]), 48);
    EXPECT_EQ(static_cast<unsigned char>(group[7]), 48);
    EXPECT_EQ(static_cast<unsigned char>(group[12]), 32);
    const std::string_view manifest =
        resources.Find(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
    EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls"), manifest.npos);
    EXPECT_NE(manifest.find(">PerMonitorV2"), manifest.npos);
    EXPECT_NE(manifest.find(">true/pm<"), manifest.npos);
    for (const wchar_t* picture : {L"tick.jpg", L"cross.jpg"}) {
        EXPECT_EQ(resources.Find((std::wstring(L"resources/") + picture).c_str(), RT_RCDATA),
                  SourcePicture(picture));
    }
    // The exit sign's bitmap, 2.9 MB, deflated: its size, then its zlib stream.
    const std::string_view deflated = resources.Find(L"resources/exit.bmp", L"DEFLATED");
    const std::string exit = SourcePicture(L"exit.bmp");
    ASSERT_GT(deflated.size(), 8u);
    EXPECT_LT(deflated.size(), exit.size() / 50);
    std::uint64_t size = 0;
    std::memcpy(&size, deflated.data(), sizeof size);
    ASSERT_EQ(size, exit.size());
    std::string inflated(exit.size(), '\0');
    uLongf length = static_cast<uLongf>(inflated.size());
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(inflated.data()), &length,
                         reinterpret_cast<const Bytef*>(deflated.data() + 8),
                         static_cast<uLong>(deflated.size() - 8)),
              Z_OK);
    EXPECT_TRUE(inflated == exit) << "the deflated exit sign is not the source's bitmap";
}

// A damaged picture stops the program as it starts, with libjpeg's message on stderr, which a
// Windows program writes where its parent points it.
TEST(ProgramFile, StopsAtADamagedPictureWithLibjpegsMessage) {
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    path = path.substr(0, path.find_last_of(L'\\') + 1) + L"damaged_picture.exe";
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE reading = nullptr;
    HANDLE writing = nullptr;
    ASSERT_TRUE(CreatePipe(&reading, &writing, &inherited, 0));
    SetHandleInformation(reading, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writing;
    startup.hStdError = writing;
    std::wstring command = L"\"" + path + L"\"";
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(path.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                               nullptr, &startup, &process));
    CloseHandle(writing);
    std::string output;
    char block[256];
    DWORD got = 0;
    while (ReadFile(reading, block, sizeof block, &got, nullptr) && got > 0) {
        output.append(block, got);
    }
    CloseHandle(reading);
    ASSERT_EQ(WaitForSingleObject(process.hProcess, kPatience), WAIT_OBJECT_0);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(status, 1u);
    std::erase(output, '\r');
    EXPECT_EQ(output, "damaged_picture: picture resources/tick.jpg: Premature end of JPEG file\n");
    EXPECT_TRUE(WindowsOf(process.dwProcessId, nullptr).empty());
}

// The keyboard as the user has it, through real key presses.
TEST(Keyboard, MovesTheFocusAndPressesOnlyTheFocusedButton) {
    const Program program;
    ASSERT_NE(program.Form(), nullptr);
    const HWND edit = program.Control(L"Edit");
    const HWND afm = program.Control(L"afmBut");
    const HWND amka = program.Control(L"amkaBut");
    const HWND iban = program.Control(L"ibanBut");
    ASSERT_TRUE(Eventually([&] { return program.Focus() == edit; }));
    for (HWND next : {afm, amka, iban, edit}) {
        Xdotool(program.Form(), "key Tab");
        EXPECT_TRUE(Eventually([&] { return program.Focus() == next; }));
    }
    Xdotool(program.Form(), "key shift+Tab");
    EXPECT_TRUE(Eventually([&] { return program.Focus() == iban; }));
    Xdotool(program.Form(), "key Tab");
    ASSERT_TRUE(Eventually([&] { return program.Focus() == edit; }));

    // Typed, then Enter and keypad Enter in the edit box press no button: the keys typed after
    // them arrive after them, and then nothing has been shown.
    Xdotool(program.Form(), "type 12345678");
    EXPECT_TRUE(Eventually([&] { return Text(edit) == L"12345678"; }))
        << testing::PrintToString(Text(edit));
    Xdotool(program.Form(), "key Return KP_Enter 3");
    EXPECT_TRUE(Eventually([&] { return Text(edit) == L"123456783"; }))
        << testing::PrintToString(Text(edit));
    EXPECT_EQ(Display(program), Shown::kCleared);
    EXPECT_EQ(program.ErrorBox(), nullptr);

    // Space, Enter and keypad Enter press the focused button.
    Xdotool(program.Form(), "key Tab space");
    EXPECT_TRUE(Eventually([&] { return Display(program) == Shown::kTick; }));
    Xdotool(program.Form(), "key Tab Return");
    EXPECT_TRUE(Eventually([&] { return Display(program) == Shown::kCross; }));
    EXPECT_EQ(program.Focus(), amka);
    Xdotool(program.Form(), "key shift+Tab KP_Enter");
    EXPECT_TRUE(Eventually([&] { return Display(program) == Shown::kTick; }));
    EXPECT_EQ(program.Focus(), afm);
}

// Typed text reaches the checks and comes back in the error box, which Enter closes; the focus
// is then where it was, and the window takes keys again.
TEST(Keyboard, ClosesTheErrorBoxAndTakesKeysAgain) {
    const Program program;
    ASSERT_NE(program.Form(), nullptr);
    const HWND edit = program.Control(L"Edit");
    const HWND amka = program.Control(L"amkaBut");
    ASSERT_TRUE(Eventually([&] { return program.Focus() == edit; }));
    Xdotool(program.Form(), "type A1018012342");
    ASSERT_TRUE(Eventually([&] { return Text(edit) == L"A1018012342"; }));
    Xdotool(program.Form(), "key Tab Tab space");
    HWND box = nullptr;
    ASSERT_TRUE(Eventually([&] { return (box = program.ErrorBox()) != nullptr; }));
    EXPECT_EQ(StaticTexts(box), std::vector<std::wstring>{L"'A1' is not a valid integer value."});
    Xdotool(box, "key Return");
    EXPECT_TRUE(Eventually([&] { return !IsWindow(box); }));
    EXPECT_TRUE(Eventually([&] { return program.Focus() == amka; }));
    Xdotool(program.Form(), "key shift+Tab shift+Tab");
    ASSERT_TRUE(Eventually([&] { return program.Focus() == edit; }));
    Xdotool(program.Form(), "key End");
    Xdotool(program.Form(), "key --repeat 11 BackSpace");
    ASSERT_TRUE(Eventually([&] { return Text(edit).empty(); }))
        << testing::PrintToString(Text(edit));
    Xdotool(program.Form(), "type 123456783");
    ASSERT_TRUE(Eventually([&] { return Text(edit) == L"123456783"; }))
        << testing::PrintToString(Text(edit));
    Xdotool(program.Form(), "key Tab space");
    EXPECT_TRUE(Eventually([&] { return Display(program) == Shown::kTick; }));
}

struct Ending {
    const char* how;
    std::function<void(const Program&)> end;
};

class EndTest : public testing::TestWithParam<Ending> {};

TEST_P(EndTest, EndsTheProgramWithStatusZero) {
    const Program program;
    ASSERT_NE(program.Form(), nullptr);
    GetParam().end(program);
    EXPECT_EQ(program.Ended(), std::optional<DWORD>(0));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, EndTest,
    testing::Values(
        Ending{"click on the exit sign",
               [](const Program& program) {
                   const RECT exit = program.ScreenBounds(L"Image4");
                   Xdotool(nullptr, PointerTo(exit) + " click 1");
               }},
        Ending{"close box",
               [](const Program& program) {
                   PostMessageW(program.Form(), WM_SYSCOMMAND, SC_CLOSE, 0);
               }},
        Ending{"WM_CLOSE",
               [](const Program& program) { PostMessageW(program.Form(), WM_CLOSE, 0, 0); }},
        Ending{"Alt+F4", [](const Program& program) { Xdotool(program.Form(), "key alt+F4"); }}),
    [](const testing::TestParamInfo<Ending>& ending) {
        std::string name = ending.param.how;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
        return name;
    });

// Writes down `path`, as the program set as the default for a workbook is asked to open it: the
// recorder that the table form's test sets, which is this program run with --record.
int Record(const wchar_t* into, const wchar_t* path) {
    const std::wstring part = std::wstring(into) + L".part";
    const HANDLE file = CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return 1;
    }
    DWORD written = 0;
    const BOOL wrote = WriteFile(file, path, static_cast<DWORD>(wcslen(path) * sizeof(wchar_t)),
                                 &written, nullptr);
    CloseHandle(file);
    return wrote && MoveFileExW(part.c_str(), into, MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}

void WriteFileBytes(const std::wstring& path, std::string_view bytes) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
    CloseHandle(file);
}

// This program, set as the default for a workbook while a test runs, to record what it is asked
// to open into `record`.
class WorkbookRecorder {
public:
    explicit WorkbookRecorder(const std::wstring& record) {
        wchar_t self[MAX_PATH];
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        const std::wstring command =
            L"\"" + std::wstring(self) + L"\" --record \"" + record + L"\" \"%1\"";
        Set(L"Software\\Classes\\.xlsx", kType);
        Set(std::wstring(L"Software\\Classes\\") + kType + L"\\shell\\open\\command", command);
    }
    WorkbookRecorder(const WorkbookRecorder&) = delete;
    WorkbookRecorder& operator=(const WorkbookRecorder&) = delete;
    ~WorkbookRecorder() {
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"Software\\Classes\\.xlsx");
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, (std::wstring(L"Software\\Classes\\") + kType).c_str());
    }

private:
    static constexpr const wchar_t* kType = L"ElegxoiTest.Workbook";

    static void Set(const std::wstring& key, const std::wstring& value) {
        EXPECT_EQ(RegSetKeyValueW(HKEY_LOCAL_MACHINE, key.c_str(), nullptr, REG_SZ, value.c_str(),
                                  static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS)
            << Narrow(key);
    }
};

// The table form, run by the command that checks a table from the file manager: its summary
// read by window messages and announced, its report beside the table, opened by Enter with the
// default program for a workbook, and Esc ending the program.
TEST(TableForm, ChecksATableFromTheFileManagerAndOpensItsReport) {
    const std::wstring folder = ExchangeFolder().windows;
    const std::wstring table = folder + L"\\payroll.csv";
    const std::wstring report =
        folder + L"\\payroll - \u03ad\u03bb\u03b5\u03b3\u03c7\u03bf\u03c2.xlsx";
    const std::wstring record = folder + L"\\opened";
    DeleteFileW(report.c_str());
    DeleteFileW(record.c_str());
    WriteFileBytes(table,
                   "\xce\x8c\xce\xbd\xce\xbf\xce\xbc\xce\xb1;\xce\x91\xce\xa6\xce\x9c;"
                   "\xce\x91\xce\x9c\xce\x9a\xce\x91;IBAN\r\n"
                   "A;123456783;01018012342;GR1601101250000000012300695\r\n"
                   "B;123456784;01018012343;\r\n"
                   "C;;01018012342;GR16 0110 1250 0000 0001 2300 696\r\n");
    const WorkbookRecorder recorder(record);
    std::wstring command = gVerb;
    command.replace(command.find(L"%1"), 2, table);
    // Every process's events, from before the program starts: its check may end at once.
    const Events events(0);
    ASSERT_TRUE(events.Hooked());
    const Program program(command,
                          L"\u0388\u03bb\u03b5\u03b3\u03c7\u03bf\u03c2 "
                          L"\u03c0\u03af\u03bd\u03b1\u03ba\u03b1: payroll.csv");
    ASSERT_NE(program.Form(), nullptr) << "the table form did not open";
    ASSERT_TRUE(Eventually([&] { return IsWindowVisible(program.Control(L"OpenBut")); }))
        << "the check did not end: " << Narrow(Text(program.Control(L"SummaryLabel")));
    const std::wstring summary = Text(program.Control(L"SummaryLabel"));
    for (const wchar_t* line :
         {L"\u00ab\u0391\u03a6\u039c\u00bb (\u0391\u03a6\u039c): 1 \u03a3\u03a9\u03a3\u03a4\u039f, "
          L"1 \u039b\u0391\u0398\u039f\u03a3, 1 \u039a\u0395\u039d\u039f",
          L"\u00ab\u0391\u039c\u039a\u0391\u00bb (\u0391\u039c\u039a\u0391): 2 "
          L"\u03a3\u03a9\u03a3\u03a4\u039f, 1 \u039b\u0391\u0398\u039f\u03a3, 0 "
          L"\u039a\u0395\u039d\u039f",
          L"\u00abIBAN\u00bb (IBAN): 1 \u03a3\u03a9\u03a3\u03a4\u039f, 1 "
          L"\u039b\u0391\u0398\u039f\u03a3, 1 \u039a\u0395\u039d\u039f",
          report.c_str()}) {
        EXPECT_NE(summary.find(line), std::wstring::npos) << Narrow(line);
    }
    const HWND progress = program.Control(L"ProgressBar");
    EXPECT_EQ(ClassOf(progress), L"msctls_progress32");
    EXPECT_EQ(SendMessageW(progress, PBM_GETPOS, 0, 0),
              SendMessageW(progress, PBM_GETRANGE, FALSE, 0));
    const HWND label = program.Control(L"SummaryLabel");
    EXPECT_TRUE(Eventually([&] { return Events::Heard(EVENT_OBJECT_LIVEREGIONCHANGED, label); }));
    EXPECT_NE(GetFileAttributesW(report.c_str()), INVALID_FILE_ATTRIBUTES) << "no report";

    Xdotool(program.Form(), "key Return");
    ASSERT_TRUE(Eventually([&] {
        return GetFileAttributesW(record.c_str()) != INVALID_FILE_ATTRIBUTES;
    })) << "Enter did not open the report";
    const std::string opened = Contents(record);
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(opened.data()), opened.size() / 2),
              report);
    Xdotool(program.Form(), "key Escape");
    EXPECT_EQ(program.Ended(), std::optional<DWORD>(0));
    DeleteFileW(report.c_str());
    DeleteFileW(record.c_str());
    DeleteFileW(table.c_str());
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 4 && std::wstring_view(argv[1]) == L"--record") {
        return Record(argv[2], argv[3]);
    }
    testing::InitGoogleTest(&argc, argv);
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: window_test ELEGXOI.EXE DPI [VERB_COMMAND]\n");
        return 64;
    }
    gProgram = WindowsPath(argv[1]);
    gDpi = _wtoi(argv[2]);
    gVerb = argc == 4 ? argv[3] : L"\"" + gProgram + L"\" \"%1\"";
    return RUN_ALL_TESTS();
}
