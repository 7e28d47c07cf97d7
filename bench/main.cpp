// The benchmarks, or one of the child modes the memory benchmark starts this binary in.
#include <benchmark/benchmark.h>

namespace benchsupport {
int RunChildMode(int argc, char** argv);
}

int main(int argc, char** argv) {
    if (const int rc = benchsupport::RunChildMode(argc, argv); rc >= 0) return rc;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
