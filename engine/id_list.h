#pragma once
// Whether a device's hardware-id list holds an id. The list is read for every
// device of the machine, so most lists are ruled out by where their zero bytes
// lie, without comparing a single entry.
#include <windows.h>
#include <cstddef>

// The bytes a list block keeps beyond the longest list read into it, so that
// the block can be read in steps of 16 bytes.
const size_t kIdListSlack = 16;

// Whether some entry of the list can be hidLength bytes long, judged by its
// zero bytes alone, for processors with SSE2; false rules the id out.
bool IdListMayHold(const BYTE* block, size_t length, size_t hidLength);
// Compares every entry of the id's length with the id.
bool IdListWalkHolds(const BYTE* block, size_t length, const char* hid, size_t hidLength);

class IdListSearch {
public:
    // hid: the id searched for, zero-ended; it must outlive the search.
    explicit IdListSearch(const char* hid);
    // True when an entry of the list equals the id, ignoring the case of A to
    // Z. The list is `length` bytes of zero-ended entries, ended by an empty
    // entry or by its length; the block holds at least length + kIdListSlack bytes.
    bool Holds(const BYTE* block, size_t length) const
    {
        if (m_sse2 && !IdListMayHold(block, length, m_hidLength)) return false;
        return IdListWalkHolds(block, length, m_hid, m_hidLength);
    }

private:
    const char* m_hid;
    size_t m_hidLength;
    bool m_sse2;
};
