#include "platform/FreedMemory.h"

#include <malloc.h>

void returnFreedMemoryToSystem() {
    malloc_trim(0); // every arena, and the free pages inside them too
}
