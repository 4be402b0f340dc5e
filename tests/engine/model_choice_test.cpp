// The driver model for every Windows identity code and option set, and the
// names and start level the service and VxD models are given.
#include "engine_support.h"
#include <cstring>
#include "engine/driver_nonwdm.h"
#include "engine/driver_wdm.h"
#include "engine/engine_main.h"
#include "engine/engine_model.h"
#include "engine/engine_output.h"

namespace {
// What the models opened, in order. It is compared as a whole list, so it has to be emptied before
// each run.
std::vector<std::string> g_opened;

// The models announce themselves by what their Init opens.
SC_HANDLE WINAPI RecordManager(LPCSTR machine, LPCSTR database, DWORD access)
{
    g_opened.push_back("service control manager");
    return RealWin().OpenSCManagerA(machine, database, access);
}
HANDLE WINAPI RecordOpen(LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES sa, DWORD disposition,
                         DWORD flags, HANDLE tmpl)
{
    // Everything but the VxD loader goes to the real function, so files and other devices open as
    // usual and leave no entry in the record.
    if (std::strcmp(name, "\\\\.\\VXDLDR") != 0) return RealWin().CreateFileA(name, access, share, sa, disposition, flags, tmpl);
    g_opened.push_back("vxd loader");
    EXPECT_EQ(0u, access);
    EXPECT_EQ(0u, share);
    EXPECT_EQ(static_cast<DWORD>(CREATE_NEW), disposition);
    EXPECT_EQ(static_cast<DWORD>(FILE_FLAG_DELETE_ON_CLOSE), flags);
    // There is no VxD loader to open here, so an event stands in for it: a real handle that passes
    // for a successful open and can be closed like one.
    return ::CreateEventA(nullptr, FALSE, FALSE, nullptr);
}
HMODULE WINAPI RecordLoad(LPCSTR name, HANDLE file, DWORD flags)
{
    // One library stands for the whole set, which keeps the record at a single entry for each
    // Init. The search accepts a full path as well as the bare name, but it is case-sensitive.
    if (std::strstr(name, "newdev.dll")) g_opened.push_back("setup libraries");
    return RealWin().LoadLibraryExA(name, file, flags);
}

// These refusals are compared whole, final newline included, so a changed wording in the engine
// has to be changed here too.
const char kVxd[] = "Cannot use vxd for this operating system, use \".sys\" file\n";
const char kInf[] = "Cannot use -inf for this operating system\n";
const char kBoth[] = "Cannot use both -inf and other flags (except -silent). \nUse no parameters to see the correct usage.\n";
const char kFlags[] = "You need to use one of the following flags: -inf / -name / -vxd.\n"
                      "For detailed usage information, run \"osreg\".\n";
const char kUnsupported[] = "Unsupported operating system\n";

// Puts the recorders into g_Win, the table of Windows functions the engine calls through. They
// forward to RealWin(), except for the loader handle, so Init otherwise runs for real.
class ModelChoice : public EngineTest {
protected:
    void SetUp() override
    {
        g_opened.clear();
        g_Win.OpenSCManagerA = RecordManager;
        g_Win.CreateFileA = RecordOpen;
        g_Win.LoadLibraryExA = RecordLoad;
    }
};
}

