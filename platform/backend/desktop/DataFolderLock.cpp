#include "platform/backend/desktop/DataFolderLock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {
std::string InFolder(const std::string& folder, const char* name) {
    return (std::filesystem::path(folder) / name).string();
}

// The process id the owner wrote into the lock file, or 0.
long ReadOwner(int fd) {
    char text[32] = {};
    const ssize_t n = pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    char* end = nullptr;
    const long pid = std::strtol(text, &end, 10);
    return pid > 0 && (*end == '\n' || *end == '\0') ? pid : 0;
}

// Opens the pipe at path with flags, only when it is one (not a file or link put there).
int OpenPipe(const std::string& path, int flags) {
    const int fd = open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return -1;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISFIFO(info.st_mode)) {
        close(fd);
        return -1;
    }
    return fd;
}
}  // namespace

DataFolderLock::DataFolderLock(const std::string& folder) : folder_(folder) {
    const std::string path = InFolder(folder, kFileName);
    // Close-on-exec: a program the game starts must not carry the claim past the game's end.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        problem_ = "cannot open '" + path + "': " + std::strerror(errno);
        return;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            claim_ = Claim::Taken;
            owner_ = ReadOwner(fd);
        } else {
            problem_ = "cannot lock '" + path + "': " + std::strerror(errno);
        }
        close(fd);
        return;
    }
    fd_ = fd;
    claim_ = Claim::Owned;
    // Only for the second copy's message; the lock itself is what counts.
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd_, 0) != 0 || pwrite(fd_, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
        problem_ = "cannot write the process id into '" + path + "'";
}

DataFolderLock::~DataFolderLock() {
    if (showPipe_ >= 0) close(showPipe_);
    // Closing drops the lock; the file stays, an unlocked file claims nothing.
    if (fd_ >= 0) close(fd_);
}

std::string DataFolderLock::Describe() const {
    switch (claim_) {
        case Claim::Owned:
            return "This game owns the data folder '" + folder_ + "'.";
        case Claim::Taken:
            return "Pinband is already running on the data folder '" + folder_ + "'" +
                   (owner_ > 0 ? " (process " + std::to_string(owner_) + ")" : std::string()) + ".";
        case Claim::Unavailable:
            break;
    }
    return "The data folder '" + folder_ + "' cannot be claimed (" + problem_ +
           "); a second copy of the game on it would not be stopped.";
}

bool DataFolderLock::AskOwnerToShow() const {
    if (claim_ != Claim::Taken) return false;
    // Without a listening owner the open fails at once (no reader), so this never waits.
    const int fd = OpenPipe(InFolder(folder_, kShowPipeName), O_WRONLY);
    if (fd < 0) return false;
    const char request = 's';
    const bool sent = write(fd, &request, 1) == 1;
    close(fd);
    return sent;
}

bool DataFolderLock::ListenForShowRequests() {
    if (claim_ != Claim::Owned) return false;
    if (showPipe_ >= 0) return true;
    const std::string path = InFolder(folder_, kShowPipeName);
    if (mkfifo(path.c_str(), 0600) != 0 && errno != EEXIST) return false;
    // Read and write: the owner keeps a writer itself, so the pipe never reads as closed between requests.
    showPipe_ = OpenPipe(path, O_RDWR);
    return showPipe_ >= 0;
}

bool DataFolderLock::ShowRequested() {
    if (showPipe_ < 0) return false;
    bool asked = false;
    char buffer[64];
    while (read(showPipe_, buffer, sizeof buffer) > 0) asked = true;
    return asked;
}
