#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace content {

class FontLibrary;

// Where one run of the generator writes: the finished files go to res, intermediate files (speech,
// raw audio) to a scratch folder that is removed at the end.
struct PackPaths {
    std::filesystem::path res;
    std::filesystem::path scratch;
};

// Everything a job may use; shared by all jobs and read-only while they run.
struct PackContext {
    PackPaths paths;
    const FontLibrary& fonts;
};

// One independent piece of work, usually one output file. The group names a family of files
// ("buttons", "voices", ...) so that a run can be limited to some families.
struct Job {
    std::string group;
    std::string name;
    std::function<void()> run;
};

using JobList = std::vector<Job>;

}  // namespace content
