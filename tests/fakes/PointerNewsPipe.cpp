/*
 * Wraps a POSIX pipe: tell writes one byte to make the read end readable, and read takes one byte
 * back, blocking when none waits.
 */
#include "tests/fakes/PointerNewsPipe.h"

#include <unistd.h>

PointerNewsPipe::~PointerNewsPipe() {
    for (int end : ends_)
        if (end >= 0)
            ::close(end);
}

bool PointerNewsPipe::open() {
    return ::pipe(ends_) == 0;
}

void PointerNewsPipe::tell() {
    (void)!::write(ends_[1], "m", 1);
}

void PointerNewsPipe::read() {
    char byte;
    (void)!::read(ends_[0], &byte, 1);
}
