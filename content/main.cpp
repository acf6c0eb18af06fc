// quillory_content: writes the game's whole resource folder.
//
//   quillory_content --out DIR [--threads N] [--only GROUP,GROUP...]
//   quillory_content --icons DIR --icon-name NAME
//
// The folder is built next to DIR and replaces it only when every file was made, so a failed run
// leaves the previous folder as it was. The same inputs give the same bytes on every run. The
// second form writes the application icon for the desktop instead (it is no resource of the game).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "content/core/job_list.h"
#include "content/core/task_pool.h"
#include "content/draw/fonts.h"
#include "content/font/bitmap_font.h"
#include "content/particles/particle_files.h"
#include "content/pictures/app_icon.h"
#include "content/pictures/pictures.h"
#include "content/sound/sound.h"
#if QUILLORY_CONTENT_HAS_GLYPHS
#include "content/glyphs/glyph_pictures.h"
#endif

namespace fs = std::filesystem;

namespace {

struct Options {
    fs::path out;
    fs::path icons;
    std::string iconName;
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::set<std::string> only;  // empty: everything
};

constexpr const char* kGlyphGroup = "glyphs";

void usage() {
    std::fprintf(stderr,
                 "usage: quillory_content --out DIR [--threads N] [--only GROUP,...]\n"
                 "       quillory_content --icons DIR --icon-name NAME\n"
                 "Writes every picture, sound, particle file and font of the game into DIR, which it\n"
                 "replaces as a whole; with --only, DIR holds just the files of those groups.\n"
                 "With --icons, writes the application icon as DIR/<n>x<n>/apps/NAME.png instead.\n"
                 "Groups: backgrounds boards buttons marks tiles menu_tiles words objects train\n"
                 "        voices effects music particles font %s\n",
                 kGlyphGroup);
}

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--out" && hasValue) {
            options.out = argv[++i];
        } else if (arg == "--icons" && hasValue) {
            options.icons = argv[++i];
        } else if (arg == "--icon-name" && hasValue) {
            options.iconName = argv[++i];
        } else if (arg == "--threads" && hasValue) {
            const int n = std::atoi(argv[++i]);
            if (n < 1) return false;
            options.threads = static_cast<unsigned>(n);
        } else if (arg == "--only" && hasValue) {
            std::stringstream list(argv[++i]);
            for (std::string group; std::getline(list, group, ',');)
                if (!group.empty()) options.only.insert(group);
        } else {
            return false;
        }
    }
    if (!options.icons.empty()) return options.out.empty() && !options.iconName.empty();
    return !options.out.empty();
}

content::JobList allJobs(const content::PackContext& context) {
    content::JobList jobs;
    content::addBackgroundJobs(jobs, context);
    content::addBoardJobs(jobs, context);
    content::addButtonJobs(jobs, context);
    content::addMarkJobs(jobs, context);
    content::addTileJobs(jobs, context);
    content::addMenuTileJobs(jobs, context);
    content::addWordPictureJobs(jobs, context);
    content::addObjectPictureJobs(jobs, context);
    content::addTrainJobs(jobs, context);
    content::addVoiceJobs(jobs, context);
    content::addEffectJobs(jobs, context);
    content::addMusicJobs(jobs, context);
    content::addParticleJobs(jobs, context);
    content::addBitmapFontJobs(jobs, context);
    return jobs;
}

bool wanted(const Options& options, const std::string& group) {
    return options.only.empty() || options.only.contains(group);
}

// Writes the pack into the staging folder; false (with the reasons on standard error) when any
// part failed.
bool writePack(const Options& options, const content::PackPaths& paths, std::size_t& jobCount) {
    const content::FontLibrary fonts;
    const content::PackContext context{paths, fonts};
    content::JobList jobs = allJobs(context);

    std::set<std::string> known{kGlyphGroup};
    for (const auto& job : jobs) known.insert(job.group);
    for (const auto& group : options.only) {
        if (!known.contains(group)) {
            std::fprintf(stderr, "quillory_content: no group called %s\n", group.c_str());
            return false;
        }
    }
    std::erase_if(jobs, [&](const content::Job& job) { return !wanted(options, job.group); });
    jobCount = jobs.size();

    bool ok = true;
    for (const auto& failure : content::runJobs(jobs, options.threads)) {
        std::fprintf(stderr, "quillory_content: %s: %s\n", failure.name.c_str(), failure.reason.c_str());
        ok = false;
    }
#if QUILLORY_CONTENT_HAS_GLYPHS
    if (ok && wanted(options, kGlyphGroup)) content::writeGlyphPictures(paths.res, options.threads);
#endif
    return ok;
}

// The icon folder, replaced as a whole once every size is written.
int writeIcons(const Options& options) {
    const fs::path out = fs::absolute(options.icons).lexically_normal();
    const fs::path partial = out.string() + ".partial";
    std::error_code ignored;
    try {
        fs::remove_all(partial);
        content::writeAppIcons(partial, options.iconName, content::FontLibrary());
        fs::remove_all(out);
        fs::rename(partial, out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillory_content: %s\n", e.what());
        fs::remove_all(partial, ignored);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        usage();
        return 2;
    }
    if (!options.icons.empty()) return writeIcons(options);
    const auto started = std::chrono::steady_clock::now();
    const fs::path out = fs::absolute(options.out).lexically_normal();
    const content::PackPaths paths{out.string() + ".partial", out.string() + ".scratch"};
    std::error_code ignored;
    std::size_t jobCount = 0;
    bool ok = false;
    try {
        fs::remove_all(paths.res);
        fs::remove_all(paths.scratch);
        fs::create_directories(paths.res);
        fs::create_directories(paths.scratch);
        ok = writePack(options, paths, jobCount);
        if (ok) {
            fs::remove_all(out);
            fs::rename(paths.res, out);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillory_content: %s\n", e.what());
        ok = false;
    }
    fs::remove_all(paths.scratch, ignored);
    if (!ok) {
        fs::remove_all(paths.res, ignored);
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const auto files = std::distance(fs::directory_iterator(out), fs::directory_iterator{});
    std::printf("quillory_content: %zu jobs, %td files in %s, %.1f s on %u threads\n", jobCount, files,
                out.c_str(), seconds, options.threads);
    return 0;
}
