#include "engine/engine_model.h"
#include "engine/driver_nonwdm.h"
#include "engine/driver_wdm.h"
#include "engine/engine_output.h"
#include "engine/ostrand.h"

namespace {
// 8, 8.1, 10 and 11 (15 to 18) answer as the NT versions without a code of
// their own (6) did before the installer learnt their names.
bool IsNtFromWindows2000(int code)
{
    return code == 6 || code == 7 || code == 8 || code == 13 || code == 14 || (code >= 15 && code <= 18);
}
}

DriverModel ChooseModel(int code, const EngineOptions& options)
{
    if (code == 2) {
        if (options.hasInf) {
            ReportError("Cannot use -inf for this operating system\n");
            return DriverModel::None;
        }
        return DriverModel::Vxd;
    }
    if (code == 5 || IsNtFromWindows2000(code)) {
        if (options.vxd) {
            ReportError("Cannot use vxd for this operating system, use \".sys\" file\n");
            return DriverModel::None;
        }
        if (options.hasInf && code == 5) {
            ReportError("Cannot use -inf for this operating system\n");
            return DriverModel::None;
        }
        // The INF takes the place of name, file and start level, so giving any of these beside it
        // is refused. The log option is not part of the check.
        if (options.hasInf && (options.hasStartup || options.hasName || options.hasFile)) {
            ReportError("Cannot use both -inf and other flags (except -silent). \n"
                        "Use no parameters to see the correct usage.\n");
            return DriverModel::None;
        }
        return options.hasInf ? DriverModel::Wdm : DriverModel::Nt4;
    }
    ReportError("Unsupported operating system\n");
    return DriverModel::None;
}

bool FillDriverNames(int code, EngineOptions& options)
{
    // Only the text is copied and the flags stay as parsed. With "-name foo" alone, file becomes
    // "foo" while hasFile remains false, so the next two tests still see what was typed.
    if (options.hasName && !options.hasFile) options.file = options.name;
    if (options.hasFile && !options.hasName) options.name = options.file;
    if (!options.hasName && !options.hasFile) {
        if (code != 2 && code != 5) {
            ReportError("You need to use one of the following flags: -inf / -name / -vxd.\n"
                        "For detailed usage information, run \"osreg\".\n");
            return false;
        }
        options.name = kOstrandServiceName;
        options.file = kOstrandFileName;
    }
    // A negative level means that none was given; 2 is "automatic" in the option table.
    if (options.startup < 0) options.startup = 2;
    return true;
}

std::unique_ptr<CDriver> MakeDriver(DriverModel model, const EngineOptions& options)
{
    switch (model) {
    case DriverModel::Wdm:
        return std::make_unique<CDriverWDM>(options.inf.c_str());
    case DriverModel::Vxd:
        return std::make_unique<CDriverVXD>(options.name.c_str(), options.file.c_str(), options.startup);
    // Nt4 is served here, and so would None be, which is why RunWithOptions turns None away
    // beforehand.
    default:
        return std::make_unique<CDriverNT4>(options.name.c_str(), options.file.c_str(), options.startup);
    }
}
