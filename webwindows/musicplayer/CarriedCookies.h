#pragma once

class QWebEngineCookieStore;

// The cookies of the player's pages, kept in memory for the rest of the run. Each player has a profile of its
// own that goes when it closes; the next one starts with the cookies the last one had, so a login survives
// closing the player while the program runs, as it would with one profile for the whole run (nothing is kept
// on disk, as with the engine's default profile). Call it once for a new profile's store.
void carryCookiesInto(QWebEngineCookieStore* store);

// Stops following a store whose profile is about to go.
void stopCarryingCookiesFrom(QWebEngineCookieStore* store);
