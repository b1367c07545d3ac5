#pragma once
// Where the content files are: beside an installed game (<prefix>/share/herofront/content,
// found from the executable's own path) or, for a game run from its build tree, the source
// tree's content folder.
#include <string>

namespace hf {

// The content folder for the game executable at `executable`: the installed one when it
// exists, else `buildContentDir`.
std::string FindContentDir(const std::string& executable, const std::string& buildContentDir);
// The running executable's path ("" when the system will not say).
std::string ExecutablePath();

}  // namespace hf
