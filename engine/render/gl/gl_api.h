/*
 * Turns one macro list of type and name pairs into a struct of function pointers. The struct
 * expands the list into its members and load expands the same list into lookups, so the two cannot
 * drift apart. The renderer holds one such table, loads it before anything else in its init, and
 * makes its GL calls through it. Until load has returned true a pointer may still be null and must
 * not be called.
 */
#pragma once
// The GL entry points the renderer uses, loaded at run time through whatever the platform
// offers (SDL_GL_GetProcAddress on the desktop). Only engine/render/gl includes GL headers.
#include <GL/glcorearb.h>

namespace cb::gl {

using ProcLoader = void* (*)(const char* name);

// A row gives the pointer type from the GL header and the function's name without its gl prefix,
// which load puts back: X(PFNGLCLEARPROC, Clear) yields the member Clear and a lookup of
// "glClear". Adding a row is enough to add an entry point, but it also makes it required, since
// load fails when the lookup returns null. Rows are looked up from top to bottom, which decides
// the name reported when several are missing. Each row but the last needs its trailing backslash,
// or the list ends there.
#define CB_GL_FUNCTIONS(X)                              \
  X(PFNGLGETSTRINGPROC, GetString)                      \
  X(PFNGLGETERRORPROC, GetError)                        \
  X(PFNGLVIEWPORTPROC, Viewport)                        \
  X(PFNGLSCISSORPROC, Scissor)                          \
  X(PFNGLCLEARCOLORPROC, ClearColor)                    \
  X(PFNGLCLEARPROC, Clear)                              \
  X(PFNGLENABLEPROC, Enable)                            \
  X(PFNGLDISABLEPROC, Disable)                          \
  X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)      \
  X(PFNGLDEPTHFUNCPROC, DepthFunc)                      \
  X(PFNGLDEPTHMASKPROC, DepthMask)                      \
  X(PFNGLCULLFACEPROC, CullFace)                        \
  X(PFNGLPOLYGONOFFSETPROC, PolygonOffset)              \
  X(PFNGLREADPIXELSPROC, ReadPixels)                    \
  X(PFNGLPIXELSTOREIPROC, PixelStorei)                  \
  X(PFNGLFINISHPROC, Finish)                            \
  X(PFNGLGENBUFFERSPROC, GenBuffers)                    \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)              \
  X(PFNGLBINDBUFFERPROC, BindBuffer)                    \
  X(PFNGLBUFFERDATAPROC, BufferData)                    \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)          \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)    \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)          \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)  \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray) \
  X(PFNGLCREATESHADERPROC, CreateShader)                \
  X(PFNGLSHADERSOURCEPROC, ShaderSource)                \
  X(PFNGLCOMPILESHADERPROC, CompileShader)              \
  X(PFNGLGETSHADERIVPROC, GetShaderiv)                  \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)        \
  X(PFNGLDELETESHADERPROC, DeleteShader)                \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram)              \
  X(PFNGLATTACHSHADERPROC, AttachShader)                \
  X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)    \
  X(PFNGLLINKPROGRAMPROC, LinkProgram)                  \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)      \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram)              \
  X(PFNGLUSEPROGRAMPROC, UseProgram)                    \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)    \
  X(PFNGLUNIFORM1IPROC, Uniform1i)                      \
  X(PFNGLUNIFORM1FPROC, Uniform1f)                      \
  X(PFNGLUNIFORM2FPROC, Uniform2f)                      \
  X(PFNGLUNIFORM3FVPROC, Uniform3fv)                    \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)        \
  X(PFNGLDRAWARRAYSPROC, DrawArrays)                    \
  X(PFNGLDRAWELEMENTSPROC, DrawElements)                \
  X(PFNGLGENTEXTURESPROC, GenTextures)                  \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures)            \
  X(PFNGLBINDTEXTUREPROC, BindTexture)                  \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture)              \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D)                    \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri)                \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)            \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)      \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)            \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer) \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)  \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus) \
  X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)          \
  X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)    \
  X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)          \
  X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)    \
  X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)

// Holds plain addresses and owns nothing, so there is nothing to release. A null loader makes load
// return false without writing to missing, so a caller should set that pointer to null first, as
// the renderer does.
struct Api {
// Expands X(PFNGLCLEARPROC, Clear) to PFNGLCLEARPROC Clear = nullptr; as a member declaration.
#define CB_GL_MEMBER(type, name) type name = nullptr;
  CB_GL_FUNCTIONS(CB_GL_MEMBER)
#undef CB_GL_MEMBER

  // False, naming the first missing entry point, when any could not be found.
  bool load(ProcLoader loader, const char** missing);
};

}  // namespace cb::gl
