#include "engine/quiet_queue_callback.h"
#include <string>
#include "engine/engine_output.h"
#include "platform/setup_library.h"

UINT CALLBACK CQuietQueueCallback::Callback(PVOID context, UINT notification, UINT_PTR param1, UINT_PTR param2)
{
    auto* self = static_cast<CQuietQueueCallback*>(context);
    if (notification == SPFILENOTIFY_FILEOPDELAYED) self->m_bDelayed = true;
    if (!self->m_bAnswerQuestions)
        return g_SetupApi.SetupDefaultQueueCallbackA(self->m_defaultContext, notification, param1, param2);
    switch (notification) {
    case SPFILENOTIFY_NEEDMEDIA:
        return self->NeedMedia(*reinterpret_cast<const SOURCE_MEDIA_A*>(param1));
    case SPFILENOTIFY_COPYERROR:
    case SPFILENOTIFY_RENAMEERROR:
    case SPFILENOTIFY_DELETEERROR:
    case SPFILENOTIFY_BACKUPERROR:
        return self->FileError(*reinterpret_cast<const FILEPATHS_A*>(param1));
    default:
        return g_SetupApi.SetupDefaultQueueCallbackA(self->m_defaultContext, notification, param1, param2);
    }
}

// The default callback looks for the source first and asks only when it is
// missing; there is no one to ask for another place.
UINT CQuietQueueCallback::NeedMedia(const SOURCE_MEDIA_A& media)
{
    std::string source = media.SourcePath ? media.SourcePath : "";
    if (!source.empty() && source.back() != '\\') source += '\\';
    source += media.SourceFile ? media.SourceFile : "";
    if (::GetFileAttributesA(source.c_str()) != INVALID_FILE_ATTRIBUTES) return FILEOP_DOIT;
    const DWORD error = ::GetLastError();
    m_sFailure.Format("the source file %s cannot be found: %s", source.c_str(), ErrorText(error).c_str());
    m_dwFailure = error;
    ::SetLastError(error);
    return FILEOP_ABORT;
}

// No retry and no skip: a driver file that is not in place fails the copy.
UINT CQuietQueueCallback::FileError(const FILEPATHS_A& paths)
{
    m_sFailure.Format("%s to %s: %s", paths.Source ? paths.Source : "", paths.Target ? paths.Target : "",
                      ErrorText(paths.Win32Error).c_str());
    m_dwFailure = paths.Win32Error;
    ::SetLastError(paths.Win32Error);
    return FILEOP_ABORT;
}
