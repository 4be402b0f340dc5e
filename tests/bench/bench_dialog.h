#pragma once
// The one dialog template of the start-up baseline program.
#define IDD_BENCH_DIALOG 100
#define IDC_BENCH_TEXT 1000
