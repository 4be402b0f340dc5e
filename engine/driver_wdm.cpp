/*
 * Maps the five actions of an INF-based driver onto one shared walk, ForEachHardwareId, which is
 * given the member function to run for a hardware id. Init must succeed first, since it binds the
 * setup libraries.
 */
#include "engine/driver_wdm.h"
#include "engine/engine_output.h"
#include "engine/setup_binding.h"

CDriverWDM::CDriverWDM(const char* infFile) : m_sInfFile(infFile ? infFile : "")
{
}

CDriverWDM::~CDriverWDM()
{
    // Releases the binding only if Init obtained it, so an object whose Init failed or never ran
    // gives back nothing.
    if (m_bBound) FreeSetupLibraries();
}

bool CDriverWDM::Init()
{
    m_bBound = LoadSetupLibraries();
    if (!m_bBound) ReportError("Cannot load dynamic functions: %s", GetEngineErrorText().c_str());
    return m_bBound;
}

int CDriverWDM::Install() { return ForEachHardwareId(&CDriverWDM::InstallHardwareId); }
int CDriverWDM::Uninstall() { return ForEachHardwareId(&CDriverWDM::UninstallHardwareId); }
int CDriverWDM::Enable() { return ForEachHardwareId(&CDriverWDM::EnableHardwareId); }
int CDriverWDM::Disable() { return ForEachHardwareId(&CDriverWDM::DisableHardwareId); }
int CDriverWDM::Update() { return ForEachHardwareId(&CDriverWDM::UpdateHardwareId); }
