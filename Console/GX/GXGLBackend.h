// The OpenGL back end: one drawing thread that owns the GL context (window or headless),
// carries out the library's records in order, batches primitives between state changes,
// keeps one generated program per distinct set-up, and shows display copies.
#pragma once

#include "Console/GX/GXBackend.h"

// The back end, started on first use.
GXBackend& GXGLGetBackend();
