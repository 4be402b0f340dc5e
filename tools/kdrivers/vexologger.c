/* Test-only stand-in for the data logger's own driver: a root-enumerated Plug
 * and Play device that exposes the logger's device interface, opens for one
 * handle at a time and accepts the logger's probe control code. Never shipped. */
#include <ntddk.h>

/* {3D9E42B7-18C4-4A6F-9E21-7B05C6D8A3F4} */
static const GUID kLoggerInterface =
    { 0x3d9e42b7, 0x18c4, 0x4a6f, { 0x9e, 0x21, 0x7b, 0x05, 0xc6, 0xd8, 0xa3, 0xf4 } };

#define IOCTL_LOGGER_PROBE 0x220000

typedef struct {
    PDEVICE_OBJECT lower;
    UNICODE_STRING link;
    LONG open;          /* 1 while a handle is open */
    BOOLEAN started;
    BOOLEAN linkOn;
} LOGGER_EXTENSION;

static LOGGER_EXTENSION* Extension(PDEVICE_OBJECT device)
{
    return (LOGGER_EXTENSION*)device->DeviceExtension;
}

static void SetLink(LOGGER_EXTENSION* ext, BOOLEAN on)
{
    if (ext->linkOn == on)
        return;
    if (NT_SUCCESS(IoSetDeviceInterfaceState(&ext->link, on)))
        ext->linkOn = on;
}

static NTSTATUS Complete(PIRP irp, NTSTATUS status, ULONG_PTR information)
{
    irp->IoStatus.Status = status;
    irp->IoStatus.Information = information;
    IoCompleteRequest(irp, IO_NO_INCREMENT);
    return status;
}

/* Wine ignores exclusive device objects and sharing mode 0, so a second open
 * would succeed. Withdrawing the interface link while a handle is open makes
 * a second open fail the way an exclusive device does. */
static NTSTATUS NTAPI DispatchCreate(PDEVICE_OBJECT device, PIRP irp)
{
    LOGGER_EXTENSION* ext = Extension(device);
    if (InterlockedCompareExchange(&ext->open, 1, 0) != 0)
        return Complete(irp, STATUS_SHARING_VIOLATION, 0);
    SetLink(ext, FALSE);
    return Complete(irp, STATUS_SUCCESS, 0);
}

static NTSTATUS NTAPI DispatchClose(PDEVICE_OBJECT device, PIRP irp)
{
    LOGGER_EXTENSION* ext = Extension(device);
    InterlockedExchange(&ext->open, 0);
    if (ext->started)
        SetLink(ext, TRUE);
    return Complete(irp, STATUS_SUCCESS, 0);
}

static NTSTATUS NTAPI DispatchCleanup(PDEVICE_OBJECT device, PIRP irp)
{
    (void)device;
    return Complete(irp, STATUS_SUCCESS, 0);
}

/* The probe's buffer is neither read nor written; only the answer counts. */
static NTSTATUS NTAPI DispatchControl(PDEVICE_OBJECT device, PIRP irp)
{
    PIO_STACK_LOCATION stack = IoGetCurrentIrpStackLocation(irp);
    (void)device;
    if (stack->Parameters.DeviceIoControl.IoControlCode == IOCTL_LOGGER_PROBE)
        return Complete(irp, STATUS_SUCCESS, 0);
    return Complete(irp, STATUS_INVALID_DEVICE_REQUEST, 0);
}

static NTSTATUS NTAPI SignalDone(PDEVICE_OBJECT device, PIRP irp, PVOID context)
{
    (void)device;
    (void)irp;
    KeSetEvent((PKEVENT)context, IO_NO_INCREMENT, FALSE);
    return STATUS_MORE_PROCESSING_REQUIRED;
}

/* Passes the request to the bus driver below and waits for its answer. */
static NTSTATUS ForwardAndWait(LOGGER_EXTENSION* ext, PIRP irp)
{
    KEVENT done;
    NTSTATUS status;
    KeInitializeEvent(&done, NotificationEvent, FALSE);
    IoCopyCurrentIrpStackLocationToNext(irp);
    IoSetCompletionRoutine(irp, SignalDone, &done, TRUE, TRUE, TRUE);
    status = IoCallDriver(ext->lower, irp);
    if (status == STATUS_PENDING) {
        KeWaitForSingleObject(&done, Executive, KernelMode, FALSE, NULL);
        status = irp->IoStatus.Status;
    }
    return status;
}

