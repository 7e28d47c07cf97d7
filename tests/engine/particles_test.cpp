#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Emitter.h"
#include "engine/ParticleSystem.h"
#include "engine/RecordingCanvas.h"
#include "engine/Sprite.h"
#include "platform/Random.h"

namespace {

using engine::Color;
using engine::EmitterShape;
using engine::EmitterSpread;
using engine::ParticleSystem;
using engine::ParticleType;
using engine::Rect;

struct DrawnSprite {
    int frame;
    double x, y;
    engine::SpriteStyle style;
};

std::vector<DrawnSprite> spritesOf(const ParticleSystem& system, double offsetX = 0, double offsetY = 0) {
    engine::RecordingCanvas canvas;
    system.draw(canvas, offsetX, offsetY);
    EXPECT_EQ(canvas.calls().size(), canvas.ofKind(engine::DrawCall::Sprite).size());
    std::vector<DrawnSprite> out;
    for (const engine::DrawCall* c : canvas.ofKind(engine::DrawCall::Sprite)) out.push_back({c->frame, c->x, c->y, c->style});
    return out;
}

class ParticleTest : public ::testing::Test {
protected:
    ParticleTest() {
        rng.seed(7);
        sprite.frames = 4;
        type->sprite = &sprite;
        type->life = {1000, 1000};
    }

    std::vector<DrawnSprite> drawn(double offsetX = 0, double offsetY = 0) { return spritesOf(system, offsetX, offsetY); }
    DrawnSprite only() {
        auto d = drawn();
        EXPECT_EQ(d.size(), 1u);
        return d.empty() ? DrawnSprite{} : d[0];
    }
    void updates(int n) {
        for (int i = 0; i < n; ++i) system.update();
    }

