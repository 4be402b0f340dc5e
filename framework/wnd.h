/*
 * Wraps a window handle and turns method calls into Win32 calls or control messages on it. A CWnd
 * neither creates nor destroys its window, so copies may share a handle, and the window must exist
 * while it is used. Many methods are const because they change the window, not the object.
 * CButton, CEdit and CStatic add messages meant for their own kind of control.
 */
#pragma once
// A thin, non-owning view of a window: the operations the panels use on
// themselves and on their controls.
#include <windows.h>
#include <string>

class CWnd {
public:
    CWnd() = default;
    explicit CWnd(HWND h) : m_hWnd(h) {}
    virtual ~CWnd() = default;

    HWND GetSafeHwnd() const { return m_hWnd; }
    void Attach(HWND h) { m_hWnd = h; }

    void SetWindowText(const std::string& text) const { ::SetWindowTextA(m_hWnd, text.c_str()); }
    std::string GetWindowText() const;
    void ShowWindow(int cmd) const { ::ShowWindow(m_hWnd, cmd); }
    void EnableWindow(BOOL enable) const { ::EnableWindow(m_hWnd, enable); }
    bool IsWindowVisible() const { return ::IsWindowVisible(m_hWnd) != FALSE; }
    bool IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd) != FALSE; }
    // WM_SETFONT does not pass ownership: the caller must keep the font alive while the control
    // uses it.
    void SetFont(HFONT font, BOOL redraw = TRUE) const {
        ::SendMessageA(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
    }
    void SetFocus() const { ::SetFocus(m_hWnd); }
    void Invalidate(BOOL erase = TRUE) const { ::InvalidateRect(m_hWnd, nullptr, erase); }
    void UpdateWindow() const { ::UpdateWindow(m_hWnd); }
    // Repaint at once: invalidate, erase the background and update now.
    void RedrawNow(bool withChildren = false) const {
        ::RedrawWindow(m_hWnd, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | (withChildren ? RDW_ALLCHILDREN : 0));
    }
    LRESULT SendMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const {
        return ::SendMessageA(m_hWnd, msg, wp, lp);
    }
    bool IsIconic() const { return ::IsIconic(m_hWnd) != FALSE; }

protected:
    HWND m_hWnd = nullptr;
};

// Constructors are not inherited, so a CButton starts with a null handle and needs Attach; the
// same holds for CEdit and CStatic.
class CButton : public CWnd {
public:
    int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    void SetCheck(int state) const { SendMessage(BM_SETCHECK, state); }
    HICON SetIcon(HICON icon) const {
        return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)));
    }
};

class CEdit : public CWnd {
public:
    // The message takes chars in wParam and lines in lParam, the reverse of the parameter order
    // here.
    void LineScroll(int lines, int chars = 0) const { SendMessage(EM_LINESCROLL, chars, lines); }
};

class CStatic : public CWnd {
public:
    // Returns the bitmap set before, if any; replacing it does not delete it, so that is left to
    // its owner.
    HBITMAP SetBitmap(HBITMAP bmp) const {
        return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bmp)));
    }
    HICON SetIcon(HICON icon) const {
        return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon)));
    }
};
