// Keeps every line handed to the product's log sink, from the start of the
// test program on.
#include "support/recording_log_sink.h"
#include "platform/log_sink.h"

namespace {

class RecordingWriter : public LogWriter {
public:
    RecordingWriter() { SetLogWriter(this); }
    ~RecordingWriter() override { SetLogWriter(nullptr); }
    void Write(const char* text) override { LogLines().push_back(text); }
};

// Installed before main runs: the program records from its first line.
RecordingWriter g_recorder;

}  // namespace

std::vector<std::string>& LogLines()
{
    static std::vector<std::string> lines;
    return lines;
}

std::vector<std::string> LogLinesStartingWith(const std::string& prefix)
{
    std::vector<std::string> found;
    for (const std::string& line : LogLines())
        if (line.compare(0, prefix.size(), prefix) == 0) found.push_back(line);
    return found;
}

