#pragma once
// Whether a device's hardware-id list holds an id.
#include <windows.h>
#include <cstddef>

// True when an entry of the list equals `hid` (zero-ended), ignoring the case
// of A to Z. The list is `length` bytes of zero-ended entries, ended by an
// empty entry or by its length; nothing beyond `length` is read.
bool IdListHolds(const BYTE* list, size_t length, const char* hid);
