#include "platform/FreedMemory.h"

#include <malloc.h>

void returnFreedMemoryToSystem() {
    _heapmin(); // the C runtime's heap gives its unused pages back
}
