// Saves one file in a loop through the durable writer until it is killed. After each save
// that reported success it writes the saved sequence number to stdout, one per line.
// Usage: save_child FILE ini|sealed
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "data/DurableFile.h"
#include "data/FileSystem.h"
#include "KillLoopFormat.h"
#include "platform/Log.h"

namespace {

void report(const std::string& line) {
    std::string text = line + "\n";
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(1, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: save_child FILE ini|sealed\n");
        return 2;
    }
    const std::string path = argv[1];
    const bool sealed = std::strcmp(argv[2], "sealed") == 0;
    platform::MemoryLog log(10);
    data::DurableFile file(data::systemFileSystem(), log);

    // Start the way the game does: the load rules first, then saves.
    auto valid = [&](std::string_view bytes) { return killloop::sequence(sealed, bytes).has_value(); };
    data::LoadResult loaded = file.load(path, valid, true);
    long long seq = loaded.found() ? *killloop::sequence(sealed, loaded.bytes) : 0;
    report("R " + std::to_string(seq));
    for (;;) {
        ++seq;
        if (file.save(path, killloop::content(sealed, seq))) report(std::to_string(seq));
        else --seq;
    }
}
