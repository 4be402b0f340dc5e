/*
 * Puts its own functions into the CreateFileA and DeviceIoControl entries of g_Win, so that opens
 * of the Ostrand device and queries on the resulting handles are answered from a queue, while
 * other names and handles go on to the real Windows calls. An open succeeds only while a reply is
 * queued, but it is the query that takes the reply off. Late replies are delivered by threads of
 * their own. Queue, handles, counts and threads are file-level state shared by every OstrandFake,
 * so the constructor waits for the threads and then starts afresh.
 */
#include "ostrand_fake.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>
#include "engine/ostrand.h"
#include "framework/seam.h"

namespace {
std::deque<UsageReply> g_replies;
// Closed handles stay in this list, which is what lets OpenHandles tell the closed from the
// leaked.
std::vector<HANDLE> g_handles;
int g_opens = 0;
int g_queries = 0;

HANDLE WINAPI FakeOpen(LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES sa, DWORD disposition,
                       DWORD flags, HANDLE tmpl)
{
    if (std::strcmp(name, "\\\\.\\OSTRAND6") != 0)
        return RealWin().CreateFileA(name, access, share, sa, disposition, flags, tmpl);
    EXPECT_EQ(static_cast<DWORD>(GENERIC_READ), access);
    EXPECT_EQ(static_cast<DWORD>(FILE_SHARE_READ | FILE_SHARE_WRITE), share);
    EXPECT_EQ(nullptr, sa);
    EXPECT_EQ(static_cast<DWORD>(OPEN_EXISTING), disposition);
    EXPECT_EQ(static_cast<DWORD>(FILE_FLAG_OVERLAPPED), flags);
    if (g_replies.empty()) {
        ::SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    ++g_opens;
    // A real handle, so that closing it is real too.
    HANDLE h = ::CreateEventA(nullptr, FALSE, FALSE, nullptr);
    g_handles.push_back(h);
    return h;
}

// An answer on its way: written into the caller's input block and completed
// through its OVERLAPPED a moment after the call returned.
struct LateAnswer {
    // The block and the OVERLAPPED belong to the caller and must stay valid until the status stops
    // being pending; the signal is a duplicate that the thread closes itself.
    LPVOID block;
    LPOVERLAPPED overlapped;
    HANDLE signal;
    UsageReply reply;
};
std::vector<HANDLE> g_lateAnswers;

DWORD WINAPI AnswerLater(LPVOID parameter)
{
    std::unique_ptr<LateAnswer> answer(static_cast<LateAnswer*>(parameter));
    ::Sleep(50);
    const DWORD counters[2] = { answer->reply.openHandles, answer->reply.connectedDevices };
    std::memcpy(answer->block, counters, sizeof counters);
    // The byte count is 0 because the answer goes into the input block and nothing into the output
    // buffer.
    answer->overlapped->InternalHigh = 0;
    // The last write to the caller's memory: once the status is no longer
    // pending, the caller may return without waiting.
    answer->overlapped->Internal = 0;
    ::SetEvent(answer->signal);
    ::CloseHandle(answer->signal);
    return 0;
}

BOOL WINAPI FakeControl(HANDLE device, DWORD code, LPVOID in, DWORD inSize, LPVOID out, DWORD outSize,
                        LPDWORD returned, LPOVERLAPPED overlapped)
{
    if (std::find(g_handles.begin(), g_handles.end(), device) == g_handles.end())
        return RealWin().DeviceIoControl(device, code, in, inSize, out, outSize, returned, overlapped);
    ++g_queries;
    EXPECT_EQ(IOCTL_OSTRAND_USAGE, code);
    // The input is two DWORD counters, 2 x 4 = 8 bytes, which must arrive as zero; the 4-byte
    // output must arrive filled with ones and is left untouched here.
    EXPECT_EQ(8u, inSize);
    EXPECT_EQ(4u, outSize);
    DWORD counters[2];
    std::memcpy(counters, in, sizeof counters);
    EXPECT_EQ(0u, counters[0]);
    EXPECT_EQ(0u, counters[1]);
    EXPECT_EQ(0xFFFFFFFFu, *static_cast<DWORD*>(out));
    // Copied before the pop, which ends the life of the front element. A reply must still be
    // queued here, so an open allows for one query.
    const UsageReply reply = g_replies.front();
    g_replies.pop_front();
    // A failing query has already been counted and has used up its reply.
    if (reply.queryFails) {
        ::SetLastError(ERROR_INVALID_FUNCTION);
        return FALSE;
    }
    if (reply.later) {
        if (returned) *returned = 0;
        if (overlapped) {
            // Set before the thread starts, otherwise this write could overwrite the thread's
            // completion and the caller would wait for ever.
            overlapped->Internal = STATUS_PENDING;
            // The answer signals its own reference to the event, as the kernel does.
            HANDLE signal = nullptr;
            ::DuplicateHandle(::GetCurrentProcess(), overlapped->hEvent ? overlapped->hEvent : device,
                              ::GetCurrentProcess(), &signal, 0, FALSE, DUPLICATE_SAME_ACCESS);
            auto* answer = new LateAnswer{ in, overlapped, signal, reply };
            g_lateAnswers.push_back(::CreateThread(nullptr, 0, AnswerLater, answer, 0, nullptr));
        }
        ::SetLastError(ERROR_IO_PENDING);
        return FALSE;
    }
    // Ostrand answers in the input block (transfer type neither).
    counters[0] = reply.openHandles;
    counters[1] = reply.connectedDevices;
    std::memcpy(in, counters, sizeof counters);
    // An answer given at once also completes the OVERLAPPED, so a caller that looks there instead
    // of at the return value finds the query finished.
    if (overlapped) {
        overlapped->Internal = 0;
        overlapped->InternalHigh = 0;
        if (overlapped->hEvent) ::SetEvent(overlapped->hEvent);
    }
    return TRUE;
}

void WaitForLateAnswers()
{
    for (HANDLE thread : g_lateAnswers) {
        ::WaitForSingleObject(thread, INFINITE);
        ::CloseHandle(thread);
    }
    // The handles are closed by now, so they must not be waited for again.
    g_lateAnswers.clear();
}
}

OstrandFake::OstrandFake()
{
    WaitForLateAnswers();
    g_replies.clear();
    g_handles.clear();
    g_opens = g_queries = 0;
    g_Win.CreateFileA = FakeOpen;
    g_Win.DeviceIoControl = FakeControl;
}

OstrandFake::~OstrandFake()
{
    WaitForLateAnswers();
}

void OstrandFake::Reply(std::vector<UsageReply> replies)
{
    WaitForLateAnswers();
    g_replies.assign(replies.begin(), replies.end());
    // Counts restart with each set of replies, but g_handles is kept, so a handle leaked before
    // this call still shows in OpenHandles.
    g_opens = g_queries = 0;
}

int OstrandFake::Opens() const { return g_opens; }
int OstrandFake::Queries() const { return g_queries; }

int OstrandFake::OpenHandles() const
{
    int open = 0;
    DWORD flags;
    // GetHandleInformation fails on a closed handle: with three given out and two closed, the
    // count is 1.
    for (HANDLE h : g_handles)
        if (::GetHandleInformation(h, &flags)) ++open;
    return open;
}
