#pragma once
#include "app/Game.h"
