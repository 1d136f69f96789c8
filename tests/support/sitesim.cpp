/*
 * Client side of the site simulator, which runs as a separate program in a child process. The
 * constructor spawns it with each route file and reads the port it prints on stdout. From then on
 * the object talks to it over loopback HTTP: Control sends requests to the host sitesim.control to
 * add routes, set or clear faults, and read or clear the request log. proxy and origin give the
 * address the code under test is pointed at. The destructor sends SIGTERM and reaps the child.
 */
#include "support/sitesim.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace murvex::test {
namespace {

constexpr int kStartTimeoutMs = 10000;

// Reads the simulator's first line ("port N") from fd; 0 when it does not come.
int ReadPortLine(int fd) {
    std::string line;
    while (line.find('\n') == std::string::npos) {
        pollfd waiting{fd, POLLIN, 0};
        // Each wait for more output may take up to 10 s, so a port line that arrives in pieces can
        // take longer in total.
        if (poll(&waiting, 1, kStartTimeoutMs) <= 0) {
            return 0;
        }
        char chunk[64];
        ssize_t got = read(fd, chunk, sizeof chunk);
        // End of file means the simulator exited before printing its port line.
        if (got <= 0) {
            return 0;
        }
        line.append(chunk, static_cast<size_t>(got));
    }
    // Only a line starting "port " counts; atoi reads the digits after it, so "port 41234\n" gives
    // 41234. Any other line gives 0.
    return line.rfind("port ", 0) == 0 ? std::atoi(line.c_str() + 5) : 0;
}

// One request per connection: sends the whole request, looping over partial sends, then reads
// until the simulator closes the connection, which Control's Connection: close header asks for.
// Throws if connecting or sending fails.
std::string Exchange(int port, const std::string& request) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (fd >= 0) {
            close(fd);
        }
        throw std::runtime_error("sitesim: cannot connect");
    }
    for (size_t sent = 0; sent < request.size();) {
        ssize_t n = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            close(fd);
            throw std::runtime_error("sitesim: cannot send");
        }
        sent += static_cast<size_t>(n);
    }
    std::string answer;
    char chunk[16384];
    for (ssize_t n; (n = recv(fd, chunk, sizeof chunk, 0)) > 0;) {
        answer.append(chunk, static_cast<size_t>(n));
    }
    close(fd);
    return answer;
}

}  // namespace

// Keeps ASCII letters, digits and -._~, and turns every other byte into %XX with upper-case hex,
// so '/' becomes %2F and a space %20. The c < 0x80 test stops a locale-dependent isalnum from
// letting high bytes through.
std::string PercentEncode(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (unsigned char c : text) {
        if (std::isalnum(c) && c < 0x80) {
            encoded.push_back(static_cast<char>(c));
        } else if (c == '-' || c == '.' || c == '_' || c == '~') {
            encoded.push_back(static_cast<char>(c));
        } else {
            encoded += {'%', kHex[c >> 4], kHex[c & 15]};
        }
    }
    return encoded;
}

SiteSim::SiteSim(const std::vector<std::string>& routeFiles) {
    std::vector<std::string> args{MURVEX_SITESIM_PATH};
    // Each route file becomes a --routes pair on the command line.
    for (const std::string& file : routeFiles) {
        args.push_back("--routes");
        args.push_back(file);
    }
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    int out[2];
    // Both ends are close-on-exec. dup2 in the child gives out[1] a copy as its stdout, and that
    // copy is not close-on-exec.
    if (pipe2(out, O_CLOEXEC) != 0) {
        throw std::runtime_error("sitesim: no pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    int rc = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end so the read sees end of file if the child exits.
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        m_pid = -1;
        throw std::runtime_error(std::string("sitesim: cannot start ") + MURVEX_SITESIM_PATH);
    }
    m_port = ReadPortLine(out[0]);
    close(out[0]);  // the simulator prints nothing after its port line
    if (m_port == 0) {
        // A simulator that started but gave no port is stopped and reaped here, because the
        // destructor does not run when a constructor throws.
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
        throw std::runtime_error("sitesim: did not start (see its error output)");
    }
}

SiteSim::~SiteSim() {
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}

std::string SiteSim::proxy() const { return "127.0.0.1:" + std::to_string(m_port); }

std::string SiteSim::origin() const { return "http://" + proxy(); }

// Returns the body of a 200 answer. Any other status, or a head without its blank line, throws
// with the whole answer in the message. Content-Length is sent even when the body is empty.
std::string SiteSim::Control(const std::string& method, const std::string& pathAndQuery, const std::string& body) {
    std::string request = method + " " + pathAndQuery + " HTTP/1.1\r\nHost: sitesim.control\r\n" +
                          "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    std::string answer = Exchange(m_port, request);
    size_t headEnd = answer.find("\r\n\r\n");
    if (answer.rfind("HTTP/1.1 200 ", 0) != 0 || headEnd == std::string::npos) {
        throw std::runtime_error("sitesim: control request " + pathAndQuery + " failed: " + answer);
    }
    return answer.substr(headEnd + 4);
}

void SiteSim::AddRoute(const std::string& host, const std::string& target, const std::string& body, int status,
                       const std::string& contentType) {
    // Each value is percent-encoded, so targets holding ?, & or = stay inside their own field.
    Control("POST", "/route?host=" + PercentEncode(host) + "&target=" + PercentEncode(target) +
                        "&status=" + std::to_string(status) + "&type=" + PercentEncode(contentType),
            body);
}

void SiteSim::SetFault(const std::string& host, const std::string& target, const std::string& fields,
                       const std::string& body) {
    // fields is appended as given, so callers encode their own values, as SetRedirect does for
    // location.
    Control("POST", "/fault?host=" + PercentEncode(host) + "&target=" + PercentEncode(target) + "&" + fields, body);
}

void SiteSim::SetDelay(const std::string& host, const std::string& target, int milliseconds) {
    SetFault(host, target, "kind=delay&ms=" + std::to_string(milliseconds));
}

void SiteSim::SetReset(const std::string& host, const std::string& target) { SetFault(host, target, "kind=reset"); }

void SiteSim::SetEmptyBody(const std::string& host, const std::string& target) {
    SetFault(host, target, "kind=empty");
}

void SiteSim::SetStatus(const std::string& host, const std::string& target, int status, const std::string& body) {
    SetFault(host, target, "kind=status&status=" + std::to_string(status), body);
}

void SiteSim::SetRedirect(const std::string& host, const std::string& target, const std::string& location,
                          const std::string& body) {
    SetFault(host, target, "kind=redirect&location=" + PercentEncode(location), body);
}

void SiteSim::SetBigBody(const std::string& host, const std::string& target, int megabytes) {
    SetFault(host, target, "kind=big&mb=" + std::to_string(megabytes));
}

// kind=none removes the fault, and the route serves as before.
void SiteSim::ClearFault(const std::string& host, const std::string& target) { SetFault(host, target, "kind=none"); }

std::vector<std::string> SiteSim::RequestLines() {
    std::string log = Control("GET", "/log");
    std::vector<std::string> lines;
    // Splits at each newline. Text after the last newline is dropped, so an empty log gives no
    // lines.
    for (size_t start = 0, end; (end = log.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(log.substr(start, end - start));
    }
    return lines;
}

std::string SiteSim::LastRequestHeaders() { return Control("GET", "/head"); }

void SiteSim::ClearLog() { Control("POST", "/log/clear"); }

}  // namespace murvex::test