    platform::Random rng;
    engine::Sprite sprite;
    std::shared_ptr<ParticleType> type = std::make_shared<ParticleType>();
    ParticleSystem system{rng};
};

TEST_F(ParticleTest, LivesExactlyItsLifeInFrames) {
    for (int life : {1, 5, 360}) {
        system.clear();
        type->life = {life, life};
        system.spawn(type, 0, 0);
        updates(life - 1);
        EXPECT_EQ(system.count(), 1) << "life " << life;
        system.update();
        EXPECT_EQ(system.count(), 0) << "life " << life;
    }
}

TEST_F(ParticleTest, LifeRangeIsInclusive) {
    type->life = {3, 6};
    system.spawn(type, 0, 0, 300);
    updates(2);
    EXPECT_EQ(system.count(), 300);
    system.update();
    const int afterThree = system.count();
    EXPECT_LT(afterThree, 300);  // some had life 3
    updates(2);
    EXPECT_GT(system.count(), 0);  // some had life 6
    system.update();
    EXPECT_EQ(system.count(), 0);
}

TEST_F(ParticleTest, StreamOfNPerFrameStartsOnTheNextUpdate) {
    engine::Emitter& e = system.createEmitter();
    e.stream(type, 3);
    EXPECT_EQ(system.count(), 0);
    for (int frame = 1; frame <= 10; ++frame) {
        system.update();
        EXPECT_EQ(system.count(), 3 * frame);
    }
    e.stream(type, -1);  // a chance of 1 in 1: every frame
    updates(5);
    EXPECT_EQ(system.count(), 35);
    e.stopStream();
    updates(5);
    EXPECT_EQ(system.count(), 35);
    EXPECT_FALSE(e.streaming());
}

TEST_F(ParticleTest, NegativeStreamMakesOneEveryNFramesOnAverage) {
    for (int n : {3, 5}) {
        system.clear();
        engine::Emitter& e = system.createEmitter();
        e.stream(type, -n);
        const int frames = 900;  // shorter than the life, so none expire
        int previous = 0;
        for (int f = 0; f < frames; ++f) {
            system.update();
            EXPECT_LE(system.count() - previous, 1);
            previous = system.count();
        }
        const double expected = double(frames) / n;
        EXPECT_NEAR(system.count(), expected, 4 * std::sqrt(expected)) << "one every " << n;
        system.destroyEmitter(e);
    }
}

TEST_F(ParticleTest, SpeedChangesPerFrameAndNeverGoesBelowZero) {
    type->speed = {5, 5, -1, 0};
    system.spawn(type, 0, 0);
    std::vector<double> xs;
    for (int i = 0; i < 6; ++i) {
        system.update();
        xs.push_back(only().x);
    }
    const std::vector<double> want{4, 7, 9, 10, 10, 10};
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(xs[i], want[i], 1e-9) << "frame " << i + 1;
    EXPECT_NEAR(only().y, 0, 1e-9);
}

TEST_F(ParticleTest, GravityAddsToTheMotionEachFrame) {
    type->gravity = 0.2;
    type->gravityDirection = 270;
    system.spawn(type, 10, 10);
    const std::vector<double> want{10.2, 10.6, 11.2, 12.0};
    for (double y : want) {
        system.update();
        EXPECT_NEAR(only().y, y, 1e-9);
        EXPECT_NEAR(only().x, 10, 1e-9);
    }
}

TEST_F(ParticleTest, GravityAndSlowdownShareOneSpeed) {
    // Falling confetti: 0.2 down per frame against a 0.19 slowdown leaves a slow drift.
    type->speed = {5, 5, -0.19, 0};
    type->direction = {270, 270};
    type->gravity = 0.2;
    system.spawn(type, 0, 0);
    system.update();
    EXPECT_NEAR(only().y, 5.01, 1e-9);
    system.update();
    EXPECT_NEAR(only().y, 5.01 + 5.02, 1e-9);
}

TEST_F(ParticleTest, DirectionsAreCounterClockwiseWithScreenYDown) {
    type->speed = {1, 1};
    type->direction = {0, 0, 90, 0};
    system.spawn(type, 0, 0);
    system.update();  // now heading 90: up
    EXPECT_NEAR(only().x, 0, 1e-9);
    EXPECT_NEAR(only().y, -1, 1e-9);
    system.update();  // 180: left
    EXPECT_NEAR(only().x, -1, 1e-9);
    EXPECT_NEAR(only().y, -1, 1e-9);
}

TEST_F(ParticleTest, OrientationTurnsAndFollowsTheMotion) {
    type->speed = {1, 1};
    type->direction = {270, 270};
    type->orientation = {30, 30, 1, 0};
    type->orientationRelative = true;
    system.spawn(type, 0, 0);
    EXPECT_NEAR(only().style.angle, 300, 1e-9);
    updates(2);
    EXPECT_NEAR(only().style.angle, 302, 1e-9);
}

TEST_F(ParticleTest, WiggleSwingsAroundTheTurningAngle) {
    type->orientation = {0, 0, 1, 2};
    system.spawn(type, 0, 0);
    double widest = 0;
    for (int age = 0; age < 40; ++age) {
        const double offset = only().style.angle - age;
        EXPECT_LE(std::fabs(offset), 2 + 1e-9);
        widest = std::max(widest, std::fabs(offset));
        system.update();
    }
    EXPECT_GT(widest, 1.5);
}

TEST_F(ParticleTest, PausedSystemFreezesButStillDraws) {
    type->life = {5, 5};
    type->speed = {2, 2};
    engine::Emitter& e = system.createEmitter();
    system.spawn(type, 0, 0);
    system.update();
    e.stream(type, 1);
    system.pause();
    updates(100);
    EXPECT_EQ(system.count(), 1);
    EXPECT_NEAR(only().x, 2, 1e-9);
    system.resume();
    system.update();
    EXPECT_NEAR(drawn()[0].x, 4, 1e-9);
    updates(3);  // the first particle's fifth frame of life
    EXPECT_EQ(system.count(), 4);
    EXPECT_NEAR(drawn()[0].x, 6, 1e-9);  // the oldest is now the first streamed one
}

TEST_F(ParticleTest, TypeAlphaChangesLivingParticlesAndSystemAlphaMultiplies) {
    system.spawn(type, 0, 0);
    EXPECT_DOUBLE_EQ(only().style.alpha, 1);
    type->alpha = 0.5;
    EXPECT_DOUBLE_EQ(only().style.alpha, 0.5);
    system.alpha = 0.5;
    EXPECT_DOUBLE_EQ(only().style.alpha, 0.25);
    type->alpha = 0.0;
    EXPECT_TRUE(drawn().empty());
}

TEST_F(ParticleTest, ColourAndAlphaBlendOverLife) {
    type->life = {10, 10};
    type->alpha = {1.0, 0.0};
    type->color = {Color{255, 0, 0}, Color{0, 255, 0}, Color{0, 0, 255}};
    system.spawn(type, 0, 0);
    EXPECT_EQ(only().style.tint, (Color{255, 0, 0}));
    updates(5);
    EXPECT_DOUBLE_EQ(only().style.alpha, 0.5);
    EXPECT_EQ(only().style.tint, (Color{0, 255, 0}));
}

TEST_F(ParticleTest, DrawsAtOffsetWithSizeAsScale) {
    type->size = {0.8, 1.0};
    type->xscale = 2;
    system.spawn(type, 100, 50, 200);
    for (const auto& d : drawn(10, -5)) {
        EXPECT_EQ(d.x, 110);
        EXPECT_EQ(d.y, 45);
        EXPECT_GE(d.style.yscale, 0.8);
        EXPECT_LE(d.style.yscale, 1.0);
        EXPECT_DOUBLE_EQ(d.style.xscale, 2 * d.style.yscale);
    }
}

TEST_F(ParticleTest, RandomFrameIsKeptForLife) {
    type->randomFrame = true;
    system.spawn(type, 0, 0, 200);
    std::vector<int> before, after;
    std::set<int> seen;
    for (const auto& d : drawn()) before.push_back(d.frame), seen.insert(d.frame);
    updates(30);
    for (const auto& d : drawn()) after.push_back(d.frame);
    EXPECT_EQ(before, after);
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(ParticleTest, AnimatedFramesAdvanceOrStretchOverLife) {
    type->life = {8, 8};
    type->animate = true;
    system.spawn(type, 0, 0);
    std::vector<int> frames;
    for (int i = 0; i < 6; ++i, system.update()) frames.push_back(only().frame);
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 0, 1}));

    system.clear();
    type->stretch = true;
    system.spawn(type, 0, 0);
    frames.clear();
    for (int i = 0; i < 8; ++i, system.update()) frames.push_back(only().frame);
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3}));
}

