/*
 * Tests the program's HTTP downloads through TickerApp's channelList and the lower-level
 * HttpDownload: a whole body is stored or the old file is kept with no temporary file left behind,
 * only http and https are spoken, certificates are checked, time and size limits end transfers,
 * the proxy and its credentials come from the settings, events are dispatched while waiting, and
 * an end request cancels. One SuiteServers instance is started for the whole suite and provides
 * plain and TLS origin servers, a proxy and a refused address, recording the requests each hears.
 * SetUp opens the configuration, trusts the servers' certificate, clears StartupHttpProxy and
 * fills the proxy variables through HostileProxyEnvironment; TearDown undoes these in reverse
 * order. Most checks write OLD_CONTENT to the target, download over it, then compare the file and
 * the folder listing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/base64.h>
#include <wx/config.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include "app/AppConfig.h"
#include "app/AppValues.h"
#include "app/ConfigKeys.h"
#include "app/TickerApp.h"
#include "platform/HttpDownload.h"
#include "tests/support/LocalServers.h"
#include "tests/support/TestHome.h"

namespace fs = std::filesystem;

namespace {

// Written to the target before a download; finding it afterwards shows that a failed download left
// the file as it was.
const std::string OLD_CONTENT = "stara treść kanału";

// The resolver itself refuses this name (a label has at most 63 characters), so looking it
// up fails at once and no query leaves the machine.
const std::string UNRESOLVABLE = std::string(64, 'a') + ".invalid";

// Proxy variables of the environment that libcurl would read on its own. They all point
// at a port that refuses connections, or exempt the test servers, so a download that
// obeyed any of them would fail or bypass the proxy.
class HostileProxyEnvironment {
  public:
    // Each name is saved before it is overwritten, so the destructor can put back exactly what was
    // there.
    explicit HostileProxyEnvironment(const std::string& refused) {
        for (const char* name :
             {"HTTP_PROXY", "http_proxy", "HTTPS_PROXY", "https_proxy", "ALL_PROXY", "all_proxy"}) {
            Set(name, refused);
        }
        Set("NO_PROXY", "127.0.0.1,localhost");
        Set("no_proxy", "127.0.0.1,localhost");
    }
    // Puts back each saved variable, unsetting those that did not exist, the same way
    // ScopedEnvironment does.
    ~HostileProxyEnvironment() {
        for (const auto& [name, value] : saved) {
            if (value.second) {
                setenv(name.c_str(), value.first.c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

  private:
    // Saves on every call, unlike ScopedEnvironment::Set; this is enough because the constructor
    // sets each name once, so the saved value is always the original.
    void Set(const char* name, const std::string& value) {
        const char* old = std::getenv(name);
        saved[name] = {old != nullptr ? old : "", old != nullptr};
        setenv(name, value.c_str(), 1);
    }
    std::map<std::string, std::pair<std::string, bool>> saved;
};

// Equal bytes, without printing megabytes when they differ.
testing::AssertionResult SameBytes(const std::string& got, const std::string& expected) {
    if (got == expected) {
        return testing::AssertionSuccess();
    }
    // The four-iterator mismatch stops at the shorter end, so a body that is a prefix of the
    // expected one reports its own length: 999 of 1000 equal bytes gives "999 bytes instead of
    // 1000, first difference at 999".
    const auto mismatch = std::mismatch(got.begin(), got.end(), expected.begin(), expected.end());
    return testing::AssertionFailure()
           << got.size() << " bytes instead of " << expected.size() << ", first difference at "
           << (mismatch.first - got.begin());
}

// With no newline, find gives npos and substr returns the whole text.
std::string FirstLine(const std::string& head) {
    return head.substr(0, head.find('\n'));
}

std::string Lower(std::string text) {
    // Each char goes through unsigned char first, since tolower on a negative char value, as UTF-8
    // bytes give, is undefined.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

class DownloadTest : public testing::Test {
  protected:
    // The servers start once for the suite; each test only clears their records in SetUp.
    static void SetUpTestSuite() { servers.Start(); }
    static void TearDownTestSuite() { servers.Stop(); }

    void SetUp() override {
        OpenAppConfig();
        // Only the test servers' certificate is trusted, so the https rows can succeed against a
        // certificate the system does not know.
        SetHttpTrustedCertificates(servers->Certificate());
        savedStartupProxy = StartupHttpProxy;
        // The saved value is put back in TearDown; cleared here so only the settings choose a
        // proxy unless a test sets it.
        StartupHttpProxy.clear();
        // Held by pointer so TearDown can put the environment back with reset before the rest is
        // undone.
        environment = std::make_unique<HostileProxyEnvironment>(servers->RefusedAddress());
        servers->Clear();
        // The folder ends with a slash, so target and the nested picture are plain appends of a
        // file name.
        folder = home.Path() + "/pliki/";
        fs::create_directories(folder);
        target = folder + "kanal.xml";
    }
    void TearDown() override {
        // TearDown undoes SetUp in reverse: environment, startup proxy, certificates, then the
        // configuration.
        environment.reset();
        StartupHttpProxy = savedStartupProxy;
        SetHttpTrustedCertificates("");
        CloseAppConfig();
    }

    // Puts the old content at the target, then downloads over it.
    bool DownloadOverOld(const std::string& url) {
        WriteFileText(target, OLD_CONTENT);
        // Download returns true only when the new body has replaced the target.
        return app.channelList.Download(target, url);
    }

    // Everything in the target's folder: a temporary file left behind shows up here.
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        // Sorted so the listing compares equal whatever order the directory gives.
        std::sort(names.begin(), names.end());
        return names;
    }

    // An empty configuration, as a new user has.
    void FreshConfig() {
        // Closed before the file is removed, then opened again with no keys, so each row starts
        // with absent settings.
        CloseAppConfig();
        fs::remove(home.ConfigFile());
        OpenAppConfig();
    }

    // Leaves the UseProxy switch absent, which the proxy table shows still routes through the
    // configured proxy.
    void UseProxy(const std::string& server, long port) {
        WriteText(Key::ProxyServer, server);
        WriteNumber(Key::ProxyPort, port);
    }

    static SuiteServers servers;

    TestHome home;
    TickerApp app;
    std::string savedStartupProxy;
    std::unique_ptr<HostileProxyEnvironment> environment;
    std::string folder;
    std::string target;
};

SuiteServers DownloadTest::servers;

// Each row gives a URL, whether it must be stored and the body it must store; a stored row must
// match the body byte for byte, a failed one must leave OLD_CONTENT, and either way kanal.xml is
// the only file left. The rows show five redirects followed and a sixth refused, and bodies past
// 50000 bytes stored whole with and without a length.
TEST_F(DownloadTest, StoresTheWholeBodyOrFailsKeepingTheOldFile) {
    const std::string body1000 = LocalServers::Body(1000);
    struct Row {
        const char* name;
        std::string url;
        bool stored;
        std::string body;
    } rows[] = {
        {"200 with length", servers->HttpUrl("/body/2000"), true, LocalServers::Body(2000)},
        {"200 without length", servers->HttpUrl("/body/3000?close"), true,
         LocalServers::Body(3000)},
        {"200 chunked", servers->HttpUrl("/body/30000?chunked"), true, LocalServers::Body(30000)},
        {"above 50000 bytes", servers->HttpUrl("/body/120000"), true, LocalServers::Body(120000)},
        {"above 50000 bytes without length", servers->HttpUrl("/body/120000?close"), true,
         LocalServers::Body(120000)},
        {"empty body", servers->HttpUrl("/body/0"), true, ""},
        {"404", servers->HttpUrl("/status/404"), false, ""},
        {"500", servers->HttpUrl("/status/500"), false, ""},
        {"302 to a feed", servers->HttpUrl("/moved"), true, body1000},
        {"five redirects", servers->HttpUrl("/hops/4"), true, body1000},
        {"six redirects", servers->HttpUrl("/hops/5"), false, ""},
        {"redirect loop", servers->HttpUrl("/loop"), false, ""},
        {"truncated body", servers->HttpUrl("/truncated"), false, ""},
        {"truncated chunked body", servers->HttpUrl("/truncated-chunked"), false, ""},
        {"connection refused", "http://" + servers->RefusedAddress() + "/body/10", false, ""},
        {"unknown host", "http://" + UNRESOLVABLE + "/body/10", false, ""},
        {"malformed URL", "to nie jest adres", false, ""},
        {"https", servers->HttpsUrl("/body/70000"), true, LocalServers::Body(70000)},
        {"https 302 to a feed", servers->HttpsUrl("/moved"), true, body1000},
        {"https 404", servers->HttpsUrl("/status/404"), false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DownloadOverOld(row.url), row.stored);
        EXPECT_TRUE(SameBytes(ReadFileText(target), row.stored ? row.body : OLD_CONTENT));
        // A temporary file left in the folder would make this listing longer than one name.
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"kanal.xml"});
    }
}

// Each of these schemes must fail before anything is sent: the gopher URL would deliver an HTTP
// request to the origin server, so an empty OriginRequests shows it never got there.
TEST_F(DownloadTest, SpeaksNothingButHttpAndHttps) {
    const std::string privateFile = home.Path() + "/prywatne.txt";
    WriteFileText(privateFile, "prywatne");
    // A gopher URL can carry any bytes to any port; this one carries an HTTP request.
    const std::string smuggled =
        "gopher://" + servers->HttpAddress() + "/_GET%20/body/10%20HTTP/1.0%0d%0a%0d%0a";
    for (const std::string& url :
         {"file://" + privateFile, smuggled, "ftp://" + servers->RefusedAddress() + "/plik"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(DownloadOverOld(url));
        EXPECT_EQ(ReadFileText(target), OLD_CONTENT);
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"kanal.xml"});
    }
    EXPECT_TRUE(servers->OriginRequests().empty());
}

// A new target file is created; a target in a folder that does not exist fails, and the folder is
// not made.
TEST_F(DownloadTest, StoresIntoANewFileAndNothingIntoAMissingFolder) {
    EXPECT_TRUE(app.channelList.Download(target, servers->HttpUrl("/body/10")));
    EXPECT_EQ(ReadFileText(target), LocalServers::Body(10));

    const std::string missing = home.Path() + "/brak/kanal.xml";
    EXPECT_FALSE(app.channelList.Download(missing, servers->HttpUrl("/body/10")));
    EXPECT_FALSE(fs::exists(home.Path() + "/brak"));
}

TEST_F(DownloadTest, HttpsTrustsOnlyKnownCertificates) {
    // The system's certificates do not include the test's own.
    SetHttpTrustedCertificates("");
    EXPECT_FALSE(DownloadOverOld(servers->HttpsUrl("/body/100")));
    EXPECT_EQ(ReadFileText(target), OLD_CONTENT);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"kanal.xml"});

    // The same request succeeds once the servers' certificate is trusted again.
    SetHttpTrustedCertificates(servers->Certificate());
    EXPECT_TRUE(DownloadOverOld(servers->HttpsUrl("/body/100")));
    EXPECT_EQ(ReadFileText(target), LocalServers::Body(100));
}

// Each row must fail within its limit, with one second of slack below and five above: the
// two-second deadline row must take between 1 s and 7 s. Both DOWNLOAD_TIMEOUT_S and
// DOWNLOAD_DEADLINE_S come from the program's own values.
TEST_F(DownloadTest, SlowTransfersFailAtTheirTimeLimitKeepingTheOldFile) {
    struct Row {
        const char* name;
        std::function<bool()> download;
        double limit;  // seconds
    } rows[] = {
        // 100 bytes, then nothing.
        {"stalled: ten seconds without a byte",
         [&] { return app.channelList.Download(target, servers->HttpUrl("/stall")); },
         DOWNLOAD_TIMEOUT_S},
        // A byte a second never leaves the line idle; the body would take 1000 s.
        {"dripping: the program's deadline",
         [&] { return app.channelList.Download(target, servers->HttpUrl("/drip/1000")); },
         DOWNLOAD_DEADLINE_S},
        // A byte every 200 ms; the body would take 200 s.
        {"dripping: a deadline of its own",
         [&] {
             // Builds the request by hand to give it its own deadline, and counts only
             // HttpOutcome::Stored as success.
             HttpRequest request;
             request.url = servers->HttpUrl("/drip/200");
             request.targetPath = target;
             request.deadlineSeconds = 2;
             return HttpDownload(request) == HttpOutcome::Stored;
         },
         2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WriteFileText(target, OLD_CONTENT);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(row.download());
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_GE(seconds, row.limit - 1);
        EXPECT_LT(seconds, row.limit + 5);
        EXPECT_EQ(ReadFileText(target), OLD_CONTENT);
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"kanal.xml"});
    }
}

// Each row starts from an empty configuration and writes only the keys it names. The rows show
// that a configured server and port are used unless the switch is 0, that a missing server or port
// means no configured proxy, that a configured proxy wins over HTTP_PROXY at start, that a
// refusing configured proxy fails without falling back, and that an unknown configured host goes
// direct or through HTTP_PROXY at start.
TEST_F(DownloadTest, ProxyIsChosenFromTheSettingsAtEveryCall) {
    enum Route { DIRECT, THROUGH_PROXY, NOWHERE };
    const long proxyPort = servers->ProxyPort();
    // -1 marks a key that is not written at all, as opposed to one written as 0.
    const long absent = -1;
    struct Row {
        const char* name;
        long useProxy;             // "czyproxy"; absent when -1
        std::string server;        // "proxySerwer"; absent when empty
        long port;                 // "proxyPort"; absent when -1
        std::string startupProxy;  // HTTP_PROXY at program start
        Route route;
    } rows[] = {
        {"nothing configured", absent, "", absent, "", DIRECT},
        {"switch absent, server and port", absent, "127.0.0.1", proxyPort, "", THROUGH_PROXY},
        {"switched on", 1, "127.0.0.1", proxyPort, "", THROUGH_PROXY},
        {"switched off", 0, "127.0.0.1", proxyPort, "", DIRECT},
        {"port missing", absent, "127.0.0.1", absent, "", DIRECT},
        {"server missing", 1, "", proxyPort, "", DIRECT},
        {"HTTP_PROXY at start", absent, "", absent, servers->ProxyAddress(), THROUGH_PROXY},
        {"switched off, HTTP_PROXY at start", 0, "127.0.0.1", servers->RefusedPort(),
         servers->ProxyAddress(), THROUGH_PROXY},
        {"configured before HTTP_PROXY", absent, "127.0.0.1", proxyPort, servers->RefusedAddress(),
         THROUGH_PROXY},
        {"configured proxy refuses", absent, "127.0.0.1", servers->RefusedPort(), "", NOWHERE},
        {"configured host unknown", absent, UNRESOLVABLE, 8080, "", DIRECT},
        {"configured host unknown, HTTP_PROXY at start", absent, UNRESOLVABLE, 8080,
         servers->ProxyAddress(), THROUGH_PROXY},
    };
    const std::string url = servers->HttpUrl("/body/500");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        servers->Clear();
        FreshConfig();
        if (row.useProxy != absent) {
            WriteNumber(Key::UseProxy, row.useProxy);
        }
        if (!row.server.empty()) {
            WriteText(Key::ProxyServer, row.server);
        }
        if (row.port != absent) {
            WriteNumber(Key::ProxyPort, row.port);
        }
        // The value HTTP_PROXY had at start; the environment's own proxy variables point at the
        // refused address, so only this value can lead to the test proxy.
        StartupHttpProxy = row.startupProxy;

        EXPECT_EQ(DownloadOverOld(url), row.route != NOWHERE);
        EXPECT_EQ(ReadFileText(target),
                  row.route == NOWHERE ? OLD_CONTENT : LocalServers::Body(500));
        const auto proxied = servers->ProxyRequests();
        const auto received = servers->OriginRequests();
        // Through the proxy, its request line carries the absolute URL and it forwards one request
        // to the origin; a direct route reaches only the origin, and NOWHERE reaches neither.
        if (row.route == THROUGH_PROXY) {
            ASSERT_EQ(proxied.size(), 1u);
            EXPECT_EQ(FirstLine(proxied[0]), "GET " + url + " HTTP/1.1");
        } else {
            EXPECT_TRUE(proxied.empty());
        }
        ASSERT_EQ(received.size(), row.route == NOWHERE ? 0u : 1u);
    }
}

// The expected header value is the Base64 of "jan:" plus the password. For http the proxy gets a
// GET with the absolute URL; for https it gets CONNECT to the TLS address, and the header must
// come with either, while the origin request must hold no authorization, no encoded value and no
// password text.
TEST_F(DownloadTest, ProxyCredentialsReachTheProxyAloneAsBasicAuthentication) {
    const std::string password = "tajne hasło";
    const std::string credentials = "jan:" + password;
    const std::string basic = wxBase64Encode(credentials.data(), credentials.size()).ToStdString();
    UseProxy("127.0.0.1", servers->ProxyPort());
    WriteText(Key::ProxyUser, "jan");
    WriteProtectedText(Key::ProxyPass, password);

    struct Row {
        std::string url;
        std::string proxyRequestLine;
    } rows[] = {
        {servers->HttpUrl("/body/300"), "GET " + servers->HttpUrl("/body/300") + " HTTP/1.1"},
        {servers->HttpsUrl("/body/300"), "CONNECT " + servers->HttpsAddress() + " HTTP/1.1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url);
        servers->Clear();
        EXPECT_TRUE(DownloadOverOld(row.url));
        EXPECT_EQ(ReadFileText(target), LocalServers::Body(300));

        const auto proxied = servers->ProxyRequests();
        ASSERT_EQ(proxied.size(), 1u);
        EXPECT_EQ(FirstLine(proxied[0]), row.proxyRequestLine);
        // The newlines around the header make the match a whole header line, not part of a longer
        // value.
        EXPECT_NE(proxied[0].find("\nProxy-Authorization: Basic " + basic + "\n"),
                  std::string::npos)
            << proxied[0];

        const auto received = servers->OriginRequests();
        ASSERT_EQ(received.size(), 1u);
        // Lowercased so any spelling of Authorization, including Proxy-Authorization, is caught.
        EXPECT_EQ(Lower(received[0]).find("authorization"), std::string::npos) << received[0];
        EXPECT_EQ(received[0].find(basic), std::string::npos);
        EXPECT_EQ(received[0].find("tajne"), std::string::npos);
    }
}

// A password with no user sends no header to the proxy; a user with the proxy switched off goes
// direct, and the origin gets no header either.
TEST_F(DownloadTest, NoCredentialsWithoutAUserOrWithoutAProxy) {
    WriteProtectedText(Key::ProxyPass, "tajne");
    UseProxy("127.0.0.1", servers->ProxyPort());
    EXPECT_TRUE(DownloadOverOld(servers->HttpUrl("/body/20")));
    auto proxied = servers->ProxyRequests();
    ASSERT_EQ(proxied.size(), 1u);
    EXPECT_EQ(Lower(proxied[0]).find("authorization"), std::string::npos) << proxied[0];

    // A user for a proxy that is switched off goes nowhere.
    servers->Clear();
    WriteText(Key::ProxyUser, "jan");
    WriteNumber(Key::UseProxy, 0);
    EXPECT_TRUE(DownloadOverOld(servers->HttpUrl("/body/20")));
    EXPECT_TRUE(servers->ProxyRequests().empty());
    const auto received = servers->OriginRequests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(Lower(received[0]).find("authorization"), std::string::npos) << received[0];
}

// The configuration file is written by hand with the password in the clear; the download must
// already use it, CommitConfig must rewrite it with the sodium1: prefix and no clear text, and
// reading it after a reopen must give the original password.
TEST_F(DownloadTest, APasswordWrittenInTheClearIsUsedAndStoredProtectedAtTheNextCommit) {
    const std::string password = "jawne hasło";
    const std::string credentials = "jan:" + password;
    const std::string basic = wxBase64Encode(credentials.data(), credentials.size()).ToStdString();
    // Closed first, so the hand-written file is what the next open reads.
    CloseAppConfig();
    WriteFileText(home.ConfigFile(),
                  "proxySerwer=127.0.0.1\nproxyPort=" + std::to_string(servers->ProxyPort()) +
                      "\nproxyUser=jan\nproxyPass=" + password + "\n");
    OpenAppConfig();

    EXPECT_TRUE(DownloadOverOld(servers->HttpUrl("/body/20")));
    const auto proxied = servers->ProxyRequests();
    ASSERT_EQ(proxied.size(), 1u);
    EXPECT_NE(proxied[0].find("\nProxy-Authorization: Basic " + basic + "\n"), std::string::npos)
        << proxied[0];

    CommitConfig();
    const std::string file = ReadFileText(home.ConfigFile());
    EXPECT_EQ(file.find("jawne"), std::string::npos) << file;
    EXPECT_NE(file.find("proxyPass=sodium1:"), std::string::npos) << file;
    CloseAppConfig();
    OpenAppConfig();
    EXPECT_EQ(ReadProtectedText(Key::ProxyPass), password);
}

// The key file is cut to its first 16 bytes, so the stored password cannot be decrypted: the
// download still succeeds, sends no authorization, and leaves the key file as the damage left it.
TEST_F(DownloadTest, APasswordThatCannotBeDecryptedSendsNoLoginAndKeepsTheKey) {
    UseProxy("127.0.0.1", servers->ProxyPort());
    WriteText(Key::ProxyUser, "jan");
    WriteProtectedText(Key::ProxyPass, "tajne");
    // The key file damaged (cut short): the password cannot be had.
    const std::string keyFile = home.Path() + "/.config/Brolavek.key";
    const std::string damaged = ReadFileText(keyFile).substr(0, 16);
    WriteFileText(keyFile, damaged);

    EXPECT_TRUE(DownloadOverOld(servers->HttpUrl("/body/20")));
    const auto proxied = servers->ProxyRequests();
    ASSERT_EQ(proxied.size(), 1u);
    EXPECT_EQ(Lower(proxied[0]).find("authorization"), std::string::npos) << proxied[0];
    EXPECT_EQ(ReadFileText(keyFile), damaged);
}

// Runs inside a fresh event loop: the start timer begins a download of /held, and the release
// timer, due 20 ms later, can only fire if the download dispatches events while it waits. Its
// handler checks from another thread that networkLock is taken, runs a nested download of its own,
// and then lets the server answer.
TEST_F(DownloadTest, PendingTimerEventsAreDispatchedWhileWaiting) {
    std::unique_ptr<wxEventLoopBase> loop(wxTheApp->GetTraits()->CreateEventLoop());
    const std::string nestedTarget = folder + "obrazek.jpg";
    bool released = false;
    bool nestedStored = false;
    bool lockFreeForOthers = true;
    bool stored = false;

    // "/held" answers only after the release that this timer's handler sends: the download
    // below succeeds only when the handler runs while it waits.
    wxTimer release;
    release.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        // TryEnter runs on a separate thread, so the result shows whether a thread other than the
        // downloading one could take the lock.
        std::thread([&] {
            lockFreeForOthers = app.networkLock.TryEnter();
            if (lockFreeForOthers) {
                app.networkLock.Leave();
            }
        }).join();
        // A download started here works too, waiting without dispatching.
        nestedStored = app.channelList.Download(nestedTarget, servers->HttpUrl("/body/700"));
        servers->Release();
        released = true;
    });
    wxTimer start;
    start.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        release.StartOnce(20);
        stored = DownloadOverOld(servers->HttpUrl("/held"));
        // Ends the loop only after the outer download has returned.
        loop->ScheduleExit();
    });
    start.StartOnce(1);
    // Blocks until ScheduleExit, so every check below sees the timers' results.
    loop->Run();

    EXPECT_TRUE(released);
    EXPECT_FALSE(lockFreeForOthers) << "the network lock was not held during the download";
    EXPECT_TRUE(nestedStored);
    EXPECT_EQ(ReadFileText(nestedTarget), LocalServers::Body(700));
    EXPECT_TRUE(stored);
    EXPECT_EQ(ReadFileText(target), LocalServers::Body(1000));

    // Once the download is over, the lock is free again.
    bool lockFreeAfter = false;
    std::thread([&] {
        lockFreeAfter = app.networkLock.TryEnter();
        if (lockFreeAfter) {
            app.networkLock.Leave();
        }
    }).join();
    EXPECT_TRUE(lockFreeAfter);
}

// Each size limit is tested at its exact value, which must be stored, and one byte over, which
// must fail whether the server sends a length, closes the connection or uses chunks; a body that
// never ends fails against the page limit.
TEST_F(DownloadTest, BodiesPastTheirSizeLimitFailKeepingTheOldFile) {
    const uint64_t page = MAX_PAGE_BYTES;
    const uint64_t picture = MAX_IMAGE_BYTES;
    // The mode defaults to "", giving a plain response with a length.
    const auto url = [](uint64_t size, const char* mode = "") {
        return servers->HttpUrl("/body/" + std::to_string(size) + mode);
    };
    struct Row {
        const char* name;
        std::string url;
        uint64_t limit;
        bool stored;
    } rows[] = {
        {"page at its limit", url(page), page, true},
        {"page a byte over, with length", url(page + 1), page, false},
        {"page a byte over, without length", url(page + 1, "?close"), page, false},
        {"page a byte over, chunked", url(page + 1, "?chunked"), page, false},
        {"a body that never ends", servers->HttpUrl("/endless"), page, false},
        {"picture at its limit", url(picture), picture, true},
        {"picture a byte over, with length", url(picture + 1), picture, false},
        {"picture a byte over, without length", url(picture + 1, "?close"), picture, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WriteFileText(target, OLD_CONTENT);
        // The third argument is the row's byte limit.
        EXPECT_EQ(app.channelList.Download(target, row.url, row.limit), row.stored);
        EXPECT_TRUE(SameBytes(ReadFileText(target),
                              row.stored ? LocalServers::Body(row.limit) : OLD_CONTENT));
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"kanal.xml"});
    }
}

// RequestEnd fires 300 ms into a download whose first byte is due after 5 s; the download must
// fail before that byte, keep the old file and leave no temporary file, and every later download
// must fail without the server hearing another request.
TEST_F(DownloadTest, AnEndRequestCancelsTheDownloadAndNoOtherStarts) {
    std::unique_ptr<wxEventLoopBase> loop(wxTheApp->GetTraits()->CreateEventLoop());
    // The first byte comes after 5 s: a download that ends before it was cut.
    const auto firstByte = std::chrono::seconds(5);
    bool stored = true;
    std::chrono::steady_clock::duration took{};
    wxTimer askToEnd;
    askToEnd.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { app.RequestEnd(); });
    wxTimer start;
    start.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        askToEnd.StartOnce(300);
        const auto began = std::chrono::steady_clock::now();
        stored = DownloadOverOld(servers->HttpUrl("/drip/5000"));
        took = std::chrono::steady_clock::now() - began;
        loop->ScheduleExit();
    });
    start.StartOnce(1);
    loop->Run();

    EXPECT_FALSE(stored);
    EXPECT_LT(took, firstByte);
    EXPECT_EQ(ReadFileText(target), OLD_CONTENT);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"kanal.xml"});

    // Nothing more is fetched: the server hears of no other download.
    const size_t heard = servers->OriginRequests().size();
    EXPECT_FALSE(DownloadOverOld(servers->HttpUrl("/body/10")));
    EXPECT_EQ(ReadFileText(target), OLD_CONTENT);
    EXPECT_EQ(servers->OriginRequests().size(), heard);
}
