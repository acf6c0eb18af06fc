/*
 * Takes a node's dynamic type name from typeid, demangles it and cuts off its scopes; when
 * demangling fails, the mangled name goes through instead.
 */
#include "engine/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/node.h"

namespace engine {

namespace {

// Drops the namespaces and enclosing classes of a demangled name, outside template arguments.
std::string withoutScopes(const std::string& name) {
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        // The last separator outside angle brackets wins: engine::Box<a::B> gives start 8, so
        // Box<a::B> is kept.
        if (depth == 0 && name[i] == ':' && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

}  // namespace

std::string typeName(const Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so it is released with free.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return withoutScopes(status == 0 && demangled ? demangled.get() : mangled);
}

}  // namespace engine
