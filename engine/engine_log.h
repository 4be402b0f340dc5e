#pragma once
// The engine's lines for the log sink.

// Points the shared log path at `logFile` when it is unset, and hands the
// header and the command line to the sink.
void LogCommandLine(const char* logFile, int argc, char** argv);
// The status line and the closing rule.
void LogStatus(int status);
