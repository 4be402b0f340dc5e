#include "fake_setupapi.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {
FakeSetupApi* g_fake = nullptr;

// A device list: the devices it was made over, or one element being created.
struct FakeList {
    std::vector<size_t> members;
    FakeDevice pending;
};

std::string Printf(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));
std::string Printf(const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

std::vector<BYTE> IdBytes(const std::string& ids)
{
    std::vector<BYTE> bytes(ids.begin(), ids.end());
    for (BYTE& b : bytes)
        if (b == '|') b = '\0';
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

FakeList* List(HDEVINFO h) { return static_cast<FakeList*>(h); }

FakeDevice* Device(HDEVINFO list, PSP_DEVINFO_DATA data)
{
    if (!data) return nullptr;
    if (data->Reserved == 1) return &List(list)->pending;
    if (data->DevInst == 0 || data->DevInst > g_fake->devices.size()) return nullptr;
    return &g_fake->devices[data->DevInst - 1];
}

BOOL Fail(DWORD error)
{
    ::SetLastError(error);
    return FALSE;
}
}

struct FakeCalls {
    static void Record(const std::string& call) { g_fake->calls.push_back(call); }

    static HDEVINFO WINAPI GetClassDevs(const GUID*, PCSTR, HWND, DWORD flags)
    {
        Record(Printf("GetClassDevs flags=%lu", flags));
        auto list = std::make_unique<FakeList>();
        for (size_t i = 0; i < g_fake->devices.size(); ++i)
            if (!g_fake->devices[i].gone) list->members.push_back(i);
        ++g_fake->m_nOpenLists;
        return list.release();
    }
    static BOOL WINAPI EnumDeviceInfo(HDEVINFO h, DWORD index, PSP_DEVINFO_DATA data)
    {
        if (data->cbSize != sizeof(SP_DEVINFO_DATA)) return Fail(ERROR_INVALID_USER_BUFFER);
        if (index >= List(h)->members.size()) return Fail(ERROR_NO_MORE_ITEMS);
        data->DevInst = static_cast<DEVINST>(List(h)->members[index] + 1);
        data->Reserved = 0;
        return TRUE;
    }
    static BOOL WINAPI GetProperty(HDEVINFO h, PSP_DEVINFO_DATA data, DWORD property, PDWORD, PBYTE buffer,
                                   DWORD size, PDWORD required)
    {
        FakeDevice* device = Device(h, data);
        if (!device) return Fail(ERROR_NO_SUCH_DEVINST);
        std::vector<BYTE> bytes;
        if (property == SPDRP_HARDWAREID) {
            if (device->idReadError) return Fail(device->idReadError);
            if (!device->hasIds) return Fail(ERROR_INVALID_DATA);
            bytes = IdBytes(device->ids);
        } else if (property == SPDRP_CONFIGFLAGS) {
            bytes.resize(sizeof(DWORD));
            std::memcpy(bytes.data(), &device->configFlags, sizeof(DWORD));
        } else {
            return Fail(ERROR_INVALID_DATA);
        }
        if (required) *required = static_cast<DWORD>(bytes.size());
        if (!buffer || size < bytes.size()) return Fail(ERROR_INSUFFICIENT_BUFFER);
        std::memcpy(buffer, bytes.data(), bytes.size());
        return TRUE;
    }
    static BOOL WINAPI DestroyList(HDEVINFO h)
    {
        Record("DestroyList");
        delete List(h);
        --g_fake->m_nOpenLists;
        return TRUE;
    }
    static CONFIGRET WINAPI NodeStatus(PULONG status, PULONG problem, DEVINST node, ULONG)
    {
        *status = 0;
        *problem = 0;
        if (node == 0 || node > g_fake->devices.size()) return CR_NO_SUCH_DEVNODE;
        return g_fake->devices[node - 1].status;
    }
    static BOOL WINAPI SetProperty(HDEVINFO h, PSP_DEVINFO_DATA data, DWORD property, const BYTE* buffer, DWORD size)
    {
        FakeDevice* device = Device(h, data);
        if (!device) return Fail(ERROR_NO_SUCH_DEVINST);
        if (property == SPDRP_CONFIGFLAGS) {
            std::memcpy(&device->configFlags, buffer, sizeof(DWORD));
            Record(Printf("SetConfigFlags 0x%lx", device->configFlags));
            return TRUE;
        }
        if (property != SPDRP_HARDWAREID) return Fail(ERROR_INVALID_PARAMETER);
        g_fake->lastIdsWritten.assign(buffer, buffer + size);
        Record("SetHardwareId " + std::string(reinterpret_cast<const char*>(buffer)));
        if (g_fake->setIdsError) return Fail(g_fake->setIdsError);
        device->ids = reinterpret_cast<const char*>(buffer);
        return TRUE;
    }
    static HDEVINFO WINAPI CreateList(const GUID*, HWND)
    {
        Record("CreateList");
        if (g_fake->createListError) {
            ::SetLastError(g_fake->createListError);
            return INVALID_HANDLE_VALUE;
        }
        ++g_fake->m_nOpenLists;
        return new FakeList;
    }
    static BOOL WINAPI CreateInfo(HDEVINFO, PCSTR name, const GUID*, PCSTR, HWND, DWORD flags, PSP_DEVINFO_DATA data)
    {
        Record(Printf("CreateDevice %s flags=%lu", name, flags));
        if (g_fake->createInfoError) return Fail(g_fake->createInfoError);
        data->DevInst = 0;
        data->Reserved = 1;
        return TRUE;
    }
    static BOOL WINAPI ClassInstaller(DI_FUNCTION function, HDEVINFO h, PSP_DEVINFO_DATA data)
    {
        Record(Printf("ClassInstaller %lu", static_cast<unsigned long>(function)));
        auto error = g_fake->installerError.find(function);
        if (error != g_fake->installerError.end()) return Fail(error->second);
        FakeDevice* device = Device(h, data);
        if (function == DIF_REGISTERDEVICE) g_fake->devices.push_back(*device);
        if (function == DIF_REMOVE && !device->sticky) device->gone = true;
        return TRUE;
    }
    static BOOL WINAPI SetClassParams(HDEVINFO, PSP_DEVINFO_DATA, PSP_CLASSINSTALL_HEADER header, DWORD size)
    {
        const int n = g_fake->setParamsCalls++;
        if (header->InstallFunction == DIF_REMOVE) {
            auto* p = reinterpret_cast<SP_REMOVEDEVICE_PARAMS*>(header);
            Record(Printf("SetParams remove scope=%lu profile=%lu size=%lu", p->Scope, p->HwProfile, size));
        } else {
            auto* p = reinterpret_cast<SP_PROPCHANGE_PARAMS*>(header);
            Record(Printf("SetParams change state=%lu scope=%lu profile=%lu size=%lu", p->StateChange, p->Scope,
                          p->HwProfile, size));
        }
        auto error = g_fake->setParamsError.find(n);
        if (error != g_fake->setParamsError.end()) return Fail(error->second);
        return TRUE;
    }
    static BOOL WINAPI GetInstallParams(HDEVINFO, PSP_DEVINFO_DATA, PSP_DEVINSTALL_PARAMS_A params)
    {
        if (g_fake->getParamsError) return Fail(g_fake->getParamsError);
        params->Flags = g_fake->installFlags;
        return TRUE;
    }
    static BOOL WINAPI UpdateDriver(HWND owner, LPCSTR hid, LPCSTR inf, DWORD flags, PBOOL restart)
    {
        Record(Printf("UpdateDriver %s %s flags=%lu owner=%p", hid, inf, flags, static_cast<void*>(owner)));
        if (g_fake->updateError) return Fail(g_fake->updateError);
        if (restart) *restart = g_fake->updateRestart;
        return TRUE;
    }
    static CONFIGRET WINAPI Locate(PDEVINST node, DEVINSTID_A id, ULONG flags)
    {
        Record(Printf("Locate %s flags=%lu", id ? id : "(root)", flags));
        *node = 1000;
        return g_fake->locateResult;
    }
    static CONFIGRET WINAPI Reenumerate(DEVINST node, ULONG flags)
    {
        Record(Printf("Reenumerate node=%lu flags=%lu", node, flags));
        return g_fake->reenumerateResult;
    }
    static BOOL WINAPI CopyOEMInf(PCSTR source, PCSTR, DWORD media, DWORD style, PSTR, DWORD size, PDWORD, PSTR*)
    {
        Record(Printf("CopyOEMInf %s media=%lu style=%lu size=%lu", source, media, style, size));
        if (g_fake->copyInfError) return Fail(g_fake->copyInfError);
        return TRUE;
    }
    static HINF WINAPI OpenInf(PCSTR name, PCSTR klass, DWORD style, PUINT line)
    {
        HINF inf = g_fake->m_saved.SetupOpenInfFileA(name, klass, style, line);
        if (inf != INVALID_HANDLE_VALUE) ++g_fake->m_nOpenInfs;
        return inf;
    }
    static void WINAPI CloseInf(HINF inf)
    {
        --g_fake->m_nOpenInfs;
        g_fake->m_saved.SetupCloseInfFile(inf);
    }
    static HSPFILEQ WINAPI OpenQueue()
    {
        Record("OpenQueue");
        ++g_fake->m_nOpenQueues;
        return reinterpret_cast<HSPFILEQ>(0x5151);
    }
    static BOOL WINAPI CloseQueue(HSPFILEQ)
    {
        Record("CloseQueue");
        --g_fake->m_nOpenQueues;
        return TRUE;
    }
    static BOOL WINAPI QueueSection(HINF, HINF layout, HSPFILEQ, PCSTR section, PCSTR root, UINT flags)
    {
        Record(Printf("QueueSection %s layout=%p root=%s flags=0x%x", section, layout, root ? root : "(none)", flags));
        return TRUE;
    }
    static PVOID WINAPI InitCallback(HWND owner)
    {
        Record(Printf("InitCallback owner=%p", static_cast<void*>(owner)));
        return reinterpret_cast<PVOID>(0x7171);
    }
    static void WINAPI TermCallback(PVOID)
    {
        Record("TermCallback");
    }
    static BOOL WINAPI Commit(HWND, HSPFILEQ, PSP_FILE_CALLBACK_A callback, PVOID context)
    {
        Record(Printf("Commit default=%d context=%p",
                      callback == g_fake->m_saved.SetupDefaultQueueCallbackA ? 1 : 0, context));
        return TRUE;
    }
};

FakeSetupApi::FakeSetupApi()
{
    EXPECT_TRUE(LoadSetupLibraries());
    m_saved = g_SetupApi;
    g_fake = this;
    SetupApiTable& t = g_SetupApi;
    t.SetupDiGetClassDevsA = FakeCalls::GetClassDevs;
    t.SetupDiEnumDeviceInfo = FakeCalls::EnumDeviceInfo;
    t.SetupDiGetDeviceRegistryPropertyA = FakeCalls::GetProperty;
    t.SetupDiDestroyDeviceInfoList = FakeCalls::DestroyList;
    t.UpdateDriverForPlugAndPlayDevicesA = FakeCalls::UpdateDriver;
    t.CM_Locate_DevNodeA = FakeCalls::Locate;
    t.CM_Reenumerate_DevNode = FakeCalls::Reenumerate;
    t.CM_Get_DevNode_Status = FakeCalls::NodeStatus;
    t.SetupDiSetDeviceRegistryPropertyA = FakeCalls::SetProperty;
    t.SetupCopyOEMInfA = FakeCalls::CopyOEMInf;
    t.SetupOpenInfFileA = FakeCalls::OpenInf;
    t.SetupCloseInfFile = FakeCalls::CloseInf;
    t.SetupDiCreateDeviceInfoList = FakeCalls::CreateList;
    t.SetupDiCreateDeviceInfoA = FakeCalls::CreateInfo;
    t.SetupDiCallClassInstaller = FakeCalls::ClassInstaller;
    t.SetupDiSetClassInstallParamsA = FakeCalls::SetClassParams;
    t.SetupDiGetDeviceInstallParamsA = FakeCalls::GetInstallParams;
    t.SetupInstallFilesFromInfSectionA = FakeCalls::QueueSection;
    t.SetupCommitFileQueueA = FakeCalls::Commit;
    t.SetupOpenFileQueue = FakeCalls::OpenQueue;
    t.SetupCloseFileQueue = FakeCalls::CloseQueue;
    t.SetupInitDefaultQueueCallback = FakeCalls::InitCallback;
    t.SetupTermDefaultQueueCallback = FakeCalls::TermCallback;
}

FakeSetupApi::~FakeSetupApi()
{
    EXPECT_EQ(0, m_nOpenLists) << "every device list is released";
    EXPECT_EQ(0, m_nOpenInfs) << "every INF handle is released";
    EXPECT_EQ(0, m_nOpenQueues) << "every file queue is released";
    g_SetupApi = m_saved;
    g_fake = nullptr;
    FreeSetupLibraries();
}

int FakeSetupApi::Count(const std::string& prefix) const
{
    int n = 0;
    for (const std::string& call : calls)
        if (call.compare(0, prefix.size(), prefix) == 0) ++n;
    return n;
}
