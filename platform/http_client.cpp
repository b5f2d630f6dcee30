/*
 * Performs one blocking HTTP GET through libcurl, which is loaded at the first request. HttpGet
 * sets up an easy handle and Transfer drives it on a multi handle of its own, because the wait on
 * a multi handle can be interrupted from another thread when a stop is requested. The body gathers
 * in a local of HttpGet and is handed out only if libcurl reports success.
 */
#include "platform/http_client.h"

#include "platform/late_library.h"

#include <curl/curl.h>

#include <memory>

// In C++ this macro only counts the arguments, and would hide the member of its name.
#undef curl_easy_setopt

namespace platform {
namespace {

struct Curl : LateLibrary {
    Curl() : LateLibrary(u"libcurl.so.4") {}

    RYV_IMPORT(curl_easy_cleanup);
    RYV_IMPORT(curl_easy_init);
    RYV_IMPORT(curl_easy_setopt);
    RYV_IMPORT(curl_multi_add_handle);
    RYV_IMPORT(curl_multi_cleanup);
    RYV_IMPORT(curl_multi_info_read);
    RYV_IMPORT(curl_multi_init);
    RYV_IMPORT(curl_multi_perform);
    RYV_IMPORT(curl_multi_poll);
    RYV_IMPORT(curl_multi_remove_handle);
    RYV_IMPORT(curl_multi_wakeup);
};

struct Body {
    size_t largest;
    std::string bytes;
};

size_t AppendToBody(char* bytes, size_t, size_t count, Body* body)
{
    // A return that differs from count makes libcurl abort the transfer. With largest 10 and 8
    // bytes held, 2 more are taken, while 3 would make 11 and end it.
    if (body->bytes.size() + count > body->largest)
        return 0;
    body->bytes.append(bytes, count);
    return count;
}

bool Transfer(const Curl& curl, CURL* transfer, const std::stop_token& stop)
{
    constexpr int kLongestPollMilliseconds = 1000;
    const std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> loop(curl.curl_multi_init(), curl.curl_multi_cleanup);
    if (!loop || curl.curl_multi_add_handle(loop.get(), transfer) != CURLM_OK)
        return false;

    // Declared after loop so that it is destroyed first: its destructor waits for a wakeup still
    // running on another thread, which needs the handle. A wakeup that comes just before the poll
    // makes that poll return at once.
    const std::stop_callback wake(stop, [&] { curl.curl_multi_wakeup(loop.get()); });
    int running = 0;
    while (!stop.stop_requested() && curl.curl_multi_perform(loop.get(), &running) == CURLM_OK && running > 0)
        curl.curl_multi_poll(loop.get(), nullptr, 0, kLongestPollMilliseconds, nullptr);

    int further = 0;
    const CURLMsg* outcome = curl.curl_multi_info_read(loop.get(), &further);
    const bool succeeded = outcome && outcome->data.result == CURLE_OK;
    curl.curl_multi_remove_handle(loop.get(), transfer);
    return succeeded;
}

} // namespace

std::optional<std::string> HttpGet(const HttpRequest& request, std::stop_token stop)
{
    static const Curl curl;
    const std::unique_ptr<CURL, void (*)(CURL*)> transfer(curl ? curl.curl_easy_init() : nullptr,
                                                          curl.curl_easy_cleanup);
    if (!transfer)
        return std::nullopt;

    Body body{request.largestBody};
    char noCache[] = "Pragma: no-cache";
    // libcurl does not copy this list, so it must live until Transfer returns. It is on the stack
    // and must not be freed through libcurl.
    curl_slist headers{noCache, nullptr};
    const auto set = [&](CURLoption option, auto value) { curl.curl_easy_setopt(transfer.get(), option, value); };
    set(CURLOPT_URL, ("http://" + request.host + ':' + std::to_string(request.port) + request.path).c_str());
    set(CURLOPT_USERAGENT, request.userAgent.c_str());
    set(CURLOPT_HTTPHEADER, &headers);
    set(CURLOPT_PROXY, "");
    set(CURLOPT_FAILONERROR, 1L);
    set(CURLOPT_NOSIGNAL, 1L);
    // Or stopping would wait for a name look-up.
    set(CURLOPT_QUICK_EXIT, 1L);
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeLimit.count()));
    set(CURLOPT_WRITEFUNCTION, AppendToBody);
    set(CURLOPT_WRITEDATA, &body);
    return Transfer(curl, transfer.get(), stop) ? std::optional(std::move(body.bytes)) : std::nullopt;
}

} // namespace platform
