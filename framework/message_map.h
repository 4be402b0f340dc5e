#pragma once
// Message maps: a static table of {message, control id, handler} rows per dialog
// class, searched by one dispatch function, falling back to the base class table.
#include <windows.h>

class CDialog;

enum class MapSig {
    End,
    Command,       // void ()                     WM_COMMAND from a control id
    Timer,         // void (UINT_PTR id)           WM_TIMER
    SysCommand,    // void (UINT id, LPARAM)       WM_SYSCOMMAND
    Void,          // void ()                      any message, e.g. WM_PAINT
    QueryDragIcon, // HCURSOR ()                   WM_QUERYDRAGICON
    Message        // LRESULT (WPARAM, LPARAM)     any message
};



using PfnCommand = void (CDialog::*)();
using PfnTimer = void (CDialog::*)(UINT_PTR);
using PfnSysCommand = void (CDialog::*)(UINT, LPARAM);
using PfnDragIcon = HCURSOR (CDialog::*)();
using PfnMessage = LRESULT (CDialog::*)(WPARAM, LPARAM);

// One handler of any of the signatures above.
union MapPfn {
    PfnCommand cmd;
    PfnTimer timer;
    PfnSysCommand sys;
    PfnDragIcon drag;
    PfnMessage msg;
    MapPfn() : cmd(nullptr) {}
    MapPfn(PfnCommand f) : cmd(f) {}
    MapPfn(PfnTimer f) : timer(f) {}
    MapPfn(PfnSysCommand f) : sys(f) {}
    MapPfn(PfnDragIcon f) : drag(f) {}
    MapPfn(PfnMessage f) : msg(f) {}
};

struct MapEntry {
    UINT message;
    UINT idFirst;
    UINT idLast;
    MapSig sig;
    MapPfn pfn;
};

struct MessageMap {
    const MessageMap* base;
    const MapEntry* entries;
};


#define DECLARE_MESSAGE_MAP()                                   \
protected:                                                      \
    static const MessageMap* ThisMessageMap();                  \
    const MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(cls, baseCls)                                         \
    const MessageMap* cls::GetMessageMap() const { return ThisMessageMap(); }   \
    const MessageMap* cls::ThisMessageMap() {                                   \
        typedef cls ThisClass;                                                  \
        typedef baseCls BaseClass;                                              \
        static const MapEntry s_entries[] = {

#define END_MESSAGE_MAP()                                                       \
        { 0, 0, 0, MapSig::End, MapPfn() } };                                    \
        static const MessageMap s_map = { BaseClass::ThisMessageMap(), s_entries }; \
        return &s_map;                                                          \
    }

#define ON_COMMAND(id, fn) \
    { WM_COMMAND, (id), (id), MapSig::Command, static_cast<PfnCommand>(&ThisClass::fn) },
#define ON_BN_CLICKED(id, fn) ON_COMMAND(id, fn)
#define ON_WM_TIMER() \
    { WM_TIMER, 0, 0, MapSig::Timer, static_cast<PfnTimer>(&ThisClass::OnTimer) },
#define ON_WM_SYSCOMMAND() \
    { WM_SYSCOMMAND, 0, 0, MapSig::SysCommand, static_cast<PfnSysCommand>(&ThisClass::OnSysCommand) },
#define ON_WM_PAINT() \
    { WM_PAINT, 0, 0, MapSig::Void, static_cast<PfnCommand>(&ThisClass::OnPaint) },
#define ON_WM_QUERYDRAGICON() \
    { WM_QUERYDRAGICON, 0, 0, MapSig::QueryDragIcon, static_cast<PfnDragIcon>(&ThisClass::OnQueryDragIcon) },
#define ON_MESSAGE(msg, fn) \
    { (msg), 0, 0, MapSig::Message, static_cast<PfnMessage>(&ThisClass::fn) },
