#include "engine/driver_nonwdm.h"

// The VxD operations are not built yet; until then the VxD model offers none of them.
int CDriverVXD::Create() { return ACTION_UNSUPPORTED; }
int CDriverVXD::Delete() { return ACTION_UNSUPPORTED; }
int CDriverVXD::Start() { return ACTION_UNSUPPORTED; }
int CDriverVXD::Stop() { return ACTION_UNSUPPORTED; }
