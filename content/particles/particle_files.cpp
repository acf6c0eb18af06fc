#include "content/particles/particle_files.h"

#include <charconv>
#include <fstream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "content/draw/shapes.h"
#include "content/pictures/pictures.h"

namespace content {
namespace {

// OpenGL blend factors, the way the format names them.
constexpr int kSrcAlpha = 770;
constexpr int kOneMinusSrcAlpha = 771;

struct Color {
    double r, g, b, a;
};

// One emitter. Gravity mode (emitterType 0): particles leave at `angle` (degrees, 90 is up) with
// `speed` and fall with `gravity`. Radius mode (emitterType 1): they start `maxRadius` from the
// centre, end `minRadius` from it, and turn `rotatePerSecond` degrees a second on the way.
struct Emitter {
    const char* file;
    const char* texture;
    int emitterType = 0;
    int maxParticles;
    double duration;  // seconds of emission; -1: forever
    double emissionRate;
    double life, lifeVariance;
    double angle, angleVariance;
    double speed = 0, speedVariance = 0;
    double gravityX = 0, gravityY = 0;
    double radialAccel = 0, tangentialAccel = 0;
    double sourceVarianceX = 0, sourceVarianceY = 0;
    double maxRadius = 0, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
    double rotatePerSecond = 0, rotatePerSecondVariance = 0;
    double startSize, startSizeVariance, finishSize, finishSizeVariance;
    double spinStart = 0, spinStartVariance = 0, spinEnd = 0, spinEndVariance = 0;
    Color start, startVariance, finish, finishVariance;
};

const std::vector<Emitter>& emitters() {
    static const std::vector<Emitter> list{
        // The main menu: sparkles drifting up over the whole window, for ever.
        {.file = "mathsBGParticle.plist",
         .texture = "particle_sparkle.png",
         .maxParticles = 60,
         .duration = -1,
         .emissionRate = 7,
         .life = 7,
         .lifeVariance = 2,
         .angle = 90,
         .angleVariance = 30,
         .speed = 20,
         .speedVariance = 10,
         .gravityY = 4,
         .sourceVarianceX = 512,
         .sourceVarianceY = 384,
         .startSize = 44,
         .startSizeVariance = 16,
         .finishSize = 18,
         .finishSizeVariance = 6,
         .spinStart = 0,
         .spinStartVariance = 180,
         .spinEnd = 180,
         .spinEndVariance = 180,
         .start = {1, 0.78, 0.35, 0.9},
         .startVariance = {0, 0.22, 0.5, 0.1},
         .finish = {1, 1, 1, 0},
         .finishVariance = {0, 0, 0, 0}},
        // A pair joined: a ring of stars that spreads out and turns.
        {.file = "connectPartical.plist",
         .texture = "particle_star.png",
         .emitterType = 1,
         .maxParticles = 36,
         .duration = 0.1,
         .emissionRate = 360,
         .life = 0.7,
         .lifeVariance = 0.15,
         .angle = 0,
         .angleVariance = 180,
         .maxRadius = 6,
         .maxRadiusVariance = 4,
         .minRadius = 120,
         .minRadiusVariance = 20,
         .rotatePerSecond = 120,
         .rotatePerSecondVariance = 30,
         .startSize = 40,
         .startSizeVariance = 10,
         .finishSize = 14,
         .finishSizeVariance = 4,
         .spinStart = 0,
         .spinStartVariance = 180,
         .spinEnd = 360,
         .spinEndVariance = 90,
         .start = {1, 0.6, 0.25, 1},
         .startVariance = {0, 0.4, 0.75, 0},
         .finish = {1, 1, 0.6, 0},
         .finishVariance = {0, 0, 0.4, 0}},
        // Smoke from the engine's chimney, for ever, drifting back as the train drives on.
        {.file = "trainSmak.plist",
         .texture = "particle_smoke.png",
         .maxParticles = 40,
         .duration = -1,
         .emissionRate = 14,
         .life = 2.2,
         .lifeVariance = 0.4,
         .angle = 95,
         .angleVariance = 10,
         .speed = 70,
         .speedVariance = 15,
         .gravityX = 35,
         .gravityY = 20,
         .sourceVarianceX = 5,
         .sourceVarianceY = 2,
         .startSize = 36,
         .startSizeVariance = 8,
         .finishSize = 110,
         .finishSizeVariance = 20,
         .spinStart = 0,
         .spinStartVariance = 180,
         .spinEnd = 90,
         .spinEndVariance = 90,
         .start = {0.95, 0.95, 0.97, 0.92},
         .startVariance = {0.04, 0.04, 0.03, 0.1},
         .finish = {0.85, 0.87, 0.92, 0},
         .finishVariance = {0, 0, 0, 0}},
        // A picture lands on its wagon: a fountain of bright stars.
        {.file = "mathsPlace.plist",
         .texture = "particle_star.png",
         .maxParticles = 50,
         .duration = 0.12,
         .emissionRate = 420,
         .life = 0.9,
         .lifeVariance = 0.2,
         .angle = 90,
         .angleVariance = 60,
         .speed = 230,
         .speedVariance = 60,
         .gravityY = -450,
         .startSize = 38,
         .startSizeVariance = 10,
         .finishSize = 8,
         .finishSizeVariance = 4,
         .spinStart = 0,
         .spinStartVariance = 180,
         .spinEnd = 360,
         .spinEndVariance = 180,
         .start = {0.65, 0.6, 0.6, 1},
         .startVariance = {0.35, 0.4, 0.4, 0},
         .finish = {1, 1, 1, 0},
         .finishVariance = {0, 0, 0, 0}},
    };
    return list;
}

using Value = std::variant<int, double, std::string>;

// The shortest text that reads back as the same number, the same on every machine.
std::string number(double v) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

std::vector<std::pair<std::string, Value>> entries(const Emitter& e) {
    std::vector<std::pair<std::string, Value>> list{
        {"configName", std::string(e.file)},
        {"textureFileName", std::string(e.texture)},
        {"emitterType", e.emitterType},
        {"maxParticles", e.maxParticles},
        {"duration", e.duration},
        {"emissionRate", e.emissionRate},
        {"particleLifespan", e.life},
        {"particleLifespanVariance", e.lifeVariance},
        {"angle", e.angle},
        {"angleVariance", e.angleVariance},
        {"speed", e.speed},
        {"speedVariance", e.speedVariance},
        {"gravityx", e.gravityX},
        {"gravityy", e.gravityY},
        {"radialAcceleration", e.radialAccel},
        {"radialAccelVariance", 0.0},
        {"tangentialAcceleration", e.tangentialAccel},
        {"tangentialAccelVariance", 0.0},
        {"sourcePositionx", 0.0},
        {"sourcePositiony", 0.0},
        {"sourcePositionVariancex", e.sourceVarianceX},
        {"sourcePositionVariancey", e.sourceVarianceY},
        {"maxRadius", e.maxRadius},
        {"maxRadiusVariance", e.maxRadiusVariance},
        {"minRadius", e.minRadius},
        {"minRadiusVariance", e.minRadiusVariance},
        {"rotatePerSecond", e.rotatePerSecond},
        {"rotatePerSecondVariance", e.rotatePerSecondVariance},
        {"startParticleSize", e.startSize},
        {"startParticleSizeVariance", e.startSizeVariance},
        {"finishParticleSize", e.finishSize},
        {"finishParticleSizeVariance", e.finishSizeVariance},
        {"rotationStart", e.spinStart},
        {"rotationStartVariance", e.spinStartVariance},
        {"rotationEnd", e.spinEnd},
        {"rotationEndVariance", e.spinEndVariance},
        {"blendFuncSource", kSrcAlpha},
        {"blendFuncDestination", kOneMinusSrcAlpha},
    };
    const auto color = [&](const std::string& prefix, const Color& c) {
        list.emplace_back(prefix + "Red", c.r);
        list.emplace_back(prefix + "Green", c.g);
        list.emplace_back(prefix + "Blue", c.b);
        list.emplace_back(prefix + "Alpha", c.a);
    };
    color("startColor", e.start);
    color("startColorVariance", e.startVariance);
    color("finishColor", e.finish);
    color("finishColorVariance", e.finishVariance);
    return list;
}

std::string plistText(const Emitter& e) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : entries(e)) {
        text += "    <key>" + key + "</key>\n";
        if (const int* i = std::get_if<int>(&value)) {
            text += "    <integer>" + std::to_string(*i) + "</integer>\n";
        } else if (const double* d = std::get_if<double>(&value)) {
            text += "    <real>" + number(*d) + "</real>\n";
        } else {
            text += "    <string>" + std::get<std::string>(value) + "</string>\n";
        }
    }
    text += "</dict>\n</plist>\n";
    return text;
}

