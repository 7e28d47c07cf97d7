#include "screens/ads/StateFile.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/DurableFile.h"
#include "data/FileSystem.h"
#include "base/Game.h"

namespace ads {

StateFileRead ReadStateFile(base::Game& game, const std::string& fileName, const std::vector<std::string>& numberKeys) {
    const auto judge = [&numberKeys](std::string_view bytes) {
        data::FileVerdict v = data::JudgeIni(bytes);
        const data::IniDocument doc = data::IniDocument::parse(bytes);
        for (const std::string& key : numberKeys) {
            if (!doc.hasKey("preferences", key)) continue;
            if (!std::isfinite(doc.readNumber("preferences", key, std::numeric_limits<double>::quiet_NaN()))) {
                v.whole = false;
                v.yield = std::max(0LL, v.yield - 1);
            }
        }
        return v;
    };
    data::DataContext ctx = game.dataContext();
    data::LoadResult loaded =
        data::DurableFile(ctx.fileSystem, ctx.log).load(ctx.storage.privatePath(fileName), judge, true);
    StateFileRead read;
    if (loaded.found()) read.doc = data::IniDocument::parse(loaded.bytes);
    if (!loaded.otherBytes.empty()) read.other = data::IniDocument::parse(loaded.otherBytes);
    return read;
}

bool WriteStateFile(base::Game& game, const std::string& fileName, const std::string& bytes) {
    data::DataContext ctx = game.dataContext();
    return data::DurableFile(ctx.fileSystem, ctx.log).save(ctx.storage.privatePath(fileName), bytes);
}

int ReadLargerNumber(const StateFileRead& read, const std::string& key) {
    return std::max({0, read.doc.readInt("preferences", key, 0), read.other.readInt("preferences", key, 0)});
}

}  // namespace ads
