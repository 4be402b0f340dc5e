// The unattended switch read from the command-line tail: the forms that start
// an unattended installation, the log path in each of its forms, the tails
// that keep their meaning, and the ones that are refused.
#include <gtest/gtest.h>
#include <string>
#include "app/command_tail.h"
#include "app/silent_switch.h"

namespace {

struct Case {
    const char* tail;
    SilentSwitch::Kind kind;
    const char* logPath;
};

const Case kCases[] = {
    // The switch alone, in any letter case.
    { "/S", SilentSwitch::Silent, "" },
    { "/s", SilentSwitch::Silent, "" },
    { "/SILENT", SilentSwitch::Silent, "" },
    { "/Silent  ", SilentSwitch::Silent, "" },
    // The log path: the rest of the line, blanks inside kept, blanks after it dropped.
    { "/S /LOG=C:\\Logs\\korvel.log", SilentSwitch::Silent, "C:\\Logs\\korvel.log" },
    { "/s /log=C:\\Deploy Logs\\Vexo PCs\\korvel.log  ", SilentSwitch::Silent, "C:\\Deploy Logs\\Vexo PCs\\korvel.log" },
    { "/SILENT\t/Log=\\\\server\\share\\logs\\%COMPUTERNAME%.log", SilentSwitch::Silent,
      "\\\\server\\share\\logs\\%COMPUTERNAME%.log" },
    // Quoted, the path or the whole switch.
    { "/S /LOG=\"C:\\Program Files\\Vexo\\k.log\"", SilentSwitch::Silent, "C:\\Program Files\\Vexo\\k.log" },
    { "/S \"/LOG=C:\\Program Files\\Vexo\\k.log\" ", SilentSwitch::Silent, "C:\\Program Files\\Vexo\\k.log" },
    { "/S /LOG=\" padded \"", SilentSwitch::Silent, " padded " },
    // Starts with /S but is not understood.
    { "/Sx", SilentSwitch::Malformed, "" },
    { "/SILENTLY", SilentSwitch::Malformed, "" },
    { "/SETUP", SilentSwitch::Malformed, "" },
    { "/S ENGLISH", SilentSwitch::Malformed, "" },
    { "/S /LOG", SilentSwitch::Malformed, "" },
    { "/S /LOG=", SilentSwitch::Malformed, "" },
    { "/S /LOG=   ", SilentSwitch::Malformed, "" },
    { "/S /LOG=\"\"", SilentSwitch::Malformed, "" },
    { "/S /LOG=\"C:\\open", SilentSwitch::Malformed, "" },
    { "/S /LOG=\"C:\\a.log\" /S", SilentSwitch::Malformed, "" },
    { "/S /LOG=C:\\a\"b.log", SilentSwitch::Malformed, "" },
    { "/S /S", SilentSwitch::Malformed, "" },
    // Every other tail keeps its meaning.
    { "", SilentSwitch::NotSilent, "" },
    { "ENGLISH", SilentSwitch::NotSilent, "" },
    { "FROMINSTALL", SilentSwitch::NotSilent, "" },
    { "/LOG=C:\\k.log /S", SilentSwitch::NotSilent, "" },
    { "-S", SilentSwitch::NotSilent, "" },
    { "S", SilentSwitch::NotSilent, "" },
    { "/", SilentSwitch::NotSilent, "" },
    { "/Q", SilentSwitch::NotSilent, "" },
};

TEST(SilentSwitch, FormsOfTheTail)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.tail);
        const SilentSwitch result = ParseSilentSwitch(c.tail);
        EXPECT_EQ(c.kind, result.kind);
        EXPECT_EQ(c.logPath, result.logPath);
    }
}

// What the program reads is the tail of the process command line.
TEST(SilentSwitch, FromTheWholeCommandLine)
{
    const SilentSwitch quotedProgram =
        ParseSilentSwitch(CommandLineTail("\"C:\\Deploy Share\\Korvel.exe\" /S /LOG=C:\\Logs\\k 1.log"));
    EXPECT_EQ(SilentSwitch::Silent, quotedProgram.kind);
    EXPECT_EQ("C:\\Logs\\k 1.log", quotedProgram.logPath);
    EXPECT_EQ(SilentSwitch::NotSilent, ParseSilentSwitch(CommandLineTail("C:\\S\\Korvel.exe")).kind);
}

} // namespace
