// Resource identifiers shared by the resource script and the code.
#pragma once
#define IDR_MAINFRAME 128
#define IDS_ABOUTBOX 101
