#include <gtest/gtest.h>

#include <fstream>

#include "engine/SpriteStore.h"
#include "render/TestAssets.h"

namespace {

TEST(SpriteStore, ReadsTheManifestAndReportsMissingSpritesOnce) {
    testsupport::TempDir dir;
    std::ofstream(rendertest::fileIn(dir, "manifest.json")) << R"({"sprites":[
        {"name":"button","file":"button.png","frames":3,"width":40,"height":20,"origin":[20,10],"bbox":[2,3,38,19]},
        {"name":"broken","file":"broken.png"}]})";
    std::vector<std::string> log;
    engine::SpriteStore store([&](const std::string& l) { log.push_back(l); });
    ASSERT_TRUE(store.loadManifest(dir.path().string()));

    const engine::Sprite* b = store.get("button");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->path, rendertest::fileIn(dir, "button.png"));
    EXPECT_EQ(b->frames, 3);
    EXPECT_EQ(b->width, 40);
    EXPECT_EQ(b->height, 20);
    EXPECT_EQ(b->originX, 20);
    EXPECT_EQ(b->originY, 10);
    EXPECT_EQ(b->bbox, (engine::Rect{2, 3, 36, 16}));
    EXPECT_EQ(store.all().size(), 1u);  // the entry without sizes is skipped, and logged

    EXPECT_EQ(store.get("nothing"), nullptr);
    EXPECT_EQ(store.get("nothing"), nullptr);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_FALSE(store.loadManifest(rendertest::fileIn(dir, "absent")));
}

TEST(SpriteStore, LoadsAnImageAsAOneFrameSprite) {
    testsupport::TempDir dir;
    ASSERT_TRUE(rendertest::writePng(rendertest::fileIn(dir, "photo.png"), 6, 4, std::vector<uint32_t>(24, 0xff336699)));
    std::vector<std::string> log;
    engine::SpriteStore store([&](const std::string& l) { log.push_back(l); });

    auto photo = store.loadImage(rendertest::fileIn(dir, "photo.png"), 3, 1);
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->frames, 1);
    EXPECT_EQ(photo->width, 6);
    EXPECT_EQ(photo->height, 4);
    EXPECT_EQ(photo->originX, 3);
    EXPECT_EQ(photo->bbox, (engine::Rect{0, 0, 6, 4}));

    EXPECT_EQ(store.loadImage(rendertest::fileIn(dir, "missing.jpg"), 0, 0), nullptr);
    EXPECT_EQ(store.loadImage(rendertest::fileIn(dir, "missing.jpg"), 0, 0), nullptr);
    EXPECT_EQ(log.size(), 1u);
}

}  // namespace
