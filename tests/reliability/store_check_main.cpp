// quillory_store_check STORE TRACE KNOWN: after a killed run, whether the store opens cleanly and
// holds what the run's trace last flushed, on top of what KNOWN (key value lines) says it held
// before the run. On success KNOWN is rewritten with what the store holds now. Prints one line:
// "flushed" (the values of the last flush), "with later writes" (the kill fell after a commit and
// before its trace line) or the problem; the exit status is 0 for the first two.
#include <cstdio>
#include <fstream>
#include <iterator>

#include "tests/reliability/store_check.h"

namespace {

std::string contentsOf(const char* file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s STORE TRACE KNOWN\n", argv[0]);
        return 2;
    }
    const StoreVerdict verdict =
        checkStore(argv[1], expectedStore(contentsOf(argv[2]), readValues(contentsOf(argv[3]))));
    if (!verdict.problem.empty()) {
        std::printf("%s\n", verdict.problem.c_str());
        return 1;
    }
    std::ofstream(argv[3], std::ios::trunc) << writeValues(verdict.values);
    std::printf("%s\n", verdict.asFlushed ? "flushed" : "with later writes");
    return 0;
}
