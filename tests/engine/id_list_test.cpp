// The hardware-id list search on lists of every shape up to a few dozen bytes
// long: the id at every entry position, entries one byte longer or shorter,
// lists cut without their ending zeros, entries after the empty one, the bytes
// after the list's length never read. It must give a plain reading's answer.
#include <gtest/gtest.h>
#include <string>
#include "engine/id_list.h"

namespace {
// The plain reading: entries up to the first empty one, compared without case.
bool PlainHolds(const std::string& list, const std::string& hid)
{
    std::size_t at = 0;
    while (at < list.size() && list[at] != '\0') {
        std::size_t end = list.find('\0', at);
        if (end == std::string::npos) end = list.size();
        if (end - at == hid.size() && _strnicmp(list.data() + at, hid.data(), hid.size()) == 0) return true;
        at = end + 1;
    }
    return false;
}

// Entries of letters, 1 to 23 bytes long by a pattern that starts at
// firstLength, with `put` (the id or a near miss) as entry `place`, ended by two
// zeros or cut short without them.
std::string MakeList(const std::string& put, int entries, int place, int firstLength,
                     bool ended)
{
    std::string list;
    for (int i = 0; i < entries; ++i) {
        if (i == place) {
            list += put;
        } else {
            const int length = 1 + (firstLength + 7 * i) % 23;
            for (int k = 0; k < length; ++k) list += static_cast<char>('A' + (i + k) % 26);
        }
        list += '\0';
    }
    list += '\0';
    if (!ended) list.resize(list.size() - 2);
    return list;
}

struct Checked {
    int lists = 0;
    int holding = 0;
};

void CheckList(const std::string& list, const std::string& hid, Checked& checked)
{
    // Stale bytes after the list must not count: the block's room beyond the
    // length holds zeros, the id as a further entry, or the id's last letter,
    // which would complete an entry the length cuts one byte short.
    const std::string stale[] = { std::string(hid.size() + 2, '\0'), std::string(1, '\0') + hid + '\0',
                                  hid.substr(hid.size() - 1) + std::string(2, '\0') };
    for (const std::string& after : stale) {
        const std::string block = list + after;
        const bool expected = PlainHolds(list, hid);
        SCOPED_TRACE(testing::Message() << "list of " << list.size() << " bytes, stale bytes of " << after.size());
        EXPECT_EQ(expected, IdListHolds(reinterpret_cast<const BYTE*>(block.data()), list.size(), hid.c_str()));
        ++checked.lists;
        checked.holding += expected;
    }
}
}  // namespace

TEST(IdList, EveryShapeOfList)
{
    Checked checked;
    for (const std::string hid : { "A", "*OSTRAND6", "USB\\VID_5F3C&PID_0101", "ACPI\\A_RATHER_LONG_ID_OF_34_BYTES" }) {
        std::string lower = hid;
        for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        const std::string nearMisses[] = { hid, lower, hid + "X", hid.substr(0, hid.size() - 1), "X" + hid,
                                           hid.substr(0, hid.size() - 1) + "7" };
        for (const std::string& put : nearMisses)
            for (int entries = 1; entries <= 5; ++entries)
                for (int place = 0; place < entries; ++place)
                    for (int firstLength = 0; firstLength < 23; ++firstLength)
                        for (const bool ended : { true, false })
                            CheckList(MakeList(put, entries, place, firstLength, ended), hid, checked);
    }
    // The id after the empty entry that ends the list is not in it.
    Checked after;
    CheckList(std::string("A\0\0*OSTRAND6\0\0", 15), "*OSTRAND6", after);
    EXPECT_EQ(0, after.holding);
    EXPECT_GT(checked.holding, checked.lists / 10);
}
