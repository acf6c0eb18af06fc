// quillory_damage_res without-a-fifth|broken FROM TO SEED: a damaged copy of a resource folder
// for the monkey, with one line a damaged file and a count at the end.
// quillory_damage_res hostile FROM TO CASE: a copy with the hostile file of the case in place (its
// number in the table, or "all" for the first case of every file), with one line a case.
// quillory_damage_res hostile-cases: the table, one line a case: number, file, script, name.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "tests/reliability/damaged_folder.h"
#include "tests/reliability/hostile_files.h"

namespace {

int listHostileCases() {
    const std::vector<HostileFile>& cases = hostileFiles();
    for (std::size_t i = 0; i < cases.size(); ++i)
        std::printf("%zu\t%s\t%s\t%s\n", i, cases[i].replaces.c_str(), cases[i].script.c_str(),
                    cases[i].name.c_str());
    return 0;
}

int copyHostile(const char* from, const char* to, std::string_view which) {
    const std::vector<HostileFile>& cases = hostileFiles();
    std::vector<const HostileFile*> chosen;
    if (which == "all") {
        for (const HostileFile& file : cases) chosen.push_back(&file);
    } else {
        const std::size_t index = std::strtoul(std::string(which).c_str(), nullptr, 10);
        if (index >= cases.size()) {
            std::fprintf(stderr, "no hostile case %.*s (0 to %zu)\n", static_cast<int>(which.size()),
                         which.data(), cases.size() - 1);
            return 2;
        }
        chosen.push_back(&cases[index]);
    }
    copyWithHostileFiles(from, to, chosen);
    std::vector<std::string> placed;
    for (const HostileFile* file : chosen) {
        if (std::find(placed.begin(), placed.end(), file->replaces) != placed.end()) continue;
        placed.push_back(file->replaces);
        std::printf("%s: %s\n", file->replaces.c_str(), file->name.c_str());
    }
    std::printf("%zu hostile files\n", placed.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "hostile-cases") return listHostileCases();
    if (argc == 5 && std::string_view(argv[1]) == "hostile") return copyHostile(argv[2], argv[3], argv[4]);
    if (argc != 5) {
        std::fprintf(
            stderr,
            "usage: %s without-a-fifth|broken FROM TO SEED | hostile FROM TO CASE|all | hostile-cases\n",
            argv[0]);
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
