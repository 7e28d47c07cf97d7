#pragma once
// The photograph of a photograph question: a horizontal band of it, scaled to the full
// panel width, fills the question area. The catalogue's y translation picks the band.
// `alpha` is the element opacity set by the game panel.
#include <memory>
#include <string>

#include "base/GameObject.h"

namespace engine {
struct Sprite;
}

namespace gameplay {

class QuestionImage : public base::GameObject {
public:
    PELOMIRA_CLASS(QuestionImage)
    QuestionImage();
    ~QuestionImage() override;

    void create() override;
    void destroy() override;
    void draw(engine::Canvas& canvas) override;
    void dumpFields(nlohmann::json& out) const override;

    std::unique_ptr<engine::Sprite> image;  // loaded from <imageName>.jpg; null when missing
    std::string imageFile;
    double sourceImageWidth = 0;
    double sourceImageHeight = 0;
    double sourceImageYtranslation = 0;
    double scale = 1;

private:
    void releaseImage();
};

}  // namespace gameplay
