// quillory_damage_res without-a-fifth|broken FROM TO SEED: a damaged copy of a resource folder
// for the monkey, with one line a damaged file and a count at the end.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string_view>

#include "tests/reliability/damaged_folder.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s without-a-fifth|broken FROM TO SEED\n", argv[0]);
        return 2;
    }
    const std::string_view mode = argv[1];
    const auto seed = static_cast<std::uint32_t>(std::strtoul(argv[4], nullptr, 10));
    std::vector<DamagedFile> damaged;
    if (mode == "without-a-fifth") {
        damaged = copyWithoutAFifth(argv[2], argv[3], seed);
    } else if (mode == "broken") {
        damaged = copyWithBrokenFiles(argv[2], argv[3], seed);
    } else {
        std::fprintf(stderr, "%s: unknown mode %s\n", argv[0], argv[1]);
        return 2;
    }
    std::map<std::string_view, int> counts;
    for (const DamagedFile& file : damaged) {
        std::printf("%s: %s\n", damageName(file.damage), file.name.c_str());
        ++counts[damageName(file.damage)];
    }
    std::printf("%zu files damaged:", damaged.size());
    for (const auto& [damage, count] : counts)
        std::printf(" %d %.*s,", count, static_cast<int>(damage.size()), damage.data());
    std::printf("\n");
    return 0;
}