static NTSTATUS PassDown(LOGGER_EXTENSION* ext, PIRP irp)
{
    IoSkipCurrentIrpStackLocation(irp);
    return IoCallDriver(ext->lower, irp);
}

static NTSTATUS NTAPI DispatchPnp(PDEVICE_OBJECT device, PIRP irp)
{
    LOGGER_EXTENSION* ext = Extension(device);
    NTSTATUS status;

    switch (IoGetCurrentIrpStackLocation(irp)->MinorFunction) {
    case IRP_MN_START_DEVICE:
        status = ForwardAndWait(ext, irp);
        if (NT_SUCCESS(status)) {
            ext->started = TRUE;
            if (ext->open == 0)
                SetLink(ext, TRUE);
        }
        return Complete(irp, status, irp->IoStatus.Information);
    case IRP_MN_SURPRISE_REMOVAL:
        ext->started = FALSE;
        SetLink(ext, FALSE);
        irp->IoStatus.Status = STATUS_SUCCESS;
        return PassDown(ext, irp);
    case IRP_MN_REMOVE_DEVICE: {
        PDEVICE_OBJECT lower = ext->lower;
        ext->started = FALSE;
        /* A link withdrawn for an open handle comes back first, so the
         * removal leaves the interface as the PnP manager expects it. */
        SetLink(ext, TRUE);
        SetLink(ext, FALSE);
        irp->IoStatus.Status = STATUS_SUCCESS;
        status = PassDown(ext, irp);
        IoDetachDevice(lower);
        RtlFreeUnicodeString(&ext->link);
        IoDeleteDevice(device);
        return status;
    }
    case IRP_MN_QUERY_REMOVE_DEVICE:
    case IRP_MN_CANCEL_REMOVE_DEVICE:
    case IRP_MN_QUERY_STOP_DEVICE:
    case IRP_MN_CANCEL_STOP_DEVICE:
    case IRP_MN_STOP_DEVICE:
        irp->IoStatus.Status = STATUS_SUCCESS;
        return PassDown(ext, irp);
    default:
        return PassDown(ext, irp);
    }
}

static NTSTATUS NTAPI DispatchPower(PDEVICE_OBJECT device, PIRP irp)
{
    LOGGER_EXTENSION* ext = Extension(device);
    PoStartNextPowerIrp(irp);
    IoSkipCurrentIrpStackLocation(irp);
    return PoCallDriver(ext->lower, irp);
}

static NTSTATUS NTAPI AddDevice(PDRIVER_OBJECT driver, PDEVICE_OBJECT pdo)
{
    PDEVICE_OBJECT fdo;
    LOGGER_EXTENSION* ext;
    NTSTATUS status;

    status = IoCreateDevice(driver, sizeof(LOGGER_EXTENSION), NULL, FILE_DEVICE_UNKNOWN,
                            FILE_DEVICE_SECURE_OPEN, TRUE, &fdo);
    if (!NT_SUCCESS(status))
        return status;
    ext = Extension(fdo);
    RtlZeroMemory(ext, sizeof *ext);
    status = IoRegisterDeviceInterface(pdo, &kLoggerInterface, NULL, &ext->link);
    if (!NT_SUCCESS(status)) {
        IoDeleteDevice(fdo);
        return status;
    }
    ext->lower = IoAttachDeviceToDeviceStack(fdo, pdo);
    if (!ext->lower) {
        RtlFreeUnicodeString(&ext->link);
        IoDeleteDevice(fdo);
        return STATUS_NO_SUCH_DEVICE;
    }
    fdo->Flags |= DO_BUFFERED_IO;
    fdo->Flags &= ~DO_DEVICE_INITIALIZING;
    return STATUS_SUCCESS;
}

static void NTAPI Unload(PDRIVER_OBJECT driver)
{
    (void)driver;
}

NTSTATUS NTAPI DriverEntry(PDRIVER_OBJECT driver, PUNICODE_STRING registryPath)
{
    (void)registryPath;
    driver->DriverExtension->AddDevice = AddDevice;
    driver->MajorFunction[IRP_MJ_CREATE] = DispatchCreate;
    driver->MajorFunction[IRP_MJ_CLOSE] = DispatchClose;
    driver->MajorFunction[IRP_MJ_CLEANUP] = DispatchCleanup;
    driver->MajorFunction[IRP_MJ_DEVICE_CONTROL] = DispatchControl;
    driver->MajorFunction[IRP_MJ_PNP] = DispatchPnp;
    driver->MajorFunction[IRP_MJ_POWER] = DispatchPower;
    driver->DriverUnload = Unload;
    return STATUS_SUCCESS;
}