struct SpreadCase {
    const char* name;
    EmitterSpread spread;
    double centralThirdMin, centralThirdMax;
};

class EmitterSpreadTest : public ParticleTest, public ::testing::WithParamInterface<SpreadCase> {};

TEST_P(EmitterSpreadTest, LineOneAndAHalfViewsWideStaysOnTheLine) {
    const double cx = 360, cy = 200, half = 720 * 1.5 / 2;
    engine::Emitter& e = system.createEmitter();
    e.setRegion(Rect::fromEdges(cx - half, cy, cx + half, cy), EmitterShape::Line, GetParam().spread);
    const int n = 6000;
    e.burst(type, n);
    const auto d = drawn();
    ASSERT_EQ(int(d.size()), n);
    double sum = 0;
    int central = 0;
    for (const auto& p : d) {
        EXPECT_GE(p.x, cx - half);
        EXPECT_LE(p.x, cx + half);
        EXPECT_EQ(p.y, cy);
        sum += p.x;
        central += std::fabs(p.x - cx) < half / 3;
    }
    EXPECT_NEAR(sum / n, cx, 25);
    EXPECT_GE(double(central) / n, GetParam().centralThirdMin);
    EXPECT_LE(double(central) / n, GetParam().centralThirdMax);
}

INSTANTIATE_TEST_SUITE_P(ParticleSpreads, EmitterSpreadTest,
                         ::testing::Values(SpreadCase{"Uniform", EmitterSpread::Uniform, 0.30, 0.37},
                                           SpreadCase{"Gaussian", EmitterSpread::Gaussian, 0.64, 0.72},
                                           SpreadCase{"InverseGaussian", EmitterSpread::InverseGaussian, 0.0, 0.08}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleTest, EllipseAndRectangleRegionsHoldTheirParticles) {
    engine::Emitter& e = system.createEmitter();
    e.setRegion({100, 100, 200, 100}, EmitterShape::Ellipse, EmitterSpread::Uniform);
    e.burst(type, 2000);
    for (const auto& d : drawn()) {
        const double u = (d.x - 200) / 100, v = (d.y - 150) / 50;
        EXPECT_LE(u * u + v * v, 1 + 1e-9);
    }
    system.clear();
    e.setRegion({100, 100, 200, 100}, EmitterShape::Rectangle, EmitterSpread::Gaussian);
    e.burst(type, 2000);
    bool offAxis = false;
    for (const auto& d : drawn()) {
        EXPECT_TRUE(Rect({100, 100, 200.001, 100.001}).contains(d.x, d.y));
        offAxis |= std::fabs((d.x - 200) / 100 - (d.y - 150) / 50) > 0.1;
    }
    EXPECT_TRUE(offAxis);  // both axes drawn independently, unlike a line
}

TEST_F(ParticleTest, DrainedOnceTheStreamStopsAndTheLastParticleDies) {
    type->life = {10, 10};
    engine::Emitter& e = system.createEmitter();
    EXPECT_TRUE(system.drained());
    e.stream(type, 1);
    EXPECT_FALSE(system.drained());
    updates(3);
    system.destroyEmitter(e);
    EXPECT_FALSE(system.drained());
    updates(9);
    EXPECT_EQ(system.count(), 1);
    system.update();
    EXPECT_TRUE(system.drained());
}

TEST_F(ParticleTest, SameSeedSameShower) {
    auto shower = [this](uint32_t seed) {
        platform::Random r;
        r.seed(seed);
        ParticleSystem s(r);
        type->speed = {1, 3};
        type->direction = {180, 359};
        engine::Emitter& e = s.createEmitter();
        e.setRegion({0, 0, 100, 0}, EmitterShape::Line, EmitterSpread::Gaussian);
        e.stream(type, -2);
        for (int i = 0; i < 50; ++i) s.update();
        std::vector<double> out;
        for (const auto& d : spritesOf(s)) out.insert(out.end(), {d.x, d.y});
        return out;
    };
    EXPECT_EQ(shower(3), shower(3));
    EXPECT_NE(shower(3), shower(4));
}

}  // namespace
