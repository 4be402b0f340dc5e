/*
 * Runs a modal dialog from a resource template and routes its messages to member functions.
 * DoModal hands `this` to DialogProc, which stores it with the window at WM_INITDIALOG and passes
 * later messages to Dispatch. Dispatch finds a row in the message maps and calls its handler; OnOK
 * and OnCancel close the dialog through EndDialog, whose code DoModal returns. m_hWnd is set only
 * at WM_INITDIALOG, so methods that use the window must wait until then.
 */
#include "framework/dialog.h"
#include "framework/app.h"
#include "framework/file_error.h"

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_nTemplateId(templateId), m_hWndParent(parent ? parent->GetSafeHwnd() : nullptr)
{
}

CDialog::~CDialog() = default;

INT_PTR CDialog::DoModal()
{
    HINSTANCE inst = ::GetModuleHandleA(nullptr);
    return ::DialogBoxParamA(inst, MAKEINTRESOURCEA(m_nTemplateId), m_hWndParent, DialogProc,
                             reinterpret_cast<LPARAM>(this));
}

// Windows only marks the dialog as ending, so the calling handler runs to its end before DoModal
// returns.
void CDialog::EndDialog(int result)
{
    ::EndDialog(m_hWnd, result);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(m_hWnd, saveAndValidate != FALSE);
    DoDataExchange(&dx);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // If the exchange throws, EndDialog is not reached and the dialog stays open; DialogProc
    // catches the exception.
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

const MessageMap* CDialog::GetMessageMap() const { return ThisMessageMap(); }

const MessageMap* CDialog::ThisMessageMap()
{
    // The rows point to virtual functions, so an override of OnOK or OnCancel runs without a row
    // of its own.
    static const MapEntry s_entries[] = {
        { WM_COMMAND, IDOK, IDOK, MapSig::Command, MapPfn(&CDialog::OnOK) },
        { WM_COMMAND, IDCANCEL, IDCANCEL, MapSig::Command, MapPfn(&CDialog::OnCancel) },
        { 0, 0, 0, MapSig::End, MapPfn() },
    };
    static const MessageMap s_map = { nullptr, s_entries };
    return &s_map;
}

const MapEntry* CDialog::FindEntry(UINT msg, UINT id) const
{
    // Starts at the most derived table, so a derived row for IDOK hides the one above. Ids count
    // only for WM_COMMAND: a row for 10 to 12 takes 11 but not 13.
    for (const MessageMap* map = GetMessageMap(); map; map = map->base) {
        for (const MapEntry* e = map->entries; e->sig != MapSig::End; ++e) {
            if (e->message != msg) continue;
            if (msg == WM_COMMAND && (id < e->idFirst || id > e->idLast)) continue;
            return e;
        }
    }
    return nullptr;
}

// A panel that must not be dismissed carries a hidden, disabled Cancel button.
// Windows then only beeps on Escape and the close command; Wine would close the
// dialog, so the framework decides here.
bool CDialog::CancelBlocked() const
{
    HWND cancel = ::GetDlgItem(m_hWnd, IDCANCEL);
    return cancel != nullptr && !::IsWindowEnabled(cancel);
}

INT_PTR CDialog::Dispatch(UINT msg, WPARAM wp, LPARAM lp, bool& handled)
{
    handled = false;
    UINT id = 0;
    if (msg == WM_COMMAND) {
        id = LOWORD(wp);
        UINT code = HIWORD(wp);
        // Control notifications other than a click (EN_CHANGE...) are not commands.
        if (lp != 0 && code != BN_CLICKED) return FALSE;
        // Escape asks for Cancel even when the Cancel button is disabled; a
        // disabled button cannot be pressed, so such a request only beeps.
        if (id == IDCANCEL && CancelBlocked()) {
            ::MessageBeep(0);
            handled = true;
            return TRUE;
        }
    }
    if (msg == WM_CLOSE && CancelBlocked()) {
        ::MessageBeep(0);
        handled = true;
        return TRUE;
    }
    const MapEntry* e = FindEntry(msg, id);
    if (!e) return FALSE;
    // Cleared before the handler runs; if that calls Default, the FALSE returned below lets the
    // dialog manager process the message too.
    m_bPassOn = false;
    INT_PTR result = TRUE;
    switch (e->sig) {
    case MapSig::Command:
    case MapSig::Void:
        (this->*e->pfn.cmd)();
        break;
    case MapSig::Timer:
        (this->*e->pfn.timer)(static_cast<UINT_PTR>(wp));
        break;
    case MapSig::SysCommand:
        (this->*e->pfn.sys)(static_cast<UINT>(wp), lp);
        break;
    case MapSig::QueryDragIcon:
        // WM_QUERYDRAGICON is among the few messages answered by the dialog procedure's own return
        // value; other results go through DWLP_MSGRESULT, as below.
        result = reinterpret_cast<INT_PTR>((this->*e->pfn.drag)());
        break;
    case MapSig::Message:
        ::SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, (this->*e->pfn.msg)(wp, lp));
        break;
    case MapSig::End:
        break;
    }
    handled = !m_bPassOn;
    return handled ? result : FALSE;
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    CDialog* self;
    if (msg == WM_INITDIALOG) {
        self = reinterpret_cast<CDialog*>(lp);
        ::SetWindowLongPtrA(hwnd, DWLP_USER, lp);
        self->m_hWnd = hwnd;
    } else {
        self = reinterpret_cast<CDialog*>(::GetWindowLongPtrA(hwnd, DWLP_USER));
        // Messages such as WM_SETFONT arrive before WM_INITDIALOG, when no object is stored yet.
        if (!self) return FALSE;
    }
    // No exception may cross back into the dialog manager.
    try {
        if (msg == WM_INITDIALOG) return self->OnInitDialog();
        bool handled = false;
        INT_PTR r = self->Dispatch(msg, wp, lp, handled);
        return handled ? r : FALSE;
    } catch (const CKvException& e) {
        e.ReportError();
    } catch (...) {
    }
    // Reached only after an exception: the message then counts as handled.
    return TRUE;
}
