#pragma once
// The page's help event answered as a handler returning false does: the browser's own help window never
// opens, and the page's own key listeners still see F1.
#include <oaidl.h>

// A new handler for a document's onhelp, with one reference for the caller.
IDispatch* newCancelledHelpHandler();

// Gives the document the handler; false when it is no HTML document (nothing loaded yet).
bool cancelHelpOf(IDispatch* document);
