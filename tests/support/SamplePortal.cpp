/*
 * Publishes every regular file under a folder on a TestPortal, going into subfolders and turning
 * each file's relative path into a URL path.
 */
#include "tests/support/SamplePortal.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "feeds/NewsItem.h"
#include "tests/support/TestPortal.h"

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The match is by exact, case-sensitive extension, so ".XML" or ".txt" files are served byte for
// byte.
bool IsText(const fs::path& path) {
    const std::string extension = path.extension().string();
    return extension == ".xml" || extension == ".cnf" || extension == ".jsp" ||
           extension == ".htm" || extension == ".html";
}

}  // namespace

void ServeSampleFolder(TestPortal& portal, const std::string& folder) {
    const fs::path root = folder;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        std::string body = ReadBytes(entry.path());
        if (IsText(entry.path())) {
            ReplaceAll(body, "{PORTAL}", portal.Host());
        }
        // generic_string gives forward slashes, so "aliasy/statsB.jsp" becomes
        // "/aliasy/statsB.jsp".
        const std::string path = "/" + fs::relative(entry.path(), root).generic_string();
        portal.Serve(path, body);
        // The portal keys its answers by path including the query, so the script needs a second
        // entry to answer with its query.
        if (path == "/aliasy/statsB.jsp") {
            portal.Serve(path + "?sarg=int", body);
        }
    }
}
