#pragma once

// Makes assistive tools see each ClickableLabel as what it is (button, link, page tab or picture) and let
// them press it. Called by the control itself; installing twice does nothing.
void installClickableAccessibility();
