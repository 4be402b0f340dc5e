#include "platform/random_name.h"
#include <windows.h>
#include <wincrypt.h>
#include <vector>

namespace {

// RtlGenRandom, exported by advapi32 under this name from XP on.
using GenRandomFn = BOOLEAN(WINAPI*)(PVOID buffer, ULONG length);
using AcquireFn = decltype(&::CryptAcquireContextA);
using GenerateFn = decltype(&::CryptGenRandom);
using ReleaseFn = decltype(&::CryptReleaseContext);

template <class F>
F Advapi32Entry(const char* name)
{
    const FARPROC entry = ::GetProcAddress(::GetModuleHandleA("advapi32.dll"), name);
    return reinterpret_cast<F>(reinterpret_cast<void*>(entry));
}

bool FromRtlGenRandom(std::vector<unsigned char>& bytes)
{
    const auto generate = Advapi32Entry<GenRandomFn>("SystemFunction036");
    return generate && generate(bytes.data(), static_cast<ULONG>(bytes.size()));
}

// Windows 2000 has the CryptoAPI but not the entry above.
bool FromCryptoApi(std::vector<unsigned char>& bytes)
{
    const auto acquire = Advapi32Entry<AcquireFn>("CryptAcquireContextA");
    const auto generate = Advapi32Entry<GenerateFn>("CryptGenRandom");
    const auto release = Advapi32Entry<ReleaseFn>("CryptReleaseContext");
    if (!acquire || !generate || !release) return false;
    HCRYPTPROV provider = 0;
    if (!acquire(&provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT | CRYPT_SILENT)) return false;
    const bool ok = generate(provider, static_cast<DWORD>(bytes.size()), bytes.data()) != FALSE;
    release(provider, 0);
    return ok;
}

// Only a Windows without either (95 and NT 4 without the CryptoAPI) comes
// here; 95/98/Me keep no access lists, so there a name guards nothing anyway.
void FromClocks(std::vector<unsigned char>& bytes)
{
    LARGE_INTEGER counter = {};
    ::QueryPerformanceCounter(&counter);
    unsigned long long state = static_cast<unsigned long long>(counter.QuadPart) ^
                               (static_cast<unsigned long long>(::GetTickCount()) << 32) ^
                               (static_cast<unsigned long long>(::GetCurrentProcessId()) << 16);
    for (unsigned char& byte : bytes) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        byte = static_cast<unsigned char>(state >> 56);
    }
}

}  // namespace

std::string RandomHex(std::size_t count)
{
    std::vector<unsigned char> bytes(count ? count : 1);
    if (!FromRtlGenRandom(bytes) && !FromCryptoApi(bytes)) FromClocks(bytes);
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 15];
    }
    return text;
}
