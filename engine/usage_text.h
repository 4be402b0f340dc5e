#pragma once
// The usage text shown when the engine is called without arguments; `program`
// fills the two command patterns.
void ShowUsageText(const char* program);
