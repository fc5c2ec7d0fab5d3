#pragma once

class QWidget;
struct Services;

// The seventeen portal logos of the page "网海指迷" and the note on their order, built into Frame14.
void buildDirectoryLinks(QWidget* frame14, Services& services);
