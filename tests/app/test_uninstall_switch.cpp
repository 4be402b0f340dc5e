// The removal switch read from the command-line tail: alone, followed by the
// unattended switch and its log in their forms, the tails it refuses, and the
// ones that are no removal at all.
#include <gtest/gtest.h>
#include <string>
#include "app/command_tail.h"
#include "app/uninstall_switch.h"

namespace {

struct Case {
    const char* tail;
    UninstallSwitch::Kind kind;
    const char* logPath;
};

const Case kCases[] = {
    // With the panels, in any letter case.
    { "/UNINSTALL", UninstallSwitch::Interactive, "" },
    { "/uninstall  ", UninstallSwitch::Interactive, "" },
    { "\t/UnInstall", UninstallSwitch::Interactive, "" },
    // Unattended, as the entry's quiet command gives it, and as a deployment tool may.
    { "/UNINSTALL /S", UninstallSwitch::Silent, "" },
    { "/uninstall /silent", UninstallSwitch::Silent, "" },
    { "/UNINSTALL /S /LOG=C:\\Deploy Logs\\removal.log  ", UninstallSwitch::Silent, "C:\\Deploy Logs\\removal.log" },
    { "/UNINSTALL\t/S \"/LOG=C:\\Program Files\\Vexo\\r.log\"", UninstallSwitch::Silent,
      "C:\\Program Files\\Vexo\\r.log" },
    { "/UNINSTALL /S /LOG=\"C:\\Logs\\r.log\"", UninstallSwitch::Silent, "C:\\Logs\\r.log" },
    // The word, then something that is not the unattended switch.
    { "/UNINSTALL /S /LOG=", UninstallSwitch::Malformed, "" },
    { "/UNINSTALL /Sx", UninstallSwitch::Malformed, "" },
    { "/UNINSTALL /LOG=C:\\r.log", UninstallSwitch::Malformed, "" },
    { "/UNINSTALL ENGLISH", UninstallSwitch::Malformed, "" },
    { "/UNINSTALL /UNINSTALL", UninstallSwitch::Malformed, "" },
    // No removal: every other tail keeps its meaning.
    { "", UninstallSwitch::NotUninstall, "" },
    { "/S", UninstallSwitch::NotUninstall, "" },
    { "/S /UNINSTALL", UninstallSwitch::NotUninstall, "" },
    { "/UNINSTALLER", UninstallSwitch::NotUninstall, "" },
    { "/UNINSTAL", UninstallSwitch::NotUninstall, "" },
    { "UNINSTALL", UninstallSwitch::NotUninstall, "" },
    { "-UNINSTALL", UninstallSwitch::NotUninstall, "" },
    { "ENGLISH", UninstallSwitch::NotUninstall, "" },
};

TEST(UninstallSwitch, FormsOfTheTail)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.tail);
        const UninstallSwitch result = ParseUninstallSwitch(c.tail);
        EXPECT_EQ(c.kind, result.kind);
        EXPECT_EQ(c.logPath, result.logPath);
    }
}

// The commands of the entry in Programs and Features, as Windows starts them.
TEST(UninstallSwitch, TheEntrysCommandsAfterTheQuotedProgram)
{
    const std::string program = "\"C:\\Program Files\\Vexo USB Driver Setup\\Korvel.exe\"";
    EXPECT_EQ(UninstallSwitch::Interactive, ParseUninstallSwitch(CommandLineTail((program + " /UNINSTALL").c_str())).kind);
    EXPECT_EQ(UninstallSwitch::Silent, ParseUninstallSwitch(CommandLineTail((program + " /UNINSTALL /S").c_str())).kind);
}

}  // namespace
