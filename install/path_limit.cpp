/*
 * Converts only paths longer than 259 bytes, and then just to count.
 */
#include "install/path_limit.h"
#include <windows.h>

bool FitsPathLimit(const std::string& path)
{
    // No path has more characters than bytes.
    if (path.size() <= kMaxPathLength) return true;
    const int characters =
        ::MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
    // 0 means the conversion failed, which counts as not fitting.
    return characters > 0 && static_cast<std::size_t>(characters) <= kMaxPathLength;
}
