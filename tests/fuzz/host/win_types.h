/*
 * Supplies the Windows vocabulary that windows.h and setupapi.h on the host build on. Integer
 * types have the widths Windows gives them, handles are opaque pointers, and structures hold only
 * a subset of fields where that is enough to compile. Only the two case-insensitive comparisons at
 * the end have bodies; everything else callable resolves at link time, the short group from
 * GetLastError to CharUpperBuffA in win_fakes.cpp.
 */
#pragma once
// The few Windows types, constants and functions that the fuzzed product files
// name, for a Linux host build. Declarations only: the fuzz programs link
// fakes (win_fakes.cpp and their own) in place of Windows.
#include <cstdint>
#include <cstring>
#include <strings.h>

#define WINAPI
#define CALLBACK
#define FALSE 0
#define TRUE 1
#define MAX_PATH 260

typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
// Fixed at 32 bits because unsigned long, the Windows definition, has 64 bits on 64-bit Linux;
// wraparound and structure layouts would change with it.
typedef std::uint32_t DWORD;
typedef std::uint32_t UINT;
typedef std::uint32_t ULONG;
typedef std::int32_t LONG;
typedef std::uintptr_t UINT_PTR;
typedef std::intptr_t INT_PTR;
typedef DWORD LCID;
typedef char CHAR;
typedef void* PVOID;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef char* LPSTR;
typedef char* PSTR;
typedef const char* LPCSTR;
typedef const char* PCSTR;
typedef DWORD* LPDWORD;
typedef ULONG* PULONG;
typedef DWORD* PDWORD;
typedef BYTE* PBYTE;
typedef const BYTE* LPCBYTE;
typedef BOOL* PBOOL;
typedef BOOL* LPBOOL;
typedef void* HANDLE;
typedef HANDLE* PHANDLE;
typedef struct HKEY__* HKEY;
typedef struct HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
typedef struct HWND__* HWND;
typedef void* HGDIOBJ;
typedef struct SC_HANDLE__* SC_HANDLE;
// These three are plain void pointers, so the compiler does not notice a device list passed where
// an INF or a file queue belongs.
typedef void* HDEVINFO;
typedef void* HINF;
typedef void* HSPFILEQ;
typedef void* PSID;
typedef INT_PTR (*FARPROC)();
typedef union _LARGE_INTEGER { std::int64_t QuadPart; } LARGE_INTEGER;

// All bits set, not null: a null check does not catch a failed CreateFileA or FindFirstFileA.
// CreateEventA and LoadLibraryExA do report failure as null.
#define INVALID_HANDLE_VALUE ((HANDLE)(std::intptr_t)-1)
#define NO_ERROR 0
// Zero is success here but failure in a BOOL, so RegCloseKey's result must be compared with this
// value and not tested as true or false.
#define ERROR_SUCCESS 0
#define ERROR_INVALID_DATA 13
#define ERROR_INSUFFICIENT_BUFFER 122
#define ERROR_NO_MORE_ITEMS 259
#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define FILE_SHARE_READ 1
#define FILE_SHARE_WRITE 2
#define OPEN_EXISTING 3
#define FILE_ATTRIBUTE_NORMAL 0x80

// 4 + 2 + 2 + 8 = 16 bytes without padding, so two GUIDs can be compared with memcmp; no
// operator== is declared.
struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2, Data3;
    std::uint8_t Data4[8];
};
typedef GUID* LPGUID;
typedef const GUID* LPCGUID;

struct WIN32_FIND_DATAA {
    DWORD dwFileAttributes;
    // Two halves of one 64-bit size: high 1 and low 5 mean 4294967296 + 5 = 4294967301 bytes.
    DWORD nFileSizeHigh, nFileSizeLow;
    // The terminating null counts, which leaves 259 characters for a name.
    CHAR cFileName[MAX_PATH];
    CHAR cAlternateFileName[14];
};
struct OSVERSIONINFOA {
    DWORD dwOSVersionInfoSize, dwMajorVersion, dwMinorVersion, dwBuildNumber, dwPlatformId;
    CHAR szCSDVersion[128];
};
typedef OSVERSIONINFOA* LPOSVERSIONINFOA;
struct SYSTEM_INFO {
    WORD wProcessorArchitecture;
    DWORD dwNumberOfProcessors;
};
typedef SYSTEM_INFO* LPSYSTEM_INFO;
enum TOKEN_INFORMATION_CLASS { TokenUser = 1, TokenGroups = 2 };
enum SID_NAME_USE { SidTypeUser = 1 };
typedef SID_NAME_USE* PSID_NAME_USE;
// Left incomplete, as OVERLAPPED is below: code can pass a pointer or null but cannot create one
// or read its fields.
struct SECURITY_ATTRIBUTES;
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;
typedef DWORD SECURITY_INFORMATION;
typedef void* PSECURITY_DESCRIPTOR;
typedef WIN32_FIND_DATAA* LPWIN32_FIND_DATAA;
struct OVERLAPPED;
typedef OVERLAPPED* LPOVERLAPPED;

// Both arguments must be null-terminated strings, never null pointers. Letter case follows the
// host's locale.
inline int _stricmp(const char* a, const char* b) { return strcasecmp(a, b); }
inline int _strnicmp(const char* a, const char* b, size_t n) { return strncasecmp(a, b, n); }

DWORD GetLastError();
void SetLastError(DWORD error);
BOOL CloseHandle(HANDLE h);
BOOL FindClose(HANDLE h);
LONG RegCloseKey(HKEY h);
BOOL FreeLibrary(HMODULE h);
BOOL DeleteObject(HGDIOBJ h);
DWORD CharUpperBuffA(LPSTR text, DWORD length);

// win_fakes.cpp defines none of the functions from here on, so a fuzz program that links code
// calling one must bring its own fake.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
void Sleep(DWORD ms);
BOOL GetVersionExA(LPOSVERSIONINFOA info);
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
void GetSystemInfo(LPSYSTEM_INFO info);
BOOL OpenProcessToken(HANDLE process, DWORD access, PHANDLE token);
BOOL GetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS kind, LPVOID info, DWORD length, PDWORD returned);
BOOL LookupAccountSidA(LPCSTR system, PSID sid, LPSTR name, LPDWORD nameLength, LPSTR domain, LPDWORD domainLength,
                       PSID_NAME_USE use);
HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security, DWORD disposition,
                   DWORD flags, HANDLE pattern);
BOOL DeviceIoControl(HANDLE device, DWORD code, LPVOID in, DWORD inSize, LPVOID out, DWORD outSize, LPDWORD returned,
                     LPOVERLAPPED overlapped);
HMODULE LoadLibraryExA(LPCSTR name, HANDLE file, DWORD flags);
LCID GetSystemDefaultLCID();
LPSTR GetCommandLineA();
DWORD GetModuleFileNameA(HMODULE module, LPSTR name, DWORD size);
HANDLE CreateEventA(LPSECURITY_ATTRIBUTES security, BOOL manualReset, BOOL initialState, LPCSTR name);
HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data);
BOOL FindNextFileA(HANDLE find, LPWIN32_FIND_DATAA data);
BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES security);
BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags);
