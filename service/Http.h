#pragma once

// The one header of the service that brings in Asio and Beast, whose headers are heavy: the network layer's files
// include it, and its library precompiles the headers below.
#include "service/MemoryBudget.h"

#include <QByteArray>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/buffers_range.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace tarvello::http {

namespace net = boost::asio;
namespace beast = boost::beast;
using tcp = net::ip::tcp;
using ErrorCode = boost::system::error_code;

/// The capacity that `text` needs for `needed` bytes when it grows by at most a step beyond them, so that what it
/// holds stays near what it has been given.
inline std::size_t roomFor(const std::string& text, std::size_t needed)
{
    constexpr std::size_t STEP = 1 << 20;
    return needed > text.capacity() ? needed + std::min(text.size(), STEP) : text.capacity();
}

/// Gives `text` the capacity of `roomFor`, where a reserve would at least double it.
inline void makeRoom(std::string& text, std::size_t needed)
{
    const std::size_t capacity = roomFor(text, needed);
    if (capacity > text.capacity()) {
        // A fresh string takes the capacity asked for.
        std::string larger;
        larger.reserve(capacity);
        larger.append(text);
        text.swap(larger);
    }
}

/// A body that grows only with the bytes that arrive: a declared length reserves nothing, so what a request holds is
/// what it has sent.
struct ArrivingBody
{
    using value_type = std::string;

    static std::uint64_t size(const value_type& body) { return body.size(); }

    class reader
    {
    public:
        template <bool isRequest, class Fields>
        reader(beast::http::header<isRequest, Fields>&, value_type& body)
            : m_body(body)
        {
        }

        void init(const boost::optional<std::uint64_t>&, ErrorCode& error) { error = {}; }

        template <class Buffers>
        std::size_t put(const Buffers& buffers, ErrorCode& error)
        {
            error = {};
            std::size_t count = 0;
            for (const auto piece : beast::buffers_range_ref(buffers)) {
                makeRoom(m_body, m_body.size() + piece.size());
                m_body.append(static_cast<const char*>(piece.data()), piece.size());
                count += piece.size();
            }
            return count;
        }

        void finish(ErrorCode& error) { error = {}; }

    private:
        value_type& m_body;
    };
};

using Request = beast::http::request<ArrivingBody>;
using RequestParser = beast::http::request_parser<ArrivingBody>;

struct Reply;

/// A request that waits for its turn (the end of another's transaction, say) while holding no thread. Its connection
/// calls `whenTurn` once, with what to call when the turn may have come, from any thread; then, or at `retryAt` if
/// that comes first, it runs `again` on the pool, which answers as the handler does.
struct Turn
{
    std::chrono::steady_clock::time_point retryAt;
    std::function<void(std::function<void()> wake)> whenTurn;
    std::function<Reply()> again;
};

/// An answer, written as it stands after a head that says its status, type and length.
struct Reply
{
    unsigned status = 200;
    std::string type;
    QByteArray content;

    /// The connection ends after it.
    bool close = false;

    /// The memory that the content holds, until it is written.
    MemoryBudget::Share held;

    /// Set when there is no answer yet.
    std::shared_ptr<Turn> turn;
};

} // namespace tarvello::http
