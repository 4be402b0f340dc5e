#pragma once
// Searching file contents for the product's hardware ids.
#include <cstddef>

// Byte-wise search in which every byte from 0x60 upward loses bit 0x20, so
// lower-case letters of the content match an upper-case id; a '?' in the id
// matches any byte.
bool ContainsHardwareId(const unsigned char* content, std::size_t length, const char* id);

// Which of the product's ids the content names: 0x01 the current one, 0x80 the old one.
unsigned char MatchProductIds(const unsigned char* content, std::size_t length);
