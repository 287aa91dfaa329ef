// SPDX-License-Identifier: MIT
// The platform's own rules, on a backend that draws nothing and measures a character of a font
// of height h as (h + 1) / 2 pixels wide and a line as h + 3 tall: a label's size, the inherited
// font, a click, the form's keys, the tab order, the fit to the screen, the start's complaint, a
// progress bar's range, work queued from other threads, the arguments and opening a document.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/TApplication.h"
#include "platform/TButton.h"
#include "platform/TEdit.h"
#include "platform/TImage.h"
#include "platform/TLabel.h"
#include "platform/TProgressBar.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

// A form of the main window's kind: an edit box, two buttons, a label and a picture box. Its font
// is 11 pixels high: a character 6 pixels wide, a line 14 tall.
class TRulesForm : public TForm {
public:
    TRulesForm() {
        SetFontName("MS Sans Serif");
        SetFontHeight(-11);
        SetClientSize(480, 271);
        SetLeft(511);
        SetTop(191);
        Edit = Add<TEdit>();
        Edit->SetName("Edit");
        First = Add<TButton>();
        First->SetName("First");
        First->OnClick = [this] { ++firstClicks; };
        Second = Add<TButton>();
        Second->SetName("Second");
        Second->OnClick = [this] { ++secondClicks; };
        Label = Add<TLabel>();
        Label->SetName("Label");
        Label->SetBounds(10, 20, 60, 13);
        Picture = Add<TImage>();
        Picture->SetName("Picture");
        Picture->SetBounds(208, 224, 57, 33);
        Picture->OnClick = [this] { ++pictureClicks; };
        SetTabOrder({Edit, First, Second});
    }

    TEdit* Edit;
    TButton* First;
    TButton* Second;
    TLabel* Label;
    TImage* Picture;
    int firstClicks = 0;
    int secondClicks = 0;
    int pictureClicks = 0;
};

class Rules : public testing::Test {
protected:
    Rules() {
        auto made = std::make_unique<HeadlessBackend>();
        backend_ = made.get();
        application_ = std::make_unique<TApplication>(std::move(made));
    }

    TRulesForm& Form() {
        if (form_ == nullptr) {
            Application->CreateForm(form_);
        }
        return *form_;
    }

    Native& Of(const std::string& name) { return backend_->Of(name); }
    NativeEvents& Events(const std::string& name) { return Of(name).events; }

    HeadlessBackend* backend_;
    std::unique_ptr<TApplication> application_;
    TRulesForm* form_ = nullptr;
};

TEST_F(Rules, ALabelFitsItsText) {
    const struct {
        const char* caption;
        bool wrap;
        Size expected;
    } cases[] = {
        {"Label1", false, {36, 14}},
        {"", false, {0, 14}},
        // not wrapped, a text wider than the label still takes one line
        {"one two three", false, {78, 14}},
        // wrapped at the last space that fits in the designed 60 pixels
        {"one two three", true, {42, 28}},
        {"one two three four", true, {60, 28}},
        {"one two three four five", true, {60, 42}},
        // after a hyphen, which stays on its line
        {"abcde-fghijk", true, {36, 28}},
        // a word longer than the width stands alone
        {"abcdefghijk xy", true, {66, 28}},
        // each "\n" begins a line, a "\r" before it drawn as nothing
        {"ab\r\ncdef", false, {24, 28}},
        // a tab reaches the next multiple of eight widths of "x", 48 pixels
        {"a\tb", false, {54, 14}},
        {"abcdefghi\tb", false, {102, 14}},
    };
    for (const auto& [caption, wrap, expected] : cases) {
        Form().Label->SetWordWrap(wrap);
        Form().Label->SetCaption(caption);
        EXPECT_EQ(Of("Label").bounds.size, expected) << caption << (wrap ? ", wrapped" : "");
        EXPECT_EQ(Of("Label").bounds.at, (Point{10, 20})) << caption;
    }
}

