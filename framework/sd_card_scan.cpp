#include "framework/sd_card_scan.h"

#include <memory>
#include <mutex>

#include "framework/is_file_exist.h"
#include "framework/shared_word.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/event.h"
#include "platform/kernel/thread.h"
#include "platform/kernel/unique_handle.h"
#include "platform/kernel/wait.h"
#include "platform/pixbase/exe_search.h"

namespace {

struct Scanner {
  SharedWord<std::uint32_t> count;
  SharedWord<std::uint32_t> tries;
  SharedWord<std::uint32_t> scans;
  std::mutex lock;  // guards the fields below
  std::u16string chosenPath;
  bool running = false;
  bool again = false;            // an arrival came during the running scan
  std::uint32_t generation = 0;  // one more for every removal: a scan of an older one is dropped
  bool stopping = false;
  kernel::UniqueHandle wake;  // ends a scan's pause between two tries early (a removal, the end)
  std::unique_ptr<kernel::Thread> thread;
};

Scanner& TheScanner() {
  static Scanner scanner;
  return scanner;
}

bool ScanStillWanted(Scanner& scanner, std::uint32_t generation) {
  std::lock_guard<std::mutex> guard(scanner.lock);
  return scanner.generation == generation && !scanner.stopping;
}

// One scan: the count it found, written unless a removal came meanwhile. The pause between two tries
// follows the unit clock; a removal or the program's end cuts it short.
void ScanOnce(Scanner& scanner, std::uint32_t generation) {
  scanner.scans.fetch_add(1);
  scanner.tries = 0;
  for (std::uint32_t tried = 1;; ++tried) {
    scanner.tries = tried;
    if (IsFileExist(CARD_ROOT_PATTERN) || tried == CARD_SCAN_TRIES) break;
    // The wake event may still be set from an earlier removal: only the whole pause counts.
    const std::uint64_t until = kernel::UnitMilliseconds() + CARD_SCAN_INTERVAL_MS;
    const kernel::Handle wake = scanner.wake.get();
    while (kernel::UnitMilliseconds() < until) {
      if (!ScanStillWanted(scanner, generation)) return;
      kernel::WaitForAnyUntil({&wake, 1}, until);
    }
    if (!ScanStillWanted(scanner, generation)) return;
  }
  InitDirSearchExeFile();
  const int found = DirSearchExeFile(CARD_SEARCH_FOLDER.data());
  std::lock_guard<std::mutex> guard(scanner.lock);
  if (scanner.generation == generation) scanner.count = found > 0 ? static_cast<std::uint32_t>(found) : 0;
}

}  // namespace

std::uint32_t CardProgramCount() { return TheScanner().count; }

std::u16string ChosenCardProgramPath() {
  Scanner& scanner = TheScanner();
  std::lock_guard<std::mutex> guard(scanner.lock);
  return scanner.chosenPath;
}

void SetChosenCardProgramPath(std::u16string path) {
  Scanner& scanner = TheScanner();
  std::lock_guard<std::mutex> guard(scanner.lock);
  scanner.chosenPath = std::move(path);
}

std::uint32_t SdCardScanThread() {
  Scanner& scanner = TheScanner();
  for (;;) {
    std::uint32_t generation = 0;
    {
      std::lock_guard<std::mutex> guard(scanner.lock);
      generation = scanner.generation;
    }
    ScanOnce(scanner, generation);
    std::lock_guard<std::mutex> guard(scanner.lock);
    if (!scanner.again || scanner.stopping) {
      scanner.running = false;
      return 0;
    }
    scanner.again = false;
  }
}

void StartSdCardScan() {
  Scanner& scanner = TheScanner();
  std::unique_ptr<kernel::Thread> finished;
  {
    std::lock_guard<std::mutex> guard(scanner.lock);
    if (scanner.stopping) return;
    if (scanner.running) {
      scanner.again = true;
      return;
    }
    scanner.running = true;
    if (!scanner.wake) scanner.wake.reset(kernel::CreateEvent(u"", kernel::ResetMode::Auto, false));
    finished = std::move(scanner.thread);
    scanner.thread = std::make_unique<kernel::Thread>();
    scanner.thread->Start([](std::stop_token) { return SdCardScanThread(); }, true);
    scanner.thread->SetPriority(kernel::kPriorityNormal);
    scanner.thread->Resume();
  }
  // The previous scan's thread has returned or is returning: its end is only collected here.
  if (finished) finished->Join();
}

void NoteStorageCardRemoved(bool forgetChosenProgram) {
  Scanner& scanner = TheScanner();
  {
    std::lock_guard<std::mutex> guard(scanner.lock);
    ++scanner.generation;
    scanner.again = false;  // the card that arrived is gone again
    scanner.count = 0;
    if (forgetChosenProgram) scanner.chosenPath.clear();
    if (scanner.wake) kernel::SetEvent(scanner.wake.get());
  }
  if (forgetChosenProgram) InitDirSearchExeFile();
}

std::uint32_t CardScanTries() { return TheScanner().tries; }

std::uint32_t CardScansMade() { return TheScanner().scans; }

bool CardScanRunning() {
  Scanner& scanner = TheScanner();
  std::lock_guard<std::mutex> guard(scanner.lock);
  return scanner.running;
}

void StopSdCardScan() {
  Scanner& scanner = TheScanner();
  std::unique_ptr<kernel::Thread> thread;
  {
    std::lock_guard<std::mutex> guard(scanner.lock);
    scanner.stopping = true;
    if (scanner.wake) kernel::SetEvent(scanner.wake.get());
    thread = std::move(scanner.thread);
  }
  if (thread) thread->Join();
}

void ResetSdCardScan() {
  StopSdCardScan();
  Scanner& scanner = TheScanner();
  std::lock_guard<std::mutex> guard(scanner.lock);
  scanner.count = 0;
  scanner.tries = 0;
  scanner.scans = 0;
  scanner.chosenPath.clear();
  scanner.running = false;
  scanner.again = false;
  scanner.generation = 0;
  scanner.stopping = false;
  scanner.wake.reset();
}
