/*
 * The constructor binds and listens before it starts the thread, so Url() works as soon as the
 * object exists. Serve() then loops on that thread: it polls, accepts, gets the path from
 * ReadPath() and sends the matching raw string. The stop flag and the request count are atomic
 * because both threads use them, while m_held needs no lock because the destructor joins the
 * thread before reading it.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// A tiny HTTP server on 127.0.0.1 for tests: answers each path with a fixed response,
// holds connections to "/silent" open without answering, and serves at most a bounded
// number of requests. Requests are handled one at a time on its own thread.
class LoopbackServer {
public:
    // Requests to "/silent" and to unknown paths count towards this too.
    static constexpr int kMaxRequests = 64;

    using Routes = std::map<std::string, std::string>;

    // The raw response for a path.
    static std::string Reply(int status, const std::string& body,
                             const std::string& extraHeaders = {}) {
        // Extra headers go in before the blank line, so each must end with its own line break, as
        // in "Location: /ok\r\n".
        return "HTTP/1.1 " + std::to_string(status) +
               " Test\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
    }

    explicit LoopbackServer(Routes routes) : m_routes(std::move(routes)) {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port; getsockname below reads back which one.
        address.sin_port = 0;
        bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_listener, 16);
        socklen_t length = sizeof address;
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        // Serve() must have ended before the sockets it uses are closed.
        m_stopping = true;
        m_thread.join();
        for (int held : m_held) {
            close(held);
        }
        close(m_listener);
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    int served() const { return m_served; }

private:
    void Serve() {
        while (!m_stopping && m_served < kMaxRequests) {
            pollfd waiting{m_listener, POLLIN, 0};
            // The short wait brings the loop back to m_stopping; blocking in accept would leave
            // the destructor stuck in join.
            if (poll(&waiting, 1, 20) <= 0) {
                continue;
            }
            const int connection = accept(m_listener, nullptr, nullptr);
            if (connection < 0) {
                continue;
            }
            const std::string path = ReadPath(connection);
            // Counted before the reply goes out, so a client that has its answer finds itself in
            // served().
            ++m_served;
            if (path == "/silent") {
                m_held.push_back(connection);
                continue;
            }
            const auto route = m_routes.find(path);
            const std::string reply =
                route != m_routes.end()
                    ? route->second
                    : "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            // Without MSG_NOSIGNAL, a client that has already hung up could end the test process
            // with SIGPIPE.
            send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
            close(connection);
        }
    }
    static std::string ReadPath(int connection) {
        std::string request;
        char buffer[1024];
        // The blank line may arrive split over two reads, so the whole text so far is searched.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
            pollfd readable{connection, POLLIN, 0};
            if (poll(&readable, 1, 2000) <= 0) {
                break;
            }
            const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) {
                break;
            }
            request.append(buffer, static_cast<size_t>(got));
        }
        // In "GET /ok HTTP/1.1" the spaces are at 3 and 7, giving "/ok". Without two spaces the
        // path is empty.
        const size_t start = request.find(' ');
        const size_t end = request.find(' ', start + 1);
        return start == std::string::npos || end == std::string::npos
                   ? std::string()
                   : request.substr(start + 1, end - start - 1);
    }

    int m_listener = -1;
    int m_port = 0;
    const Routes m_routes;
    std::vector<int> m_held;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_served{0};
    std::thread m_thread;
};
