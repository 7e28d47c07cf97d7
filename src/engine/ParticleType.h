#pragma once
// What a particle looks like and how it moves. Every motion value is per frame (particles
// step once per system update, not per second); angles are degrees counter-clockwise from
// the right, so 270 points down the screen. Particles read their type while they live, so
// changing a type (its alpha, for a fade-out) changes every living particle of it.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/Geometry.h"

namespace engine {

struct Sprite;

// A value drawn from [min, max] at birth that changes by `increment` every frame and, when
// shown, swings by up to `wiggle` around its current value.
struct Varying {
    double min = 0, max = 0;
    double increment = 0;
    double wiggle = 0;
};

// One, two or three values blended linearly over a particle's life (start, [middle,] end).
template <class T>
struct OverLife {
    std::array<T, 3> values{};
    std::size_t count = 1;

    OverLife(T a) : values{a, a, a}, count(1) {}
    OverLife(T a, T b) : values{a, b, b}, count(2) {}
    OverLife(T a, T b, T c) : values{a, b, c}, count(3) {}

    // `t` from 0 (birth) to 1 (death).
    T at(double t) const {
        if (count == 1) return values[0];
        if (count == 2) return lerp(values[0], values[1], t);
        return t < 0.5 ? lerp(values[0], values[1], t * 2) : lerp(values[1], values[2], t * 2 - 1);
    }

private:
    static double lerp(double a, double b, double t) { return a + (b - a) * t; }
    static Color lerp(Color a, Color b, double t) {
        auto channel = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
        return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
    }
};

struct IntRange {
    int min = 0, max = 0;
};

struct ParticleType {
    // The image; without one the particle moves but draws nothing.
    const Sprite* sprite = nullptr;
    bool randomFrame = false;  // start on a random frame of a multi-frame sprite
    bool animate = false;      // advance one frame per frame of life...
    bool stretch = false;      // ...or, with `animate`, play the frames once over the life

    Varying size{1, 1};  // drawn as a scale factor, never below 0
    double xscale = 1, yscale = 1;

    Varying speed;      // never below 0
    Varying direction;  // of motion
    // Added to the velocity every frame; speed and direction follow the combined motion.
    double gravity = 0;
    double gravityDirection = 270;

    // The drawn angle: a start value turning by `increment` per frame, plus the direction of
    // motion when `orientationRelative`.
    Varying orientation;
    bool orientationRelative = false;

    IntRange life{100, 100};  // frames

    OverLife<Color> color = Color::white();
    OverLife<double> alpha = 1.0;
};

}  // namespace engine
