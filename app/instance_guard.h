#pragma once

// Creates the named event that keeps a second instance from running, in any
// Windows session and of either build; it is held until the process ends.
// False when another instance holds it, or the system reports any other error
// while creating it.
bool CreateInstanceGuard();
