// A window's picture, copied from the screen where the user sees it.
#include "tools/uidriver/uidriver.h"
#include "tools/uidriver/screen_capture.h"
#include <cstdio>

namespace uid {
namespace {

// A 24-bit bottom-up BMP of 0x00RRGGBB pixels given top to bottom.
bool WriteBmp(const std::string& path, int width, int height, const std::vector<DWORD>& pixels)
{
    // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes, and (15 + 3) with
    // the low two bits cleared gives 16. The padding stays zero from the vector's initial fill.
    size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~static_cast<size_t>(3);
    std::vector<BYTE> rows(stride * static_cast<size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        // The file holds the bottom row first, so with a height of 10 the top row (y = 0) goes to
        // row 9.
        BYTE* row = &rows[stride * static_cast<size_t>(height - 1 - y)];
        for (int x = 0; x < width; ++x) {
            DWORD p = pixels[static_cast<size_t>(y) * width + x];
            // The low byte is blue, and a 24-bit BMP stores blue, green, red in that order.
            row[3 * x] = static_cast<BYTE>(p);
            row[3 * x + 1] = static_cast<BYTE>(p >> 8);
            row[3 * x + 2] = static_cast<BYTE>(p >> 16);
        }
    }
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    info.biSizeImage = static_cast<DWORD>(rows.size());
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + info.biSizeImage;
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    bool ok = std::fwrite(&file, sizeof file, 1, out) == 1 && std::fwrite(&info, sizeof info, 1, out) == 1 &&
              std::fwrite(rows.data(), 1, rows.size(), out) == rows.size();
    // fclose comes first so that the file is closed even after a failed write; its own result
    // counts because buffered data may be written only then.
    return std::fclose(out) == 0 && ok;
}

} // namespace

bool SaveScreenshot(HWND wnd, const std::string& bmpPath)
{
    RECT rc;
    std::vector<DWORD> pixels = CaptureWindow(wnd, rc);
    if (pixels.empty()) return false;
    return WriteBmp(bmpPath, rc.right - rc.left, rc.bottom - rc.top, pixels);
}

} // namespace uid
