#include "framework/common_controls.h"
#include <commctrl.h>
#include "framework/seam.h"
#include "framework/system_library.h"

bool HasSideBySideStore()
{
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof info;
    if (!g_Win.GetVersionExA(&info)) return false;
    return info.dwPlatformId == VER_PLATFORM_WIN32_NT &&
           (info.dwMajorVersion > 5 || (info.dwMajorVersion == 5 && info.dwMinorVersion >= 1));
}

void KvInitCommonControls(DWORD classes)
{
    // Where Windows has the side-by-side store, the load goes by name: the
    // manifest's dependency redirects it to version 6 in the store before any
    // folder is searched, so nothing beside the program is looked at, whereas
    // a full path would bypass the redirection and give version 5. Where there
    // is no store (95, 98, Me, NT 4, 2000), a load by name would look in the
    // program's folder first: the full system path keeps it out.
    const HMODULE module = HasSideBySideStore() ? g_Win.LoadLibraryExA("comctl32.dll", nullptr, 0)
                                                : LoadSystemLibrary("comctl32.dll");
    // Nothing to do without the library: the panels use only the standard
    // button, static and edit controls, which user32 provides; the common
    // controls add no more than the visual style. The library stays loaded
    // for the process: the classes it registers live in it.
    if (!module) return;
    decltype(&::InitCommonControlsEx) initEx = nullptr;
    if (BindEntry(initEx, module, "InitCommonControlsEx")) {
        INITCOMMONCONTROLSEX controls = { sizeof controls, classes };
        initEx(&controls);
        return;
    }
    // Windows 95 without the Internet Explorer 3 update has only the old entry,
    // which registers every class it knows.
    decltype(&::InitCommonControls) init = nullptr;
    if (BindEntry(init, module, "InitCommonControls")) init();
}
