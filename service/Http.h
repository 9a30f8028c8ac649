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
#include <string>

namespace tarvello::http {

namespace net = boost::asio;
namespace beast = boost::beast;
using tcp = net::ip::tcp;
using ErrorCode = boost::system::error_code;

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
                // Grown by at most a step at a time, so that what it holds stays near what has arrived.
                constexpr std::size_t STEP = 1 << 20;
                // A fresh string takes the capacity asked for, where a reserve would at least double it.
                if (m_body.size() + piece.size() > m_body.capacity()) {
                    std::string larger;
                    larger.reserve(m_body.size() + piece.size() + std::min(m_body.size(), STEP));
                    larger.append(m_body);
                    m_body.swap(larger);
                }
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
};

} // namespace tarvello::http
