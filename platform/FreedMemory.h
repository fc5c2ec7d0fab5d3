#pragma once

// Gives the memory the program has freed back to the system. The allocator keeps freed blocks for reuse;
// after a large part of the program has gone for good (the music player's web engine page), most of that
// reuse never comes, and the memory would stay counted against the program.
void returnFreedMemoryToSystem();
