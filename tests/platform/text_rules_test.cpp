// SPDX-License-Identifier: MIT
// The application title rule and proportional scaling.
#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "platform/application_title.h"
#include "platform/pictures/proportional_size.h"

namespace {

std::u16string QtLowerCase(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()))
        .toLower()
        .toStdU16String();
}

std::string Title(std::u16string_view path, std::u16string_view separators) {
    return QString::fromStdU16String(ApplicationTitle(path, separators, QtLowerCase)).toStdString();
}

TEST(ApplicationTitle, FollowsTheFileName) {
    const struct {
        const char16_t* path;
        const char16_t* expected;
    } cases[] = {
        // the program as built and installed
        {u"elegxoi", u"elegxoi"},
        {u"/usr/bin/elegxoi", u"elegxoi"},
        {u"build/app/ui/elegxoi", u"elegxoi"},
        {u"./elegxoi", u"elegxoi"},
        // upper case: the first character kept as it is, the rest lower-cased
        {u"ELEGXOI.EXE", u"Elegxoi"},
        {u"/opt/x/eLEGXOI", u"elegxoi"},
        {u"Project1", u"Project1"},
        {u"1ST", u"1st"},
        // everything from the first dot goes, in the name only
        {u"Elegxoi.tar.gz", u"Elegxoi"},
        {u"/home/a.b/elegxoi", u"elegxoi"},
        {u"elegxoi.", u"elegxoi"},
        // a leading dot or no name leaves nothing
        {u".elegxoi", u""},
        {u"/usr/bin/.hidden.exe", u""},
        {u"/usr/bin/", u""},
        {u"", u""},
        // UTF-8 names decoded to Unicode: Greek changes case too, tonos kept
        {u"/usr/bin/\u0395\u039b\u0395\u0393\u03a7\u039f\u0399",
         u"\u0395\u03bb\u03b5\u03b3\u03c7\u03bf\u03b9"},
        {u"\u0388\u039b\u0395\u0393\u03a7\u039f\u03a3.bin",
         u"\u0388\u03bb\u03b5\u03b3\u03c7\u03bf\u03c3"},
        // the first character is a whole surrogate pair, kept; the rest lower-cased
        {u"\U00010400BC", u"\U00010400bc"},
        // a backslash is part of a file name on Linux, not a folder separator
        {u"C:\\Progs\\Elegxoi.exe", u"C:\\progs\\elegxoi"},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(Title(path, u"/"), QString::fromUtf16(expected).toStdString())
            << QString::fromUtf16(path).toStdString();
    }
}

TEST(ApplicationTitle, TakesEitherSlashAsAFolderSeparatorOnWindows) {
    EXPECT_EQ(Title(u"C:\\Program Files\\Elegxoi\\ELEGXOI.EXE", u"/\\"), "Elegxoi");
    EXPECT_EQ(Title(u"Z:/work/build/ui/elegxoi.exe", u"/\\"), "elegxoi");
    EXPECT_EQ(Title(u"C:\\a.b\\elegxoi", u"/\\"), "elegxoi");
}

TEST(ProportionalSize, FitsThePictureIntoTheBox) {
    const struct {
        Size picture;
        Size box;
        Size expected;
    } cases[] = {
        // the window's three pictures
        {{240, 240}, {70, 65}, {65, 65}},   // the tick: square, limited by the height
        {{265, 192}, {70, 65}, {70, 50}},   // the cross: wider, limited by the width
        {{1280, 768}, {57, 33}, {55, 33}},  // the exit sign: width first, then the height
        // pictures that fit are never enlarged
        {{50, 40}, {70, 65}, {50, 40}},
        {{70, 65}, {70, 65}, {70, 65}},
        {{1, 1}, {70, 65}, {1, 1}},
        // larger in one direction only
        {{100, 10}, {70, 65}, {70, 7}},
        {{10, 100}, {70, 65}, {6, 65}},
        // tall pictures start from the height, and fall back to the width
        {{100, 200}, {70, 65}, {32, 65}},
        {{100, 200}, {20, 65}, {20, 40}},
        // square boxes
        {{300, 200}, {60, 60}, {60, 40}},
        {{200, 300}, {60, 60}, {40, 60}},
        {{200, 200}, {60, 60}, {60, 60}},
        // truncation, not rounding: 70 x 2 / 3 = 46.67
        {{300, 200}, {70, 65}, {70, 46}},
        // degenerate sizes
        {{0, 0}, {70, 65}, {0, 0}},
        {{240, 240}, {0, 0}, {0, 0}},
    };
    for (const auto& [picture, box, expected] : cases) {
        EXPECT_EQ(ProportionalSize(picture, box), expected)
            << picture.width << "x" << picture.height << " in " << box.width << "x" << box.height;
    }
}

}  // namespace
