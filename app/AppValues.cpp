/*
 * Holds the program-wide values and sets the portal's service URLs while the program loads. A
 * static object in the unnamed namespace calls LoadServiceUrls during static initialisation. That
 * call keeps the feed host in feedHostUrl, so that SetBuiltinFeedUrls can later build the four
 * built-in feeds from it. Each value read from the environment falls back to its compiled-in
 * default when the variable is unset or empty.
 */
#include "app/AppValues.h"

#include "platform/Environment.h"

const std::string ProgramVersion = BROLAVEK_VERSION;

std::string CacheRoot;
std::string FilesDir = "pliki/";
std::string StyleDir = "style/";
std::string StyleSheetName;

std::string BuiltinFeedUrls[4];
std::string AlertFeedUrl;
std::string VersionFeedUrl;
std::string BannerUrl;
std::string ChannelSetupUrl;
std::string StatsUrl;
std::string TrackingPixelUrl;
std::string PortalDomain;

std::string BrowserCommand;
std::string LinkTarget;

bool StatsSent = false;

namespace {

// An empty value counts as unset, so a variable set to "" also gives the fallback.
std::string FromEnvironment(const char* name, const char* fallback) {
    const std::string value = EnvironmentValue(name);
    return value.empty() ? fallback : value;
}

// The feed host with its scheme, shared by LoadServiceUrls and SetBuiltinFeedUrls; empty until
// LoadServiceUrls has run.
std::string feedHostUrl;

// Objects of one file are initialised in the order they are defined, so every string
// LoadServiceUrls writes here is already constructed when this runs.
struct ServiceUrlsLoader {
    ServiceUrlsLoader() { LoadServiceUrls(); }
} loadAtProgramStart;

}  // namespace

// Read once, at static initialisation: later changes to the variable within the process are not
// seen.
std::string StartupHttpProxy = FromEnvironment("HTTP_PROXY", "");

void LoadServiceUrls() {
    feedHostUrl = "http://" + FromEnvironment("BROLAVEK_FEED_HOST", "rss.brolavek.pl");
    const std::string& feeds = feedHostUrl;
    const std::string web = "http://" + FromEnvironment("BROLAVEK_WEB_HOST", "www.brolavek.pl");
    PortalDomain = FromEnvironment("BROLAVEK_PORTAL_DOMAIN", "brolavek.pl");

    AlertFeedUrl = feeds + "/pub/rss/alert.xml";
    VersionFeedUrl = feeds + "/pub/rss/brolavek.xml";
    BannerUrl = web + "/aliasy/banB.jsp";
    ChannelSetupUrl = web + "/pub/exe/kansetup.cnf";
    StatsUrl = web + "/aliasy/statsB.jsp?sarg=int";
    TrackingPixelUrl = web + "/i/px.gif";
}

// Must come after LoadServiceUrls; before it feedHostUrl is empty and these would be bare paths.
void SetBuiltinFeedUrls() {
    BuiltinFeedUrls[0] = feedHostUrl + "/pub/rss/topnews.xml";
    BuiltinFeedUrls[1] = feedHostUrl + "/pub/rss/news.xml";
    BuiltinFeedUrls[2] = feedHostUrl + "/pub/rss/topsport.xml";
    BuiltinFeedUrls[3] = feedHostUrl + "/pub/rss/sport.xml";
}
