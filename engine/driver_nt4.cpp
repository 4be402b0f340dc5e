#include "engine/driver_nonwdm.h"

// The service operations are not built yet; until then the service model
// offers none of them.
int CDriverNT4::Create() { return ACTION_UNSUPPORTED; }
int CDriverNT4::Delete() { return ACTION_UNSUPPORTED; }
int CDriverNT4::Start() { return ACTION_UNSUPPORTED; }
int CDriverNT4::Stop() { return ACTION_UNSUPPORTED; }
