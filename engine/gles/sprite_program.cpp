/*
 * Builds the GLES 2 program that draws textured quads tinted by a vertex colour. create() sends
 * both sources through compile(), links the result and keeps its attribute and uniform locations;
 * a refusal is logged with the driver's text from infoLog(). Both need a current context. create()
 * overwrites the handles it finds, so destroy() goes before another create().
 */
#include "engine/gles/sprite_program.h"

#include <string>

#include "engine/core/log.h"

namespace engine::gles {

namespace {

// With u_toClip at 2 / output size, pixels 0 to size map to clip -1 to 1: at width 800, x = 600
// gives 600 * 0.0025 - 1 = 0.5.
constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec2 u_toClip;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_toClip - 1.0, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

// Texture coordinates at full precision where the GPU has it: at medium precision a large image (a whole
// screen) is sampled off by a texel here and there, and software rasterisers run it slower.
constexpr const char* kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// GL's length counts the closing NUL. At least one byte is kept, so an empty log gives an empty
// string.
std::string infoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    // Going through c_str() cuts the text at the first NUL, dropping the padding.
    return text.c_str();
}

GLuint compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    // Not logged here; create() logs when both shaders come back 0.
    if (shader == 0) return 0;
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        logError("GLES", "the %s shader does not compile: %s", type == GL_VERTEX_SHADER ? "vertex" : "fragment",
                 infoLog(shader, false).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

bool SpriteProgram::create() {
    const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    // Tested after both compiles, so one run logs the errors of both shaders.
    if (vs == 0 || fs == 0) {
        if (vs != 0) glDeleteShader(vs);
        if (fs != 0) glDeleteShader(fs);
        if (vs == 0 && fs == 0) logError("GLES", "no shader can be made: is a GLES 2 context current?");
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);  // kept alive by the program until it goes
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        logError("GLES", "the shader program does not link: %s", infoLog(program, true).c_str());
        glDeleteProgram(program);
        program = 0;
        return false;
    }
    // Locations are fixed by linking, so they are read only now.
    position = glGetAttribLocation(program, "a_position");
    texCoord = glGetAttribLocation(program, "a_texCoord");
    color = glGetAttribLocation(program, "a_color");
    toClip = glGetUniformLocation(program, "u_toClip");
    texture = glGetUniformLocation(program, "u_texture");
    return true;
}

// The reset to 0 and -1 makes a second call harmless.
void SpriteProgram::destroy() {
    if (program != 0) glDeleteProgram(program);
    *this = {};
}

}  // namespace engine::gles
