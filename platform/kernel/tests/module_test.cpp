/*
 * Loads a real shared library and checks where a bare name is looked for, how it is matched and
 * which error a failure leaves. Copies of the library placed in the "windows" folder under the
 * unit's root compete with the one built beside the program. Since the copies hold the same code,
 * the tests ask the dynamic linker which file a symbol came from.
 */
#include <dlfcn.h>

#include <filesystem>
#include <fstream>

#include "platform/kernel/error.h"
#include "platform/kernel/module.h"
#include "platform/kernel/tests/unit_fixture.h"

namespace kernel::testing {
namespace {

class ModuleTest : public UnitTest {
 protected:
  // Copying throws when the name is already there, so a test can install each name once.
  std::string InstallInWindows(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(root()) / "windows";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(KERNEL_TEST_MODULE, folder / name);
    return (folder / name).string();
  }

  // Empty when the linker knows no loaded file for the address.
  static std::string LoadedFrom(void* symbol) {
    Dl_info info{};
    return ::dladdr(symbol, &info) && info.dli_fname ? info.dli_fname : "";
  }
};

using AnswerFunction = int (*)();

TEST_F(ModuleTest, BareNameIsFoundInTheWindowsFolderIgnoringCase) {
  const std::string installed = InstallInWindows("LZIP.DLL");
  ModuleHandle module = LoadModule(u"lzip.dll");
  ASSERT_NE(module, nullptr);
  auto answer = reinterpret_cast<AnswerFunction>(FindSymbol(module, "KernelTestAnswer"));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  EXPECT_EQ(std::filesystem::canonical(LoadedFrom(reinterpret_cast<void*>(answer))),
            std::filesystem::canonical(installed));
  EXPECT_EQ(FindSymbol(module, "DeCompress"), nullptr);
  EXPECT_EQ(LastError(), kErrorProcedureNotFound);
  EXPECT_TRUE(FreeModule(module));
}

TEST_F(ModuleTest, BareNameIsFoundBesideTheProgramAfterTheWindowsFolder) {
  ModuleHandle beside = LoadModule(u"kernel_test_module.dll");
  ASSERT_NE(beside, nullptr);
  void* symbol = FindSymbol(beside, "KernelTestAnswer");
  EXPECT_EQ(std::filesystem::canonical(LoadedFrom(symbol)), std::filesystem::canonical(KERNEL_TEST_MODULE));
  // Released first, so that this test holds no handle to the old copy when the same name is looked
  // up again.
  FreeModule(beside);

  const std::string installed = InstallInWindows("kernel_test_module.dll");
  ModuleHandle first = LoadModule(u"kernel_test_module.dll");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(std::filesystem::canonical(LoadedFrom(FindSymbol(first, "KernelTestAnswer"))),
            std::filesystem::canonical(installed));
  FreeModule(first);
}

TEST_F(ModuleTest, FailuresTellWhy) {
  EXPECT_EQ(LoadModule(u"missing.dll"), nullptr);
  EXPECT_EQ(LastError(), kErrorModuleNotFound);
  EXPECT_EQ(LoadModule(u""), nullptr);
  std::filesystem::create_directories(std::filesystem::path(root()) / "windows");
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // load. The file is then found but cannot be read as a library, which gives an error other than
  // that of a missing one.
  std::ofstream(root() + "/windows/broken.dll") << "not a library";
  EXPECT_EQ(LoadModule(u"broken.dll"), nullptr);
  EXPECT_EQ(LastError(), kErrorBadExeFormat);
  EXPECT_FALSE(FreeModule(nullptr));
  EXPECT_EQ(FindSymbol(nullptr, "KernelTestAnswer"), nullptr);
}

}  // namespace
}  // namespace kernel::testing