TEST_F(Rules, ALabelFitsAgainWhenWhatItsSizeDependsOnChanges) {
    TLabel& label = *Form().Label;
    label.SetCaption("abcd");
    ASSERT_EQ(Of("Label").bounds.size, (Size{24, 14}));
    const struct {
        const char* change;
        void (*apply)(TRulesForm& form);
        Size expected;
    } cases[] = {
        {"its own font", [](TRulesForm& form) { form.Label->SetFontHeight(-21); }, {44, 24}},
        {"the form's font, which it no longer takes",
         [](TRulesForm& form) { form.SetFontHeight(-5); },
         {44, 24}},
        {"its bounds, keeping the size its text needs",
         [](TRulesForm& form) { form.Label->SetBounds(30, 40, 5, 5); },
         {44, 24}},
        {"a wrap within its new width",
         [](TRulesForm& form) {
             form.Label->SetWordWrap(true);
             form.Label->SetCaption("ab cd");
         },
         {22, 48}},
        {"AutoSize off: its bounds",
         [](TRulesForm& form) { form.Label->SetAutoSize(false); },
         {5, 5}},
    };
    for (const auto& [change, apply, expected] : cases) {
        apply(Form());
        EXPECT_EQ(Of("Label").bounds.size, expected) << change;
    }
}

TEST_F(Rules, ALabelWithoutAFontOfItsOwnTakesTheFormsAndFitsAgain) {
    Form().Label->SetCaption("abcd");
    Form().SetFontHeight(-21);
    EXPECT_EQ(Of("Label").font.height, -21);
    EXPECT_EQ(Of("Label").font.name, u"MS Sans Serif");
    EXPECT_EQ(Of("Label").bounds.size, (Size{44, 24}));
    EXPECT_EQ(Of("Edit").font.height, -21);
    Form().Edit->SetFontName("Arial");
    Form().SetFontName("Tahoma");
    EXPECT_EQ(Of("Edit").font.name, u"Arial");
    EXPECT_EQ(Of("Label").font.name, u"Tahoma");
}

TEST_F(Rules, ANewResolutionScalesEverySettingAndFitsTheLabelsAgain) {
    Form().Label->SetCaption("abcd");
    Form().Label->SetFontColor(Graphics::clRed);
    Events("").DpiChanged(192);  // the form, which has no name
    EXPECT_EQ(Form().Dpi(), 192);
    EXPECT_EQ(Of("Label").font.height, -22);
    EXPECT_EQ(Of("Label").font.color, Graphics::clRed);
    EXPECT_EQ(Of("Label").bounds, (Rect{{20, 40}, {44, 25}}));
    EXPECT_EQ(Of("Picture").bounds, (Rect{{416, 448}, {114, 66}}));
    EXPECT_EQ(Of("").client, (Size{960, 542}));
    // Back, and at a resolution that rounds: 11 x 1.25 = 13.75
    Events("").DpiChanged(120);
    EXPECT_EQ(Of("Label").font.height, -14);
    EXPECT_EQ(Of("Label").bounds, (Rect{{13, 25}, {28, 17}}));
}

TEST_F(Rules, AClickIsAPressAndAReleaseWithinTheBox) {
    const struct {
        const char* what;
        int dpi;
        bool press;
        std::optional<Point> release;
        int clicks;
    } cases[] = {
        {"within", 96, true, Point{10, 10}, 1},
        {"at the last pixel", 96, true, Point{56, 32}, 1},
        {"released to the right", 96, true, Point{57, 10}, 0},
        {"released below", 96, true, Point{10, 33}, 0},
        {"released above", 96, true, Point{10, -1}, 0},
        {"the press taken away", 96, true, std::nullopt, 0},
        {"released without a press", 96, false, Point{10, 10}, 0},
        {"within the box at twice the resolution", 192, true, Point{100, 60}, 1},
    };
    for (const auto& [what, dpi, press, release, clicks] : cases) {
        form_ = nullptr;
        application_.reset();
        auto made = std::make_unique<HeadlessBackend>();
        backend_ = made.get();
        backend_->dpi = dpi;
        application_ = std::make_unique<TApplication>(std::move(made));
        Form();
        if (press) {
            Events("Picture").Pressed({1, 1});
        }
        Events("Picture").Released(release);
        EXPECT_EQ(Form().pictureClicks, clicks) << what;
        // One click per press.
        Events("Picture").Released(release);
        EXPECT_EQ(Form().pictureClicks, clicks) << what;
    }
}

