#pragma once

// How a started program should show its first window (the platform's show-command values).
enum class WindowStyle : int {
    Hidden = 0,
    Normal = 1,
    Minimized = 2,
    Maximized = 3,
};
