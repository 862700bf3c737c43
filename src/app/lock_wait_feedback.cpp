/*
 * Passes the data folder lock's wait start, polls and end on to one BusyWaiting object.
 */
#include "app/lock_wait_feedback.h"

#include "platform/busy_waiting.h"
#include "store/data_folder_lock.h"

namespace {

class LockWaitFeedback : public DataFolderLock::WaitObserver {
public:
    void waitStarted() override { m_waiting.start(); }
    void stillWaiting() override { m_waiting.poll(); }
    void waitOver() override { m_waiting.over(); }

private:
    BusyWaiting m_waiting;
};

} // namespace

void ShowLockWaits() {
    // Static, so the registered pointer stays valid for the rest of the run.
    static LockWaitFeedback feedback;
    DataFolderLock::setWaitObserver(&feedback);
}
