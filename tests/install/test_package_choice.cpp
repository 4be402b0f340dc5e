// The choice of the driver package's build: each build's names lead to its own
// files in the sample package and its texts name its own version; this
// Windows takes the build of its bitness.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "catalogue/catalogue.h"
#include "install/inf_source_files.h"
#include "install/layout_paths.h"
#include "install/package_choice.h"
#include "platform/platform.h"
#include "tools/prefixkit/prefix_kit.h"

namespace {

const PackageKind kBuilds[] = { PackageKind::X86, PackageKind::Amd64 };

TEST(PackageChoice, EachBuildNamesFilesOfItsOwnFolderInThePackage)
{
    const std::string package = SamplePackageDir() + "\\";
    for (const PackageKind kind : kBuilds) {
        const PackageChoice& build = PackageChoiceOf(kind);
        SCOPED_TRACE(build.installInf);
        ASSERT_EQ(kind, build.kind);
        const std::string folder = package + build.subdir;
        for (const char* file : { build.installInf, build.driverFile, build.catalogue, build.vistaCatalogue })
            EXPECT_TRUE(FileExists(folder + file)) << folder + file;
        // The package ships the deletion INF under its parked name, in the build's own folder.
        EXPECT_EQ(0u, std::string(build.deletionSubdir).find(build.subdir)) << build.deletionSubdir;
        const std::string deletion = DelInfNamesOf(package + build.deletionSubdir + build.deletionInf).parked;
        EXPECT_TRUE(FileExists(deletion)) << deletion;
        // The install INF copies the build's own driver file.
        const std::vector<std::string> copied = InfSourceFiles(ReadTextFile(folder + build.installInf));
        EXPECT_NE(copied.end(), std::find(copied.begin(), copied.end(), build.driverFile)) << build.driverFile;
        // What earlier versions of the build left never includes the other build's driver.
        const PackageChoice& other = PackageChoiceOf(kind == PackageKind::X86 ? PackageKind::Amd64 : PackageKind::X86);
        for (size_t i = 0; i < build.oldFileCount; ++i)
            EXPECT_STRNE(other.driverFile, build.oldFiles[i].name);
    }
}

TEST(PackageChoice, EachBuildsTextsNameItsOwnVersion)
{
    SelectLanguage(true);
    for (const PackageKind kind : kBuilds) {
        const PackageChoice& build = PackageChoiceOf(kind);
        SCOPED_TRACE(build.driverVersion);
        const std::string version = std::string(build.driverVersion) + "/5F3C";
        for (unsigned short id : { build.installFor, build.reinstallFor, build.installed, build.installFailed })
            EXPECT_NE(std::string::npos, GetMessageText(id).find(version)) << id << ": " << GetMessageText(id);
        EXPECT_EQ(kind == PackageKind::Amd64, GetMessageText(build.caption).find("64 BIT") != std::string::npos);
        EXPECT_EQ(kind == PackageKind::Amd64 ? "64-bit" : "32-bit", std::string(build.windowsWords));
    }
}

TEST(PackageChoice, WindowsOnArmTakesNoBuild)
{
    for (const PackageKind kind : kBuilds) EXPECT_TRUE(PackageChoiceOf(kind).Fits());
    const PackageChoice& none = PackageChoiceOf(PackageKind::None);
    EXPECT_FALSE(none.Fits());
    EXPECT_EQ(0u, none.oldFileCount);
    EXPECT_STREQ("ARM64", none.windowsWords);
}

TEST(PackageChoice, ThisWindowsTakesTheBuildOfItsBitness)
{
    const PackageKind expected = Is64BitWindows() ? PackageKind::Amd64 : PackageKind::X86;
    EXPECT_EQ(expected, ThisPackageKind());
    EXPECT_EQ(expected, ChosenPackage().kind);
    EXPECT_EQ(Is64BitWindows() ? ".NTamd64" : "", std::string(ModelsSectionDecoration(ThisPackageKind())));
}

}  // namespace
