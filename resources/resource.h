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

// Controls of the main panel (102).
#define IDC_WIN_NAME 1001
#define IDC_START 1002
#define IDC_PROGRESS 1003
#define IDC_STATUS_LINE 1005
#define IDC_HINT_LINE 1011
#define IDC_WIN_LABEL 1025
#define IDC_HINT_ICON 1072

// Controls of the install type panel (133).
#define IDC_PANEL_TEXT 1010
#define IDC_INSTRUCTION 1040
#define IDC_ATTENTION_ICON 1073

// Controls of the disconnect prompt (132).
#define IDC_GIVE_UP_BOX 1034
#define IDC_CONTINUE_BOX 1037
#define IDC_DISCONN_QUESTION 1057
#define IDC_DISCONN_HINT 1058

// Controls of the maintenance choice panel (104).
#define IDC_DOT_RIGHT 1022
#define IDC_DOT_LEFT 1023
#define IDC_HEADING 1059
#define IDC_STATE_TEXT 1068

// Controls of the run-as-administrator panel (143).
#define IDC_STEPS_SELECT 1048
#define IDC_STEPS_RUN 1049
#define IDC_SHORTCUT_PICTURE 1055
#define IDC_VISTA_STATE 1069
#define IDC_VISTA_YES 1070
#define IDC_VISTA_NO 1071
#define IDC_VISTA_STATE_FRAME 1079

// Controls of the desktop icon notice (176).
#define IDC_ICON_CREATED 1074
#define IDC_ICON_RUN_AS 1075
#define IDC_ICON_BUTTON 1077
#define IDC_ICON_USE 1078

// Finishing panel for Windows 2000/XP (165): controls.
#define IDC_FINEXP_EXIT 1063
#define IDC_FINEXP_PAGE1 1082
#define IDC_FINEXP_PAGE2 1083
#define IDC_FINEXP_PAGE3 1084
#define IDC_FINEXP_PICTURE 1085
#define IDC_FINEXP_PLUGIN 1088
#define IDC_FINEXP_PAGE1_NOTE 1089
#define IDC_FINEXP_WIZARD_NOTE 1090
#define IDC_FINEXP_ATTENTION 1091

// Finishing panel for Vista and later (183): controls.
#define IDC_FINEVISTA_ANNOUNCEMENT 1092
#define IDC_FINEVISTA_PLUGIN 1093
#define IDC_FINEVISTA_ATTENTION 1094
