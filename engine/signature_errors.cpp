#include "engine/signature_errors.h"
#include <setupapi.h>
#include <cstdio>
#include <string>
#include "engine/ccstring.h"
#include "engine/engine_output.h"
#include "framework/system_text.h"
#include "platform/log_sink.h"

namespace {

DWORD g_refusal = 0;

// The setup library's own answers about a package's signature.
// ERROR_AUTHENTICODE_TRUSTED_PUBLISHER is not one of them: it says the
// publisher is trusted, and a package refused with it is not "unsigned".
const DWORD kSetupCodes[] = {
    ERROR_NO_CATALOG_FOR_OEM_INF,              // the INF names no signed catalogue
    ERROR_NO_AUTHENTICODE_CATALOG,
    ERROR_AUTHENTICODE_DISALLOWED,
    ERROR_AUTHENTICODE_TRUST_NOT_ESTABLISHED,
    ERROR_AUTHENTICODE_PUBLISHER_NOT_TRUSTED,
    ERROR_SIGNATURE_OSATTRIBUTE_MISMATCH,      // signed, but not for this Windows
    ERROR_ONLY_VALIDATE_VIA_AUTHENTICODE,
    ERROR_DRIVER_STORE_ADD_FAILED,             // the store takes only a package it trusts
    ERROR_FILE_HASH_NOT_IN_CATALOG,            // a file the catalogue does not sign
};

// The trust provider's errors outside the certificate facility, and the
// revocation answers of a certificate check.
const DWORD kTrustCodes[] = {
    static_cast<DWORD>(TRUST_E_SYSTEM_ERROR),       static_cast<DWORD>(TRUST_E_NO_SIGNER_CERT),
    static_cast<DWORD>(TRUST_E_COUNTER_SIGNER),     static_cast<DWORD>(TRUST_E_CERT_SIGNATURE),
    static_cast<DWORD>(TRUST_E_TIME_STAMP),         static_cast<DWORD>(TRUST_E_BAD_DIGEST),
    static_cast<DWORD>(TRUST_E_BASIC_CONSTRAINTS),  static_cast<DWORD>(TRUST_E_FINANCIAL_CRITERIA),
    static_cast<DWORD>(CRYPT_E_REVOKED),            static_cast<DWORD>(CRYPT_E_NO_REVOCATION_CHECK),
    static_cast<DWORD>(CRYPT_E_REVOCATION_OFFLINE), static_cast<DWORD>(CRYPT_E_SECURITY_SETTINGS),
};

template <size_t N>
bool Among(DWORD code, const DWORD (&codes)[N])
{
    for (DWORD known : codes)
        if (code == known) return true;
    return false;
}

// The setup library's HRESULT form (facility 15) carries its code's low word.
DWORD SetupCodeOf(DWORD code)
{
    if ((code & 0xFFFF0000) == 0x800F0000) return APPLICATION_ERROR_MASK | ERROR_SEVERITY_ERROR | (code & 0xFFFF);
    return code;
}

// Every error of the certificate facility (11): TRUST_E_* and CERT_E_*.
bool IsCertificateFacilityError(DWORD code)
{
    return (code & 0xFFFF0000) == 0x800B0000;
}

// A file whose signature does not match it, as a system code or an HRESULT.
bool IsImageHashError(DWORD code)
{
    return code == ERROR_INVALID_IMAGE_HASH || code == static_cast<DWORD>(HRESULT_FROM_WIN32(ERROR_INVALID_IMAGE_HASH));
}

}  // namespace

bool IsSignatureError(DWORD code)
{
    return Among(SetupCodeOf(code), kSetupCodes) || IsCertificateFacilityError(code) || Among(code, kTrustCodes) ||
           IsImageHashError(code);
}

DWORD SignatureRefusal()
{
    return g_refusal;
}

void ClearSignatureRefusal()
{
    g_refusal = 0;
}

std::string SignatureErrorReason(DWORD code)
{
    char number[16];
    std::snprintf(number, sizeof number, "0x%08lX", static_cast<unsigned long>(code));
    const std::string system = SystemErrorText(code).empty() ? std::string() : ": " + SystemErrorLine(code);
    return std::string("error ") + number + system;
}

bool RefusedForSignature(DWORD code, const char* infPath)
{
    if (!IsSignatureError(code)) return false;
    if (g_refusal == 0) g_refusal = code;
    CCString line;
    line.Format("The driver package %s is not signed for this Windows; Windows refused it (%s)\n", infPath,
                SignatureErrorReason(code).c_str());
    AppendEngineError("%s", line.c_str());
    WriteLog(line.c_str());
    return true;
}
