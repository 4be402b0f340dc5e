#include <cstdlib>
#include <memory>
#include "platform/package_kind.h"
#include "engine/driver_wdm.h"
#include "engine/engine_output.h"
#include "platform/setup_handles.h"

// Asks twice: the first call has no buffer and yields the size with the ending zero, the second
// fills the block. `out` is changed only on success.
bool CDriverWDM::GetInfField(PINFCONTEXT line, DWORD index, CCString& out)
{
    DWORD size = 0;
    if (!g_SetupApi.SetupGetStringFieldA(line, index, nullptr, 0, &size)) {
        ReportError("Cannot get inf field size: %s\n", LastErrorText().c_str());
        return false;
    }
    std::unique_ptr<char, decltype(&std::free)> block(static_cast<char*>(std::malloc(size ? size : 1)), &std::free);
    if (!block) {
        ReportError("Cannot malloc %d bytes for inf field\n", static_cast<int>(size));
        return false;
    }
    block.get()[0] = '\0';
    if (!g_SetupApi.SetupGetStringFieldA(line, index, block.get(), size, nullptr)) {
        ReportError("Cannot get inf field value: %s\n", LastErrorText().c_str());
        return false;
    }
    // The last byte is forced to zero so that the assignment below cannot read past the block; a
    // size of 0 gave a one-byte block, hence index 0.
    block.get()[size ? size - 1 : 0] = '\0';
    out = block.get();
    return true;
}

namespace {
// Walks the lines of one models section; false when a step stopped the walk.
bool WalkModels(CDriverWDM& driver, INFCONTEXT line, const CCString& manufacturer, CDriverWDM::HardwareIdStep step)
{
    do {
        CCString hid;
        if (!CDriverWDM::GetInfField(&line, 2, hid)) {
            ReportError("Failed retrieving hardware id field for manufacturer %s: %s\n", manufacturer.c_str(),
                        LastErrorText().c_str());
            // In a do-while, continue still evaluates the condition, so an unreadable line is
            // skipped and the next one is fetched.
            continue;
        }
        if (!(driver.*step)(hid)) return false;
    } while (g_SetupApi.SetupFindNextLine(&line, &line));
    return true;
}
}

int CDriverWDM::ForEachHardwareId(HardwareIdStep step)
{
    UINT errorLine = 0;
    ScopedInf inf(g_SetupApi.SetupOpenInfFileA(m_sInfFile.c_str(), nullptr, INF_STYLE_WIN4, &errorLine));
    if (!inf) {
        ReportError("Failed opening INF file %s line %d: %s\n", m_sInfFile.c_str(), static_cast<int>(errorLine),
                    LastErrorText().c_str());
        return ACTION_FAILED;
    }
    char className[64] = {};
    if (!g_SetupApi.SetupDiGetINFClassA(m_sInfFile.c_str(), &m_ClassGuid, className, sizeof className, nullptr)) {
        ReportError("Failed getting device class from INF file %s: %s\n", m_sInfFile.c_str(),
                    LastErrorText().c_str());
        return ACTION_FAILED;
    }
    m_sClassName = className;
    if (m_ClassGuid == GUID{}) {
        DWORD found = 0;
        const BOOL listed = g_SetupApi.SetupDiClassGuidsFromNameA(m_sClassName.c_str(), &m_ClassGuid, 1, &found);
        // A name that no class carries is answered with success and no GUID:
        // a device must not be created in the null class.
        if (listed && found == 0) ::SetLastError(ERROR_NOT_FOUND);
        if (!listed || found == 0) {
            ReportError("Failed getting device class guid from name %s: %s\n", m_sClassName.c_str(),
                        LastErrorText().c_str());
            return ACTION_FAILED;
        }
    }
    INFCONTEXT line;
    if (!g_SetupApi.SetupFindFirstLineA(inf.Get(), "Manufacturer", nullptr, &line)) {
        ReportError("Failed locating Manufacturer section: %s\n", LastErrorText().c_str());
        return ACTION_FAILED;
    }
    do {
        CCString manufacturer;
        if (!GetInfField(&line, 1, manufacturer)) {
            ReportError("Failed retrieving manufacturer field: %s\n", LastErrorText().c_str());
            continue;
        }
        CCString section = manufacturer;
        section += ModelsSectionDecoration(ThisPackageKind());
        INFCONTEXT models;
        if (!g_SetupApi.SetupFindFirstLineA(inf.Get(), section.c_str(), nullptr, &models)) {
            ReportError("Failed retrieving manufacturer %s section: %s\n", section.c_str(), LastErrorText().c_str());
            return ACTION_FAILED;
        }
        if (!WalkModels(*this, models, manufacturer, step)) return ACTION_FAILED;
    } while (g_SetupApi.SetupFindNextLine(&line, &line));
    return ACTION_OK;
}
