#include <cstdio>
#include "install/log.h"
#include "ui/korvel_dlg.h"

void CKorvelDlg::AppendProgress(std::string text)
{
    m_strProgress += text;
    ++m_nProgressCount;
    UpdateData(FALSE);
    // The count is of appended texts, not of lines: it scrolls past the end on purpose.
    m_editRun.LineScroll(m_nProgressCount, 0);
    m_editRun.RedrawNow();

    char line[1000];
    std::snprintf(line, sizeof line, "     %s", text.c_str());
    char* out = line;
    for (const char* in = line; *in; ++in)
        if (*in != '\r') *out++ = *in;
    *out = '\0';
    WriteLog(line);
}
