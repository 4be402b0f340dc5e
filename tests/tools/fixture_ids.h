#pragma once
// Resource ids of the UI driver's test target.
#define IDD_FIXTURE 100
#define IDC_NAME 1001
#define IDC_REMEMBER 1002
#define IDC_COUNT 1003
#define IDC_LOCKED 1004
#define IDC_SECRET 1005
#define IDC_COUNTER 1006
#define IDC_BOXES 1007
#define IDC_ANSWER 1008
