#pragma once

// What the engine behind the player's module needs from the program before the module makes its first
// browser. The build picks the source for the engine of the system it builds for.
void prepareMusicBrowserEngine();
