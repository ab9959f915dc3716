// 自分の図形's own.
#include "page.h"

#include <emscripten/emscripten.h>
