#pragma once

#include <string>

namespace engine {

// GLSL sources of the 3D passes: the lit, fogged, shadow-receiving surface (also drawing unlit
// effects), and the depth-only pass (shadow casters, and the view's depth before its colour).
struct StandardShaders {
    static const char* const kSurfaceVertex;
    static const char* const kSurfaceFragment;
    static const char* const kDepthVertex;
    static const char* const kDepthFragment;

    // The source with `#define name` after its #version line: the variant the name switches on.
    static std::string WithDefine(const char* source, const char* name);
};

}  // namespace engine
