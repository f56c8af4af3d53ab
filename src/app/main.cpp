#include "app/Game.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

int main() {
#ifdef __GLIBC__
    // Every thread that allocates (the software GL's rasteriser threads, the picture and
    // network workers) would otherwise get a heap of its own that keeps what was freed in
    // it: two shared heaps hold the game in some 30 MB less at no measurable cost.
    mallopt(M_ARENA_MAX, 2);
    // Large blocks (pictures, textures) go straight back to the system when freed, so that
    // letting go of a backdrop no longer shown makes the game smaller; a heap would keep it.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    return brick::runGame();
}
