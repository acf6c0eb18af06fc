#pragma once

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

}  // namespace engine

// A table's members and their filling, for a list of calls written CALL(prefix, name):
// `QUILLORY_CALL_MEMBER` declares a member `name` of the type of `prefix##name`;
// `QUILLORY_CALL_FOUND` finds it in a LibraryCalls named `library`, for a table named `calls`;
// `QUILLORY_CALL_LINKED` takes the linked call, where the library is linked.
// NOLINTBEGIN(bugprone-macro-parentheses, cppcoreguidelines-macro-usage): names are pasted, not evaluated
#define QUILLORY_CALL_MEMBER(prefix, name) decltype(&prefix##name) name = nullptr;
#define QUILLORY_CALL_FOUND(prefix, name) library.find(calls.name, #prefix #name);
#define QUILLORY_CALL_LINKED(prefix, name) calls.name = &prefix##name;
// NOLINTEND(bugprone-macro-parentheses, cppcoreguidelines-macro-usage)