TEST_F(Rules, EnterPressesAFocusedButtonAndEscapeNothing) {
    const struct {
        const char* on;
        Key key;
        bool taken;
        int presses;
    } cases[] = {
        {"First", Key::Enter, true, 1},
        {"Second", Key::Enter, true, 1},
        // taken, so that the edit box does not beep, but pressing nothing
        {"Edit", Key::Enter, true, 0},
        {"", Key::Enter, true, 0},
        {"First", Key::Escape, false, 0},
        {"Edit", Key::Escape, false, 0},
    };
    for (const auto& [on, key, taken, presses] : cases) {
        Form().firstClicks = Form().secondClicks = 0;
        for (Native* control : backend_->made) {
            control->presses = 0;
        }
        EXPECT_EQ(Events(on).KeyDown(key), taken) << on;
        EXPECT_EQ(Of(on).presses, presses) << on;
        EXPECT_EQ(Form().firstClicks + Form().secondClicks, presses) << on;
        EXPECT_EQ(Of("First").presses + Of("Second").presses, presses) << on;
    }
}

TEST_F(Rules, TabMovesRoundTheVisibleControlsOfTheTabOrder) {
    const struct {
        const char* from;
        Key key;
        bool secondHidden;
        const char* to;
    } cases[] = {
        {"Edit", Key::Tab, false, "First"},
        {"First", Key::Tab, false, "Second"},
        {"Second", Key::Tab, false, "Edit"},
        {"Edit", Key::BackTab, false, "Second"},
        {"Second", Key::BackTab, false, "First"},
        {"First", Key::Tab, true, "Edit"},
        {"Edit", Key::BackTab, true, "First"},
        // from a control outside the order, or the form, to its first
        {"Label", Key::Tab, false, "Edit"},
        {"", Key::BackTab, false, "Edit"},
    };
    for (const auto& [from, key, secondHidden, to] : cases) {
        Form().Second->SetVisible(!secondHidden);
        backend_->focused = nullptr;
        EXPECT_TRUE(Events(from).KeyDown(key)) << from;
        ASSERT_NE(backend_->focused, nullptr) << from;
        EXPECT_EQ(backend_->focused->name, to) << from << (secondHidden ? ", Second hidden" : "");
    }
}

TEST_F(Rules, TheFirstOfTheTabOrderHasTheFocusWhenTheWindowOpens) {
    Form().Edit->Hide();
    Events("").FocusEntered();
    ASSERT_NE(backend_->focused, nullptr);
    EXPECT_EQ(backend_->focused->name, "First");
}

TEST_F(Rules, TheFrameFitsTheScreenWhenItFirstShows) {
    // The frame is 496 x 309: the client size and the backend's margins.
    const struct {
        Rect area;
        Point expected;
    } cases[] = {
        {{{0, 0}, {1280, 1024}}, {511, 191}},
        {{{0, 0}, {800, 600}}, {304, 191}},
        {{{0, 0}, {640, 400}}, {144, 91}},
        {{{0, 0}, {400, 300}}, {0, 0}},
        {{{100, 50}, {400, 300}}, {100, 50}},
        {{{600, 200}, {1000, 800}}, {600, 200}},
        // an unknown area leaves the frame where it was designed
        {{}, {511, 191}},
    };
    for (const auto& [area, expected] : cases) {
        form_ = nullptr;
        application_.reset();
        auto made = std::make_unique<HeadlessBackend>();
        backend_ = made.get();
        backend_->workArea = area;
        application_ = std::make_unique<TApplication>(std::move(made));
        Form();
        EXPECT_EQ(Of("").frame, (Point{511, 191})) << "designed";
        EXPECT_EQ(Application->Run(), 0);
        EXPECT_EQ(Of("").frame, expected) << area.size.width << " x " << area.size.height;
    }
}

