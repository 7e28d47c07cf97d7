#pragma once
// Gives free lives over time; one for the whole run, created at start-up and kept in
// Game::giftsController.
#include "base/GameObject.h"

namespace engagement {

class GiftsController : public base::GameObject {
public:
    PELOMIRA_CLASS(GiftsController)
    void create() override;
    void dumpFields(nlohmann::json& out) const override;
};

}  // namespace engagement
