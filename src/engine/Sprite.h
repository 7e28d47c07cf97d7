#pragma once
// A sprite: an image of one or more equal frames laid out as a horizontal strip, with an
// origin and a hit box in pixels of one frame at design size (1 pixel = 1 view unit).
// Sprites come from the build's manifest (SpriteStore) or are loaded at run time from a
// file (photographs). The texture itself belongs to the canvas that draws it.
#include <string>

#include "engine/Geometry.h"

namespace engine {

struct Sprite {
    std::string name;
    std::string path;  // PNG or JPEG file
    int frames = 1;
    int width = 0;   // of one frame
    int height = 0;
    double originX = 0, originY = 0;
    Rect bbox;  // relative to the frame's top-left corner
    mutable void* texture = nullptr;  // owned by the canvas that uploaded it
};

}  // namespace engine
