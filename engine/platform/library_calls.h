#pragma once

#include <optional>
#include <string>

namespace engine {

// A system library whose calls are reached through a table rather than linked: it is loaded
// when first needed instead of with the program, so that its own libraries and their set-up do
// not stand before a window's first frame. The library stays loaded for the rest of the run.
class LibraryCalls {
  public:
    explicit LibraryCalls(const char* soname);

    // Points `call` at the library's `name`; null (and the table is not complete) when the
    // library did not load or has no such call.
    template <class Call>
    void find(Call& call, const char* name) {
        call = reinterpret_cast<Call>(address(name));  // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
    }

    // Whether every call asked for was found; `problem` says why not.
    bool complete() const { return why.empty(); }
    const std::string& problem() const { return why; }

  private:
    void* address(const char* name);

    std::string library;
    void* handle = nullptr;
    std::string why;
};

// A table of calls made once a process by `make` at the first call (from any thread) and kept:
// null when `make` could not fill it, and `problem` then says why.
template <class Calls>
const Calls* callsMadeOnce(std::optional<Calls> (*make)(std::string& problem), std::string* problem) {
    static std::string why;
    static const std::optional<Calls> calls = make(why);
    if (!calls && problem) *problem = why;
    return calls ? &*calls : nullptr;
}

}  // namespace engine

// A table's members and their filling, for a list of calls written CALL(prefix, name):
// `QUILLORY_CALL_MEMBER` declares a member `name` of the type of `prefix##name`.
// `QUILLORY_FILL_CALLS(LIST, soname)` fills a table named `calls` inside a function that returns
// an optional table and has a `problem` string: on the desktop (`QUILLORY_LOADS_LIBRARIES`) from
// the library of that soname, returning nothing when a call cannot be found; elsewhere (Android
// links its own builds of the libraries) with the linked calls.
// NOLINTBEGIN(bugprone-macro-parentheses, cppcoreguidelines-macro-usage): names are pasted, not evaluated
#define QUILLORY_CALL_MEMBER(prefix, name) decltype(&prefix##name) name = nullptr;
#define QUILLORY_CALL_FOUND(prefix, name) library.find(calls.name, #prefix #name);
#define QUILLORY_CALL_LINKED(prefix, name) calls.name = &prefix##name;
#ifdef QUILLORY_LOADS_LIBRARIES
#define QUILLORY_FILL_CALLS(LIST, soname) \
    engine::LibraryCalls library(soname); \
    LIST(QUILLORY_CALL_FOUND)             \
    if (!library.complete()) {            \
        problem = library.problem();      \
        return std::nullopt;              \
    }
#else
#define QUILLORY_FILL_CALLS(LIST, soname) LIST(QUILLORY_CALL_LINKED)
#endif
// NOLINTEND(bugprone-macro-parentheses, cppcoreguidelines-macro-usage)
