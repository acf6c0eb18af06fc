#pragma once

#include <filesystem>
#include <string>

namespace content {

class FontLibrary;

// Writes the application icon, the logo's badge, at the sizes desktops look for, as an icon
// theme's folders: dir/<n>x<n>/apps/<name>.png. Throws when a picture cannot be written.
void writeAppIcons(const std::filesystem::path& dir, const std::string& name, const FontLibrary& fonts);

}  // namespace content
