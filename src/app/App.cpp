/*
 * Creates an engine from default options, lets it go again and returns 0.
 */
#include "app/App.h"

#include "engine/Engine.h"

namespace brick {

int runGame() {
    eng::EngineOptions opts;
    eng::Engine engine(opts);
    return 0;
}

}  // namespace brick
