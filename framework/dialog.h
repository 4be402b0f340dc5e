#pragma once
// Modal dialogs built from dialog resources, dispatched through message maps.
#include <windows.h>
#include "framework/data_exchange.h"
#include "framework/message_map.h"
#include "framework/wnd.h"

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // Runs the dialog modally; returns the code given to EndDialog, or -1.
    virtual INT_PTR DoModal();
    void EndDialog(int result);

    // Exchange between controls and members; false stops an OK.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    CWnd GetDlgItem(int id) const { return CWnd(::GetDlgItem(m_hWnd, id)); }
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs) const { return ::SetTimer(m_hWnd, id, elapseMs, nullptr); }
    BOOL KillTimer(UINT_PTR id) const { return ::KillTimer(m_hWnd, id); }
    HMENU GetSystemMenu() const { return ::GetSystemMenu(m_hWnd, FALSE); }

    // Handlers call this to let the dialog manager process the current message as well.
    void Default() { m_bPassOn = true; }

    // Standard handlers.
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    void OnPaint() { Default(); }
    void OnSysCommand(UINT, LPARAM) { Default(); }
    void OnTimer(UINT_PTR) { Default(); }

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    static const MessageMap* ThisMessageMap();
    virtual const MessageMap* GetMessageMap() const;

    UINT m_nTemplateId;
    HWND m_hWndParent;

private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    INT_PTR Dispatch(UINT msg, WPARAM wp, LPARAM lp, bool& handled);
    const MapEntry* FindEntry(UINT msg, UINT id) const;
    bool CancelBlocked() const;
    bool m_bPassOn = false;
};
