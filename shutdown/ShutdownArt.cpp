/*
 * Registers the shutdown_art resources linked into this library, so its artwork loads.
 */
#include "shutdown/ShutdownArt.h"

#include <QtGlobal>

void initShutdownArt() {
    Q_INIT_RESOURCE(shutdown_art);
}
