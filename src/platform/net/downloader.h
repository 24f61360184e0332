#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

/// One download: filled in by Downloader::Poll on the main loop. Holders keep it alive; a
/// download nobody holds any more is still finished (and dropped) by the downloader.
class Download {
public:
    bool isDone() const { return m_done; }
    /// Done with a 2xx answer within the size limit.
    bool ok() const { return m_done && m_error.empty(); }
    /// The body (bytes; text for text files). Empty unless ok().
    const std::string& text() const { return m_body; }
    /// Why it failed ("" while running or when ok).
    const std::string& error() const { return m_error; }
    /// The HTTP status (0 when no answer came).
    long status() const { return m_status; }
    /// The address without its query and fragment, for log lines.
    const std::string& displayAddress() const { return m_display; }

private:
    friend class Downloader;
    bool m_done = false;
    long m_status = 0;
    std::string m_body;
    std::string m_error;
    std::string m_display;
};

/// Text and image downloads over HTTP(S) on libcurl's multi interface. Nothing blocks: Get()
/// starts a transfer and Poll(), called on the main loop (every frame while anything waits),
/// moves all transfers on and completes the finished ones.
///
/// Only http:// and https:// are fetched (redirects too, at most 3); a body larger than the
/// limit, a non-2xx status, a connection failure or the time-out ends the download as failed.
class Downloader {
public:
    static constexpr std::size_t kDefaultMaxBytes = 1u << 20;
    static constexpr long kTimeoutSeconds = 20;

    /// The one downloader of the process.
    static Downloader& Shared();
    /// Transfers the shared downloader still runs; 0, without starting it, when nothing used it.
    static std::size_t SharedPending();

    Downloader();
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    /// Starts fetching `address`; an address that is not http(s) fails at once (done, not ok).
    std::shared_ptr<Download> Get(std::string_view address, std::size_t maxBytes = kDefaultMaxBytes);
    /// Moves every transfer on without waiting; completes those that ended.
    void Poll();
    /// Transfers still running.
    std::size_t Pending() const;
    /// Ends every running transfer as failed ("cancelled").
    void CancelAll();

    /// The address cut at its query or fragment (no secrets in log lines).
    static std::string DisplayAddress(std::string_view address);
    /// Percent-encodes everything but letters, digits and "-._~" (one path segment).
    static std::string EscapeSegment(std::string_view segment);

    struct Transfer;  ///< one running transfer (internal)

private:
    void Finish(Transfer& transfer, int curlCode);

    void* m_multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> m_transfers;
};

}  // namespace gw
