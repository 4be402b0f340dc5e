/*
 * Numbers the test dialog templates and the controls inside them.
 */
#pragma once
#define IDD_TEST_FORM 300
#define IDD_TEST_LOCKED 301
#define IDC_NAME 1001
#define IDC_OPTION 1002
#define IDC_ACTION 1003
