#pragma once

// The scroll value (twips, 0 to maximum) that shows a control of a scrolling page: unchanged while the
// control is wholly in view, else the least change that brings it in, with a small margin. top and bottom
// are the control's edges in the inner frame, viewHeight the page's height.
int scrollValueShowing(int value, int viewHeight, int top, int bottom, int maximum);
