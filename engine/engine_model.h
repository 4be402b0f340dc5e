#pragma once
// Which driver model serves a call, and the driver object for it.
#include <memory>
#include "engine/driver.h"
#include "engine/engine_options.h"

enum class DriverModel { None, Wdm, Nt4, Vxd };

// The model that fits the Windows identity code and the options; None after a
// refusal, which has been shown.
DriverModel ChooseModel(int code, const EngineOptions& options);
// Names and start level for the service and VxD models: one of name and file
// stands for the other, Ostrand's names are the default where Windows allows
// none. False after a refusal, which has been shown.
bool FillDriverNames(int code, EngineOptions& options);
std::unique_ptr<CDriver> MakeDriver(DriverModel model, const EngineOptions& options);
