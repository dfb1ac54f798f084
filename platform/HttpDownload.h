#pragma once

#include <cstdint>
#include <functional>
#include <string>

// One HTTP(S) GET whose body is stored in a file, over libcurl.
struct HttpRequest {
    std::string url;  // http:// or https:// only
    std::string targetPath;
    // "host:port" (or a proxy URL); empty goes direct. No proxy is ever taken from the
    // environment behind the caller's back.
    std::string proxy;
    // Sent to the proxy alone, as Basic authentication, when the user is not empty.
    std::string proxyUser;
    std::string proxyPassword;
    std::string userAgent;
    // Bounds connecting (name resolution included) and any wait without a received byte.
    long timeoutSeconds = 10;
    // Bounds the whole download, however steadily its bytes come.
    long deadlineSeconds = 60;
    // The largest body stored; a longer one fails the download. 0: no limit.
    uint64_t maxBytes = 0;
    // Called between short waits on the sockets, on the calling thread.
    std::function<void()> whileWaiting;
    // Asked between short waits: true ends the download at once, as failed.
    std::function<bool()> cancelled;
    // When set, gets the body as well: a body that came whole is then kept even when the
    // file cannot be written (its folder taken away meanwhile, say).
    std::string* body = nullptr;
};

enum class HttpOutcome {
    Stored,            // the whole body of a final 1xx-3xx response replaced the target
    ProxyNotResolved,  // the proxy's host name could not be resolved; nothing was stored
    NotStored,         // the whole body came (into `body`) but could not be stored
    Failed,            // anything else; nothing was stored
};

// Follows up to five redirects. The body goes into a temporary file beside the target,
// which replaces the target only when the whole body has arrived; on every failure (the
// time-outs, the size limit and a cancel included) the target keeps its old content and no
// temporary file is left.
HttpOutcome HttpDownload(const HttpRequest& request);

// Trusts only the certificates in this file instead of the system's; "" restores the
// system's. For tests that serve https:// with a certificate of their own.
void SetHttpTrustedCertificates(const std::string& certificateFile);
