#pragma once

#include <QLoggingCategory>

// The trace of the web windows, silent unless switched on (QT_LOGGING_RULES="qinghe.player=true"): failures
// are warnings, the steps that lead to them debug lines.
Q_DECLARE_LOGGING_CATEGORY(lcPlayer) // qinghe.player: the music player's program, its channel and engine
