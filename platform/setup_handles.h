#pragma once
// Owners for what is opened through the setup-library table; each is given
// back through the same table on every path out of a routine, so a test that
// hands out fakes gets fakes back.
#include "platform/setup_library.h"
#include "framework/handles.h"

struct DevInfoTraits {
    using Type = HDEVINFO;
    static Type Invalid() { return INVALID_HANDLE_VALUE; }
    static bool IsValid(Type h) { return h != INVALID_HANDLE_VALUE && h != nullptr; }
    static void Close(Type h) { g_SetupApi.SetupDiDestroyDeviceInfoList(h); }
};
struct InfTraits {
    using Type = HINF;
    static Type Invalid() { return INVALID_HANDLE_VALUE; }
    static bool IsValid(Type h) { return h != INVALID_HANDLE_VALUE && h != nullptr; }
    static void Close(Type h) { g_SetupApi.SetupCloseInfFile(h); }
};
struct FileQueueTraits {
    using Type = HSPFILEQ;
    static Type Invalid() { return INVALID_HANDLE_VALUE; }
    static bool IsValid(Type h) { return h != INVALID_HANDLE_VALUE && h != nullptr; }
    static void Close(Type h) { g_SetupApi.SetupCloseFileQueue(h); }
};
struct QueueCallbackTraits {
    using Type = PVOID;
    static Type Invalid() { return nullptr; }
    static bool IsValid(Type h) { return h != nullptr; }
    static void Close(Type h) { g_SetupApi.SetupTermDefaultQueueCallback(h); }
};

using ScopedDevInfo = UniqueHandle<DevInfoTraits>;
using ScopedInf = UniqueHandle<InfTraits>;
using ScopedFileQueue = UniqueHandle<FileQueueTraits>;
using ScopedQueueCallback = UniqueHandle<QueueCallbackTraits>;
