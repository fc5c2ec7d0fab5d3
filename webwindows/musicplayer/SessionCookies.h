#pragma once

class QWebEngineCookieStore;

// The cookies of the player's pages, kept in memory for the rest of the run. Each player has a profile of its
// own that goes when it closes; the next one starts with the cookies the last one had, so a login survives
// closing the player, as it did when every player shared the engine's default profile (which keeps nothing on
// disk either). Call it once for a new profile's store.
void shareSessionCookies(QWebEngineCookieStore* store);

// Stops following a store whose profile is about to go.
void stopSharingSessionCookies(QWebEngineCookieStore* store);
