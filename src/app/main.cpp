#include "app/App.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    app::Options options;
    if (int code = app::ParseOptions(argc, argv, options); code >= 0) return code;
    return app::RunGame(options);
}
