#pragma once
// The platform answers that are computed once and then kept: the 64-bit and
// administrator answers and the held logger device handle. The process keeps
// one instance behind the functions of platform/platform.h.
#include <string>
#include "framework/handles.h"
#include "platform/platform.h"

class PlatformAnswers {
public:
    PlatformAnswers() = default;
    PlatformAnswers(const PlatformAnswers&) = delete;
    PlatformAnswers& operator=(const PlatformAnswers&) = delete;

    bool Is64BitWindows();
    bool IsUserAdmin();
    // Leaves the device open on a positive answer; later calls reuse the handle.
    bool IsLoggerConnected();
    // The same probe without telling the user anything.
    // Shows nothing; a failed binding of the setup library is described in
    // `bindingProblem` when given, and answers Absent.
    LoggerPresence ProbeLogger(std::string* bindingProblem = nullptr);
    void CloseLoggerHandle();

private:
    bool m_b64Computed = false;
    bool m_b64 = false;
    bool m_bAdminComputed = false;
    bool m_bAdmin = false;
    ScopedHandle m_hLogger;
};
