#pragma once

// Moved to the shared fakes; kept until every includer names the new place.
#include "tests/fakes/Fetch.h"
