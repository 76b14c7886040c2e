// One game per data folder. The settings store reads the file once and serves reads from memory, so a
// second copy on the same folder would play on a view that each copy's writes silently overwrite. The
// game therefore claims the folder for its whole run: an advisory lock (flock) on "pinband.lock" there,
// which the system drops when the process ends in any way, so a crashed or killed game never blocks the
// next start. A second copy can ask the owner, through the pipe "pinband.show" beside it, to bring its
// window forward.
#pragma once

#include <string>

class DataFolderLock {
  public:
    // Name of the lock file inside the folder.
    static constexpr const char* kFileName = "pinband.lock";
    // Name of the pipe on which the owner hears requests to show its window.
    static constexpr const char* kShowPipeName = "pinband.show";

    // How the claim went.
    enum class Claim {
        Owned,        // this process owns the folder until the object goes
        Taken,        // another running process owns it
        Unavailable,  // no lock can be made there (see Problem()); nothing stops a second copy
    };

    // Claims folder for this process; never throws.
    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    Claim Outcome() const { return claim_; }
    // With Taken: the owner's process id, or 0 when it has not written it yet.
    long OwnerProcess() const { return owner_; }
    // With Unavailable: what went wrong.
    const std::string& Problem() const { return problem_; }
    // One line that says what the claim found, for the log.
    std::string Describe() const;

    // With Taken: asks the owner to bring its window forward; false when no owner window listens.
    bool AskOwnerToShow() const;
    // With Owned: starts hearing such requests (a run with a window); false when the pipe cannot be made.
    bool ListenForShowRequests();
    // Whether a request came since the last call; never waits.
    bool ShowRequested();

  private:
    std::string folder_;
    Claim claim_ = Claim::Unavailable;
    int fd_ = -1;
    int showPipe_ = -1;
    long owner_ = 0;
    std::string problem_;
};
