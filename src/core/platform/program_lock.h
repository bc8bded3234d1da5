#pragma once

#include <optional>
#include <string>

namespace pl {

// The file in the program folder whose lock the running main program holds.
inline constexpr const char* kProgramLockName = ".proplens.lock";

// The text shown when the main program could not be closed.
inline constexpr const char* kCannotShutDown = "The update process cannot shut down Proplens\rUpdate process abandoned";

// Who holds the program folder's lock.
enum class TLockHolder { MainProgram, Backup, Restore, Update };

// The lock the running main program holds on its program folder (appFolder + "/" +
// kProgramLockName). While a backup, restore or update holds it, the main program
// cannot start; while the main program holds it, none of them begins. The holder
// writes what it is into the lock file, so whoever finds the lock taken can say what
// holds it.
class TProgramFolderLock {
public:
    // Tries once to take the lock for holder, without waiting.
    explicit TProgramFolderLock(const std::string& appFolder, TLockHolder holder = TLockHolder::MainProgram);
    ~TProgramFolderLock();
    TProgramFolderLock(const TProgramFolderLock&) = delete;
    TProgramFolderLock& operator=(const TProgramFolderLock&) = delete;

    bool Held() const { return m_fd >= 0; }

    // Whether a program (the main program, a backup, a restore or an update) holds the lock now.
    static bool IsBusy(const std::string& appFolder);

    // What holds the lock now: nothing when it is free, or when the holder has not
    // said yet what it is (it has only just taken it) or is an older program that does
    // not say.
    static std::optional<TLockHolder> Holder(const std::string& appFolder);

private:
    int m_fd = -1;
};

// What holder is doing, for a sentence: "a backup of this Proplens folder is being
// made"; nothing for the main program.
std::string LockHolderActivity(TLockHolder holder);

// What the main program says when it cannot start because holder (a backup, restore
// or update) holds its folder: "Proplens cannot start now: " + LockHolderActivity +
// ".\rStart Proplens again when it has finished."
std::string StartRefusedText(TLockHolder holder);

// Why work on appFolder cannot begin while another program holds its lock: a backup,
// restore or update holding it gives "A backup of this Proplens folder is being made,
// so " + notDone + ". Try again when it has finished."; the main program, an unknown
// holder or a free lock give kCannotShutDown.
std::string FolderBusyText(const std::string& appFolder, const std::string& notDone);

} // namespace pl
