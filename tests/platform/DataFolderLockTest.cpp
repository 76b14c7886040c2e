// The claim on the data folder: one owner at a time, a claim that ends with its owner however the owner
// ends (a clean exit, a kill), and the request to show the owner's window.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/backend/desktop/DataFolderLock.h"

namespace fs = std::filesystem;

namespace {
class DataFolderLockTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pinband-lock-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // A child process that claims the folder, says whether it owns it and then waits to be ended.
    pid_t StartOwner() {
        int ready[2];
        if (pipe(ready) != 0) return -1;
        const pid_t child = fork();
        if (child == 0) {
            close(ready[0]);
            DataFolderLock lock(folder);
            const char owned = lock.Outcome() == DataFolderLock::Claim::Owned ? 'y' : 'n';
            if (write(ready[1], &owned, 1) != 1) _exit(2);
            for (;;) pause();
        }
        close(ready[1]);
        char owned = 0;
        const bool told = read(ready[0], &owned, 1) == 1;
        close(ready[0]);
        if (!told || owned != 'y') {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            return -1;
        }
        return child;
    }

    std::string folder;
};

TEST_F(DataFolderLockTest, OneOwnerAtATimeAndTheClaimEndsWithIt) {
    auto first = std::make_unique<DataFolderLock>(folder);
    ASSERT_EQ(first->Outcome(), DataFolderLock::Claim::Owned) << first->Describe();
    {
        DataFolderLock second(folder);
        EXPECT_EQ(second.Outcome(), DataFolderLock::Claim::Taken);
        EXPECT_EQ(second.OwnerProcess(), getpid());
        EXPECT_NE(second.Describe().find("already running"), std::string::npos) << second.Describe();
        EXPECT_NE(second.Describe().find(folder), std::string::npos) << second.Describe();
        EXPECT_NE(second.Describe().find("process " + std::to_string(getpid())), std::string::npos);
    }
    // A refused claim leaves the owner's claim as it was.
    EXPECT_EQ(DataFolderLock(folder).Outcome(), DataFolderLock::Claim::Taken);
    first.reset();
    EXPECT_EQ(DataFolderLock(folder).Outcome(), DataFolderLock::Claim::Owned);
}

TEST_F(DataFolderLockTest, AnOwnerThatEndsInAnyWayDoesNotBlockTheNextStart) {
    for (int signal : {SIGKILL, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        const pid_t owner = StartOwner();
        ASSERT_GT(owner, 0);
        {
            DataFolderLock meanwhile(folder);
            EXPECT_EQ(meanwhile.Outcome(), DataFolderLock::Claim::Taken);
            EXPECT_EQ(meanwhile.OwnerProcess(), owner);
        }
        kill(owner, signal);
        int status = 0;
        ASSERT_EQ(waitpid(owner, &status, 0), owner);
        ASSERT_TRUE(WIFSIGNALED(status));
        // The file is still there with the dead owner's id; it claims nothing.
        EXPECT_TRUE(fs::exists(fs::path(folder) / DataFolderLock::kFileName));
        DataFolderLock next(folder);
        EXPECT_EQ(next.Outcome(), DataFolderLock::Claim::Owned) << next.Describe();
    }
}

TEST_F(DataFolderLockTest, ASecondStartAsksTheOwnerToShowItsWindow) {
    DataFolderLock owner(folder);
    ASSERT_EQ(owner.Outcome(), DataFolderLock::Claim::Owned);
    {
        // An owner that has no window does not listen: the request finds nobody and waits for nobody.
        DataFolderLock second(folder);
        EXPECT_FALSE(second.AskOwnerToShow());
    }
    ASSERT_TRUE(owner.ListenForShowRequests());
    EXPECT_FALSE(owner.ShowRequested());
    {
        DataFolderLock second(folder);
        EXPECT_TRUE(second.AskOwnerToShow());
        EXPECT_TRUE(second.AskOwnerToShow());
    }
    EXPECT_TRUE(owner.ShowRequested());
    EXPECT_FALSE(owner.ShowRequested()) << "requests already heard are not heard again";
    // Only a process that found the folder taken asks.
    EXPECT_FALSE(owner.AskOwnerToShow());
}

TEST_F(DataFolderLockTest, APipeReplacedByAFileIsNeitherHeardNorWritten) {
    const fs::path pipe = fs::path(folder) / DataFolderLock::kShowPipeName;
    std::ofstream(pipe) << "notes";
    DataFolderLock owner(folder);
    ASSERT_EQ(owner.Outcome(), DataFolderLock::Claim::Owned);
    EXPECT_FALSE(owner.ListenForShowRequests());
    EXPECT_FALSE(DataFolderLock(folder).AskOwnerToShow());
    std::ifstream in(pipe);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "notes");
}

TEST_F(DataFolderLockTest, AFolderWhereNoLockCanBeMadeIsSaidAndDoesNotStopTheGame) {
    const std::string missing = folder + "/missing";
    DataFolderLock lock(missing);
    EXPECT_EQ(lock.Outcome(), DataFolderLock::Claim::Unavailable);
    EXPECT_NE(lock.Problem().find(missing), std::string::npos) << lock.Problem();
    EXPECT_NE(lock.Describe().find("cannot be claimed"), std::string::npos) << lock.Describe();
    EXPECT_FALSE(lock.ListenForShowRequests());
    EXPECT_FALSE(lock.ShowRequested());
}
}  // namespace
