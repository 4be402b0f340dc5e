#include "platform/package_kind.h"
#include "platform/platform.h"

PackageKind PackageKindFor(NativeProcessor processor, bool is64BitWindows)
{
    if (processor == NativeProcessor::Arm64) return PackageKind::None;
    return is64BitWindows ? PackageKind::Amd64 : PackageKind::X86;
}

PackageKind ThisPackageKind()
{
    return PackageKindFor(GetNativeProcessor(), Is64BitWindows());
}

const char* ModelsSectionDecoration(PackageKind kind)
{
    return kind == PackageKind::Amd64 ? ".NTamd64" : "";
}
