// Resource identifiers shared by the resource scripts and the code.
#pragma once

// Dialog templates.
#define IDD_ABOUTBOX 100
#define IDD_KORVEL_DIALOG 102
#define IDD_SELECT_DRIVER_USB 104
#define IDD_DISCONN 132
#define IDD_INSTALL_TYPE 133
#define IDD_VISTA1 143
#define IDD_FINE_XP 165
#define IDD_NEW_USB_ICON 176
#define IDD_FINE_VISTA 183

// Strings.
#define IDS_ABOUTBOX 101

// Icons.
#define IDR_MAINFRAME 128
#define IDI_ICON137 137
#define IDI_ICON142 142
#define IDI_ICON159 159
#define IDI_ICON160 160
#define IDI_ICON161 161
#define IDI_ICON175 175
#define IDI_ICON178 178
#define IDI_ICON182 182

// Bitmaps.
#define IDB_BITMAP135 135
#define IDB_BITMAP136 136
#define IDB_BITMAP156 156
#define IDB_BITMAP177 177
#define IDB_BITMAP179 179
#define IDB_BITMAP180 180
#define IDB_BITMAP181 181
#define IDB_BITMAP188 188
