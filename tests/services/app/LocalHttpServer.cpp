/*
 * Answers HTTP requests on loopback with whatever response is currently set, using one background
 * thread. Start binds the socket and launches Serve, which accepts a client, lets Handle read,
 * record and answer its request, and closes the connection before taking the next. The mutex
 * guards the response, the release flag and the request lines, which the test's thread and the
 * server's thread share. Clearing running_ ends the accept loop, the read loop and a held answer,
 * so Stop can join the thread.
 */
#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace servicestest {

bool LocalHttpServer::Start() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname below reads the choice back into
    // address.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 8) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listener_);
        listener_ = -1;
        return false;
    }
    port_ = ntohs(address.sin_port);
    running_ = true;
    thread_ = std::thread(&LocalHttpServer::Serve, this);
    return true;
}

void LocalHttpServer::Stop() {
    // The exchange makes a second call return at once, such as the destructor's after an explicit
    // Stop, and also a call when Start did not succeed.
    if (!running_.exchange(false)) return;
    // running_ is already false here, so this wakes a held Handle. Without it the join below would
    // wait for a release that may not come.
    Release();
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
    listener_ = -1;
}

std::string LocalHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LocalHttpServer::SetResponse(Response response) {
    std::lock_guard lock(mutex_);
    response_ = std::move(response);
    // Each new response starts unreleased, so a Release made before this call does not let a held
    // answer through.
    isReleased_ = false;
}

void LocalHttpServer::Release() {
    {
        std::lock_guard lock(mutex_);
        isReleased_ = true;
    }
    released_.notify_all();
}

std::vector<std::string> LocalHttpServer::RequestLines() const {
    std::lock_guard lock(mutex_);
    return requestLines_;
}

bool LocalHttpServer::WaitForRequests(int n, std::chrono::milliseconds limit) const {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (requests_.load() < n) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void LocalHttpServer::Serve() {
    while (running_) {
        pollfd p{listener_, POLLIN, 0};
        // The 20 ms limit brings the loop back to running_; a blocking accept would keep Stop
        // waiting for another client.
        if (::poll(&p, 1, 20) <= 0) continue;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        Handle(client);
        ::close(client);
    }
}

void LocalHttpServer::Handle(int client) {
    std::string request;
    char buffer[1024];
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // Reading stops at the blank line that ends the headers, so a body is not waited for. The size
    // is tested before each read of up to 1024 bytes, so a request can reach 8191 + 1024 = 9215
    // bytes.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 8192 && running_) {
        if (std::chrono::steady_clock::now() > giveUp) return;
        pollfd p{client, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        request.append(buffer, static_cast<size_t>(n));
    }
    Response response;
    {
        std::unique_lock lock(mutex_);
        requestLines_.push_back(request.substr(0, request.find("\r\n")));
        // Counted after the line is stored and before any hold, so a test that has waited for the
        // count finds the line and can act while the answer is held.
        ++requests_;
        if (response_.hold) released_.wait(lock, [this] { return isReleased_ || !running_; });
        response = response_;
    }
    if (!running_) return;
    const std::string head = "HTTP/1.1 " + std::to_string(response.status) +
                             " Answer\r\nContent-Type: application/json\r\nContent-Length: " +
                             std::to_string(response.body.size()) + "\r\nConnection: close\r\n\r\n";
    const std::string all = head + response.body;
    size_t sent = 0;
    while (sent < all.size()) {
        // A client that has hung up gives an error here instead of a SIGPIPE that would end the
        // test process. One send may take part of the data, hence the loop.
        const ssize_t n = ::send(client, all.data() + sent, all.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

}  // namespace servicestest
