#include "platform/HttpDownload.h"

#include <curl/curl.h>

#include <chrono>

#include <wx/log.h>

#include "platform/Files.h"

namespace {

using Clock = std::chrono::steady_clock;

// How long one wait on the sockets lasts before the caller gets its turn again.
constexpr long WAIT_SLICE_MS = 30;
constexpr long MAX_REDIRECTS = 5;

std::string trustedCertificates;

// What the callbacks of one transfer share.
struct Transfer {
    CURL* easy = nullptr;
    ReplacingFile* file = nullptr;
    std::string* body = nullptr;
    uint64_t maxBytes = 0;
    uint64_t stored = 0;
    bool connected = false;
    Clock::time_point lastActivity = Clock::now();
};

// Redirects are followed, so a final 3xx is one without a place to go; its body counts.
bool IsAcceptedStatus(CURL* easy) {
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    return status >= 100 && status < 400;
}

size_t OnBody(char* data, size_t size, size_t count, void* context) {
    auto* transfer = static_cast<Transfer*>(context);
    transfer->lastActivity = Clock::now();
    const size_t bytes = size * count;
    // An error page is not worth reading to its end, nor a body past the limit (a server
    // that never stops would fill the disk); returning short stops the transfer.
    const bool tooLong = transfer->maxBytes != 0 && bytes > transfer->maxBytes - transfer->stored;
    if (tooLong || !IsAcceptedStatus(transfer->easy)) {
        return 0;
    }
    // A body kept in memory is worth reading to its end even when the file fails.
    const bool written = transfer->file->Write(data, bytes);
    if (transfer->body != nullptr) {
        transfer->body->append(data, bytes);
    } else if (!written) {
        return 0;
    }
    transfer->stored += bytes;
    return bytes;
}

size_t OnHeader(char*, size_t size, size_t count, void* context) {
    static_cast<Transfer*>(context)->lastActivity = Clock::now();
    return size * count;
}

// Called once a connection stands and the request is about to go out.
int OnConnected(void* context, char*, char*, int, int) {
    auto* transfer = static_cast<Transfer*>(context);
    transfer->connected = true;
    transfer->lastActivity = Clock::now();
    return CURL_PREREQFUNC_OK;
}

// One easy handle inside its own multi handle, both released together.
class Session {
  public:
    Session() : multi(curl_multi_init()), easy(curl_easy_init()) {
        if (multi != nullptr && easy != nullptr) {
            added = curl_multi_add_handle(multi, easy) == CURLM_OK;
        }
    }
    ~Session() {
        if (added) {
            curl_multi_remove_handle(multi, easy);
        }
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
        if (multi != nullptr) {
            curl_multi_cleanup(multi);
        }
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool Ready() const { return added; }

    CURLM* const multi;
    CURL* const easy;

  private:
    bool added = false;
};

void Configure(CURL* easy, const HttpRequest& request, Transfer& transfer) {
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, request.timeoutSeconds);
    if (request.maxBytes != 0) {
        // A body announced longer than the limit fails before it is read.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(request.maxBytes));
    }
    if (!request.userAgent.empty()) {
        curl_easy_setopt(easy, CURLOPT_USERAGENT, request.userAgent.c_str());
    }

    // An empty proxy means none: libcurl then ignores the proxy variables of the
    // environment, and the empty exception list keeps it from reading NO_PROXY.
    curl_easy_setopt(easy, CURLOPT_PROXY, request.proxy.c_str());
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "");
    if (!request.proxy.empty() && !request.proxyUser.empty()) {
        curl_easy_setopt(easy, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_BASIC));
        curl_easy_setopt(easy, CURLOPT_PROXYUSERNAME, request.proxyUser.c_str());
        curl_easy_setopt(easy, CURLOPT_PROXYPASSWORD, request.proxyPassword.c_str());
    }

    if (!trustedCertificates.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, trustedCertificates.c_str());
        curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    }

    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, OnConnected);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, &transfer);
}

bool Cancelled(const HttpRequest& request) {
    return request.cancelled && request.cancelled();
}

// Drives the transfer to its end, waiting on its sockets in short slices and giving the
// caller a turn between them.
CURLcode Run(const Session& session, const Transfer& transfer, const HttpRequest& request) {
    const auto stallLimit = std::chrono::seconds(request.timeoutSeconds);
    const auto deadline = Clock::now() + std::chrono::seconds(request.deadlineSeconds);
    for (;;) {
        if (Cancelled(request)) {
            return CURLE_ABORTED_BY_CALLBACK;
        }
        int running = 0;
        if (curl_multi_perform(session.multi, &running) != CURLM_OK) {
            return CURLE_FAILED_INIT;
        }
        if (running == 0) {
            break;
        }
        // Connecting has libcurl's own limit; after it, every byte restarts the clock.
        const auto now = Clock::now();
        if ((transfer.connected && now - transfer.lastActivity > stallLimit) || now > deadline) {
            return CURLE_OPERATION_TIMEDOUT;
        }
        if (request.whileWaiting) {
            request.whileWaiting();
        }
        // A handler that ran meanwhile may have asked to stop: no need to wait a slice.
        if (Cancelled(request)) {
            return CURLE_ABORTED_BY_CALLBACK;
        }
        if (curl_multi_poll(session.multi, nullptr, 0, WAIT_SLICE_MS, nullptr) != CURLM_OK) {
            return CURLE_FAILED_INIT;
        }
    }
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(session.multi, &left)) {
        if (message->msg == CURLMSG_DONE) {
            return message->data.result;
        }
    }
    return CURLE_FAILED_INIT;
}

}  // namespace

HttpOutcome HttpDownload(const HttpRequest& request) {
    static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!curlReady) {
        return HttpOutcome::Failed;
    }
    wxLogNull quiet;                         // failures are reported by the result alone
    ReplacingFile file(request.targetPath);  // discarded by its destructor unless committed
    if (!file.IsOpen() && request.body == nullptr) {
        return HttpOutcome::Failed;
    }
    if (request.body != nullptr) {
        request.body->clear();
    }
    Session session;
    if (!session.Ready()) {
        return HttpOutcome::Failed;
    }
    Transfer transfer;
    transfer.easy = session.easy;
    transfer.file = &file;
    transfer.body = request.body;
    transfer.maxBytes = request.maxBytes;
    Configure(session.easy, request, transfer);

    const CURLcode result = Run(session, transfer, request);
    if (result == CURLE_COULDNT_RESOLVE_PROXY) {
        return HttpOutcome::ProxyNotResolved;
    }
    if (result != CURLE_OK || !IsAcceptedStatus(session.easy)) {
        return HttpOutcome::Failed;
    }
    if (file.Commit()) {
        return HttpOutcome::Stored;
    }
    return request.body != nullptr ? HttpOutcome::NotStored : HttpOutcome::Failed;
}

void SetHttpTrustedCertificates(const std::string& certificateFile) {
    trustedCertificates = certificateFile;
}
