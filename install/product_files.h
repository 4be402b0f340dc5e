#pragma once
// The product's facts in one place: the logger's hardware ids and the names of
// the files of the driver package, of earlier versions and of the log.

// The logger's hardware id, and the one earlier driver versions served.
constexpr char kHardwareId[] = "VID_5F3C&PID_0101";
constexpr char kOldHardwareId[] = "VID_0471&PID_0222";
// The logger's id as its devices list it.
constexpr char kLoggerDeviceId[] = "USB\\VID_5F3C&PID_0101";

// The package beside the program.
constexpr char kInf2008[] = "Vexo_USBdrv_2008.inf";
constexpr char kSys1001[] = "Vexo_USBdrv10_01.sys";
constexpr char kInf1002[] = "Vexo_USBdrv10_02.inf";
constexpr char kSys64[] = "Vexo_USBdrv64_10_02.sys";
constexpr char kInf471[] = "Vexo_USBdrv471.inf";
// The driver file of the earliest versions.
constexpr char kSysOld[] = "Vexo_USBdriver.sys";
constexpr char kInf5F3C[] = "Vexo_USBdrv5F3C.inf";
constexpr char kInfDel[] = "Vexo_USBdrvDEL.inf";
constexpr char kInfDel64[] = "Vexo_USBdrvDEL64_10_02.inf";
constexpr char k64BitSubdir[] = "64BIT\\";
constexpr char kDelSubdir[] = "DriverDEL\\";
constexpr char kDelSubdir64[] = "64BIT\\DriverDEL\\";
constexpr char kVistaCat2008[] = "vexo_usbdrv_2008_vista.cat";
constexpr char kCat2008[] = "vexo_usbdrv_2008.cat";
constexpr char kVistaCat1002[] = "vexo_usbdrv10_02_vista.cat";
constexpr char kCat1002[] = "vexo_usbdrv10_02.cat";
// The 64-bit package's folder in the driver store, as a search pattern.
constexpr char kDriverStorePattern[] = "vexo_usbdrv10_02.inf_amd64*";

// The installation log's file name, in the program folder.
constexpr char kLogFileName[] = "Vexo_USBins2008.txt";

// The installed driver in Programs and Features: the entry's key under
// "...\CurrentVersion\Uninstall", its publisher and the driver versions of
// the two packages (the catalogue's texts name them too).
constexpr char kUninstallKeyName[] = "VexoUSBDriver";
constexpr char kPublisher[] = "Vexo";
// The vendor's web site, which Programs and Features links to.
constexpr char kVendorUrl[] = "https://www.vexo.com/";
constexpr char kDriverVersion32[] = "10.01";
constexpr char kDriverVersion64[] = "10.02";
// The program's own folder under the program files folder, where the copy
// that the entry's commands start is kept.
constexpr char kKeptFolderName[] = "Vexo USB Driver Setup";
// The switch that removes the driver, as the entry's commands give it.
constexpr char kUninstallSwitch[] = "/UNINSTALL";
