#pragma once
// What the processor and Windows together offer beyond the oldest processors
// the program runs on.

// SSE2 instructions, and a Windows that keeps their registers across thread
// switches.
bool ProcessorHasSse2();