// The form with its label hidden by its description.
class TNotifyingForm : public TRulesForm {
public:
    TNotifyingForm() { Label->Hide(); }
};

TEST_F(Rules, ANotificationIsAnnouncedEachTimeItComesIntoView) {
    Form();
    TNotifyingForm* second = nullptr;
    Application->CreateForm(second);
    ASSERT_NE(second, nullptr);
    Native& hidden = *second->Label->Handle();
    EXPECT_EQ(hidden.role, Role::Notification);
    second->Label->Show();
    second->Label->Show();
    second->Label->Hide();
    second->Label->Show();
    EXPECT_EQ(hidden.announced, 2);
    EXPECT_EQ(Form().Label->Handle()->role, Role::Plain);
}

TEST_F(Rules, AStartThatFailsSaysWhyOnce) {
    const struct {
        bool errorStream;
        std::string printed;
        std::size_t boxes;
    } cases[] = {
        {true, "elegxoi: cannot open the display \":79\"\n", 0},
        // started from the desktop, a Windows program has no stderr: a message box instead
        {false, "", 1},
    };
    for (const auto& [errorStream, printed, boxes] : cases) {
        application_.reset();
        auto made = std::make_unique<HeadlessBackend>();
        made->failure = "cannot open the display \":79\"";
        made->errorStream = errorStream;
        HeadlessBackend& backend = *made;
        testing::internal::CaptureStderr();
        TApplication application(std::move(made));
        TRulesForm* form = nullptr;
        application.CreateForm(form);
        EXPECT_EQ(form, nullptr);
        EXPECT_EQ(application.Run(), 1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), printed);
        EXPECT_EQ(backend.messages.size(), boxes);
        EXPECT_EQ(application.Title(), "elegxoi");
    }
}

TEST_F(Rules, ClosingTheMainFormEndsTheLoop) {
    Form();
    Events("").CloseAsked();
    EXPECT_EQ(backend_->quits, 1);
}

// The form with a third button and a progress bar, whose buttons are the Default or the Cancel
// button as a case sets them.
class TKeyedForm : public TRulesForm {
public:
    TKeyedForm() {
        Third = Add<TButton>();
        Third->SetName("Third");
        Third->OnClick = [this] { ++thirdClicks; };
        Bar = Add<TProgressBar>();
        Bar->SetName("Bar");
    }

    TButton* Third;
    TProgressBar* Bar;
    int thirdClicks = 0;
};

TEST_F(Rules, EnterPressesTheFocusedButtonElseTheDefaultAndEscapeTheCancel) {
    TKeyedForm* form = nullptr;
    Application->CreateForm(form);
    ASSERT_NE(form, nullptr);
    const struct {
        const char* what;
        const char* defaults;  // the buttons set Default, by the first letter of their name
        const char* cancels;
        const char* hidden;
        const char* on;
        Key key;
        bool taken;
        const char* pressed;  // the button pressed, or ""
    } cases[] = {
        {"Enter on a button presses it, not the default", "T", "", "", "First", Key::Enter, true,
         "First"},
        {"Enter on the edit box presses the default", "T", "", "", "Edit", Key::Enter, true,
         "Third"},
        {"Enter on the form presses the default", "S", "", "", "", Key::Enter, true, "Second"},
        {"a hidden default is not pressed", "T", "", "T", "Edit", Key::Enter, true, ""},
        {"of two defaults, the first visible", "ST", "", "S", "Edit", Key::Enter, true, "Third"},
        {"Enter presses no cancel button", "", "T", "", "Edit", Key::Enter, true, ""},
        {"Escape presses the cancel, wherever the focus is", "", "T", "", "First", Key::Escape,
         true, "Third"},
        {"Escape on the edit box", "", "S", "", "Edit", Key::Escape, true, "Second"},
        {"Escape presses no default button", "F", "", "", "Edit", Key::Escape, false, ""},
        {"of two cancels, the first visible", "", "FT", "", "Edit", Key::Escape, true, "First"},
        {"a hidden cancel is not pressed, and Escape goes on", "", "T", "T", "", Key::Escape, false,
         ""},
    };
    for (const auto& c : cases) {
        const std::string defaults = c.defaults;
        const std::string cancels = c.cancels;
        const std::string hidden = c.hidden;
        for (TButton* button : {form->First, form->Second, form->Third}) {
            const char letter = button->Handle()->name[0];
            button->SetDefault(defaults.find(letter) != std::string::npos);
            button->SetCancel(cancels.find(letter) != std::string::npos);
            button->SetVisible(hidden.find(letter) == std::string::npos);
            button->Handle()->presses = 0;
        }
        EXPECT_EQ(Events(c.on).KeyDown(c.key), c.taken) << c.what;
        for (const char* name : {"First", "Second", "Third"}) {
            EXPECT_EQ(Of(name).presses, std::string(name) == c.pressed ? 1 : 0)
                << c.what << ": " << name;
        }
    }
    EXPECT_EQ(form->thirdClicks, 3);
}

