// The driver's services found by the file their image names, on Wine's real
// service manager, and their removal; through the seam, a service Windows
// refuses to delete and one that stays loaded until the next restart.
#include "engine_support.h"
#include <winsvc.h>
#include <algorithm>
#include "engine/driver_services.h"
#include "framework/seam.h"
#include "support/services.h"

namespace {

struct PlantedService {
    const char* name;
    const char* image;
    bool ours;
};

// Ours: the driver files in any letter case and any form of path. Not ours:
// another vendor's driver, and a file that only begins like ours.
const PlantedService kServices[] = {
    { "KorvelTestVexo64", "\\SystemRoot\\System32\\drivers\\Vexo_USBdrv64_10_02.sys", true },
    { "KorvelTestVexoOld", "system32\\DRIVERS\\vexo_usbdriver.SYS", true },
    { "KorvelTestVexoQuoted", "\"C:\\windows\\system32\\drivers\\Vexo_USBdrv10_01.sys\" -x", true },
    { "KorvelTestOther", "\\SystemRoot\\System32\\drivers\\othervendor.sys", false },
    { "KorvelTestLookalike", "\\SystemRoot\\System32\\drivers\\Vexo_USBdrv64_10_02.sys.bak", false },
};
const std::vector<std::string> kDriverFiles = { "Vexo_USBdrv10_01.sys", "Vexo_USBdrv64_10_02.sys",
                                                "Vexo_USBdriver.sys" };

class DriverServices : public EngineTest {
protected:
    void SetUp() override
    {
        Clean();
        SC_HANDLE manager = ::OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
        ASSERT_NE(nullptr, manager);
        for (const PlantedService& s : kServices) {
            SC_HANDLE made = ::CreateServiceA(manager, s.name, s.name, SERVICE_ALL_ACCESS, SERVICE_KERNEL_DRIVER,
                                              SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL, s.image, nullptr, nullptr,
                                              nullptr, nullptr, nullptr);
            EXPECT_NE(nullptr, made) << s.name << " " << ::GetLastError();
            if (made) ::CloseServiceHandle(made);
        }
        ::CloseServiceHandle(manager);
    }
    void TearDown() override { Clean(); }
    static void Clean()
    {
        for (const PlantedService& s : kServices) DeleteServiceIfThere(s.name);
    }
    static std::vector<std::string> Sorted(std::vector<std::string> names)
    {
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(DriverServices, FoundByTheirDriverFileAndDeleted)
{
    EXPECT_EQ((std::vector<std::string>{ "KorvelTestVexo64", "KorvelTestVexoOld", "KorvelTestVexoQuoted" }),
              Sorted(ServicesOfDriverFiles(kDriverFiles)));
    for (const PlantedService& s : kServices) {
        if (s.ours) {
            EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), StopAndDeleteService(s.name)) << s.name;
        }
    }
    for (const PlantedService& s : kServices) EXPECT_EQ(!s.ours, ServiceExists(s.name)) << s.name;
    EXPECT_TRUE(ServicesOfDriverFiles(kDriverFiles).empty());
    // A service that is not there is nothing to do.
    EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), StopAndDeleteService("KorvelTestVexo64"));
}

BOOL WINAPI RefuseDeletion(SC_HANDLE)
{
    ::SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
}

TEST_F(DriverServices, ARefusedDeletionSaysWhyAndTheServiceStays)
{
    g_Win.DeleteService = RefuseDeletion;
    EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), StopAndDeleteService("KorvelTestVexo64"));
    EXPECT_TRUE(ServiceExists("KorvelTestVexo64"));
}

// Windows keeps a deleted driver listed while it is loaded: it goes at the
// next restart. Wine drops it at once, so the seam keeps it listed.
SC_HANDLE WINAPI StillListed(SC_HANDLE manager, LPCSTR name, DWORD access)
{
    if (access == SERVICE_QUERY_STATUS) return RealWin().OpenServiceA(manager, "KorvelTestOther", access);
    return RealWin().OpenServiceA(manager, name, access);
}

TEST_F(DriverServices, ALoadedDriverGoesAtTheNextRestart)
{
    g_Win.OpenServiceA = StillListed;
    EXPECT_EQ(static_cast<DWORD>(ERROR_SERVICE_MARKED_FOR_DELETE), StopAndDeleteService("KorvelTestVexo64"));
    EXPECT_EQ(2000u, slept);
}

}  // namespace
