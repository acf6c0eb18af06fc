#include "engine/trace/trace.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include "engine/trace/json.h"
#include "engine/trace/log.h"

namespace engine {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The trace's one state: where lines go and the virtual time they carry. The log writes here too,
// and a few log lines come from threads other than the game's (the activity's unpacking report),
// so writing and changing the sinks hold the lock; it is recursive so that a listener may log.
struct TraceSinks {
    std::recursive_mutex lock;
    std::unique_ptr<std::FILE, FileCloser> file;
    std::string path;
    bool failed = false;  // a write to the file failed; the file is closed since
    std::function<void(std::string_view)> listener;
    double time = 0.0;
};

TraceSinks& sinks() {
    static TraceSinks instance;
    return instance;
}

// Closes the file after a failed write (a full disk): the rest of the run goes on without it,
// and one log line (to standard error and the listener) says so. Called with the lock held.
void dropFile(TraceSinks& s, int error) {
    std::FILE* file = s.file.release();
    std::fclose(file);
    s.failed = true;
    log("trace: cannot write %s (%s); the trace ends there", s.path.c_str(), std::strerror(error));
}

// Virtual seconds to the microsecond, without trailing zeros ("3.016667", "0", "12.5"), so that
// sums of frame times read as the times a person means.
void appendTime(std::string& out, double seconds) {
    char buffer[48];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed, 6);
    char* end = result.ptr;
    while (end > buffer && end[-1] == '0') --end;
    if (end > buffer && end[-1] == '.') --end;
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    if (text == "-0") text = "0";
    out.append(text);
}

}  // namespace

void TraceValue::appendJson(std::string& out) const {
    struct Writer {
        std::string& out;
        void operator()(std::nullptr_t) const { out += "null"; }
        void operator()(bool b) const { out += b ? "true" : "false"; }
        void operator()(std::int64_t i) const { out += std::to_string(i); }
        void operator()(double d) const { appendJsonNumber(out, d); }
        void operator()(const std::string& s) const { appendJsonString(out, s); }
        void operator()(const std::vector<std::string>& list) const {
            out += '[';
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (i > 0) out += ", ";
                appendJsonString(out, list[i]);
            }
            out += ']';
        }
    };
    std::visit(Writer{out}, value);
}

void trace(std::string_view kind, std::initializer_list<TraceField> fields) {
    TraceSinks& s = sinks();
    std::lock_guard guard(s.lock);
    if (!s.file && !s.listener) return;
    std::string line = "{\"t\": ";
    appendTime(line, s.time);
    line += ", \"kind\": ";
    appendJsonString(line, kind);
    for (const auto& [name, value] : fields) {
        line += ", ";
        appendJsonString(line, name);
        line += ": ";
        value.appendJson(line);
    }
    line += "}";
    if (s.listener) s.listener(line);
    if (s.file) {
        line.push_back('\n');
        // Each line is whole on disk at once, so a run that is killed leaves a readable trace.
        const bool written = std::fwrite(line.data(), 1, line.size(), s.file.get()) == line.size() &&
                             std::fflush(s.file.get()) == 0;
        if (!written) dropFile(s, errno);
    }
}

bool Trace::openFile(const std::string& path) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "w"));
    if (!file) {
        log("trace: cannot open %s for writing", path.c_str());
        return false;
    }
    std::lock_guard guard(sinks().lock);
    sinks().file = std::move(file);
    sinks().path = path;
    sinks().failed = false;
    return true;
}

void Trace::setListener(std::function<void(std::string_view line)> listener) {
    std::lock_guard guard(sinks().lock);
    sinks().listener = std::move(listener);
}

void Trace::close() {
    TraceSinks& s = sinks();
    std::lock_guard guard(s.lock);
    if (s.file && std::fclose(s.file.release()) != 0) {
        s.failed = true;
        log("trace: cannot write %s (%s); the trace ends there", s.path.c_str(), std::strerror(errno));
    }
    s.listener = nullptr;
}

bool Trace::hasFailed() {
    std::lock_guard guard(sinks().lock);
    return sinks().failed;
}

bool Trace::isActive() {
    return sinks().file || sinks().listener;
}

void Trace::setTime(double seconds) {
    sinks().time = seconds;
}

double Trace::getTime() {
    return sinks().time;
}

}  // namespace engine
