#pragma once
// The renderer's shaders. Their bodies keep to GLSL ES 3.00, so only the first line differs
// between desktop GL 3.3 core and OpenGL ES 3.0 / WebGL 2.
#include <string>

namespace cb::gl {

enum class ShaderDialect { Core33, Es30 };

std::string shaderHeader(ShaderDialect dialect);

extern const char* const kSceneVertex;
extern const char* const kSceneFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
extern const char* const kStretchVertex;
extern const char* const kStretchFragment;

}  // namespace cb::gl