TEST_F(ModelChoice, EveryIdentityCodeAndOptionSet)
{
    // What Init opened tells the model; a refusal shows its text and opens nothing.
    struct Case {
        std::vector<int> codes;
        std::vector<std::string> options;
        const char* opened;   // nullptr: refused
        const char* refusal;
    };
    // 2000, XP, the unnamed NT versions, Vista, 7, 8, 8.1, 10 and 11.
    const std::vector<int> kNtFrom2000 = { 6, 7, 8, 13, 14, 15, 16, 17, 18 };
    const TempInf inf("korvel_model.inf", OstrandInf("USB\\VID_5F3C&PID_0101"));
    const Case cases[] = {
        { { 2 }, { "-inf", inf.Path() }, nullptr, kInf },
        { { 2 }, {}, "vxd loader", nullptr },
        { { 2 }, { "-vxd" }, "vxd loader", nullptr },
        { { 2 }, { "-name", "drv", "-startup", "demand" }, "vxd loader", nullptr },
        { { 5 }, { "-vxd" }, nullptr, kVxd },
        { { 5 }, { "-vxd", "-inf", inf.Path() }, nullptr, kVxd },
        { { 5 }, { "-inf", inf.Path() }, nullptr, kInf },
        { { 5 }, {}, "service control manager", nullptr },
        { kNtFrom2000, { "-vxd" }, nullptr, kVxd },
        { kNtFrom2000, { "-inf", inf.Path(), "-vxd" }, nullptr, kVxd },
        { kNtFrom2000, { "-inf", inf.Path() }, "setup libraries", nullptr },
        { kNtFrom2000, { "-inf", inf.Path(), "-name", "x" }, nullptr, kBoth },
        { kNtFrom2000, { "-file", "x", "-inf", inf.Path() }, nullptr, kBoth },
        { kNtFrom2000, { "-inf", inf.Path(), "-startup", "boot" }, nullptr, kBoth },
        { kNtFrom2000, { "-name", "x" }, "service control manager", nullptr },
        { kNtFrom2000, { "-file", "x", "-startup", "system" }, "service control manager", nullptr },
        { kNtFrom2000, {}, nullptr, kFlags },
        { kNtFrom2000, { "-startup", "disabled" }, nullptr, kFlags },
        { { 0, 1 }, {}, nullptr, kUnsupported },
        { { 0, 1 }, { "-inf", inf.Path() }, nullptr, kUnsupported },
        { { 0, 1 }, { "-vxd", "-name", "x" }, nullptr, kUnsupported },
    };
    for (const Case& c : cases) {
        for (int code : c.codes) {
            std::vector<std::string> args = c.options;
            args.push_back("-log");
            args.push_back("C:\\log.txt");  // allowed with every model
            args.push_back("bogus");
            SCOPED_TRACE("code " + std::to_string(code) + " " + (args[0]));
            FakeWindowsCode(code);
            g_opened.clear();
            AnswerBoxes({});
            const int status = RunEngine(args);
            EXPECT_EQ(STATUS_FAILURE, status) << "no operation ran";
            if (c.opened) {
                EXPECT_EQ(std::vector<std::string>{ c.opened }, g_opened);
                EXPECT_EQ(std::vector<std::string>{ "Invalid parameter bogus\n" }, Texts());
            } else {
                EXPECT_TRUE(g_opened.empty());
                EXPECT_EQ(std::vector<std::string>{ c.refusal }, Texts());
            }
        }
    }
}

TEST_F(ModelChoice, Windows98AndMeAreRefusedBeforeAnythingElse)
{
    // If the options were read first, these three sets would end differently: the usage text, an
    // unknown option error, and no box at all because of -silent.
    for (int code : { 3, 4 }) {
        for (const std::vector<std::string>& args :
             std::vector<std::vector<std::string>>{ {}, { "-bogus" }, { "-silent", "-inf", "a.inf", "install" } }) {
            FakeWindowsCode(code);
            AnswerBoxes({});
            EXPECT_EQ(-1, RunEngine(args));
            EXPECT_EQ(std::vector<std::string>{ "Use osreg16.exe on this operating system\n" }, Texts());
            EXPECT_FALSE(g_bSilent) << "not even -silent was read";
        }
    }
}

