#pragma once
// The file-queue callback of a silent engine. The setup library's default
// callback asks the user for a missing source ("Files Needed") and about a
// failed copy; nobody answers a silent run, so this one answers those itself:
// a present source is used, anything else stops the commit with its reason
// kept. Every other notification goes to the default callback.
#include <windows.h>
#include <setupapi.h>
#include "engine/ccstring.h"

class CQuietQueueCallback {
public:
    // `defaultContext`: the default callback's context, for what is passed on.
    explicit CQuietQueueCallback(PVOID defaultContext) : m_defaultContext(defaultContext) {}
    CQuietQueueCallback(const CQuietQueueCallback&) = delete;
    CQuietQueueCallback& operator=(const CQuietQueueCallback&) = delete;

    // The callback to commit with, its context being this object.
    static UINT CALLBACK Callback(PVOID context, UINT notification, UINT_PTR param1, UINT_PTR param2);

    // Why the commit was stopped; empty when nothing was.
    const CCString& Failure() const { return m_sFailure; }
    // The error that stopped it; 0 when nothing did.
    DWORD FailureCode() const { return m_dwFailure; }

private:
    UINT NeedMedia(const SOURCE_MEDIA_A& media);
    UINT FileError(const FILEPATHS_A& paths);

    PVOID m_defaultContext;
    CCString m_sFailure;
    DWORD m_dwFailure = 0;
};
