// The project of a source, for its cross-reference site: which folder, which sources, and the
// site the window writes of it.
#include "window/project_sources.h"

#include "site/site_writer.h"
#include "temp_dir.h"
#include "window/listing_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using namespace parvex;
using parvex::test::TempDir;
namespace fs = std::filesystem;

TEST(ProjectSources, TheNearestConfigurationElseRepositoryElseTheSourcesFolder) {
    TempDir t;
    t.write("repo/.git/HEAD", "ref: refs/heads/main\n");
    t.write("repo/lib/.parvex", "[parvex]\n");
    t.write("repo/lib/deep/u.pas", "unit u;\n");
    t.write("repo/app/p.dpr", "program p;\n");
    t.write("loose/x.pas", "x;\n");
    struct Case {
        const char* source;
        const char* folder;
        bool marked;
    } cases[] = {
        {"repo/lib/deep/u.pas", "repo/lib/", true}, // the configuration is nearer than .git
        {"repo/app/p.dpr", "repo/", true},          // no configuration: the repository's top
        {"loose/x.pas", "loose/", false},           // neither: the source's own folder
    };
    for (const Case& c : cases) {
        const Project_Place p = Project_Folder(t.dir() + c.source);
        EXPECT_EQ(p.folder, t.dir() + c.folder) << c.source;
        EXPECT_EQ(p.marked, c.marked) << c.source;
    }
}

TEST(ProjectSources, EveryPascalSourceBelowInNameOrder) {
    TempDir t;
    for (const char* name :
         {"b.pas", "a.PP", "sub/c.dpr", "sub/deeper/d.lpr", "sub/e.inc", "notes.txt", "b.pas-SAVED",
          "Unit1.Alpha-Constants", ".git/x.pas", ".hidden/y.pas", "old-site/s/z.pas"})
        t.write(name, "x;\n");
    t.write(std::string("old-site/") + site::SiteWriter::kMarkFile, "site\n");
    EXPECT_EQ(
        Project_Sources(t.dir()),
        (std::vector<std::string>{"a.PP", "b.pas", "sub/c.dpr", "sub/deeper/d.lpr", "sub/e.inc"}));
}

TEST(ProjectSources, TheWindowsSiteIsTheProjectsAndOpensAtTheSource) {
    TempDir prog, t;
    t.write("proj/.git/HEAD", "ref: refs/heads/main\n");
    t.write("proj/main.dpr", "program Main;\nuses Tools;\nbegin\n  Run;\nend.\n");
    const auto tools = t.write("proj/src/tools.pas", "unit Tools;\ninterface\nprocedure Run;\n"
                                                     "implementation\nprocedure Run;\nbegin\n"
                                                     "end;\nend.\n");
    ListingSession s(prog.dir());
    ASSERT_TRUE(s.Source_Change(tools.string(), true));
    ASSERT_EQ(s.Listing_Run().status, RunStatus::Done);

    // Stopped half-way: nothing is written, no page is given.
    std::string page;
    std::vector<std::pair<std::size_t, std::size_t>> heard;
    ASSERT_TRUE(s.Write_Cross_Reference(page, [&](std::size_t done, std::size_t total) {
        heard.emplace_back(done, total);
        return done < 1;
    }));
    EXPECT_TRUE(page.empty());
    EXPECT_FALSE(fs::exists(prog.path() / "Data/Cross-Reference"));
    EXPECT_EQ(heard, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 2}, {1, 2}}));

    ASSERT_TRUE(s.Write_Cross_Reference(page));
    const fs::path site = prog.path() / "Data/Cross-Reference";
    EXPECT_EQ(page, (site / "s/src/tools.pas.html").string());
    EXPECT_TRUE(fs::exists(page));
    EXPECT_TRUE(fs::exists(site / "s/main.dpr.html")); // the project's other source too
    // The site's folder is a folder like its files, not the owner's alone.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat(site.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0777 & ~mask);
}
