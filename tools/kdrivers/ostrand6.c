/* Test-only stand-in for the Ostrand kernel driver: it offers exactly what the
 * installer relies on (the device \\.\OSTRAND6 and its usage query) so that
 * tests load, open, stop and delete a real kernel driver. Never shipped. */
#include <ntddk.h>
#include "ostrand6_ioctl.h"

static LONG g_nOpenHandles;
static LONG g_nConnectedDevices;

static NTSTATUS Complete(PIRP irp, NTSTATUS status, ULONG_PTR information)
{
    irp->IoStatus.Status = status;
    irp->IoStatus.Information = information;
    IoCompleteRequest(irp, IO_NO_INCREMENT);
    return status;
}

static NTSTATUS NTAPI DispatchCreate(PDEVICE_OBJECT device, PIRP irp)
{
    (void)device;
    InterlockedIncrement(&g_nOpenHandles);
    return Complete(irp, STATUS_SUCCESS, 0);
}

static NTSTATUS NTAPI DispatchClose(PDEVICE_OBJECT device, PIRP irp)
{
    (void)device;
    InterlockedDecrement(&g_nOpenHandles);
    return Complete(irp, STATUS_SUCCESS, 0);
}

static NTSTATUS Usage(PIRP irp, PIO_STACK_LOCATION stack)
{
    ULONG inLength = stack->Parameters.DeviceIoControl.InputBufferLength;
    ULONG outLength = stack->Parameters.DeviceIoControl.OutputBufferLength;
    ULONG counters[2];
    ULONG_PTR written = 0;

    if (inLength < sizeof counters)
        return Complete(irp, STATUS_BUFFER_TOO_SMALL, 0);
    counters[0] = (ULONG)g_nOpenHandles;
    counters[1] = (ULONG)g_nConnectedDevices;
    /* Ostrand answers in the caller's input block (method neither). A test
     * substitute serves trusted callers only, so the block is not probed. */
    RtlCopyMemory(stack->Parameters.DeviceIoControl.Type3InputBuffer, counters, sizeof counters);
    /* Wine does not copy a method-neither input block back to the caller; an
     * output buffer with room for both counters gets them as well. */
    if (outLength >= sizeof counters) {
        RtlCopyMemory(irp->UserBuffer, counters, sizeof counters);
        written = sizeof counters;
    }
    return Complete(irp, STATUS_SUCCESS, written);
}

static NTSTATUS SetDevices(PIRP irp, PIO_STACK_LOCATION stack)
{
    if (stack->Parameters.DeviceIoControl.InputBufferLength < sizeof(ULONG))
        return Complete(irp, STATUS_BUFFER_TOO_SMALL, 0);
    InterlockedExchange(&g_nConnectedDevices, *(LONG*)irp->AssociatedIrp.SystemBuffer);
    return Complete(irp, STATUS_SUCCESS, 0);
}

static NTSTATUS NTAPI DispatchControl(PDEVICE_OBJECT device, PIRP irp)
{
    PIO_STACK_LOCATION stack = IoGetCurrentIrpStackLocation(irp);
    (void)device;
    switch (stack->Parameters.DeviceIoControl.IoControlCode) {
    case IOCTL_OSTRAND_USAGE:
        return Usage(irp, stack);
    case IOCTL_OSTRAND_TEST_SET_DEVICES:
        return SetDevices(irp, stack);
    default:
        return Complete(irp, STATUS_INVALID_DEVICE_REQUEST, 0);
    }
}

static void NTAPI Unload(PDRIVER_OBJECT driver)
{
    UNICODE_STRING link;
    RtlInitUnicodeString(&link, OSTRAND_TEST_LINK);
    IoDeleteSymbolicLink(&link);
    if (driver->DeviceObject)
        IoDeleteDevice(driver->DeviceObject);
}

NTSTATUS NTAPI DriverEntry(PDRIVER_OBJECT driver, PUNICODE_STRING registryPath)
{
    UNICODE_STRING name, link;
    PDEVICE_OBJECT device;
    NTSTATUS status;
    (void)registryPath;

    RtlInitUnicodeString(&name, OSTRAND_TEST_DEVICE);
    status = IoCreateDevice(driver, 0, &name, FILE_DEVICE_UNKNOWN, 0, FALSE, &device);
    if (!NT_SUCCESS(status))
        return status;
    RtlInitUnicodeString(&link, OSTRAND_TEST_LINK);
    status = IoCreateSymbolicLink(&link, &name);
    if (!NT_SUCCESS(status)) {
        IoDeleteDevice(device);
        return status;
    }
    g_nOpenHandles = 0;
    g_nConnectedDevices = 0;
    driver->MajorFunction[IRP_MJ_CREATE] = DispatchCreate;
    driver->MajorFunction[IRP_MJ_CLOSE] = DispatchClose;
    driver->MajorFunction[IRP_MJ_DEVICE_CONTROL] = DispatchControl;
    driver->DriverUnload = Unload;
    return STATUS_SUCCESS;
}
