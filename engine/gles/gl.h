#pragma once
// The one place the OpenGL ES 2.0 header is included (it builds for Android and for Mesa alike).

#include <GLES2/gl2.h>
