#include "fake_setupapi.h"
#include <gtest/gtest.h>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include "framework/seam.h"
#include "platform/process_kind.h"

namespace {
// The table entries are plain functions with no object of their own, so they find the fake here.
// The constructor sets it and the destructor clears it, so one FakeSetupApi may live at a time.
FakeSetupApi* g_fake = nullptr;
// The root of the device tree, as CM_Locate_DevNodeA hands it out.
const DEVINST kRootNode = 1000;
// A token that is compared but never dereferenced. Being distinctive, it lets the queue calls
// refuse a handle that OpenQueue did not give out.
HSPFILEQ const kQueue = reinterpret_cast<HSPFILEQ>(0x5151);

// A device list: the devices it was made over, or one element being created.
struct FakeList {
    // Indexes into g_fake->devices rather than pointers, so registering a device, which may move
    // the vector's storage, leaves an open list usable.
    std::vector<size_t> members;
    // Stays zeroed when the list was created without a class; CreateInfo then accepts a device of
    // whatever class it is given.
    GUID classGuid = {};
    // Lives here until DIF_REGISTERDEVICE copies it into the tree. Destroying the list before that
    // discards it.
    FakeDevice pending;
    bool hasPending = false;
};

// Declared apart from its definition because GCC takes the format attribute on a declaration, not
// on a function body. With it, the compiler checks the arguments against the format.
std::string Printf(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));
std::string Printf(const char* format, ...)
{
    // Longer text is cut to 1023 characters; vsnprintf still terminates it.
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// A handle or pointer as the calls record it, the same in both builds: "null"
// or its value in hex ("0x7171"), never padded to the pointer's width.
std::string Handle(const void* value)
{
    if (!value) return "null";
    std::ostringstream text;
    text << "0x" << std::hex << reinterpret_cast<uintptr_t>(value);
    return text.str();
}

// Builds the multi-string form of a hardware id list: "A|B" becomes A, 0, B, 0, 0. The first zero
// added ends the last id and the second ends the list.
std::vector<BYTE> IdBytes(const std::string& ids)
{
    std::vector<BYTE> bytes(ids.begin(), ids.end());
    for (BYTE& b : bytes)
        if (b == '|') b = '\0';
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

// Compares whole entries without regard to case: "A|BC" carries "bc" but not "B". A device whose
// id property is absent matches nothing.
bool Carries(const FakeDevice& device, const char* hid)
{
    if (!device.hasIds) return false;
    size_t start = 0;
    for (;;) {
        const size_t bar = device.ids.find('|', start);
        // For the last entry bar is npos, and the huge count that results is clamped by substr to
        // the end of the string. The entry is therefore compared before the next line gives up.
        if (_stricmp(device.ids.substr(start, bar - start).c_str(), hid) == 0) return true;
        if (bar == std::string::npos) return false;
        start = bar + 1;
    }
}

// An unplugged device still counts as listed; a removed one, or one still waiting for a
// re-enumeration, does not.
bool Listed(const FakeDevice& device)
{
    return device.enumerated && !device.gone;
}

// Narrower than Listed: the node's status must be good too, which leaves out a device that is
// known but unplugged.
bool Present(const FakeDevice& device)
{
    return Listed(device) && device.status == CR_SUCCESS;
}

// An HDEVINFO from this fake is simply a FakeList pointer. Nothing is checked, so callers must
// pass a handle that GetClassDevs or CreateList returned on success.
FakeList* List(HDEVINFO h) { return static_cast<FakeList*>(h); }

// The device that a device element names, or the error Windows gives for it.
DWORD Resolve(HDEVINFO list, PSP_DEVINFO_DATA data, FakeDevice*& device)
{
    device = nullptr;
    if (!data) return ERROR_INVALID_PARAMETER;
    if (data->cbSize != sizeof(SP_DEVINFO_DATA)) return ERROR_INVALID_USER_BUFFER;
    // CreateInfo marks its element with Reserved 1 and DevInst 0, so this test has to come before
    // the one on DevInst, which would refuse the zero.
    if (data->Reserved == 1 && List(list)->hasPending) {
        device = &List(list)->pending;
        return 0;
    }
    // A DevInst is the device's index plus one, which keeps 0 free to mean no device. With two
    // devices, 1 and 2 are valid and 3 is refused.
    if (data->DevInst == 0 || data->DevInst > g_fake->devices.size()) return ERROR_NO_SUCH_DEVINST;
    device = &g_fake->devices[data->DevInst - 1];
    return 0;
}

// Lets a BOOL entry refuse in a single return statement. Entries that return a list handle set the
// error themselves and answer INVALID_HANDLE_VALUE.
BOOL Fail(DWORD error)
{
    ::SetLastError(error);
    return FALSE;
}

// The next free ROOT\<CLASS>\000n of Windows' generated ids.
std::string GeneratedId(const char* className, const FakeList& list)
{
    // For the class name "Ostrand" the first id is ROOT\OSTRAND\0000, and the next is
    // ROOT\OSTRAND\0001 while the first is in use. A removed device frees its number, but one that
    // is merely unplugged or not yet enumerated keeps it.
    std::string prefix = std::string("ROOT\\") + className + "\\";
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold.
    for (char& c : prefix) c = static_cast<char>(::toupper(static_cast<unsigned char>(c)));
    for (unsigned n = 0;; ++n) {
        const std::string id = prefix + Printf("%04u", n);
        // The element being created is not in the tree yet, so its id has to be checked
        // separately.
        bool taken = list.hasPending && list.pending.instanceId == id;
        for (const FakeDevice& d : g_fake->devices)
            if (!d.gone && _stricmp(d.instanceId.c_str(), id.c_str()) == 0) taken = true;
        if (!taken) return id;
    }
}

// Whether a callback's answer stops the commit: FILEOP_ABORT to a question
// (a file operation about to start, a missing source, a failed operation).
// The answers to the other notifications are error codes.
bool Stops(UINT notification, UINT answer)
{
    // The notification must be looked at as well as the answer: FILEOP_ABORT and NO_ERROR are both
    // 0, so a plain success answer to another notification would otherwise read as an abort.
    switch (notification) {
    case SPFILENOTIFY_NEEDMEDIA:
    case SPFILENOTIFY_STARTCOPY:
    case SPFILENOTIFY_STARTRENAME:
    case SPFILENOTIFY_STARTDELETE:
    case SPFILENOTIFY_STARTBACKUP:
    case SPFILENOTIFY_COPYERROR:
    case SPFILENOTIFY_RENAMEERROR:
    case SPFILENOTIFY_DELETEERROR:
    case SPFILENOTIFY_BACKUPERROR:
        return answer == FILEOP_ABORT;
    default:
        return false;
    }
}

// The size Windows expects for the class-install parameters of a function.
DWORD ParamsSize(DI_FUNCTION function)
{
    // A size of 0 means the function is not supported here, and SetClassParams refuses it.
    switch (function) {
    case DIF_REMOVE: return sizeof(SP_REMOVEDEVICE_PARAMS);
    case DIF_PROPERTYCHANGE: return sizeof(SP_PROPCHANGE_PARAMS);
    default: return 0;
    }
}

// Casts the header to the full structure, so the caller must already have checked the function and
// the total size. SetClassParams does both first, which also means that whatever is not DIF_REMOVE
// is a property change.
bool ValidScope(PSP_CLASSINSTALL_HEADER header)
{
    if (header->InstallFunction == DIF_REMOVE) {
        const DWORD scope = reinterpret_cast<SP_REMOVEDEVICE_PARAMS*>(header)->Scope;
        return scope == DI_REMOVEDEVICE_GLOBAL || scope == DI_REMOVEDEVICE_CONFIGSPECIFIC;
    }
    const auto* p = reinterpret_cast<SP_PROPCHANGE_PARAMS*>(header);
    // The DICS_ state values are consecutive, from DICS_ENABLE (1) to DICS_STOP (5), so a range
    // check covers them.
    const bool state = p->StateChange >= DICS_ENABLE && p->StateChange <= DICS_STOP;
    const bool scope = p->Scope == DICS_FLAG_GLOBAL || p->Scope == DICS_FLAG_CONFIGSPECIFIC ||
                       p->Scope == DICS_FLAG_CONFIGGENERAL;
    return state && scope;
}
}

struct FakeCalls {
    // The wording of these lines is a contract: tests match them by prefix through Count, and cut
    // the hardware id out of "UpdateDriver " lines by position. Changing a text here means
    // changing those tests.
    static void Record(const std::string& call) { g_fake->calls.push_back(call); }

    static HDEVINFO WINAPI GetClassDevs(const GUID* klass, PCSTR, HWND, DWORD flags)
    {
        Record(Printf("GetClassDevs flags=%lu", flags));
        if (!klass && !(flags & (DIGCF_ALLCLASSES | DIGCF_DEVICEINTERFACE))) {
            ::SetLastError(ERROR_INVALID_PARAMETER);
            return INVALID_HANDLE_VALUE;
        }
        auto list = std::make_unique<FakeList>();
        for (size_t i = 0; i < g_fake->devices.size(); ++i) {
            const FakeDevice& d = g_fake->devices[i];
            if (!Listed(d) || ((flags & DIGCF_PRESENT) && !Present(d))) continue;
            if (klass && !(flags & DIGCF_ALLCLASSES) && !IsEqualGUID(*klass, d.classGuid)) continue;
            list->members.push_back(i);
        }
        ++g_fake->m_nOpenLists;
        return list.release();
    }
    static BOOL WINAPI EnumDeviceInfo(HDEVINFO h, DWORD index, PSP_DEVINFO_DATA data)
    {
        if (data->cbSize != sizeof(SP_DEVINFO_DATA)) return Fail(ERROR_INVALID_USER_BUFFER);
        if (index >= List(h)->members.size()) return Fail(ERROR_NO_MORE_ITEMS);
        data->DevInst = static_cast<DEVINST>(List(h)->members[index] + 1);
        data->ClassGuid = g_fake->devices[List(h)->members[index]].classGuid;
        data->Reserved = 0;
        return TRUE;
    }
    static BOOL WINAPI GetProperty(HDEVINFO h, PSP_DEVINFO_DATA data, DWORD property, PDWORD, PBYTE buffer,
                                   DWORD size, PDWORD required)
    {
        FakeDevice* device = nullptr;
        if (const DWORD error = Resolve(h, data, device)) return Fail(error);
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
        if (node == 0 || node > g_fake->devices.size()) return CR_INVALID_DEVNODE;
        const FakeDevice& device = g_fake->devices[node - 1];
        return Listed(device) ? device.status : CR_NO_SUCH_DEVINST;
    }
    static BOOL WINAPI SetProperty(HDEVINFO h, PSP_DEVINFO_DATA data, DWORD property, const BYTE* buffer, DWORD size)
    {
        FakeDevice* device = nullptr;
        if (const DWORD error = Resolve(h, data, device)) return Fail(error);
        if (property == SPDRP_CONFIGFLAGS) {
            if (size != sizeof(DWORD)) return Fail(ERROR_INVALID_DATA);
            std::memcpy(&device->configFlags, buffer, sizeof(DWORD));
            Record(Printf("SetConfigFlags 0x%lx", device->configFlags));
            return TRUE;
        }
        if (property != SPDRP_HARDWAREID) return Fail(ERROR_INVALID_PARAMETER);
        g_fake->lastIdsWritten.assign(buffer, buffer + size);
        Record("SetHardwareId " + std::string(reinterpret_cast<const char*>(buffer)));
        if (g_fake->setIdsError) return Fail(g_fake->setIdsError);
        // A multi-string: its texts end at the empty one, within the size given.
        if (size < 2 || buffer[size - 1] != 0 || buffer[size - 2] != 0) return Fail(ERROR_INVALID_DATA);
        std::string ids;
        for (const char* id = reinterpret_cast<const char*>(buffer); *id; id += std::strlen(id) + 1)
            ids += (ids.empty() ? "" : "|") + std::string(id);
        device->ids = ids;
        device->hasIds = true;
        return TRUE;
    }
    static HDEVINFO WINAPI CreateList(const GUID* klass, HWND)
    {
        Record("CreateList");
        if (g_fake->createListError) {
            ::SetLastError(g_fake->createListError);
            return INVALID_HANDLE_VALUE;
        }
        ++g_fake->m_nOpenLists;
        auto* list = new FakeList;
        if (klass) list->classGuid = *klass;
        return list;
    }
    static BOOL WINAPI CreateInfo(HDEVINFO h, PCSTR name, const GUID* klass, PCSTR, HWND, DWORD flags,
                                  PSP_DEVINFO_DATA data)
    {
        Record(Printf("CreateDevice %s flags=%lu", name, flags));
        if (g_fake->createInfoError) return Fail(g_fake->createInfoError);
        FakeList& list = *List(h);
        if (!klass) return Fail(ERROR_INVALID_PARAMETER);
        if (list.classGuid != GUID{} && !IsEqualGUID(list.classGuid, *klass)) return Fail(ERROR_CLASS_MISMATCH);
        if (data && data->cbSize != sizeof(SP_DEVINFO_DATA)) return Fail(ERROR_INVALID_USER_BUFFER);
        if (!name || !*name) return Fail(ERROR_INVALID_DEVINST_NAME);
        std::string id;
        if (flags & DICD_GENERATE_ID) {
            // The name is a class name that Windows turns into ROOT\<NAME>\000n.
            if (std::strchr(name, '\\')) return Fail(ERROR_INVALID_DEVINST_NAME);
            id = GeneratedId(name, list);
        } else {
            if (!std::strchr(name, '\\')) return Fail(ERROR_INVALID_DEVINST_NAME);
            for (const FakeDevice& d : g_fake->devices)
                if (!d.gone && _stricmp(d.instanceId.c_str(), name) == 0) return Fail(ERROR_DEVINST_ALREADY_EXISTS);
            id = name;
        }
        list.pending = FakeDevice{};
        list.pending.hasIds = false;
        list.pending.instanceId = id;
        list.pending.classGuid = *klass;
        list.hasPending = true;
        if (data) {
            data->ClassGuid = *klass;
            data->DevInst = 0;
            data->Reserved = 1;
        }
        return TRUE;
    }
    static BOOL WINAPI ClassInstaller(DI_FUNCTION function, HDEVINFO h, PSP_DEVINFO_DATA data)
    {
        Record(Printf("ClassInstaller %lu", static_cast<unsigned long>(function)));
        auto error = g_fake->installerError.find(function);
        if (error != g_fake->installerError.end()) return Fail(error->second);
        FakeDevice* device = nullptr;
        if (const DWORD code = Resolve(h, data, device)) return Fail(code);
        if (function == DIF_REGISTERDEVICE) {
            if (device != &List(h)->pending) return Fail(ERROR_DEVINST_ALREADY_EXISTS);
            g_fake->devices.push_back(*device);
            List(h)->hasPending = false;
        }
        if (function == DIF_REMOVE && !device->sticky) device->gone = true;
        return TRUE;
    }
    static BOOL WINAPI SetClassParams(HDEVINFO h, PSP_DEVINFO_DATA data, PSP_CLASSINSTALL_HEADER header, DWORD size)
    {
        const int n = g_fake->setParamsCalls++;
        if (!header) return Fail(ERROR_INVALID_PARAMETER);
        if (header->InstallFunction == DIF_REMOVE) {
            auto* p = reinterpret_cast<SP_REMOVEDEVICE_PARAMS*>(header);
            Record(Printf("SetParams remove scope=%lu profile=%lu size=%lu", p->Scope, p->HwProfile, size));
        } else {
            auto* p = reinterpret_cast<SP_PROPCHANGE_PARAMS*>(header);
            Record(Printf("SetParams change state=%lu scope=%lu profile=%lu size=%lu", p->StateChange, p->Scope,
                          p->HwProfile, size));
        }
        // Windows checks the header's own size, then the size for its function.
        if (header->cbSize != sizeof(SP_CLASSINSTALL_HEADER)) return Fail(ERROR_INVALID_USER_BUFFER);
        const DWORD expected = ParamsSize(header->InstallFunction);
        if (expected == 0 || size != expected) return Fail(ERROR_INVALID_PARAMETER);
        if (!ValidScope(header)) return Fail(ERROR_INVALID_FLAGS);
        FakeDevice* device = nullptr;
        if (const DWORD code = Resolve(h, data, device)) return Fail(code);
        auto error = g_fake->setParamsError.find(n);
        if (error != g_fake->setParamsError.end()) return Fail(error->second);
        return TRUE;
    }
    static BOOL WINAPI GetInstallParams(HDEVINFO h, PSP_DEVINFO_DATA data, PSP_DEVINSTALL_PARAMS_A params)
    {
        if (!params || params->cbSize != sizeof(SP_DEVINSTALL_PARAMS_A)) return Fail(ERROR_INVALID_USER_BUFFER);
        FakeDevice* device = nullptr;
        if (data)
            if (const DWORD code = Resolve(h, data, device)) return Fail(code);
        if (g_fake->getParamsError) return Fail(g_fake->getParamsError);
        params->Flags = g_fake->installFlags;
        return TRUE;
    }
    static BOOL WINAPI SetInstallParams(HDEVINFO h, PSP_DEVINFO_DATA data, PSP_DEVINSTALL_PARAMS_A params)
    {
        Record(Printf("SetInstallParams flags=0x%lx", params ? params->Flags : 0));
        if (!params || params->cbSize != sizeof(SP_DEVINSTALL_PARAMS_A)) return Fail(ERROR_INVALID_USER_BUFFER);
        FakeDevice* device = nullptr;
        if (data)
            if (const DWORD code = Resolve(h, data, device)) return Fail(code);
        if (g_fake->setInstallParamsError) return Fail(g_fake->setInstallParamsError);
        g_fake->installFlagsSet = params->Flags;
        return TRUE;
    }
    static BOOL WINAPI NonInteractiveMode(BOOL on)
    {
        Record(Printf("NonInteractiveMode %d", on ? 1 : 0));
        return TRUE;
    }
    static INT WINAPI PromptReboot(HSPFILEQ queue, HWND owner, BOOL scanOnly)
    {
        Record(Printf("PromptReboot scanOnly=%d owner=", scanOnly ? 1 : 0) + Handle(owner));
        if (queue != kQueue) {
            ::SetLastError(ERROR_INVALID_HANDLE);
            return -1;
        }
        return g_fake->rebootAnswer;
    }
    static BOOL WINAPI UpdateDriver(HWND owner, LPCSTR hid, LPCSTR inf, DWORD flags, PBOOL restart)
    {
        Record(Printf("UpdateDriver %s %s flags=%lu owner=", hid, inf, flags) + Handle(owner));
        if (g_fake->updateError) return Fail(g_fake->updateError);
        if (g_fake->updateNeedsUser) {
            // Windows refuses rather than ask when told not to ask.
            if (flags & INSTALLFLAG_NONINTERACTIVE) return Fail(ERROR_REQUIRES_INTERACTIVE_WINDOWSTATION);
            g_Win.MessageBoxA(nullptr, "Windows can't verify the publisher of this driver software.",
                              "Windows Security", MB_OKCANCEL);
        }
        // Before anything else: 64-bit Windows updates drivers for native
        // callers only, and refuses a program that runs under WOW64.
        if (RunsUnderWow64()) return Fail(ERROR_IN_WOW64);
        if (!hid || !*hid || !inf) return Fail(ERROR_INVALID_PARAMETER);
        std::string content;
        if (const DWORD error = ReadWholeFile(inf, content)) return Fail(error);
        bool updated = false;
        for (FakeDevice& device : g_fake->devices)
            if (Present(device) && Carries(device, hid)) {
                device.driverInf = inf;
                updated = true;
            }
        if (!updated) return Fail(ERROR_NO_SUCH_DEVINST);
        if (restart) *restart = g_fake->updateRestart;
        return TRUE;
    }
    static CONFIGRET WINAPI Locate(PDEVINST node, DEVINSTID_A id, ULONG flags)
    {
        Record(Printf("Locate %s flags=%lu", id ? id : "(root)", flags));
        *node = 0;
        if (g_fake->locateResult != CR_SUCCESS) return g_fake->locateResult;
        if (!id || !*id) {
            *node = kRootNode;
            return CR_SUCCESS;
        }
        for (size_t i = 0; i < g_fake->devices.size(); ++i)
            if (Listed(g_fake->devices[i]) && _stricmp(g_fake->devices[i].instanceId.c_str(), id) == 0) {
                *node = static_cast<DEVINST>(i + 1);
                return CR_SUCCESS;
            }
        return CR_NO_SUCH_DEVNODE;
    }
    static CONFIGRET WINAPI Reenumerate(DEVINST node, ULONG flags)
    {
        Record(Printf("Reenumerate node=%lu flags=%lu", node, flags));
        if (g_fake->reenumerateResult != CR_SUCCESS) return g_fake->reenumerateResult;
        if (node != kRootNode && (node == 0 || node > g_fake->devices.size())) return CR_INVALID_DEVNODE;
        // From the root, Windows finds every device that is plugged in.
        if (node == kRootNode)
            for (FakeDevice& device : g_fake->devices) device.enumerated = true;
        return CR_SUCCESS;
    }
    static BOOL WINAPI CopyOEMInf(PCSTR source, PCSTR, DWORD media, DWORD style, PSTR name, DWORD size,
                                  PDWORD required, PSTR* component)
    {
        Record(Printf("CopyOEMInf %s media=%lu style=%lu size=%lu", source, media, style, size));
        if (g_fake->copyInfError) return Fail(g_fake->copyInfError);
        if (!source || (media != SPOST_NONE && media != SPOST_PATH && media != SPOST_URL))
            return Fail(ERROR_INVALID_PARAMETER);
        std::string copy;
        bool made = false;
        if (const DWORD error = g_fake->m_infCopies.Copy(source, copy, made)) return Fail(error);
        g_fake->lastInfCopy = copy;
        if (required) *required = static_cast<DWORD>(copy.size() + 1);
        if (name) {
            if (size < copy.size() + 1) return Fail(ERROR_INSUFFICIENT_BUFFER);
            std::memcpy(name, copy.c_str(), copy.size() + 1);
            if (component) *component = name + copy.find_last_of('\\') + 1;
        }
        if (!made && (style & SP_COPY_NOOVERWRITE)) return Fail(ERROR_FILE_EXISTS);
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
        return kQueue;
    }
    static BOOL WINAPI CloseQueue(HSPFILEQ queue)
    {
        Record("CloseQueue");
        if (queue != kQueue) return Fail(ERROR_INVALID_HANDLE);
        --g_fake->m_nOpenQueues;
        return TRUE;
    }
    static BOOL WINAPI QueueSection(HINF, HINF layout, HSPFILEQ queue, PCSTR section, PCSTR root, UINT flags)
    {
        Record(Printf("QueueSection %s layout=", section) + Handle(layout) +
               Printf(" root=%s flags=0x%x", root ? root : "(none)", flags));
        if (queue != kQueue) return Fail(ERROR_INVALID_HANDLE);
        if (g_fake->queueError) return Fail(g_fake->queueError);
        return TRUE;
    }
    static PVOID WINAPI InitCallback(HWND owner)
    {
        Record("InitCallback owner=" + Handle(owner));
        return reinterpret_cast<PVOID>(0x7171);
    }
    static void WINAPI TermCallback(PVOID)
    {
        Record("TermCallback");
    }
    static UINT CALLBACK DefaultCallback(PVOID context, UINT notification, UINT_PTR param1, UINT_PTR)
    {
        Record(Printf("DefaultCallback 0x%x context=", notification) + Handle(context));
        switch (notification) {
        case SPFILENOTIFY_NEEDMEDIA: {
            const auto* media = reinterpret_cast<const SOURCE_MEDIA_A*>(param1);
            const std::string source = std::string(media->SourcePath) + "\\" + media->SourceFile;
            if (::GetFileAttributesA(source.c_str()) != INVALID_FILE_ATTRIBUTES) return FILEOP_DOIT;
            return g_Win.MessageBoxA(nullptr, ("Files Needed: " + source).c_str(), "Files Needed", MB_OKCANCEL) ==
                           IDCANCEL
                       ? FILEOP_ABORT
                       : FILEOP_SKIP;
        }
        case SPFILENOTIFY_COPYERROR:
        case SPFILENOTIFY_RENAMEERROR:
        case SPFILENOTIFY_DELETEERROR:
        case SPFILENOTIFY_BACKUPERROR: {
            const auto* paths = reinterpret_cast<const FILEPATHS_A*>(param1);
            return g_Win.MessageBoxA(nullptr, (std::string("Copy Error: ") + paths->Source).c_str(), "Copy Error",
                                     MB_ABORTRETRYIGNORE) == IDABORT
                       ? FILEOP_ABORT
                       : FILEOP_SKIP;
        }
        case SPFILENOTIFY_STARTCOPY:
            return FILEOP_DOIT;
        default:
            return NO_ERROR;
        }
    }
    static BOOL WINAPI Commit(HWND, HSPFILEQ queue, PSP_FILE_CALLBACK_A callback, PVOID context)
    {
        // The context of a callback of the engine's own is an object on its stack.
        Record(callback == DefaultCallback ? "Commit default=1 context=" + Handle(context)
                                           : std::string("Commit default=0 context=(own)"));
        if (queue != kQueue) return Fail(ERROR_INVALID_HANDLE);
        if (g_fake->commitError) return Fail(g_fake->commitError);
        for (const QueueNotice& notice : g_fake->commitNotices) {
            const std::string source = notice.folder + notice.file;
            SOURCE_MEDIA_A media = {};
            media.SourcePath = notice.folder.c_str();
            media.SourceFile = notice.file.c_str();
            FILEPATHS_A paths = {};
            paths.Source = source.c_str();
            paths.Target = notice.target.c_str();
            paths.Win32Error = notice.error;
            const UINT_PTR param1 = notice.notification == SPFILENOTIFY_NEEDMEDIA
                                        ? reinterpret_cast<UINT_PTR>(&media)
                                        : reinterpret_cast<UINT_PTR>(&paths);
            ::SetLastError(NO_ERROR);
            const UINT answer = callback(context, notice.notification, param1, 0);
            g_fake->callbackAnswers.push_back(answer);
            if (Stops(notice.notification, answer)) {
                // Windows reports what the callback left as the last error.
                const DWORD error = ::GetLastError();
                return Fail(error != NO_ERROR ? error : ERROR_CANCELLED);
            }
        }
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
    t.SetupDefaultQueueCallbackA = FakeCalls::DefaultCallback;
    t.SetupTermDefaultQueueCallback = FakeCalls::TermCallback;
    t.SetupDiSetDeviceInstallParamsA = FakeCalls::SetInstallParams;
    t.SetupSetNonInteractiveMode = FakeCalls::NonInteractiveMode;
    t.SetupPromptReboot = FakeCalls::PromptReboot;
}

FakeSetupApi::~FakeSetupApi()
{
    EXPECT_EQ(0, m_nOpenLists) << "every device list is released";
    EXPECT_EQ(0, m_nOpenInfs) << "every INF handle is released";
    EXPECT_EQ(0, m_nOpenQueues) << "every file queue is released";
    // The real entries go back before g_fake is cleared, so no fake is reachable through the table
    // without its object. The library reference taken by the constructor is given up last.
    g_SetupApi = m_saved;
    g_fake = nullptr;
    FreeSetupLibraries();
}

// Matches the start of each line, so "SetParams" counts removals and state changes alike, while
// "SetParams remove" counts the removals alone. A line shorter than the prefix does not match.
int FakeSetupApi::Count(const std::string& prefix) const
{
    int n = 0;
    for (const std::string& call : calls)
        if (call.compare(0, prefix.size(), prefix) == 0) ++n;
    return n;
}
