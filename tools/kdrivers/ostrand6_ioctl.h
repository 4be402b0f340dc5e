/* The Ostrand test substitute's interface, shared by the driver and the tests. */
#ifndef OSTRAND6_IOCTL_H
#define OSTRAND6_IOCTL_H

/* The usage query (device type 0x9538, function 0x976, method neither, any access). */
#define IOCTL_OSTRAND_USAGE 0x953825DB
/* Test only: sets the number of devices the usage query reports as connected
 * (a 32-bit count, method buffered). */
#define IOCTL_OSTRAND_TEST_SET_DEVICES 0x95382680

#define OSTRAND_TEST_DEVICE L"\\Device\\OSTRAND6"
#define OSTRAND_TEST_LINK L"\\DosDevices\\OSTRAND6"

#endif
