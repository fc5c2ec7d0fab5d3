#pragma once

#include "platform/ManagementService.h"

#include <oaidl.h>

// A property of a management object as the program reads it: text as the automation conversion of the
// value gives it, each element of an array the same way; a null value has no text.
ManagementValue managementValueOf(const VARIANT& value);
