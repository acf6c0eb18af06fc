#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace content::tools {

// Whether name matches pattern, where '*' stands for any run of characters (also none).
bool matchesPattern(std::string_view pattern, std::string_view name);

// Orders names as people count: "dot_2" before "dot_10".
bool naturalLess(std::string_view a, std::string_view b);

// The names among `names` that match pattern, in natural order; a pattern without '*' is
// returned as it stands, whether or not such a file exists.
std::vector<std::string> expandPattern(std::string_view pattern, const std::vector<std::string>& names);

}  // namespace content::tools
