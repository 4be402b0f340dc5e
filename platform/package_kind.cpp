#include "platform/package_kind.h"
#include "platform/platform.h"

PackageKind PackageKindFor(bool is64BitWindows)
{
    return is64BitWindows ? PackageKind::Amd64 : PackageKind::X86;
}

PackageKind ThisPackageKind()
{
    return PackageKindFor(Is64BitWindows());
}

const char* ModelsSectionDecoration(PackageKind kind)
{
    return kind == PackageKind::Amd64 ? ".NTamd64" : "";
}
