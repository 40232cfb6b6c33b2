#include "game/rules/reels.hpp"
