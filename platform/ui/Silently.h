#pragma once

// Runs one step of a handler that must go on whatever happens: a step that throws is skipped, and the next
// one runs.
template <class Step> void silently(Step step) {
    try {
        step();
    } catch (...) {
    }
}
