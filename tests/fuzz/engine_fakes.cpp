// Link-time seams for the engine's entry: the driver models, the messages, the
// log lines and the platform answer with what the fuzz input chose. Messages
// are formatted for real (outside texts arrive as arguments), then dropped.
#include "tests/fuzz/engine_fakes.h"
#include <cstdarg>
#include "platform/platform.h"
#include "engine/driver_nonwdm.h"
#include "engine/driver_wdm.h"
#include "engine/engine_log.h"
#include "engine/engine_output.h"
#include "engine/ostrand.h"
#include "engine/signature_errors.h"
#include "engine/usage_text.h"
#include "framework/seam.h"

// Replaces the surroundings of the engine with functions that answer from g_world. Each driver
// operation takes the next byte of answers through NextAnswer, so the order in which the engine
// calls them decides which byte each one gets. Reports are formatted and counted but shown
// nowhere, while the log functions build their lines and let them go. The state is global and
// nothing here resets it.
EngineWorld g_world;
WinSeam g_Win = {};
bool g_bSilent = false;
CCString g_strEngineError;

const char kOstrandServiceName[] = "Ostrand6";
const char kOstrandFileName[] = "OSTRAND6";
const char kOstrandHardwareId[] = "*OSTRAND6";

int GetWindowsCode() { return g_world.windowsCode; }

namespace {
void Drop(const char* format, va_list args)
{
    // Formatting is done in full so that a bad argument or an overlong text is met here as it
    // would be in a real report.
    CCString text;
    text.FormatV(format, args);
    ++g_world.reports;
}

int NextAnswer()
{
    // Once the input is used up, every further operation succeeds and the index stays where it is.
    if (g_world.nextAnswer >= g_world.answers.size()) return ACTION_OK;
    // The cast keeps bytes from 128 up from turning negative, so the result is 0, 1 or 2; byte 200
    // gives 2.
    return static_cast<unsigned char>(g_world.answers[g_world.nextAnswer++]) % 3;
}
}  // namespace

void ReportError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Drop(format, args);
    va_end(args);
}

void ShowUsageText(const char* program)
{
    // Goes through ReportError, so showing the usage text counts as one report.
    ReportError("%s %s", program, program);
}

void LogCommandLine(const char* logFile, int argc, char** argv)
{
    CCString line(logFile);
    for (int i = 0; i < argc; ++i) line += argv[i];
}

void LogStatus(int status)
{
    CCString line;
    line.Format("status %d", status);
}

CDriverWDM::CDriverWDM(const char* infFile) : m_sInfFile(infFile) {}
CDriverWDM::~CDriverWDM() = default;
// An empty INF name fails even when the input lets initialisation succeed; the non-WDM drivers
// below look at the flag alone.
bool CDriverWDM::Init() { return !g_world.initFails && m_sInfFile.Length() > 0; }
int CDriverWDM::Install() { return NextAnswer(); }
int CDriverWDM::Uninstall() { return NextAnswer(); }
int CDriverWDM::Enable() { return NextAnswer(); }
int CDriverWDM::Disable() { return NextAnswer(); }
int CDriverWDM::Update() { return NextAnswer(); }

CDriverNonWDM::CDriverNonWDM(const char* name, const char* fileName, int startup)
    : m_sName(name), m_sFileName(fileName), m_nStartup(startup)
{
}
int CDriverNonWDM::Install() { return NextAnswer(); }
int CDriverNonWDM::Uninstall() { return NextAnswer(); }

CDriverNT4::CDriverNT4(const char* name, const char* fileName, int startup) : CDriverNonWDM(name, fileName, startup)
{
    // The path is built from the file name, not the service name: OSTRAND6 gives
    // \SystemRoot\System32\Drivers\OSTRAND6.sys.
    m_sPath.Format("\\SystemRoot\\System32\\Drivers\\%s.sys", m_sFileName.c_str());
}
bool CDriverNT4::Init() { return !g_world.initFails; }
int CDriverNT4::Create() { return NextAnswer(); }
int CDriverNT4::Delete() { return NextAnswer(); }
int CDriverNT4::Start() { return NextAnswer(); }
int CDriverNT4::Stop() { return NextAnswer(); }

CDriverVXD::CDriverVXD(const char* name, const char* fileName, int startup) : CDriverNonWDM(name, fileName, startup)
{
    m_sPath.Format("%s.vxd", m_sFileName.c_str());
}
bool CDriverVXD::Init() { return !g_world.initFails; }
int CDriverVXD::Create() { return NextAnswer(); }
int CDriverVXD::Delete() { return NextAnswer(); }
int CDriverVXD::Start() { return NextAnswer(); }
int CDriverVXD::Stop() { return NextAnswer(); }

// No driver model here meets the setup library, so there is no refusal to forget.
void ClearSignatureRefusal() {}
