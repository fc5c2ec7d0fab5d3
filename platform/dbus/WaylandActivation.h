#pragma once

#include <QString>

class QWindow;

// Bringing a window of another program of ours to the front on Wayland (xdg-activation), where no client may
// raise itself: the program the user just used asks the compositor for a token and hands it over; the other
// program activates its window with it. Both do nothing and answer empty or false where the program is no
// Wayland client or the compositor has no such protocol.

// A token for the user's latest input on window (its surface and the seat's last serial, where known).
QString requestActivationToken(QWindow& window);

// Asks the compositor to bring window (shown) to the front with a token handed over by another program.
bool activateWithToken(QWindow& window, const QString& token);
