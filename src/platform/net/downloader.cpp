/*
 * Fetches web addresses through one libcurl multi handle. Get either returns a Download that has
 * already failed or registers a Transfer with curl; Poll drives curl, which passes body bytes to
 * WriteBody, and hands each ended transfer to Finish, which fills in the caller's Download. The
 * code takes no locks, so one Downloader has to be used from one thread at a time.
 */
#include "platform/net/downloader.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "platform/core/log.h"

namespace gw {

// A non-null easy means the handle is still registered with the multi handle; null marks the entry
// as ended, ready to be erased. The shared pointer keeps the Download alive until then, even if
// the caller has dropped it.
struct Downloader::Transfer {
    CURL* easy = nullptr;
    std::shared_ptr<Download> download;
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
};

namespace {

bool IsHttpAddress(std::string_view address) {
    auto starts = [&](std::string_view prefix) {
        if (address.size() <= prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(address[i])) != prefix[i]) return false;
        return true;
    };
    if (!starts("http://") && !starts("https://")) return false;
    // Spaces, control characters and DEL are refused anywhere in the address. The unsigned cast
    // keeps bytes from 0x80 up from comparing as negative, so those pass.
    return std::none_of(address.begin(), address.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c <= 0x20 || c == 0x7F;
    });
}

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Downloader::Transfer*>(user);
    const std::size_t bytes = size * count;
    std::string& body = transfer->body;
    // Curl delivers a body in pieces, so the limit is checked before each append. With a limit of
    // 10 and 8 bytes held, 2 more fit and 3 end the transfer. This also covers answers that never
    // announce their size.
    if (body.size() + bytes > transfer->maxBytes) {
        transfer->tooLarge = true;
        return 0;  // ends the transfer with CURLE_WRITE_ERROR
    }
    body.append(data, bytes);
    return bytes;
}

}  // namespace

namespace {
/// The shared downloader once something asked for it.
const Downloader* g_shared = nullptr;
}  // namespace

Downloader& Downloader::Shared() {
    static Downloader downloader;
    g_shared = &downloader;
    return downloader;
}

std::size_t Downloader::SharedPending() {
    return g_shared ? g_shared->Pending() : 0;
}

Downloader::Downloader() {
    // The static initialises libcurl once per process, however many downloaders are built. On
    // failure m_multi stays null, which Get turns into failed downloads and Poll ignores.
    static const bool globalInit = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (globalInit) m_multi = curl_multi_init();
    if (!m_multi) Log::Error("Downloads are unavailable: libcurl did not start");
}

Downloader::~Downloader() {
    // The easy handles must leave the multi handle before it is cleaned up, and Downloads still
    // held elsewhere end as done.
    CancelAll();
    if (m_multi) curl_multi_cleanup(static_cast<CURLM*>(m_multi));
}

std::string Downloader::DisplayAddress(std::string_view address) {
    std::string shown(address.substr(0, address.find_first_of("?#")));
    if (shown.size() > 200) shown = shown.substr(0, 200) + "...";
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return shown;
}

std::string Downloader::EscapeSegment(std::string_view segment) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (char ch : segment) {
        // The unsigned value keeps both table indexes within 0 to 15. A space (0x20) becomes "%20"
        // and a slash "%2F".
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += ch;
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 0xF];
        }
    }
    return out;
}

std::shared_ptr<Download> Downloader::Get(std::string_view address, std::size_t maxBytes) {
    auto download = std::make_shared<Download>();
    download->m_display = DisplayAddress(address);
    // Failures come back as a Download that is already done, so callers get a non-null pointer and
    // check ok().
    auto fail = [&](std::string why) {
        download->m_done = true;
        download->m_error = std::move(why);
        Log::Warning("Download of " + download->m_display + " failed: " + download->m_error);
        return download;
    };
    if (!IsHttpAddress(address)) return fail("only http and https addresses are fetched");
    if (!m_multi) return fail("downloads are unavailable");

    auto transfer = std::make_unique<Transfer>();
    transfer->download = download;
    transfer->maxBytes = maxBytes;
    CURL* easy = curl_easy_init();
    if (!easy) return fail("libcurl could not create a transfer");
    transfer->easy = easy;
    // A string_view need not end in a null byte, so curl is given a terminated copy; it keeps its
    // own copy of the URL.
    const std::string url(address);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirect targets never pass through IsHttpAddress, so curl has to apply the scheme limit to
    // them.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, kTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    // Lets Poll find the Transfer again from the easy handle in a curl message.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "groundwork");
    if (curl_multi_add_handle(static_cast<CURLM*>(m_multi), easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        return fail("libcurl refused the transfer");
    }
    // Moving the unique_ptr leaves the Transfer at the same heap address, so the pointers given to
    // curl stay valid as the vector grows.
    m_transfers.push_back(std::move(transfer));
    return download;
}

void Downloader::Finish(Transfer& transfer, int curlCode) {
    Download& d = *transfer.download;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &d.m_status);
    // Size is tested first, because a body stopped by WriteBody reaches here as a plain write
    // error. The HTTP status matters only when curl itself succeeded: 204 is good, 304 is a
    // failure.
    if (transfer.tooLarge || curlCode == CURLE_FILESIZE_EXCEEDED) {
        d.m_error = "the answer is larger than " + std::to_string(transfer.maxBytes) + " bytes";
    } else if (curlCode != CURLE_OK) {
        d.m_error = curl_easy_strerror(static_cast<CURLcode>(curlCode));
    } else if (d.m_status < 200 || d.m_status > 299) {
        d.m_error = "HTTP status " + std::to_string(d.m_status);
    }
    if (d.m_error.empty()) {
        d.m_body = std::move(transfer.body);
    } else {
        Log::Warning("Download of " + d.m_display + " failed: " + d.m_error);
    }
    d.m_done = true;
    curl_multi_remove_handle(static_cast<CURLM*>(m_multi), transfer.easy);
    curl_easy_cleanup(transfer.easy);
    transfer.easy = nullptr;
}

void Downloader::Poll() {
    if (!m_multi || m_transfers.empty()) return;
    auto* multi = static_cast<CURLM*>(m_multi);
    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &transfer);
        // Finish removes the handle, which invalidates msg, so the result is read out beforehand
        // and msg is not used again.
        if (transfer) Finish(*transfer, msg->data.result);
    }
    // Erasing waits until the message loop is over; Finish only nulls the handle.
    std::erase_if(m_transfers, [](const std::unique_ptr<Transfer>& t) { return t->easy == nullptr; });
}

std::size_t Downloader::Pending() const {
    return m_transfers.size();
}

void Downloader::CancelAll() {
    for (auto& transfer : m_transfers) {
        if (!transfer->easy) continue;
        curl_multi_remove_handle(static_cast<CURLM*>(m_multi), transfer->easy);
        curl_easy_cleanup(transfer->easy);
        transfer->easy = nullptr;
        transfer->download->m_error = "cancelled";
        transfer->download->m_done = true;
    }
    m_transfers.clear();
}

}  // namespace gw
