// The C runtime's pipes of Windows, for the fakes of the Windows test programs.
#include "tests/fakes/PointerNewsPipe.h"

#include <fcntl.h>
#include <io.h>

PointerNewsPipe::~PointerNewsPipe() {
    for (int end : ends_)
        if (end >= 0)
            _close(end);
}

bool PointerNewsPipe::open() {
    return _pipe(ends_, 64, _O_BINARY) == 0;
}

void PointerNewsPipe::tell() {
    (void)!_write(ends_[1], "m", 1);
}

void PointerNewsPipe::read() {
    char byte;
    (void)!_read(ends_[0], &byte, 1);
}
