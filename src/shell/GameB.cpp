#include "shell/GameB.h"
