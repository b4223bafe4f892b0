#include "shell/Notif.h"
