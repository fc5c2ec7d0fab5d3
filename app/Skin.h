#pragma once

#include <QString>

struct Services;

// The program's theming layer: one calm look for every window. Each call fails silently.
int SkinH_Attach();            // the base style and its light palette
int SkinH_SetAero(int enable); // soft translucent touches on menus and tool tips
int SkinH_AttachEx(const QString& skinFile, const QString& password); // the style sheet in the skin file

// Start-up step: the three calls in their order with the installed skin file.
void applySkin(const Services& services);

// Whether a style sheet text is well formed enough to apply (balanced braces, comments closed).
bool isUsableStyleSheet(const QString& styleSheet);
