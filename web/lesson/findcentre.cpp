// 中心をさがそう's own.
#include "page.h"

#include <emscripten/emscripten.h>