TEST_F(ModelChoice, NamesAndStartLevelOfTheServiceAndVxdModels)
{
    struct Case {
        int code;
        std::vector<const char*> options;  // pairs: option, value
        const char *name, *file;
        int startup;
    };
    // A name or file given alone serves for both, and the last of a repeated option wins: "-name a
    // -name b" gives b and b. With neither, codes 2 and 5 fall back to Ostrand6 and OSTRAND6. The
    // start level is 2 unless -startup sets it, and its word is read without regard to case:
    // "Demand" gives 3, "boot" gives 0.
    const Case cases[] = {
        { 14, { "-name", "svc" }, "svc", "svc", 2 },
        { 14, { "-file", "drv" }, "drv", "drv", 2 },
        { 14, { "-name", "svc", "-file", "drv", "-startup", "Demand" }, "svc", "drv", 3 },
        { 8, { "-name", "a", "-name", "b" }, "b", "b", 2 },
        { 5, {}, "Ostrand6", "OSTRAND6", 2 },
        { 5, { "-startup", "boot" }, "Ostrand6", "OSTRAND6", 0 },
        { 2, {}, "Ostrand6", "OSTRAND6", 2 },
        { 2, { "-file", "vx" }, "vx", "vx", 2 },
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = { "osreg" };
        for (const char* o : c.options) args.push_back(o);
        std::vector<char*> argv;
        // The pointers lead into the strings of args, so they are taken only after the last
        // push_back; a later one could move the strings and leave the pointers dangling.
        for (std::string& a : args) argv.push_back(&a[0]);
        ::EngineOptions options;
        ASSERT_TRUE(ParseEngineOptions(static_cast<int>(argv.size()), argv.data(), options));
        // Works on the options just parsed, since the defaults depend on which of name and file
        // are still empty.
        ASSERT_TRUE(FillDriverNames(c.code, options));
        EXPECT_STREQ(c.name, options.name.c_str());
        EXPECT_STREQ(c.file, options.file.c_str());
        EXPECT_EQ(c.startup, options.startup);
    }
    EXPECT_TRUE(boxes.empty());
}

TEST(DriverModels, Construction)
{
    // The path is built from the file name, the second argument, not from the service name.
    // Construction opens nothing, so the manager handle is still null, as is the VxD loader handle
    // below.
    CDriverNT4 nt4("Ostrand6", "OSTRAND6", 2);
    EXPECT_STREQ("\\SystemRoot\\System32\\drivers\\OSTRAND6.SYS", nt4.m_sPath.c_str());
    EXPECT_EQ(nullptr, nt4.m_hSCManager.Get());

    char system[1024] = {};
    ::GetSystemDirectoryA(system, sizeof system);
    CDriverVXD vxd("Ostrand6", "OSTRAND6", 4);
    EXPECT_EQ(std::string(system) + "\\Vmm32\\OSTRAND6.VXD", vxd.m_sPath.c_str());
    EXPECT_EQ(4, vxd.m_nStartup);
    EXPECT_FALSE(vxd.m_hVxdLdr.Valid());

    CDriverWDM none;
    EXPECT_STREQ("", none.m_sInfFile.c_str());
    CDriverWDM wdm("C:\\a.inf");
    EXPECT_STREQ("C:\\a.inf", wdm.m_sInfFile.c_str());
    EXPECT_STREQ("", wdm.m_sClassName.c_str());
}

TEST(DriverModels, OperationsEachModelDoesNotOffer)
{
    CDriver root;
    CDriverWDM wdm("C:\\a.inf");
    CDriverNT4 nt4("svc", "svc", 2);
    CDriverVXD vxd("vx", "vx", 2);
    EXPECT_TRUE(root.Init());
    // A call through a pointer to a virtual member reaches the override of the object's own class,
    // so one list of operations serves all models. Only root had Init called: the others must
    // answer without any handle or library.
    for (CDriver* d : std::vector<CDriver*>{ &root, &wdm })
        for (auto op : { &CDriver::Create, &CDriver::Delete, &CDriver::Start, &CDriver::Stop })
            EXPECT_EQ(ACTION_UNSUPPORTED, (d->*op)());
    for (CDriver* d : std::vector<CDriver*>{ &root, &nt4, &vxd })
        for (auto op : { &CDriver::Enable, &CDriver::Disable, &CDriver::Update })
            EXPECT_EQ(ACTION_UNSUPPORTED, (d->*op)());
    EXPECT_EQ(ACTION_UNSUPPORTED, root.Install());
    EXPECT_EQ(ACTION_UNSUPPORTED, root.Uninstall());
}
