#pragma once

#include <chrono>

namespace tarvello {

/// What a connection of the service may take, in time and in number.
struct ConnectionLimits
{
    /// How long a request may take to arrive whole, from its first byte.
    std::chrono::milliseconds request = std::chrono::seconds(5);

    /// How long a new connection waits for its first request: a device sends it as soon as it has connected.
    std::chrono::milliseconds firstRequest = std::chrono::seconds(2);

    /// How long a kept-alive connection waits for its next request. A device that calls every few seconds keeps its
    /// connection, and over TLS its handshake; when connections run short, those that wait close first, and a stop
    /// closes them at once.
    std::chrono::milliseconds keepAlive = std::chrono::seconds(60);

    /// How long one piece of an answer may wait for a slow device to take it.
    std::chrono::milliseconds write = std::chrono::seconds(20);

    /// How long a whole request may wait for the memory of its decoding, well within the time that a device waits.
    std::chrono::milliseconds memory = std::chrono::seconds(30);

    /// Connections at once; each holds a file but no thread. 0 for as many as the process may open, less a reserve.
    int connections = 0;

    /// The share of them that one peer address may hold.
    int perAddress = 125;

    /// Connections over TLS that have begun to speak at once; each holds a stream of some 130 KiB until it ends.
    int overTls = 1000;

    /// Threads that answer requests.
    int threads = 32;

    /// How long a thread waits for another request before it ends, and gives back what it held.
    std::chrono::milliseconds idleThread = std::chrono::seconds(2);
};

} // namespace tarvello
