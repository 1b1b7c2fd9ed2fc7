#pragma once
// The one shader program everything is drawn with: positions in output pixels (origin bottom left),
// texture coordinates, and a colour that multiplies the texel (tint and opacity).

#include "engine/gles/gl.h"

namespace engine::gles {

struct SpriteProgram {
    GLuint program = 0;
    GLint position = -1, texCoord = -1, color = -1;  // attributes
    GLint toClip = -1, texture = -1;                 // uniforms

    // Compiles and links in the current context; false with a log line when the driver refuses.
    bool create();
    // Deletes the program (its context must be current).
    void destroy();
};

}  // namespace engine::gles
