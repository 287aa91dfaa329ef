// SPDX-License-Identifier: MIT
// The Win32 backend's newer controls and services, in the program's own process under wine:
// the progress bar as the common control that screen readers read, the Default and Cancel
// buttons' keys through the message loop, captions in UTF-8, work queued from other threads, the
// arguments from the UTF-16 command line, and the opening of documents.
// Usage: controls_test, on a wine desktop.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/TApplication.h"
#include "platform/TButton.h"
#include "platform/TEdit.h"
#include "platform/TLabel.h"
#include "platform/TProgressBar.h"
#include "platform/win32/Win32Backend.h"
#include "tests/keys_form.h"

namespace {

// A file's name outside the system's code page, in UTF-8 and as the command line gives it.
constexpr const char* kPathUtf8 = "C:\\\xCE\x91 \xE4\xB8\xAD\xF0\x9F\x98\x80.xlsx";
constexpr const wchar_t* kPathWide = L"C:\\\u0391 \u4E2D\U0001F600.xlsx";

TKeysForm* form = nullptr;

std::wstring Text(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Runs the message loop until the work queued after what is already waiting has run.
void RunPending() {
    Application->Queue([] { Application->Terminate(); });
    ASSERT_EQ(Application->Run(), 0);
}

TEST(Win32Controls, TheProgressBarIsTheCommonControlWithItsRange) {
    form->Bar->SetMax(1000);
    form->Bar->SetPosition(250);
    const HWND bar = form->Bar->Handle()->window;
    // Windows' oleacc gives screen readers this class as a progress bar, with its value; wine's
    // gives it as a plain client, so the class is what is checked here.
    wchar_t className[64] = {};
    GetClassNameW(bar, className, 64);
    EXPECT_STREQ(className, PROGRESS_CLASSW);
    EXPECT_EQ(SendMessageW(bar, PBM_GETRANGE, FALSE, 0), 1000);
    EXPECT_EQ(SendMessageW(bar, PBM_GETRANGE, TRUE, 0), 0);
    EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 250);
}

TEST(Win32Controls, KeysPressTheButtons) {
    const struct {
        const char* what;
        TControl* on;
        WPARAM key;
        const char* pressed;
    } cases[] = {
        {"Enter in the edit box: the default", form->Edit, VK_RETURN, "O"},
        {"Enter on a button: that button", form->Plain, VK_RETURN, "P"},
        {"Escape in the edit box: the cancel", form->Edit, VK_ESCAPE, "C"},
        {"Escape on the default button: the cancel", form->Open, VK_ESCAPE, "C"},
    };
    for (const auto& [what, on, key, pressed] : cases) {
        form->pressed.clear();
        PostMessageW(on->Handle()->window, WM_KEYDOWN, key, 1);
        RunPending();
        EXPECT_EQ(form->pressed, pressed) << what;
    }
}

TEST(Win32Controls, CaptionsInUtf8ShowEveryCharacter) {
    form->Summary->SetCaptionUtf8(kPathUtf8);
    form->SetCaptionUtf8(kPathUtf8);
    EXPECT_EQ(Text(form->Summary->Handle()->window), kPathWide);
    EXPECT_EQ(Text(form->Handle()->window), kPathWide);
}

TEST(Win32Controls, QueuedWorkRunsInOrderOnTheMainThread) {
    constexpr int kItems = 2000;
    std::vector<int> ran;
    bool elsewhere = false;
    const DWORD main = GetCurrentThreadId();
    std::thread worker([&] {
        for (int i = 0; i < kItems; ++i) {
            Application->Queue([&, i] {
                ran.push_back(i);
                elsewhere |= GetCurrentThreadId() != main;
            });
        }
    });
    worker.join();
    RunPending();
    EXPECT_FALSE(elsewhere);
    ASSERT_EQ(ran.size(), std::size_t{kItems});
    EXPECT_TRUE(std::is_sorted(ran.begin(), ran.end()));
}

// The box that a thrown message opens stays up until queued work closes it: the work runs in
// the box's own loop.
TEST(Win32Controls, QueuedWorkRunsInsideAMessageBox) {
    bool closed = false;
    std::thread([&] {
        Application->Queue([] { throw std::runtime_error("queued"); });
        Application->Queue([&] {
            const HWND box = FindWindowW(L"#32770", nullptr);
            closed = box != nullptr && PostMessageW(box, WM_COMMAND, IDOK, 0);
            Application->Terminate();
        });
    }).join();
    ASSERT_EQ(Application->Run(), 0);
    EXPECT_TRUE(closed);
}

TEST(Win32Controls, TheArgumentsComeWholeFromTheCommandLine) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring command = std::wstring(L"\"") + self + L"\" --arguments \"" + kPathWide + L"\" x";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    ASSERT_TRUE(CreateProcessW(self, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &child));
    ASSERT_EQ(WaitForSingleObject(child.hProcess, 60000), WAIT_OBJECT_0);
    DWORD status = 1;
    GetExitCodeProcess(child.hProcess, &status);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    EXPECT_EQ(status, 0u);
}

TEST(Win32Controls, ADocumentOfNoKnownTypeHasNoProgram) {
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    const std::wstring document = std::wstring(folder) + L"\u0391.zzqqxy";
    const HANDLE file =
        CreateFileW(document.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    std::string utf8;
    for (wchar_t c : document) {
        utf8 += c == L'\u0391' ? std::string("\xCE\x91") : std::string(1, static_cast<char>(c));
    }
    EXPECT_EQ(Application->OpenDocument(utf8), OpenResult::kNoProgram);
    DeleteFileW(document.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--arguments") {
        // The child of TheArgumentsComeWholeFromTheCommandLine.
        TApplication application(argc, argv);
        return application.ParamCount() == 3 && application.ParamStr(1) == "--arguments" &&
                       application.ParamStr(2) == kPathUtf8 && application.ParamStr(3) == "x"
                   ? 0
                   : 1;
    }
    testing::InitGoogleTest(&argc, argv);
    const auto held = std::make_shared<int>(0);
    int status = 0;
    {
        TApplication application(argc, argv);
        Application->CreateForm(form);
        if (form == nullptr) {
            return 1;
        }
        status = RUN_ALL_TESTS();
        Application->Queue([held] { ++*held; });
    }
    // Work still queued when the application ended has been destroyed, and never run.
    if (held.use_count() != 1 || *held != 0) {
        std::fprintf(stderr, "FAIL: work queued at the end was %s\n", *held != 0 ? "run" : "kept");
        return 1;
    }
    return status;
}
