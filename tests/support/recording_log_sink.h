#pragma once
// Test programs that link this file give the product's log sink a writer
// that keeps every line handed to it.
#include <string>
#include <vector>

// Lines handed to WriteLog since the last clear, in order.
std::vector<std::string>& LogLines();
// The lines that begin with prefix.
std::vector<std::string> LogLinesStartingWith(const std::string& prefix);
