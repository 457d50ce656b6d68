#pragma once
// The Pascal sources and includes of the Free Pascal tree that scripts/install-deps installs,
// sorted: the files every test over the whole tree reads.

#include "platform/pascal_names.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace parvex::test {

inline std::vector<std::string> Free_Pascal_Sources() {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    const fs::path root = PARVEX_FPC_SOURCE_DIR;
    if (!fs::is_directory(root))
        return files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.is_regular_file() && Is_Pascal_Name(e.path().filename().string()))
            files.push_back(e.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace parvex::test
