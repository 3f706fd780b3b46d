// One instance at a time through a named mutex, in the tests' own Wine prefix.
#include "platform/win32/instancemutex.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace quillory {
namespace {

// A name of the test's own, so that tests running side by side do not meet.
std::string testName(const char* what) {
    return std::string("quillory test ") + what + " " + std::to_string(GetCurrentProcessId());
}

TEST(NamedMutexInstanceLock, TheSecondStartIsRefusedUntilTheFirstEnds) {
    const std::string name = testName("second");
    auto first = std::make_unique<NamedMutexInstanceLock>(name);
    ASSERT_TRUE(first->acquire());
    EXPECT_TRUE(first->acquire());  // asking again keeps it

    NamedMutexInstanceLock second(name);
    EXPECT_FALSE(second.acquire());
    EXPECT_TRUE(NamedMutexInstanceLock(testName("other")).acquire());

    first.reset();  // the first instance ends
    EXPECT_TRUE(second.acquire());
}

TEST(NamedMutexInstanceLock, ItIsTheProgramsMutexThatOthersFind) {
    // The tests' Wine prefix is their own: no Quillory runs in it.
    NamedMutexInstanceLock lock;
    ASSERT_TRUE(lock.acquire());
    const HANDLE found = OpenMutexW(SYNCHRONIZE, FALSE, L"abbkefhe459sf12");
    ASSERT_NE(found, nullptr);
    // Released at once after creation: holding it does not make a waiter wait.
    EXPECT_EQ(WaitForSingleObject(found, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    ReleaseMutex(found);
    CloseHandle(found);
}

TEST(NamedMutexInstanceLock, AMutexMadeByAnotherProcessRefusesTheStart) {
    // A child process holds a mutex of the name for two seconds, as a running instance would.
    const std::string name = testName("child");
    // A second copy of this test program runs the helper below, told the name through the environment.
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(self) +
                           L"\" --gtest_filter=NamedMutexInstanceLock.DISABLED_HelperHoldsTheMutex "
                           L"--gtest_also_run_disabled_tests";
    SetEnvironmentVariableW(L"QUILLORY_TEST_MUTEX", std::wstring(name.begin(), name.end()).c_str());
    SetEnvironmentVariableW(L"GTEST_TOTAL_SHARDS", nullptr);
    SetEnvironmentVariableW(L"GTEST_SHARD_INDEX", nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    // Wine on a busy machine now and then fails a start while its server is busy: a few tries.
    bool started = false;
    DWORD error = 0;
    for (int attempt = 0; attempt < 5 && !started; ++attempt) {
        started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                 &startup, &child) != 0;
        if (!started) {
            error = GetLastError();
            Sleep(500);
        }
    }
    ASSERT_TRUE(started) << "CreateProcessW failed with error " << error;
    SetEnvironmentVariableW(L"QUILLORY_TEST_MUTEX", nullptr);

    // Wait until the child has made it, then try to start.
    bool refused = false;
    for (int k = 0; k < 200 && !refused; ++k) {
        if (const HANDLE h = OpenMutexW(SYNCHRONIZE, FALSE, std::wstring(name.begin(), name.end()).c_str())) {
            CloseHandle(h);
            refused = !NamedMutexInstanceLock(name).acquire();
        } else {
            Sleep(50);
        }
    }
    EXPECT_TRUE(refused);
    WaitForSingleObject(child.hProcess, 30000);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    EXPECT_TRUE(NamedMutexInstanceLock(name).acquire());  // gone with its process
}

TEST(NamedMutexInstanceLock, DISABLED_HelperHoldsTheMutex) {
    wchar_t name[256];
    if (GetEnvironmentVariableW(L"QUILLORY_TEST_MUTEX", name, 256) == 0) GTEST_SKIP();
    std::wstring wide(name);
    NamedMutexInstanceLock lock(std::string(wide.begin(), wide.end()));
    ASSERT_TRUE(lock.acquire());
    Sleep(2000);
}

}  // namespace
}  // namespace quillory
