#pragma once
// Windows' refusal of a driver package whose signature it does not trust.
// 64-bit Windows 10 and 11 install only a package whose catalogue carries a
// signature they accept; the setup library then fails the INF copy, the
// driver update or the file copy with one of these errors. A refused package
// is never installed, so the engine fails the step and says why.
#include <windows.h>
#include <string>

// The setup library's codes that these headers lack (its documented numbers).
#ifndef ERROR_DRIVER_STORE_ADD_FAILED
#define ERROR_DRIVER_STORE_ADD_FAILED (APPLICATION_ERROR_MASK | ERROR_SEVERITY_ERROR | 0x247)
#endif
#ifndef ERROR_FILE_HASH_NOT_IN_CATALOG
#define ERROR_FILE_HASH_NOT_IN_CATALOG (APPLICATION_ERROR_MASK | ERROR_SEVERITY_ERROR | 0x24B)
#endif
// The system's code for a file whose signature does not match it.
#ifndef ERROR_INVALID_IMAGE_HASH
#define ERROR_INVALID_IMAGE_HASH 577L
#endif

// Whether `code`, the error of a failed installation step, says that Windows
// does not trust the package's signature: the setup library's Authenticode,
// catalogue and driver-store errors (as codes or in their HRESULT form), and
// the trust provider's and certificate errors it passes on.
bool IsSignatureError(DWORD code);

// "error 0x800B0100: <the system's text>", the text left out where the
// system has none: the hexadecimal form Windows documents these codes in.
std::string SignatureErrorReason(DWORD code);

// The signature error that refused a package during the current engine call,
// 0 when none did. Cleared at every entry of the engine.
DWORD SignatureRefusal();
void ClearSignatureRefusal();

// Called with the error of a failed installation step on `infPath`: a
// signature error is kept as the refusal, added to the engine error text and
// logged. Answers whether it was one.
bool RefusedForSignature(DWORD code, const char* infPath);
