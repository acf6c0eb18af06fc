/*
 * Picks file names by a '*' pattern and puts them in counting order. expandPattern filters the
 * names through matchesPattern and sorts the hits with naturalLess, while a pattern without '*'
 * skips both steps.
 */
#include "content/tools/name_patterns.h"

#include <algorithm>
#include <cctype>

namespace content::tools {

namespace {

// The cast matters: std::isdigit is undefined for a negative char, which a non-ASCII byte can be.
bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

bool matchesPattern(std::string_view pattern, std::string_view name) {
    // Greedy matching with one backtrack point: the last '*' seen.
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t star = std::string_view::npos;
    std::size_t starMatch = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            starMatch = n;
        } else if (p < pattern.size() && pattern[p] == name[n]) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            // On a mismatch the last '*' takes one more character and matching resumes after it.
            // "*ab" on "aab" fails at the second 'a', then lets '*' cover the first and succeeds.
            p = star + 1;
            n = ++starMatch;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool naturalLess(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            const std::size_t iEnd = std::find_if_not(a.begin() + i, a.end(), isDigit) - a.begin();
            const std::size_t jEnd = std::find_if_not(b.begin() + j, b.end(), isDigit) - b.begin();
            const std::string_view x = a.substr(i, iEnd - i);
            const std::string_view y = b.substr(j, jEnd - j);
            // An all-zero run has no first non-zero digit, so min turns npos into the size and the
            // trimmed run is empty.
            const std::string_view xTrim = x.substr(std::min(x.find_first_not_of('0'), x.size()));
            const std::string_view yTrim = y.substr(std::min(y.find_first_not_of('0'), y.size()));
            // Without leading zeros the longer run is the larger number, so nothing is converted
            // or can overflow: "2" precedes "10".
            if (xTrim.size() != yTrim.size()) return xTrim.size() < yTrim.size();
            if (xTrim != yTrim) return xTrim < yTrim;
            i = iEnd;
            j = jEnd;
            continue;
        }
        if (a[i] != b[j]) return a[i] < b[j];
        ++i;
        ++j;
    }
    return a.size() - i < b.size() - j;
}

std::vector<std::string> expandPattern(std::string_view pattern, const std::vector<std::string>& names) {
    if (pattern.find('*') == std::string_view::npos) return {std::string(pattern)};
    std::vector<std::string> matches;
    for (const std::string& name : names) {
        if (matchesPattern(pattern, name)) matches.push_back(name);
    }
    std::sort(matches.begin(), matches.end(), naturalLess);
    return matches;
}

}  // namespace content::tools
