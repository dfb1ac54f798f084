/*
 * Starts the Python test servers as a child process joined by two pipes, and reads their ports and
 * certificate path from its first output line. After that it talks to the child in lines: each
 * command written to the child's input is answered by lines that end with "END". Closing that
 * input ends the servers, and the destructor then waits for the child. SuiteServers wraps one
 * instance in a fresh temporary folder and removes the folder only after the servers are gone.
 */
#include "tests/support/LocalServers.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace {

// Returns one line without its newline. At end of input or on error getline returns -1 and the
// result is "", so callers tell an empty line from a closed pipe by feof or ferror.
std::string ReadLine(FILE* from) {
    char* line = nullptr;
    size_t capacity = 0;
    const ssize_t length = getline(&line, &capacity, from);
    std::string text = length > 0 ? std::string(line, length) : "";
    free(line);
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

}  // namespace

LocalServers::LocalServers(const std::string& workDir) {
    int toServers[2];
    int fromServers[2];
    // O_CLOEXEC keeps stray pipe ends out of the script; the dup2 copies on standard input and
    // output lose that flag and survive the exec.
    if (pipe2(toServers, O_CLOEXEC) != 0 || pipe2(fromServers, O_CLOEXEC) != 0) {
        throw std::runtime_error("no pipe for the local servers");
    }
    child = fork();
    if (child == 0) {
        dup2(toServers[0], STDIN_FILENO);
        dup2(fromServers[1], STDOUT_FILENO);
        const std::string script = std::string(BROLAVEK_TEST_SUPPORT_DIR) + "/local_servers.py";
        execlp("python3", "python3", "-u", script.c_str(), workDir.c_str(), nullptr);
        // Reached only if exec fails; the parent then reads "" and throws.
        _exit(127);
    }
    close(toServers[0]);
    close(fromServers[1]);
    toChild = toServers[1];
    fromChild = fdopen(fromServers[0], "r");
    if (child < 0 || fromChild == nullptr) {
        throw std::runtime_error("the local servers did not start");
    }

    // The first line reads "http=N https=N proxy=N refused=N cert=PATH"; the path is everything
    // after " cert=", whose six characters are skipped.
    const std::string ports = ReadLine(fromChild);
    const size_t cert = ports.find(" cert=");
    if (std::sscanf(ports.c_str(), "http=%d https=%d proxy=%d refused=%d", &httpPort, &httpsPort,
                    &proxyPort, &refusedPort) != 4 ||
        cert == std::string::npos) {
        throw std::runtime_error("the local servers did not start: " + ports);
    }
    certificate = ports.substr(cert + 6);
}

LocalServers::~LocalServers() {
    // The servers end when their input closes.
    if (toChild >= 0) {
        close(toChild);
    }
    if (fromChild != nullptr) {
        fclose(fromChild);
    }
    if (child > 0) {
        waitpid(child, nullptr, 0);
    }
}

std::string LocalServers::HttpUrl(const std::string& path) const {
    return "http://" + HttpAddress() + path;
}

std::string LocalServers::HttpsUrl(const std::string& path) const {
    return "https://" + HttpsAddress() + path;
}

std::string LocalServers::Body(size_t n) {
    std::string body(n, '\0');
    for (size_t i = 0; i < n; ++i) {
        body[i] = static_cast<char>((i * 31 + i / 97) % 251);
    }
    return body;
}

std::vector<std::string> LocalServers::Requests(const std::string& server) {
    std::vector<std::string> heads;
    std::string head;
    // Each "--" line closes one request head; lines after the last "--" are dropped.
    for (const std::string& line : Command("log " + server)) {
        if (line == "--") {
            heads.push_back(head);
            head.clear();
        } else {
            head += line + "\n";
        }
    }
    return heads;
}

std::vector<std::string> LocalServers::Command(const std::string& line) {
    const std::string text = line + "\n";
    if (write(toChild, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        throw std::runtime_error("the local servers are gone");
    }
    std::vector<std::string> answer;
    for (;;) {
        std::string reply = ReadLine(fromChild);
        if (reply == "END") {
            return answer;
        }
        if (reply.empty() && (feof(fromChild) || ferror(fromChild))) {
            throw std::runtime_error("the local servers are gone");
        }
        answer.push_back(reply);
    }
}

void SuiteServers::Start() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "brolavek-servers-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    servers = std::make_unique<LocalServers>(folder);
}

void SuiteServers::Stop() {
    servers.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
