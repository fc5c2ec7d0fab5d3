#pragma once

#include "platform/linux/WaylandOutputs.h"

#include <string>
#include <vector>

// The outputs as `kscreen-doctor -j` (KDE Plasma 5.27 and later) prints them. Each name and mode id is how
// `kscreen-doctor output.<name>.mode.<id>` names them: the output's name (its number where the name holds a
// dot, which the program reads as a separator), and a mode's "WxH@R" (R the rate rounded to hertz, the form
// the program matches), or the mode's own id where two modes of the output share that form.
std::vector<WaylandOutput> parseKscreenDoctorOutputs(const std::string& text);
