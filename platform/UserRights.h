#pragma once

// True when the program runs as the system's super user (root on Linux, by its real or effective user id).
// Start-up configuration asks it before any service exists.
bool runsAsRoot();
