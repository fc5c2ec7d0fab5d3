#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The channel between the main program and the music player, which runs in a program of its own
// (qinghe-toolbox-player): one message a line on the player's standard input (to the player) and standard
// output (from it, kept apart from what else prints there: platform/StandardStreams.h), UTF-8, a word and at
// most one argument after a blank.
//
// To the player:
//   show [token]    show the window (restored when minimised), raise and activate it: 打开
//   hide            hide it
//   toggle [token]  F4: hide it when shown, else as show
//   raise [token]   bring it to the front when shown; a hidden one stays hidden
//   close           close it as its close box does: the page is stored in 配置.ini
//   quit            end at once, the page not stored: the main program is ending
//   ping N          answer pong N
//   f4 everywhere   F4 works whatever window has the focus (the caption says so)
//   f4 window       F4 works only in the program's windows: F4 pressed in the player's comes back as f4
//   cookies [text]  the first line: the cookies the last player had; the window loads (and opens its page)
//                   only then
// The token is the desktop's activation token for the window, where the desktop hands out such tokens.
//
// From the player:
//   ready           the window is loaded (hidden) and the player listens
//   shown, hidden   after show, hide, toggle and raise: whether the window is shown
//   f4              F4 was pressed in the player's window (after "f4 window" only)
//   cookies [text]  on closing, before page-saved: the pages' cookies, for the next player
//   page-saved      the page has been stored in 配置.ini
//   closed          the window has closed; the player program ends next
//   pong N          the answer to ping N
//
// The cookies travel in base64, so they stay one word. Lines that are not messages (a word not listed, a
// missing or malformed argument) are passed over.
struct ToPlayer {
    enum class Kind { Show, Hide, Toggle, Raise, Close, Quit, Ping, F4Everywhere, F4InWindow, Cookies };
    Kind kind;
    QByteArray token = {}; // Show, Toggle, Raise: may be empty
    int number = 0;        // Ping
    QByteArray cookies = {};
};

struct FromPlayer {
    enum class Kind { Ready, Shown, Hidden, F4, PageSaved, Closed, Pong, Cookies };
    Kind kind;
    int number = 0; // Pong
    QByteArray cookies = {};
};

// A message as its line, without the line end. A token that could not travel on one line (a blank or a
// control character in it) is left out.
QByteArray messageLine(const ToPlayer& message);
QByteArray messageLine(const FromPlayer& message);

// The message a line holds (its line end, if any, is ignored); none when it holds none.
std::optional<ToPlayer> toPlayerMessage(const QByteArray& line);
std::optional<FromPlayer> fromPlayerMessage(const QByteArray& line);
