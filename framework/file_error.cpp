/*
 * Turns Win32 error codes into exceptions, and exceptions into text for the user. ThrowOsError
 * sorts the code into a Cause and throws; GetErrorMessage builds a sentence from that Cause and
 * the file name, and ReportError shows it in a box. The original code stays in m_lOsError but does
 * not appear in the text.
 */
#include "framework/file_error.h"
#include "framework/message_box.h"

int CKvException::ReportError(UINT type) const
{
    // Replaces the caller's icon but keeps the buttons: MB_YESNO | MB_ICONQUESTION (0x24) becomes
    // MB_YESNO | MB_ICONSTOP (0x14). As an icon is now set, KvMessageBox adds none.
    return KvMessageBox(GetErrorMessage(), (type & ~MB_ICONMASK) | MB_ICONSTOP);
}

CFileException::Cause CFileException::OsErrorToCause(LONG osError)
{
    // Several codes share one Cause, so m_lOsError is needed to tell them apart. A code without a
    // case becomes genericException, and no code maps to hardIO.
    switch (osError) {
    case NO_ERROR: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_DRIVE: return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return accessDenied;
    case ERROR_INVALID_HANDLE: return invalidFile;
    case ERROR_CURRENT_DIRECTORY: return removeCurrentDir;
    case ERROR_CANNOT_MAKE: return directoryFull;
    case ERROR_SEEK:
    case ERROR_NEGATIVE_SEEK: return badSeek;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case ERROR_LOCK_VIOLATION: return lockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    default: return genericException;
    }
}

void CFileException::ThrowOsError(LONG osError, const std::string& fileName)
{
    throw CFileException(OsErrorToCause(osError), osError, fileName);
}

std::string CFileException::GetErrorMessage() const
{
    // The conditional yields a temporary string in both cases; binding it to a const reference
    // keeps it alive until the function returns.
    const std::string& f = m_strFileName.empty() ? std::string("an unnamed file") : m_strFileName;
    switch (m_cause) {
    case none: return "No error occurred.";
    case fileNotFound: return f + " was not found.";
    case badPath: return f + " contains an invalid path.";
    case tooManyOpenFiles: return f + " could not be opened because there are too many open files.";
    case accessDenied: return "Access to " + f + " was denied.";
    case invalidFile: return "An unsupported operation was attempted on " + f + ".";
    case removeCurrentDir: return f + " could not be removed because it is the current directory.";
    case directoryFull: return f + " could not be created because the directory is full.";
    case badSeek: return "Seek failed on " + f + ".";
    case hardIO: return "A hardware I/O error was reported while accessing " + f + ".";
    case sharingViolation: return "A sharing violation occurred while accessing " + f + ".";
    case lockViolation: return "A locking violation occurred while accessing " + f + ".";
    case diskFull: return "Disk full while accessing " + f + ".";
    case endOfFile: return "An attempt was made to access " + f + " past its end.";
    case genericException: break;
    }
    return "An unexpected error occurred while accessing " + f + ".";
}
