#pragma once

// Creates the named event that keeps a second instance from running; it is
// held until the process ends. False when another instance holds it, or the
// system reports any other error while creating it.
bool CreateInstanceGuard();
