/*
 * Fills a set of function pointers from a shared library opened by name. Each find() writes one
 * pointer, and complete() and problem() then report on the library and the lookups made so far.
 * The cases are a call that is there, one that is not, and a library that cannot be loaded.
 */
#include "engine/platform/library_calls.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// A table of two SDL calls, as the mixer's, image and font tables are made.

struct TwoCalls {
    int (*init)(Uint32) = nullptr;
    int (*noSuchCall)() = nullptr;
};

TEST(LibraryCalls, FindsTheCallsOfALoadedLibrary) {
    LibraryCalls library("libSDL2-2.0.so.0");
    TwoCalls calls;
    library.find(calls.init, "SDL_Init");
    EXPECT_TRUE(library.complete()) << library.problem();
    EXPECT_EQ(calls.init, &SDL_Init) << "the process's own SDL, not a second copy";
}

TEST(LibraryCalls, SaysWhichCallIsMissing) {
    LibraryCalls library("libSDL2-2.0.so.0");
    TwoCalls calls;
    library.find(calls.noSuchCall, "SDL_NoSuchCall");
    // A lookup that succeeds after a failed one must neither clear the failure nor replace its
    // message.
    library.find(calls.init, "SDL_Init");
    EXPECT_FALSE(library.complete());
    EXPECT_EQ(calls.noSuchCall, nullptr);
    EXPECT_EQ(library.problem(), "libSDL2-2.0.so.0 has no SDL_NoSuchCall")
        << "the first missing call is named";
}

TEST(LibraryCalls, SaysWhyALibraryDidNotLoad) {
    LibraryCalls library("libquillory-no-such-library.so.0");
    TwoCalls calls;
    library.find(calls.init, "SDL_Init");
    EXPECT_FALSE(library.complete());
    EXPECT_EQ(calls.init, nullptr);
    EXPECT_NE(library.problem().find("libquillory-no-such-library.so.0"), std::string::npos)
        << library.problem();
}

}  // namespace
}  // namespace engine
