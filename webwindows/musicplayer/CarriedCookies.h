#pragma once

#include <QByteArray>

class QWebEngineCookieStore;

// The cookies of the player's pages, kept in memory only. Each browser has a profile of its own that goes
// with it; the next one starts with the cookies the last one had, in the same program through this jar and in
// the next run of the player's program through the main program (carriedCookies), so a login survives closing
// the player while the program runs, as it would with one profile for the whole run (nothing is kept on disk,
// as with the engine's default profile). Call it once for a new profile's store.
void carryCookiesInto(QWebEngineCookieStore* store);

// Stops following a store whose profile is about to go.
void stopCarryingCookiesFrom(QWebEngineCookieStore* store);

// The cookies kept, one Set-Cookie line each (domain and path included): the player's program hands them to
// the main program on closing, which hands them to the next one, so a login also outlasts the program.
QByteArray carriedCookies();
// Keeps cookies in that form, and sets them in the store followed now (null: none yet).
void carryCookies(const QByteArray& lines, QWebEngineCookieStore* store);
