#pragma once
// The engine's file-queue callback. Every notification goes to the setup
// library's default callback, except, for a silent engine, the questions:
// the default callback asks the user for a missing source ("Files Needed")
// and about a failed copy, and nobody answers a silent run, so this one
// answers those itself: a present source is used, anything else stops the
// commit with its reason kept. In both modes it keeps what the default
// callback only tells the user about at the end, if at all: an operation
// delayed until Windows restarts (a file in use that is replaced then).
#include <windows.h>
#include <setupapi.h>
#include "engine/ccstring.h"

class CQuietQueueCallback {
public:
    // `defaultContext`: the default callback's context, for what is passed on.
    // `answerQuestions`: the engine is silent and answers the questions itself.
    CQuietQueueCallback(PVOID defaultContext, bool answerQuestions)
        : m_defaultContext(defaultContext), m_bAnswerQuestions(answerQuestions)
    {
    }
    CQuietQueueCallback(const CQuietQueueCallback&) = delete;
    CQuietQueueCallback& operator=(const CQuietQueueCallback&) = delete;

    // The callback to commit with, its context being this object.
    static UINT CALLBACK Callback(PVOID context, UINT notification, UINT_PTR param1, UINT_PTR param2);

    // Why the commit was stopped; empty when nothing was.
    const CCString& Failure() const { return m_sFailure; }
    // The error that stopped it; 0 when nothing did.
    DWORD FailureCode() const { return m_dwFailure; }
    // Whether an operation waits for the next restart of Windows.
    bool Delayed() const { return m_bDelayed; }

private:
    UINT NeedMedia(const SOURCE_MEDIA_A& media);
    UINT FileError(const FILEPATHS_A& paths);

    PVOID m_defaultContext;
    bool m_bAnswerQuestions;
    bool m_bDelayed = false;
    CCString m_sFailure;
    DWORD m_dwFailure = 0;
};
