// The engine's string: formatting past its first buffer, parts, comparison.
#include <gtest/gtest.h>
#include <string>
#include "engine/ccstring.h"

TEST(CCString, FormatGrowsPastItsFirstBuffer)
{
    // The brackets add 2, so 1021, 1022 and 1023 give results of 1023, 1024 and 1025 characters,
    // on both sides of 1024. The last length fills the limit exactly.
    for (int length : { 0, 1021, 1022, 1023, 5000, 100000, CCString::kMaxFormat - 2 }) {
        const std::string arg(length, 'x');
        CCString s;
        s.Format("<%s>", arg.c_str());
        EXPECT_EQ(length + 2, s.Length()) << length;
        EXPECT_TRUE("<" + arg + ">" == s.c_str()) << length;
    }
}

TEST(CCString, FormatCutsWhatExceedsTheLimit)
{
    // The limit counts characters without the terminating zero. What is cut is the end: 500 of the
    // letters and the "!".
    const std::string arg(CCString::kMaxFormat + 500, 'y');
    CCString s;
    s.Format("%s!", arg.c_str());
    EXPECT_EQ(CCString::kMaxFormat, s.Length());
    EXPECT_TRUE(std::string(CCString::kMaxFormat, 'y') == s.c_str());
}

TEST(CCString, FormatMayReadItsOwnText)
{
    // The engine error text is formatted anew from itself at every failure.
    CCString s("abc");
    std::string expected = "abc";
    // Grows the text from 3 to 3 + 600 * 2 = 1203 characters. The argument is the string's own
    // buffer, so the old text must stay readable until the new one is complete.
    for (int i = 0; i < 600; ++i) {
        s.Format("%s%s", s.c_str(), "de");
        expected += "de";
    }
    EXPECT_EQ(expected, std::string(s.c_str()));
}

TEST(CCString, Mid)
{
    struct Case { const char* text; int start, count; const char* part; };
    // A count past the end is cut to what is there, and a start at or behind the end gives an
    // empty string, not an error.
    const Case cases[] = {
        { "C:\\drv\\a.inf", 0, 9, "C:\\drv\\a." },  // the engine's cut of a three-letter extension
        { "hello", 1, 3, "ell" },
        { "hello", 3, 10, "lo" },
        { "hello", 5, 1, "" },
        { "hello", 9, 1, "" },
        { "hello", 0, 0, "" },
        { "", 0, 3, "" },
    };
    for (const Case& c : cases) {
        CCString s(c.text);
        EXPECT_STREQ(c.part, s.Mid(c.start, c.count).c_str()) << c.text << " " << c.start << " " << c.count;
    }
    CCString path("C:\\drv\\a.inf");
    EXPECT_STREQ("C:\\drv\\a.", path.Mid(0, path.Length() - 3).c_str());
}

TEST(CCString, ComparisonCountsCase)
{
    CCString s("Ostrand6");
    EXPECT_TRUE(s == "Ostrand6");
    EXPECT_FALSE(s == "OSTRAND6");
    EXPECT_FALSE(s == "Ostrand");
    EXPECT_TRUE(CCString() == "");
}

TEST(CCString, CopiesAndConcatenations)
{
    CCString a("one");
    CCString b(a);
    // Changing the copy must leave the original alone.
    b += " two";
    EXPECT_STREQ("one", a.c_str());
    EXPECT_STREQ("one two", b.c_str());
    EXPECT_STREQ("one two three", (b + " three").c_str());
    EXPECT_STREQ("oneone two", (a + b).c_str());
    a = b;
    EXPECT_STREQ("one two", a.c_str());
    // The source is the buffer being extended, so it must not be lost if that buffer is replaced.
    a += a;
    EXPECT_STREQ("one twoone two", a.c_str());
    // Assigns from the middle of its own buffer: skipping "one " leaves "twoone two".
    a = a.c_str() + 4;
    EXPECT_STREQ("twoone two", a.c_str());
    const std::string big(3000, 'z');
    a = big.c_str();
    EXPECT_EQ(3000, a.Length());
    CCString moved(std::move(a));
    EXPECT_EQ(3000, moved.Length());
}
