#include "path_list.h"

#include "source_walk.h"

#include "platform/file_kind.h"
#include "platform/text_file.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <iterator>

namespace parvex::cli {

bool Read_Path_List(const std::string& file, bool nul_ended, std::vector<std::string>& paths,
                    std::string& error) {
    std::string bytes;
    if (file == "-") {
        bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        if (std::cin.bad()) {
            error = "--files-from -: cannot read standard input";
            return false;
        }
    } else if (std::string what = Describe_Non_File(file); !what.empty()) {
        error = "--files-from " + file + ": " + what;
        return false;
    } else if (FileResult r = Read_File(file, bytes); !r) {
        error = r.error;
        return false;
    }
    // A name may hold any byte but the end mark: blanks and CRs are kept as they are.
    const char end = nul_ended ? '\0' : '\n';
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t stop = bytes.find(end, start);
        if (stop == std::string::npos)
            stop = bytes.size();
        if (stop > start)
            paths.emplace_back(bytes, start, stop - start);
        start = stop + 1;
    }
    return true;
}

namespace {

bool hidden_name(const std::filesystem::path& part) {
    const std::string name = part.string();
    return name.size() > 1 && name[0] == '.' && name != "..";
}

// A hidden file, or one below a hidden folder of the current one (the folders above the
// current one are the user's business, as they are for a walk).
bool hidden_here(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path p = fs::path(path).lexically_normal();
    if (p.is_absolute()) {
        std::error_code ec;
        const fs::path rel = p.lexically_relative(fs::current_path(ec));
        if (ec || rel.empty() || *rel.begin() == "..")
            return hidden_name(p.filename());
        p = rel;
    }
    return std::any_of(p.begin(), p.end(), hidden_name);
}

} // namespace

void Keep_Walked_Kinds(std::vector<std::string>& paths) {
    std::erase_if(paths, [](const std::string& path) {
        std::error_code ec;
        const bool folder = std::filesystem::is_directory(path, ec);
        return hidden_here(path) ||
               (!folder && !Is_Pascal_Source(std::filesystem::path(path).filename().string()));
    });
}

} // namespace parvex::cli
