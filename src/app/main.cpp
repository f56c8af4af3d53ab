#include "app/Game.h"

int main() {
    return brick::runGame();
}
