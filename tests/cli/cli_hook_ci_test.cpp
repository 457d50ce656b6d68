// The commit hooks and CI, run from outside on one repository: the pre-commit framework's hook
// as this source tree defines it, a folder walk, `git ls-files` and contrib/pre-commit give one
// verdict on every file, whatever else a run sees.
#include "cli_run.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using parvex::test::CliOutcome;
using parvex::test::TempDir;

namespace {

std::string quote(const std::string& s) {
    return parvex::test::shell_quote(s);
}

const std::string kExe = PARVEX_LIST_EXE;
const std::string kGit = "git -c user.name=t -c user.email=t@example.org ";

CliOutcome in_repo(const TempDir& dir, const std::string& command) {
    return parvex::test::run_shell(dir, "cd " + quote(dir.dir() + "repo") + " && " + command);
}

// The files a run's diff names, without a leading "./".
std::set<std::string> failed_files(const std::string& diff) {
    std::set<std::string> files;
    std::istringstream lines(diff);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("+++ b/")) {
            std::string name = line.substr(6);
            files.insert(name.starts_with("./") ? name.substr(2) : name);
        }
    return files;
}

// A setting of the hook `id` in this source tree's .pre-commit-hooks.yaml, quotes removed.
std::string hook_setting(const std::string& id, const std::string& key) {
    std::ifstream in(std::string(PARVEX_SOURCE_DIR) + "/.pre-commit-hooks.yaml");
    bool in_hook = false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("- id: "))
            in_hook = line == "- id: " + id;
        else if (in_hook && line.starts_with("  " + key + ": ")) {
            std::string value = line.substr(key.size() + 4);
            if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
                value = value.substr(1, value.size() - 2);
            return value;
        }
    }
    return {};
}

// What the pre-commit framework runs: the hook's entry on the staged files its `files`
// pattern takes and its `exclude` pattern does not, in one call (a script in `dir`).
std::string framework_hook(const TempDir& dir) {
    std::string entry = hook_setting("parvex", "entry");
    entry.replace(0, std::string("parvex-list").size(), kExe);
    const std::string script =
        dir.write("framework-hook", "files=()\n"
                                    "while IFS= read -r -d '' f; do files+=(\"$f\"); done < <(\n"
                                    "  git diff --cached --name-only -z --diff-filter=ACMR |\n"
                                    "  grep -zP \"$1\" | grep -zvP \"$2\")\n"
                                    "[ ${#files[@]} -eq 0 ] && exit 0\n"
                                    "exec $3 \"${files[@]}\"\n")
            .string();
    return "bash " + quote(script) + " " + quote(hook_setting("parvex", "files")) + " " +
           quote(hook_setting("parvex", "exclude")) + " " + quote(entry);
}

const std::string kPreCommit = "PARVEX_LIST=" + quote(kExe) + " sh " +
                               quote(std::string(PARVEX_SOURCE_DIR) + "/contrib/pre-commit");

} // namespace

// Sub-folder configurations, hidden folders, every extension in odd letter cases, tokens that
// two files spell differently and no token file holds: every form fails the same files.
TEST(CliHookCi, EveryFormGivesOneVerdictOnEveryFile) {
    if (std::system("command -v git > /dev/null && command -v xargs > /dev/null") != 0)
        GTEST_SKIP() << "git is needed";
    if (hook_setting("parvex", "exclude").empty()) {
        ADD_FAILURE() << "the hook parvex has no exclude pattern";
        return;
    }
    TempDir dir;
    dir.write("repo/.parvex",
              "[parvex]\npersonal = tools/Tokens-Personal.dat\nremarks = no\n"); // case = keep
    dir.write("repo/tools/Tokens-Personal.dat", "WriteLn\n");
    dir.write("repo/a.pas", "TGreeter.Create;\n");
    dir.write("repo/b.PP", "tgreeter.Create;\n"); // another spelling, held by no token file
    dir.write("repo/c.Inc", "writeln(1);\n");     // the token file says WriteLn
    dir.write("repo/d.dpr", "Foo; foo;\n");       // a file that spells a token two ways
    dir.write("repo/e.LPR", "x := 1;\n");
    dir.write("repo/sub/.parvex", "[parvex]\ncase = upper\nremarks = no\n");
    dir.write("repo/sub/s.pas", "begin end;\n");
    dir.write("repo/sub/t.pp", "BEGIN END;\n");
    dir.write("repo/.hidden/h.pas", "writeln;\n"); // hidden: no form takes it
    dir.write("repo/sub/.cache/k.inc", "writeln;\n");
    dir.write("repo/notes.txt", "writeln;\n");
    ASSERT_EQ(in_repo(dir, "git init -q . && git add -A").status, 0);

    const std::set<std::string> failing = {"c.Inc", "d.dpr", "sub/s.pas"};
    const std::pair<const char*, std::string> forms[] = {
        {"pre-commit framework", framework_hook(dir)},
        {"folder walk", quote(kExe) + " --diff ."},
        {"git ls-files", "git ls-files -z | " + quote(kExe) + " -0 --files-from - --diff"},
        {"contrib/pre-commit", kPreCommit},
    };
    for (const auto& [form, command] : forms) {
        CliOutcome r = in_repo(dir, command);
        EXPECT_EQ(r.status, 1) << form << ": " << r.err;
        EXPECT_EQ(failed_files(r.out), failing) << form << ":\n" << r.out;
        EXPECT_EQ(r.out.find("writeln;"), std::string::npos) << form; // no hidden file
    }

    // Each file staged alone, and named alone: the verdict it has among all the others.
    for (const char* file : {"a.pas", "b.PP", "c.Inc", "d.dpr", "e.LPR", "sub/s.pas", "sub/t.pp"}) {
        const int verdict = failing.count(file) ? 1 : 0;
        ASSERT_EQ(in_repo(dir, "git reset -q && git add " + quote(file)).status, 0);
        for (const std::string& command :
             {kPreCommit, framework_hook(dir), quote(kExe) + " --diff " + quote(file)}) {
            CliOutcome r = in_repo(dir, command);
            EXPECT_EQ(r.status, verdict) << file << ": " << command << "\n" << r.err;
        }
    }

    // What the gate leaves to the team it names: the two spellings of TGreeter.
    CliOutcome walk = in_repo(dir, quote(kExe) + " --diff .");
    EXPECT_NE(walk.err.find("TGreeter (./a.pas)  tgreeter (./b.PP)"), std::string::npos)
        << walk.err;
}
