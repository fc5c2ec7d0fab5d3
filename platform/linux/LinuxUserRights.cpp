/*
 * Counts the process as root when either its real or its effective user id is zero.
 */
#include "platform/UserRights.h"

#include <unistd.h>

bool runsAsRoot() {
    return getuid() == 0 || geteuid() == 0;
}
