/*
 * Carries the install and uninstall sequences shared by the two driver kinds that are not WDM, and
 * sets up each kind's file path and system handle. The sequences are built from the single
 * operations Create, Start, Stop and Delete. The constructors only compose the path; Init opens
 * the handle and reports whether that worked.
 */
#include "engine/driver_nonwdm.h"
#include "engine/engine_output.h"
#include "engine/ostrand.h"

CDriverNonWDM::CDriverNonWDM(const char* name, const char* fileName, int startup)
    : m_sName(name), m_sFileName(fileName), m_nStartup(startup)
{
}

int CDriverNonWDM::Install()
{
    // A loaded Ostrand is stopped and started again, so the new driver file is loaded.
    bool loaded = false;
    if (m_sName == kOstrandServiceName) loaded = OpenOstrandDevice().Valid();
    // A loaded driver already has its service, so stopping takes the place of creating.
    const int first = loaded ? Stop() : Create();
    if (first == ACTION_FAILED) return ACTION_FAILED;
    // Only ACTION_FAILED counts against the install; ACTION_UNSUPPORTED passes as success.
    return Start() != ACTION_FAILED ? ACTION_OK : ACTION_FAILED;
}

int CDriverNonWDM::Uninstall()
{
    if (Stop() == ACTION_FAILED) return ACTION_FAILED;
    return Delete() != ACTION_FAILED ? ACTION_OK : ACTION_FAILED;
}

CDriverNT4::CDriverNT4(const char* name, const char* fileName, int startup)
    : CDriverNonWDM(name, fileName, startup)
{
    m_sPath.Format("\\SystemRoot\\System32\\drivers\\%s.SYS", m_sFileName.c_str());
}

bool CDriverNT4::Init()
{
    m_hSCManager.Reset(g_Win.OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    if (!m_hSCManager) {
        ReportError("Cannot open service control manager\n");
        return false;
    }
    return true;
}

CDriverVXD::CDriverVXD(const char* name, const char* fileName, int startup)
    : CDriverNonWDM(name, fileName, startup)
{
    char folder[1024] = {};
    const UINT length = ::GetSystemDirectoryA(folder, sizeof folder);
    // For a buffer that is too small the call returns the size it needs, so a length of 1024 or
    // more means no path was delivered.
    if (length >= sizeof folder) folder[0] = '\0';
    CCString system(folder);
    // The length test comes first, as an empty text has no last character to look at.
    // "C:\WINDOWS\SYSTEM" gains a backslash, while a path already ending in one is left alone.
    if (system.Length() == 0 || system.c_str()[system.Length() - 1] != '\\') system += "\\";
    m_sPath.Format("%sVmm32\\%s.VXD", system.c_str(), m_sFileName.c_str());
}

bool CDriverVXD::Init()
{
    m_hVxdLdr.Reset(g_Win.CreateFileA("\\\\.\\VXDLDR", 0, 0, nullptr, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    return m_hVxdLdr.Valid();
}
