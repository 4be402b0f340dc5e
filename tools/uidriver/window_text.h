#pragma once
// Reading another process's window texts without hanging on a busy program.
#include <windows.h>
#include <string>

namespace uid {

// How long a sent query may wait for the target's thread (it answers only
// between its own steps: a long synchronous action keeps it from answering).
const UINT kReplyTimeoutMs = 3000;

std::string ClassOf(HWND hwnd);
// The current text, asked from the window itself (an edit control's contents
// are not the text the system keeps for the window); the kept text when the
// window does not answer in time.
std::string TextOf(HWND hwnd);

} // namespace uid
