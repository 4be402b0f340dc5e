#include "install/package_choice.h"
#include "catalogue/message_ids.h"
#include "install/product_files.h"

namespace {

// What earlier driver versions of each build left in the Windows folders.
const OldDriverFile kOldFiles32[] = {
    { false, "Vexo_USBdriver.inf" },
    { false, "Vexo_USBdriver.pnf" },
    { true, kSysOld },
    { false, kInf471 },
    { false, "Vexo_USBdrv471.pnf" },
    { false, kInf5F3C },
    { false, "Vexo_USBdrv5F3C.pnf" },
    { true, kSys1001 },
};

const OldDriverFile kOldFiles64[] = {
    { false, kInf1002 },
    { true, kSys64 },
};

template <size_t N>
constexpr size_t CountOf(const OldDriverFile (&)[N])
{
    return N;
}

// In the order of PackageChoice's members.
const PackageChoice kX86 = {
    PackageKind::X86,
    "", kInf2008, kSys1001, kCat2008, kVistaCat2008,
    kDelSubdir, kInfDel,
    kDriverVersion32,
    nullptr,
    kOldFiles32, CountOf(kOldFiles32),
    false,
    "32-bit",
    MsgCaption, MsgInstallFor, MsgReinstallFor, MsgInstalled1001, MsgInstallFailed1001,
};

const PackageChoice kAmd64 = {
    PackageKind::Amd64,
    k64BitSubdir, kInf1002, kSys64, kCat1002, kVistaCat1002,
    kDelSubdir64, kInfDel64,
    kDriverVersion64,
    kDriverStorePattern,
    kOldFiles64, CountOf(kOldFiles64),
    true,
    "64-bit",
    MsgCaption64, MsgInstallFor64, MsgReinstallFor64, MsgInstalled1002, MsgInstallFailed1002,
};

// Windows on ARM: no file of either build, and the plain caption.
const PackageChoice kNone = {
    PackageKind::None,
    "", "", "", "", "",
    "", "",
    "",
    nullptr,
    nullptr, 0,
    false,
    "ARM64",
    MsgCaption, MsgInstallFor, MsgReinstallFor, MsgInstalled1001, MsgInstallFailed1001,
};

}  // namespace

const PackageChoice& PackageChoiceOf(PackageKind kind)
{
    switch (kind) {
    case PackageKind::Amd64: return kAmd64;
    case PackageKind::None: return kNone;
    default: return kX86;
    }
}

const PackageChoice& ChosenPackage()
{
    return PackageChoiceOf(ThisPackageKind());
}
