#pragma once

// What every run of the program sets on the application before any window exists: who ends it, its name
// and desktop entry, and the interface face.
void configureApplication();
