#pragma once
// The log sink of the product writes nothing; test programs that link this
// file get one that keeps every line handed to it instead.
#include <string>
#include <vector>

// Lines handed to WriteLog since the last clear, in order.
std::vector<std::string>& LogLines();
// The lines that begin with prefix.
std::vector<std::string> LogLinesStartingWith(const std::string& prefix);
