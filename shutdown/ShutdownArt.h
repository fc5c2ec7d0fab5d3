#pragma once

// Registers the scheduler's artwork, compiled into this library (a static library's resources need it).
void initShutdownArt();
