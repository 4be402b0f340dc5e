#include "engine/driver_services.h"
#include <cstring>
#include <vector>
#include "engine/seam_handles.h"
#include "framework/seam.h"

namespace {

// How long a deleted service may take to leave the service manager's list
// once its last handle is closed, in steps of 100 ms.
const int kGoneChecks = 20;
const DWORD kGonePauseMs = 100;

std::string FileNamePart(const std::string& path)
{
    const size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

bool NamesOneOf(const char* imagePath, const std::vector<std::string>& fileNames)
{
    // An image path may carry arguments after a quoted path.
    std::string path = imagePath ? imagePath : "";
    if (!path.empty() && path[0] == '"') {
        const size_t close = path.find('"', 1);
        path = path.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    }
    const std::string name = FileNamePart(path);
    for (const std::string& file : fileNames)
        if (_stricmp(name.c_str(), file.c_str()) == 0) return true;
    return false;
}

std::string ImagePathOf(const SeamServiceHandle& manager, const char* service)
{
    SeamServiceHandle handle(g_Win.OpenServiceA(manager.Get(), service, SERVICE_QUERY_CONFIG));
    if (!handle) return std::string();
    DWORD needed = 0;
    ::QueryServiceConfigA(handle.Get(), nullptr, 0, &needed);
    if (needed == 0) return std::string();
    std::vector<BYTE> block(needed);
    auto* config = reinterpret_cast<QUERY_SERVICE_CONFIGA*>(block.data());
    if (!::QueryServiceConfigA(handle.Get(), config, needed, &needed) || !config->lpBinaryPathName)
        return std::string();
    return config->lpBinaryPathName;
}

// The names of every driver service.
std::vector<std::string> DriverServices(const SeamServiceHandle& manager)
{
    std::vector<std::string> names;
    std::vector<BYTE> block(16384);
    DWORD resume = 0;
    for (;;) {
        DWORD needed = 0, count = 0;
        const BOOL done = ::EnumServicesStatusA(manager.Get(), SERVICE_DRIVER, SERVICE_STATE_ALL,
                                                reinterpret_cast<ENUM_SERVICE_STATUSA*>(block.data()),
                                                static_cast<DWORD>(block.size()), &needed, &count, &resume);
        const DWORD error = done ? ERROR_SUCCESS : ::GetLastError();
        if (!done && error != ERROR_MORE_DATA) break;
        const auto* entries = reinterpret_cast<const ENUM_SERVICE_STATUSA*>(block.data());
        for (DWORD i = 0; i < count; ++i) names.push_back(entries[i].lpServiceName);
        if (done) break;
        // Nothing fitted: a bigger block for the next call.
        if (count == 0) block.resize(needed > block.size() ? needed : block.size() * 2);
    }
    return names;
}

}  // namespace

std::vector<std::string> ServicesOfDriverFiles(const std::vector<std::string>& fileNames)
{
    std::vector<std::string> found;
    SeamServiceHandle manager(g_Win.OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ENUMERATE_SERVICE));
    if (!manager) return found;
    for (const std::string& name : DriverServices(manager)) {
        if (NamesOneOf(ImagePathOf(manager, name.c_str()).c_str(), fileNames)) found.push_back(name);
    }
    return found;
}

DWORD StopAndDeleteService(const std::string& name)
{
    SeamServiceHandle manager(g_Win.OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    if (!manager) return ::GetLastError();
    {
        SeamServiceHandle service(g_Win.OpenServiceA(manager.Get(), name.c_str(), SERVICE_STOP | DELETE));
        if (!service) {
            const DWORD error = ::GetLastError();
            return error == ERROR_SERVICE_DOES_NOT_EXIST ? ERROR_SUCCESS : error;
        }
        // A driver that is not running, or cannot be stopped, is deleted all
        // the same: Windows then removes it when it is unloaded.
        SERVICE_STATUS status = {};
        g_Win.ControlService(service.Get(), SERVICE_CONTROL_STOP, &status);
        if (!g_Win.DeleteService(service.Get())) {
            const DWORD error = ::GetLastError();
            if (error != ERROR_SERVICE_MARKED_FOR_DELETE) return error;
        }
    }
    // Deleted services leave the list once the last handle is closed and
    // they have stopped; one that stays is loaded until the next restart.
    for (int check = 0; check < kGoneChecks; ++check) {
        SeamServiceHandle again(g_Win.OpenServiceA(manager.Get(), name.c_str(), SERVICE_QUERY_STATUS));
        if (!again && ::GetLastError() == ERROR_SERVICE_DOES_NOT_EXIST) return ERROR_SUCCESS;
        again.Reset();
        g_Win.Sleep(kGonePauseMs);
    }
    return ERROR_SERVICE_MARKED_FOR_DELETE;
}
