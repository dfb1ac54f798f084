#pragma once

#include <cstdint>
#include <string>

// Application-wide values, fixed at program load or chosen once at start-up.

// The version of the program that runs (the project's version at build time).
extern const std::string ProgramVersion;

// Folders. FilesDir and StyleDir are relative until start-up prefixes them with CacheRoot.
extern std::string CacheRoot;       // ends in "/Brolavek/"
extern std::string FilesDir;        // templates, images, cached feeds, generated pages
extern std::string StyleDir;        // style sheets
extern std::string StyleSheetName;  // configuration "style", default "def.css"

// Service URLs on the portal's feed and web hosts.
extern std::string BuiltinFeedUrls[4];  // news main, news partner, sport main, sport partner
extern std::string AlertFeedUrl;
extern std::string VersionFeedUrl;
extern std::string BannerUrl;
extern std::string ChannelSetupUrl;
extern std::string StatsUrl;
extern std::string TrackingPixelUrl;
// The portal's domain: item links that contain it get the "bv" tag.
extern std::string PortalDomain;

// The desktop's default browser, found once at start-up.
extern std::string BrowserCommand;
extern std::string LinkTarget;

// The statistics hit of this run has succeeded.
extern bool StatsSent;

// The environment's HTTP_PROXY ("host:port") as it was when the program started; the
// downloads use it when the user has configured no proxy.
extern std::string StartupHttpProxy;

constexpr int TICKER_INTERVAL_MS = 6000;
constexpr int REFRESH_INTERVAL_MS = 300000;
constexpr int FIRST_REFRESH_MS = 1000;
// A refresh due while another download waits comes this much later instead.
constexpr int REFRESH_RETRY_MS = 1000;
constexpr int DOWNLOAD_TIMEOUT_S = 10;
// No download lasts longer, however steadily its bytes come.
constexpr int DOWNLOAD_DEADLINE_S = 60;
// The largest file a download stores: feeds, pages and the suggested sources; pictures.
constexpr uint64_t MAX_PAGE_BYTES = 16 * 1024 * 1024;
constexpr uint64_t MAX_IMAGE_BYTES = 8 * 1024 * 1024;

// Reads the portal's host names and domain (compiled-in defaults, overridden by the
// environment variables BROLAVEK_FEED_HOST, BROLAVEK_WEB_HOST and BROLAVEK_PORTAL_DOMAIN)
// and sets the service URLs from them.
void LoadServiceUrls();
// Fills BuiltinFeedUrls from the feed host; start-up does this.
void SetBuiltinFeedUrls();
