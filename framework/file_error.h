#pragma once
// The framework's exceptions. Only the file error crosses between components:
// it leaves the file-status service and is reported by the dialog dispatcher
// in the standard error box when nobody catches it earlier.
#include <windows.h>
#include <string>

class CKvException {
public:
    virtual ~CKvException() = default;
    virtual std::string GetErrorMessage() const = 0;
    // The standard error box: stop icon, the error's own text.
    int ReportError(UINT type = MB_OK) const;
};

class CFileException : public CKvException {
public:
    enum Cause {
        none, genericException, fileNotFound, badPath, tooManyOpenFiles, accessDenied,
        invalidFile, removeCurrentDir, directoryFull, badSeek, hardIO, sharingViolation,
        lockViolation, diskFull, endOfFile
    };
    CFileException(Cause cause, LONG osError, const std::string& fileName)
        : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}

    static Cause OsErrorToCause(LONG osError);
    [[noreturn]] static void ThrowOsError(LONG osError, const std::string& fileName);

    std::string GetErrorMessage() const override;

    Cause m_cause;
    LONG m_lOsError;
    std::string m_strFileName;
};
