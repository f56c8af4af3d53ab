#include "app/App.h"

int main() {
    return brick::runGame();
}
