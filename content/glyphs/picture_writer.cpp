#include "content/glyphs/picture_writer.h"

#include <stdexcept>

#include "content/glyphs/canvas.h"
#include "content/glyphs/glyph_model.h"
#include "content/glyphs/glyph_painter.h"
#include "content/glyphs/picture_names.h"
#include "engine/tasks/task_pool.h"

namespace content::glyphs {

namespace {

enum class PictureKind { outline, stroke, dot };

struct PictureJob {
    const GlyphModel* glyph;
    PictureKind kind;
    int number;  // stroke or dot number, 1-based
};

std::vector<PictureJob> jobsFor(const std::vector<GlyphModel>& models) {
    std::vector<PictureJob> jobs;
    for (const GlyphModel& model : models) {
        jobs.push_back({&model, PictureKind::outline, 0});
        for (int s = 1; s <= model.strokeCount(); ++s) jobs.push_back({&model, PictureKind::stroke, s});
        for (int n = 1; n <= model.dotCount(); ++n) jobs.push_back({&model, PictureKind::dot, n});
    }
    return jobs;
}

// What one worker thread draws with; kept for all the pictures it makes.
struct Workbench {
    Canvas canvas;
    PngEncoder encoder;
};

void writePicture(const std::filesystem::path& resDir, const PictureJob& job, Workbench& bench) {
    const GlyphModel& glyph = *job.glyph;
    Canvas& canvas = bench.canvas;
    canvas.clear();
    std::string name;
    switch (job.kind) {
        case PictureKind::outline:
            paintOutline(canvas, glyph);
            name = outlinePictureName(glyph.set(), glyph.glyph());
            break;
        case PictureKind::stroke:
            paintStrokeGuide(canvas, glyph, job.number);
            name = strokePictureName(glyph.set(), glyph.glyph(), job.number);
            break;
        case PictureKind::dot:
            paintDot(canvas, glyph, job.number);
            name = dotPictureName(glyph.set(), glyph.glyph(), job.number);
            break;
    }
    canvas.writePng(resDir / name, bench.encoder);
}

}  // namespace

std::vector<GlyphId> allGlyphs() {
    std::vector<GlyphId> ids;
    for (tracing::GlyphSet set :
         {tracing::GlyphSet::capital, tracing::GlyphSet::small, tracing::GlyphSet::number}) {
        for (int g = 1; g <= tracing::glyphCount(set); ++g) ids.push_back({set, g});
    }
    return ids;
}

void writePictures(const std::filesystem::path& resDir, std::span<const GlyphId> glyphs, unsigned threads) {
    std::vector<GlyphModel> models;
    models.reserve(glyphs.size());
    for (const GlyphId& id : glyphs) models.emplace_back(id.set, id.glyph);
    const std::vector<PictureJob> jobs = jobsFor(models);

    // Each picture is drawn afresh on its worker's cleared canvas and written to its own file, so
    // the workers share nothing but the next job's index, and the bytes written do not depend on
    // which worker draws what.
    engine::TaskOptions options;
    options.threads = threads;
    options.stopAtFirstFailure = true;
    const std::vector<engine::TaskFailure> failures = engine::runTasksWithState<Workbench>(
        jobs.size(), options, [&](std::size_t i, Workbench& bench) { writePicture(resDir, jobs[i], bench); });
    if (!failures.empty()) throw std::runtime_error(failures.front().reason);
}

}  // namespace content::glyphs
