// The data folder taken away while the program runs (a cleaning tool, a user tidying up),
// or one where nothing can be written: the panes are never sent to a file that is not there.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/AppConfig.h"
#include "app/AppValues.h"
#include "feeds/ChannelList.h"
#include "platform/LackOfSpace.h"
#include "tests/support/FakeWindows.h"
#include "tests/support/FeedText.h"
#include "tests/support/ShownPages.h"
#include "tests/support/TestHome.h"
#include "tests/support/TestPortal.h"

namespace fs = std::filesystem;

namespace {

void ServeNews(TestPortal& portal, const std::string& title) {
    const std::string feed = SimpleFeed(title, "http://example.org/" + title + "/", 3);
    portal.Serve("/pub/rss/topnews.xml", feed);
    portal.Serve("/pub/rss/news.xml", feed);
}

class DataFolderTest : public testing::Test {
  protected:
    void SetUp() override {
        ForgetToldWriteFailure();
        portal.PointProgramHere();
        ServeNews(portal, "stare");
        ASSERT_TRUE(app.OnInit());
        app.channelList.RefreshAll();
    }
    void TearDown() override {
        app.OnExit();
        CloseAppConfig();
        ForgetToldWriteFailure();
    }

    TestHome home;
    TestPortal portal;
    RecordingApp app;
};

}  // namespace

TEST_F(DataFolderTest, AFolderDeletedWhileTheProgramRunsIsMadeAgainWithItsFilesBeforeThePages) {
    const std::string cacheRoot = CacheRoot;
    const std::string filesDir = FilesDir;
    const std::string styleDir = StyleDir;
    const std::string topPage = filesDir + "gora_plik.htm";
    struct Case {
        const char* what;
        std::string folder;
    } cases[] = {
        {"the whole cache", cacheRoot},
        {"the data folder", filesDir},
        {"the style folder", styleDir},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(fs::exists(c.folder));
        fs::remove_all(c.folder);
        const std::string title = "nowe" + std::to_string(++round);
        ServeNews(portal, title);

        // The next refresh mends it: the folders and every installed file are back, and the
        // pane shows a page that is there, with the news of this refresh.
        const size_t loadsBefore = app.main.top.urls.size();
        app.channelList.RefreshAll();
        EXPECT_EQ(InstalledFilesMissingFrom(filesDir, styleDir), std::vector<std::string>());
        ASSERT_GT(app.main.top.urls.size(), loadsBefore);
        const std::string shown = FileOfUrl(app.main.top.urls.back());
        EXPECT_EQ(shown, topPage);
        EXPECT_TRUE(fs::exists(shown));
        EXPECT_NE(ReadFileText(shown).find("http://example.org/" + title + "/"), std::string::npos);
    }

    // A page built between two refreshes (another tab chosen) mends it too.
    for (const std::string& folder : {cacheRoot, filesDir}) {
        fs::remove_all(folder);
        RecordingPane pane;
        app.channelList.BuildBottomPage(&pane, true, true, false);
        ASSERT_EQ(pane.urls.size(), 1u);
        const std::string shown = FileOfUrl(pane.urls[0]);
        EXPECT_EQ(shown, filesDir + "dol_plik.htm");
        EXPECT_TRUE(fs::exists(shown));
        EXPECT_NE(ReadFileText(shown).find("<html"), std::string::npos) << ReadFileText(shown);
        EXPECT_EQ(InstalledFilesMissingFrom(filesDir, styleDir), std::vector<std::string>());
    }
}

TEST_F(DataFolderTest, APageThatCannotBeWrittenIsNeverLoadedAndABlankPaneIsToldWhy) {
    // A file where the cache folder was: nothing can be made or written under it.
    const std::string cacheRoot = CacheRoot;
    const std::string filesFolder = FilesDir.substr(0, FilesDir.size() - 1);
    fs::remove_all(cacheRoot);
    WriteFileText(cacheRoot.substr(0, cacheRoot.size() - 1), "nie folder");
    ServeNews(portal, "nowe");

    // Panes that show a page keep it.
    const size_t topLoads = app.main.top.urls.size();
    const size_t bottomLoads = app.main.bottom.urls.size();
    app.channelList.RefreshAll();
    app.channelList.BuildBottomPage(app.main.BottomPane(), true, true, false);
    EXPECT_EQ(app.main.top.urls.size(), topLoads);
    EXPECT_EQ(app.main.bottom.urls.size(), bottomLoads);

    // A blank pane shows, in Polish, why there is nothing, whichever page it was to show.
    const std::function<void(PagePane*)> builds[] = {
        [&](PagePane* pane) { app.channelList.BuildTopPage(pane, true, false); },
        [&](PagePane* pane) { app.channelList.BuildBottomPage(pane, true, true, false); },
        [&](PagePane* pane) { app.channelList.ShowChannelList(pane); },
    };
    for (const auto& build : builds) {
        RecordingPane pane;
        build(&pane);
        ASSERT_EQ(pane.urls.size(), 1u);
        ASSERT_TRUE(IsPageInMemory(pane.urls[0])) << pane.urls[0];
        const std::string page = PercentDecoded(pane.urls[0]);
        EXPECT_NE(
            page.find("Nie można zapisać stron z wiadomościami w folderze „" + filesFolder + "”"),
            std::string::npos)
            << page;
    }

    // Mended: the next refresh shows the news again.
    fs::remove(cacheRoot.substr(0, cacheRoot.size() - 1));
    app.channelList.RefreshAll();
    ASSERT_GT(app.main.top.urls.size(), topLoads);
    const std::string shown = FileOfUrl(app.main.top.urls.back());
    EXPECT_NE(ReadFileText(shown).find("http://example.org/nowe/"), std::string::npos);
}