TEST_F(Rules, AProgressBarKeepsItsPositionWithinItsRange) {
    TKeyedForm* form = nullptr;
    Application->CreateForm(form);
    ASSERT_NE(form, nullptr);
    TProgressBar& bar = *form->Bar;
    EXPECT_EQ(Of("Bar").position, 0);
    EXPECT_EQ(Of("Bar").max, 100);
    const struct {
        const char* what;
        void (*apply)(TProgressBar& bar);
        int position;
        int max;
    } cases[] = {
        {"a position within", [](TProgressBar& b) { b.SetPosition(40); }, 40, 100},
        {"the end", [](TProgressBar& b) { b.SetPosition(100); }, 100, 100},
        {"past the end", [](TProgressBar& b) { b.SetPosition(101); }, 100, 100},
        {"below the start", [](TProgressBar& b) { b.SetPosition(-1); }, 0, 100},
        {"a larger range keeps the position",
         [](TProgressBar& b) {
             b.SetPosition(70);
             b.SetMax(1000);
         },
         70, 1000},
        {"a smaller range takes it in", [](TProgressBar& b) { b.SetMax(50); }, 50, 50},
        {"a range of none is one", [](TProgressBar& b) { b.SetMax(0); }, 1, 1},
        {"a negative range too", [](TProgressBar& b) { b.SetMax(-5); }, 1, 1},
    };
    for (const auto& [what, apply, position, max] : cases) {
        apply(bar);
        EXPECT_EQ(bar.Position(), position) << what;
        EXPECT_EQ(bar.Max(), max) << what;
        EXPECT_EQ(Of("Bar").position, position) << what;
        EXPECT_EQ(Of("Bar").max, max) << what;
    }
}

TEST_F(Rules, ACaptionInUtf8IsShownAndFittedAsOneInTheCodePage) {
    const struct {
        const char* utf8;
        const char16_t* shown;
        Size fitted;
        const char* windows1253;  // the same text in the code page, where it can be
    } cases[] = {
        {"Label1", u"Label1", {36, 14}, "Label1"},
        {"\xCE\xA3\xCE\xA9\xCE\xA3\xCE\xA4\xCE\x9F",
         u"\u03A3\u03A9\u03A3\u03A4\u039F",
         {30, 14},
         "\xD3\xD9\xD3\xD4\xCF"},
        {"a\tb\ncd", u"a\tb\ncd", {54, 28}, "a\tb\ncd"},
        // outside the code page: a Latin letter, Chinese and an emoji (two UTF-16 units, measured
        // as two characters here), and a broken byte
        {"/home/\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80.xlsx",
         u"/home/\u00E9\u4E2D\U0001F600.xlsx",
         {90, 14},
         nullptr},
        {"a\xFFz", u"a\uFFFDz", {18, 14}, nullptr},
    };
    for (const auto& [utf8, shown, fitted, windows1253] : cases) {
        Form().Label->SetCaptionUtf8(utf8);
        EXPECT_EQ(Of("Label").text, shown) << utf8;
        EXPECT_EQ(Of("Label").bounds, (Rect{{10, 20}, fitted})) << utf8;
        if (windows1253 != nullptr) {
            Form().Label->SetCaption(windows1253);
            EXPECT_EQ(Of("Label").text, shown) << utf8;
            EXPECT_EQ(Of("Label").bounds, (Rect{{10, 20}, fitted})) << utf8;
        }
        Form().SetCaptionUtf8(utf8);
        EXPECT_EQ(Of("").text, shown) << utf8;
    }
}

