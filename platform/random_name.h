#pragma once
// Names that nobody can predict, for what the elevated run makes in folders
// that other accounts may write to: a name that can be guessed can be taken
// first, or watched for.
#include <cstddef>
#include <string>

// `bytes` bytes from the system's random generator, as hexadecimal digits.
std::string RandomHex(std::size_t bytes);