void writeText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

// The particle pictures are white, so that the colours of a description tint them.
void sparkleTexture(Canvas& c) {
    cairo_t* cr = c.cr();
    const double m = c.width() / 2.0;
    setRadialGradient(cr, m, m, m, colors::white.withAlpha(0.7), colors::white.withAlpha(0));
    cairo_paint(cr);
    twinkle(cr, m, m, m * 0.95);
    setColor(cr, colors::white);
    cairo_fill(cr);
}

void starTexture(Canvas& c) {
    cairo_t* cr = c.cr();
    const double m = c.width() / 2.0;
    star(cr, m, m + 2, m * 0.95, m * 0.45);
    setColor(cr, colors::white.withAlpha(0.45));
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    setColor(cr, colors::white);
    cairo_fill(cr);
}

void smokeTexture(Canvas& c) {
    cairo_t* cr = c.cr();
    const double m = c.width() / 2.0;
    const double puffs[][3] = {{0, 0, 0.62}, {-0.32, 0.12, 0.42}, {0.3, 0.16, 0.45}, {0.05, -0.3, 0.4}};
    for (const auto& p : puffs) {
        const double x = m + p[0] * m, y = m + p[1] * m, r = p[2] * m;
        setRadialGradient(cr, x, y, r, colors::white.withAlpha(0.85), colors::white.withAlpha(0));
        circle(cr, x, y, r);
        cairo_fill(cr);
    }
}

}  // namespace

void addParticleJobs(JobList& jobs, const PackContext& context) {
    const auto res = context.paths.res;
    for (const Emitter& e : emitters())
        jobs.push_back(Job{"particles", e.file, [res, &e] { writeText(res / e.file, plistText(e)); }});
    jobs.push_back(pictureJob(context, "particles", "particle_sparkle.png", 64, 64, sparkleTexture));
    jobs.push_back(pictureJob(context, "particles", "particle_star.png", 64, 64, starTexture));
    jobs.push_back(pictureJob(context, "particles", "particle_smoke.png", 64, 64, smokeTexture));
}

}  // namespace content