TEST_F(Rules, ANotificationIsAnnouncedWhenItsCaptionChangesInView) {
    Form();
    TNotifyingForm* second = nullptr;
    Application->CreateForm(second);
    ASSERT_NE(second, nullptr);
    TLabel& notification = *second->Label;
    Native& native = *notification.Handle();
    notification.SetCaption("hidden");  // out of view: nothing to tell
    EXPECT_EQ(native.changed, 0);
    notification.Show();
    EXPECT_EQ(native.announced, 1);
    EXPECT_EQ(native.changed, 0);
    notification.SetCaption("one");
    notification.SetCaptionUtf8("two");
    EXPECT_EQ(native.changed, 2);
    EXPECT_EQ(native.text, u"two");
    EXPECT_EQ(native.announced, 1);
    // A label that the description shows is no notification.
    Form().Label->SetCaption("plain");
    EXPECT_EQ(Form().Label->Handle()->changed, 0);
}

TEST_F(Rules, QueuedWorkRunsInOrderThroughTheExceptionDisplay) {
    Form();
    std::vector<int> ran;
    const std::thread::id main = std::this_thread::get_id();
    bool elsewhere = false;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) {
            Application->Queue([&, i] {
                ran.push_back(i);
                elsewhere |= std::this_thread::get_id() != main;
            });
        }
        Application->Queue([] { throw std::runtime_error("queued"); });
        Application->Queue([&] { ran.push_back(100); });
    });
    worker.join();
    EXPECT_TRUE(ran.empty());  // not before the loop runs them
    backend_->RunPosted();
    ASSERT_EQ(ran.size(), 101u);
    for (int i = 0; i <= 100; ++i) {
        EXPECT_EQ(ran[static_cast<std::size_t>(i)], i);
    }
    EXPECT_FALSE(elsewhere);
    EXPECT_EQ(backend_->messages, std::vector<std::u16string>{u"queued."});
}

TEST_F(Rules, WorkQueuedWhenTheApplicationEndsIsDestroyedUnrun) {
    Form();
    const auto held = std::make_shared<int>(0);
    Application->Queue([held] { ++*held; });
    EXPECT_EQ(held.use_count(), 2);
    form_ = nullptr;
    application_.reset();
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_EQ(*held, 0);
}

TEST_F(Rules, TheArgumentsAreCountedAndGivenFromOne) {
    application_.reset();
    auto made = std::make_unique<HeadlessBackend>();
    made->arguments = {"/home/\xCE\xB1/\xF0\x9F\x98\x80 a.csv", ""};
    TApplication application(std::move(made));
    EXPECT_EQ(application.ParamCount(), 2);
    const struct {
        int index;
        const char* expected;
    } cases[] = {
        {0, "/usr/bin/elegxoi"},
        {1, "/home/\xCE\xB1/\xF0\x9F\x98\x80 a.csv"},
        {2, ""},
        {3, ""},
        {-1, ""},
    };
    for (const auto& [index, expected] : cases) {
        EXPECT_EQ(application.ParamStr(index), expected) << index;
    }
}

TEST_F(Rules, ADocumentIsOpenedByItsPathInUtf16) {
    for (const OpenResult result :
         {OpenResult::kOpened, OpenResult::kNoProgram, OpenResult::kFailed}) {
        backend_->openResult = result;
        EXPECT_EQ(Application->OpenDocument("/tmp/\xCE\x91 - \xE4\xB8\xAD.xlsx"), result);
    }
    EXPECT_EQ(backend_->opened, std::vector<std::u16string>(3, u"/tmp/\u0391 - \u4E2D.xlsx"));
}

}  // namespace
